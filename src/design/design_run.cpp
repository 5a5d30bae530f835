// The design run of "Hesapla" over the current column or every column, the switch between the
// single-triple and the many-triple mode, and the collection of the columns' messages.
#include "design/column_designer.h"
#include "design/row_access.h"

namespace dorvek {

namespace {
const QString kSectionInsufficient = QStringLiteral("HATA: Kesit verileri yetersiz");

// Keeps the posts of a mode switch in one transaction, committed at the end.
class PostGroup {
  public:
    explicit PostGroup(Table& table) : table_(table) { table_.BeginGroup(); }
    ~PostGroup() {
        if (table_.State() == TableState::Edit || table_.State() == TableState::Insert)
            table_.Cancel();
        table_.CommitGroup();
    }

  private:
    Table& table_;
};
}  // namespace

template <typename RowAction>
void ColumnDesigner::ForEachRowOfRun(RowAction action) {
    Table& k = Columns();
    const int count = options_.report ? k.RecordCount() : 1;
    if (options_.report) k.First();
    for (int index = 1; index <= count; ++index) {
        messages_.ProcessEvents();
        if (messages_.EscapePressed()) break;
        // Each column's posts form one transaction. An error inside the column rolls them
        // back, so the column keeps its earlier results while those before it stay stored.
        k.BeginGroup();
        try {
            action();
            view_->ColumnDone(index, count);
            messages_.ProcessEvents();
            EnsureEditing(k);
            k.Post();
        } catch (...) {
            k.RollbackGroup();
            throw;
        }
        k.CommitGroup();
        if (options_.report && index < count) k.Next();
    }
}

void ColumnDesigner::RunDesign() {
    Table& k = Columns();
    if (k.RecordCount() == 0) return;
    // The action of "ÇİZİMİ YENİLE".
    section_->failure = 0;
    SetRowText(k, "Aciklama", QString());
    PostRow();
    solver_.strain.strains.fill(0);
    solver_.strain.stresses.fill(0);
    solver_.memo.clear();
    view_->Redraw();
    // The whole run is one transaction, so that it is written to disk once; each column is a
    // group nested in it, rolled back alone when an error stops the run inside the column.
    k.BeginGroup();
    try {
        if (options_.tripleMode == TripleMode::kSingle)
            RunSingleDesign();
        else
            RunMultiDesign();
        k.CommitGroup();
        messages_.ProcessEvents();
        if (options_.report)
            view_->ShowReport(project_.State().projectFolder +
                              (options_.tripleMode == TripleMode::kSingle
                                   ? u" (TEK tasarım üçlüsü)"_qs
                                   : u" (ÇOK tasarım üçlüsü)"_qs));
    } catch (...) {
        if (k.InGroup()) k.CommitGroup();
        lastMessages_ = CollectColumnMessages();
        throw;
    }
    lastMessages_ = CollectColumnMessages();
}

void ColumnDesigner::RunSingleDesign() {
    Table& k = Columns();
    ForEachRowOfRun([&] {
        SetRowText(k, "Aciklama", QString());
        section_->failure = PrepareColumn() ? 1 : 0;
        if (section_->failure != 0 || section_->bars.count <= 0) {
            section_->failure = 0;
            SetRowText(k, "Aciklama", kSectionInsufficient);
        } else {
            DesignColumnSingle();
        }
    });
}

void ColumnDesigner::DesignColumnSingle() {
    Table& k = Columns();
    if (ExplanationHasError(k)) return;
    section_->failure = (PrepareColumn() ? 1 : 0) + section_->failure;
    if (section_->failure != 0 || section_->bars.count <= 0) {
        section_->failure = 0;
        SetRowText(k, "Aciklama", kSectionInsufficient);
        view_->DrawSection();
        messages_.ShowMessageBox(kSectionInsufficient, "HATA", "TamamHata1");
        return;
    }
    forceBoxes_ = {k.FieldByName("Nd").DisplayText(), k.FieldByName("Mxd").DisplayText(),
                   k.FieldByName("Myd").DisplayText()};
    const bool returnText = options_.report || options_.tripleMode == TripleMode::kMulti;
    QString resultText;
    DesignTriple(resultText, returnText ? SolveMode::kReturnText : SolveMode::kDraw);
}

void ColumnDesigner::RunMultiDesign() {
    Table& k = Columns();
    ForEachRowOfRun([&] {
        SetRowText(k, "Aciklama", QString());
        section_->failure = 0;
        section_->failure = PrepareColumn() ? 1 : 0;
        if (section_->failure != 0 || section_->bars.count <= 0) {
            section_->failure = 0;
            SetRowText(k, "Aciklama", kSectionInsufficient);
            project_.State().pendingExtraSound =
                QStringLiteral("YDonatiKoordinatlariniVermelisiniz.wav");
            messages_.ShowMessageBox(kSectionInsufficient, "HATA", "TamamHata1");
        } else {
            DesignGoverningCombination();
        }
    });
}

void ColumnDesigner::SwitchMode(TripleMode mode) {
    options_.tripleMode = mode;
    Table& k = Columns();
    if (mode == TripleMode::kMulti) {
        FillCombinationForces();
        for (int i = 0; i < 3; ++i) forceBoxes_[i] = grid_.Cell(1 + i, 1);
        return;
    }
    solver_.memo.clear();
    if (k.RecordCount() == 0) return;
    {
        PostGroup group(k);
        k.DisableControls();
        for (k.First(); !k.Eof(); k.Next()) {
            EnsureEditing(k);
            k.FieldByName("Ast").SetReal(0);
            k.FieldByName("Secilendonati").SetText(QString());
            k.FieldByName("DonatiOrani").SetReal(0);
            k.FieldByName("Aciklama").SetText(QString());
            k.Post();
        }
        k.EnableControls();
    }
    k.First();
    forceBoxes_ = {k.FieldByName("Nd").DisplayText(), k.FieldByName("Mxd").DisplayText(),
                   k.FieldByName("Myd").DisplayText()};
}

ColumnMessages ColumnDesigner::CollectColumnMessages() {
    Table& k = Columns();
    ColumnMessages result;
    if (!k.IsOpen()) return result;
    PostRow();
    k.DisableControls();
    const Bookmark current = k.GetBookmark();
    const QString currentName = RowText(k, "Adi");
    result.columnCount = k.RecordCount();
    bool currentHasEntry = false;
    for (k.First(); !k.Eof(); k.Next()) {
        const QString explanation = RowText(k, "Aciklama");
        const bool error = explanation.contains("HATA:");
        const bool warning = explanation.contains("UYARI:");
        result.errors += error ? 1 : 0;
        result.warnings += warning ? 1 : 0;
        if (!error && !warning) continue;
        result.entries.push_back({RowText(k, "Adi") + "-" + RowText(k, "Kesittipi"), explanation});
        if (RowText(k, "Adi") == currentName) currentHasEntry = true;
    }
    if (current.IsValid()) k.GotoBookmark(current);
    k.EnableControls();
    result.show = currentHasEntry && result.errors + result.warnings > 0;
    return result;
}

}  // namespace dorvek
