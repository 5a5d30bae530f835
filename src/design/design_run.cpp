// The design run of "Hesapla" over the current column or every column, the switch between the
// single-triple and the many-triple mode, and the collection of the columns' messages.
#include "design/column_designer.h"
#include "design/column_runs.h"
#include "design/row_access.h"

namespace dorvek {

namespace {
const QString kSectionInsufficient = QStringLiteral("HATA: Kesit verileri yetersiz");

// A column the run refuses keeps no result of an earlier design beside its error: a result it
// holds becomes "?" and 0, as a failed design stores.
void DropEarlierResult(Table& k) {
    if (RowReal(k, "Ast") == 0 && RowText(k, "Secilendonati").isEmpty()) return;
    k.FieldByName("Ast").SetReal(0);
    k.FieldByName("Secilendonati").SetText(QStringLiteral("?"));
    k.FieldByName("DonatiOrani").SetReal(0);
}

// The run's transaction could not be committed: the file is as it was before the run. A file
// that failed a write inside the run (a full disk) has already dropped the transaction, which
// the engine's "no transaction is active" would only hide.
QString RolledBackText(const Table& k, const TableResult& committed) {
    QString text = k.FilePath() + u" dosyasına yazılamadı"_qs;
    if (!committed.error.contains(u"no transaction is active"_qs))
        text += u": "_qs + committed.error;
    return text + u"; hesabın hiçbir sonucu kaydedilmedi, proje hesaptan önceki hâliyle kaldı"_qs;
}

}  // namespace

template <typename RowAction>
void ColumnDesigner::ForEachRowOfRun(RunProgress* progress, RowAction action) {
    Table& k = Columns();
    const int count = options_.report ? k.RecordCount() : 1;
    if (options_.report) k.First();
    for (int index = 1; index <= count; ++index) {
        // The one event pass of a column: repaints, and Escape read. Input cannot reach a
        // window here: the message platform holds it back while it lets events run.
        messages_.ProcessEvents();
        if (messages_.EscapePressed() || (progress && progress->CancelRequested())) break;
        const QString name = RowText(k, "Adi");
        // Each column's posts form one transaction. An error inside the column rolls them
        // back, so the column keeps its earlier results while those before it stay stored.
        RequireWritten(k.BeginGroup(), k, name + u" kolonu"_qs);
        try {
            // A stored value that no post would accept keeps the row from ever being stored.
            const QString damaged = k.CurrentRowProblem();
            if (!damaged.isEmpty()) {
                const QString text = name + u" kolonu kaydedilemez: "_qs + damaged;
                messages_.ShowMessageBox(text, "HATA", "TamamHata1");
                throw ColumnNotStored(u"HATA: "_qs + text);
            }
            action();
            view_->ColumnDone(index, count);
            if (progress) progress->ColumnDone(index, count, name);
            EnsureEditing(k);
            PostRow();
        } catch (const ColumnNotStored& error) {
            // An error of this column alone: its row keeps its stored values and the run goes
            // on with the next column.
            RequireWritten(k.RollbackGroup(), k, name + u" kolonu"_qs);
            unstored_[k.GetBookmark().rowId] = error.Explanation();
            if (options_.report && index < count) k.Next();
            continue;
        } catch (...) {
            static_cast<void>(k.RollbackGroup());  // the error that stopped the run is told
            throw;
        }
        RequireWritten(k.CommitGroup(), k, name + u" kolonu"_qs);
        if (options_.report && index < count) k.Next();
    }
}

QString ColumnDesigner::ProjectRowChangedElsewhere(const QString& notDone) {
    Table& main = project_.Table1();
    if (main.CheckCurrentRowUnchanged().failure != TableFailure::Changed) return QString();
    return main.FilePath() +
           u": projenin ana verileri (birimler, sınırlar, yük birleşimleri) okunduktan sonra "
           u"başka bir yerde (dorvek-batch) değiştirildi; "_qs +
           notDone + u". Projeyi yeniden açın."_qs;
}

void ColumnDesigner::RunDesign(RunProgress* progress) {
    RefuseWhileRunning();
    Table& k = Columns();
    if (k.RecordCount() == 0) return;
    // The units, limits and combinations of the run are the project row as read. Changed since
    // by another program (dorvek-batch --units), they would turn the columns' values into wrong
    // results: the run is refused until the project is opened again.
    if (const QString changed = ProjectRowChangedElsewhere(u"hesap yapılmadı"_qs);
        !changed.isEmpty())
        throw StoreError(changed);
    unstored_.clear();
    // The whole run is one transaction, so that it is written to disk once and a run that is
    // killed leaves every column as it was; each column is a group nested in it, rolled back
    // alone when an error stops the run inside the column.
    // The run moves through the rows without their row-change reaction (it prepares and draws
    // each column it designs itself), and the views are repainted once at its end rather than
    // for every row it writes.
    const Event<void(Table&)>::Blocker noRowChange(k.afterScroll);
    const ViewsPaused quiet(k);
    // A run over every column ends on the column it started from, drawn again: the user's
    // column, not the last one the run reached.
    const Bookmark started = k.GetBookmark();
    const auto backToStart = [&] {
        if (options_.report && started.IsValid()) k.GotoBookmark(started);
    };
    const QString results = u"Tasarım sonuçları"_qs;
    RequireWritten(k.BeginGroup(), k, results);
    try {
        // The action of "ÇİZİMİ YENİLE"; a row that cannot be stored is left to the run to
        // report, once, when it meets the row again.
        section_->failure = 0;
        if (k.CurrentRowProblem().isEmpty()) {
            SetRowText(k, "Aciklama", QString());
            if (!k.Post()) k.Cancel();
        }
        solver_.strain.strains.fill(0);
        solver_.strain.stresses.fill(0);
        solver_.memo.clear();
        view_->Redraw();
        const RunScope running(*this);
        if (options_.tripleMode == TripleMode::kSingle)
            RunSingleDesign(progress);
        else
            RunMultiDesign(progress);
    } catch (...) {
        // The columns designed before the error are kept, unless the file refuses them too.
        const TableResult committed = k.CommitGroup();
        backToStart();
        lastMessages_ = CollectColumnMessages();
        if (committed) throw;
        QString stopped;
        try {
            throw;
        } catch (const std::exception& error) {
            stopped = QString::fromUtf8(error.what()) + u"; "_qs;
        } catch (...) {
        }
        throw RunRolledBack(stopped + RolledBackText(k, committed));
    }
    // A failed commit loses every column of the run: nothing of it is reported as done.
    const TableResult committed = k.CommitGroup();
    backToStart();
    lastMessages_ = CollectColumnMessages();
    if (!committed) throw RunRolledBack(results + u": "_qs + RolledBackText(k, committed));
    if (options_.report) view_->Redraw();
    if (options_.report)
        view_->ShowReport(project_.State().projectFolder +
                          (units_.limits.theoryMode ? u" (teorik mod)"_qs : QString()) +
                          (options_.tripleMode == TripleMode::kSingle
                               ? u" (TEK tasarım üçlüsü)"_qs
                               : u" (ÇOK tasarım üçlüsü)"_qs));
}

void ColumnDesigner::RunSingleDesign(RunProgress* progress) {
    Table& k = Columns();
    ForEachRowOfRun(progress, [&] {
        SetRowText(k, "Aciklama", QString());
        section_->failure = PrepareColumn() ? 1 : 0;
        if (section_->failure != 0 || section_->bars.count <= 0) {
            section_->failure = 0;
            SetRowText(k, "Aciklama", inputError_.isEmpty() ? kSectionInsufficient : inputError_);
            DropEarlierResult(k);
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
        const QString error = inputError_.isEmpty() ? kSectionInsufficient : inputError_;
        SetRowText(k, "Aciklama", error);
        DropEarlierResult(k);
        view_->DrawSection();
        messages_.ShowMessageBox(error, "HATA", "TamamHata1");
        return;
    }
    forceBoxes_ = {k.FieldByName("Nd").DisplayText(), k.FieldByName("Mxd").DisplayText(),
                   k.FieldByName("Myd").DisplayText()};
    const bool returnText = options_.report || options_.tripleMode == TripleMode::kMulti;
    QString resultText;
    DesignTriple(resultText, returnText ? SolveMode::kReturnText : SolveMode::kDraw);
}

void ColumnDesigner::RunMultiDesign(RunProgress* progress) {
    Table& k = Columns();
    ForEachRowOfRun(progress, [&] {
        SetRowText(k, "Aciklama", QString());
        section_->failure = 0;
        section_->failure = PrepareColumn() ? 1 : 0;
        if (section_->failure != 0 || section_->bars.count <= 0) {
            section_->failure = 0;
            const QString error = inputError_.isEmpty() ? kSectionInsufficient : inputError_;
            SetRowText(k, "Aciklama", error);
            DropEarlierResult(k);
            project_.State().pendingExtraSound =
                QStringLiteral("YDonatiKoordinatlariniVermelisiniz.wav");
            messages_.ShowMessageBox(error, "HATA", "TamamHata1");
        } else {
            DesignGoverningCombination();
            // The row is stored as it is now: the grid goes with it.
            gridResults_[k.GetBookmark().rowId] = {ReadColumnRecord(k), grid_};
        }
    });
}

void ColumnDesigner::SwitchMode(TripleMode mode) {
    RefuseWhileRunning();
    options_.tripleMode = mode;
    Table& k = Columns();
    if (mode == TripleMode::kMulti) {
        FillCombinationForces();
        for (int i = 0; i < 3; ++i) forceBoxes_[i] = grid_.Cell(1 + i, 1);
        return;
    }
    solver_.memo.clear();
    gridResults_.clear();
    if (k.RecordCount() == 0) return;
    {
        // The walk clears rows, it hands no column over: the row-change reaction stays away
        // and the views are repainted once at the end. Every column is cleared, also those the
        // type filter hides.
        const TableReactionBlocker noRowChange(k);
        const ViewsPaused quiet(k);
        const FilterSuspended everyColumn(k);
        if (!everyColumn) throw StoreError(k.FilePath() + u" okunamadı: "_qs + everyColumn.Error());
        // The posts of the switch form one transaction; a row that cannot be stored keeps its
        // values (its refusal is told by PostRow) and the others are cleared.
        const QString results = u"Tasarım sonuçları"_qs;
        RequireWritten(k.BeginGroup(), k, results);
        try {
            for (k.First(); !k.Eof(); k.Next()) {
                EnsureEditing(k);
                k.FieldByName("Ast").SetReal(0);
                k.FieldByName("Secilendonati").SetText(QString());
                k.FieldByName("DonatiOrani").SetReal(0);
                k.FieldByName("Aciklama").SetText(QString());
                PostRow();
            }
        } catch (...) {
            k.Cancel();
            static_cast<void>(k.RollbackGroup());  // the error that stopped the switch is told
            throw;
        }
        RequireWritten(k.CommitGroup(), k, results);
        k.First();
    }
    forceBoxes_ = {k.FieldByName("Nd").DisplayText(), k.FieldByName("Mxd").DisplayText(),
                   k.FieldByName("Myd").DisplayText()};
}

bool ColumnDesigner::ColumnsHaveResults() {
    Table& k = Columns();
    if (!k.IsOpen()) return false;
    PostRow();
    const TableReactionBlocker noRowChange(k);
    const ViewsPaused quiet(k);
    const Bookmark current = k.GetBookmark();
    bool found = false;
    {
        const FilterSuspended everyColumn(k);
        const int fields[] = {k.FieldByName("Ast").Index(), k.FieldByName("Secilendonati").Index(),
                              k.FieldByName("DonatiOrani").Index(),
                              k.FieldByName("Aciklama").Index()};
        for (int row = 0; row < k.RecordCount() && !found; ++row)
            for (const int field : fields) {
                const QVariant value = k.ValueAt(row, field);
                if (value.isValid() && value.toString() != QStringLiteral("0") &&
                    !value.toString().isEmpty())
                    found = true;
            }
    }
    if (current.IsValid()) k.GotoBookmark(current);
    return found;
}

ColumnMessages ColumnDesigner::CollectColumnMessages() {
    Table& k = Columns();
    ColumnMessages result;
    if (!k.IsOpen()) return result;
    PostRow();
    // The walk over the rows is no change of the current column: the row-change reaction
    // (which would prepare and redraw each row, losing the drawing of the design) stays away.
    const Event<void(Table&)>::Blocker noRowChange(k.afterScroll);
    const ViewsPaused quiet(k);
    const Bookmark current = k.GetBookmark();
    const QString currentName = RowText(k, "Adi");
    result.columnCount = k.RecordCount();
    bool currentHasEntry = false;
    for (k.First(); !k.Eof(); k.Next()) {
        const auto unstored = unstored_.find(k.GetBookmark().rowId);
        const QString explanation =
            unstored != unstored_.end() ? unstored->second : RowText(k, "Aciklama");
        result.unstored += unstored != unstored_.end() ? 1 : 0;
        const bool error = explanation.contains("HATA:");
        const bool warning = explanation.contains("UYARI:");
        result.errors += error ? 1 : 0;
        result.warnings += warning ? 1 : 0;
        if (!error && !warning) continue;
        result.entries.push_back({RowText(k, "Adi") + "-" + RowText(k, "Kesittipi"), explanation});
        if (RowText(k, "Adi") == currentName) currentHasEntry = true;
    }
    if (current.IsValid()) k.GotoBookmark(current);
    result.show = currentHasEntry && result.errors + result.warnings > 0;
    return result;
}

}  // namespace dorvek
