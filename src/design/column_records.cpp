// Column records of the "Kesit" tab: adding a column with the defaults, deleting one or all
// but the last, and the plan buttons that change the plan and the type of the current column.
#include <algorithm>

#include "design/column_designer.h"
#include "design/row_access.h"

namespace dorvek {

namespace {
const QString kNewColumnName = QStringLiteral("KOLON?");

bool HasColumnNamed(Table& columns, const QString& name) {
    const int adi = columns.FieldByName(QStringLiteral("Adi")).Index();
    for (int row = 0; row < columns.RecordCount(); ++row)
        if (columns.ValueAt(row, adi).toString() == name) return true;
    return false;
}

// Reads the rows again and goes to the first one in name order, as closing and reopening
// Kolonlar does, without running the row-change reaction on the way.
void ReopenColumns(Table& columns) {
    const TableReactionBlocker quiet(columns);
    if (columns.State() != TableState::Browse) columns.Cancel();
    if (const TableResult read = columns.Refresh(); !read)
        throw StoreError(columns.FilePath() + QStringLiteral(" okunamadı: ") + read.error);
    columns.First();
}

// The row-change reaction of Kolonlar: its afterScroll listeners (the windows') when it has
// any; without them the per-bar lists are cleared and the current row is prepared again.
void RunRowChangeReaction(ColumnDesigner& designer) {
    Table& columns = designer.Columns();
    if (columns.afterScroll.IsLive()) {
        columns.afterScroll.Raise(columns);
        return;
    }
    designer.PrepareCurrentColumn();
}
}  // namespace

bool ColumnDesigner::AddColumn() {
    RefuseWhileRunning();
    Table& k = Columns();
    bool added = false;
    QString failure;
    {
        // The new row is written whole before anything reacts to it.
        const TableReactionBlocker quiet(k);
        PostRow();
        if (k.IsOpen() && !HasColumnNamed(k, kNewColumnName) && k.Append()) {
            k.FieldByName("Adi").SetText(kNewColumnName);
            k.FieldByName("BetonSinifi").SetText(QStringLiteral("C25/30"));
            k.FieldByName("Celikboyuna").SetText(QStringLiteral("B420C"));
            k.FieldByName("Kesittipi").SetText(u"Dikdörtgen"_qs);
            k.FieldByName("NoktaSayisi").SetInteger(4);
            k.FieldByName("Alfa").SetReal(0);
            k.FieldByName("Donatiplani").SetInteger(110);
            k.FieldByName("Donatisayisi").SetInteger(4);
            const TableResult stored = FillNewColumn();
            added = stored.ok;
            // A refusal for another reason than the name is told as it is.
            if (!added && stored.failure != TableFailure::Duplicate) failure = stored.error;
        }
        if (!added && k.State() != TableState::Browse) k.Cancel();
    }
    if (!added) {
        messages_.ShowMessageBox(failure.isEmpty() ? u"HATA: Ekle başarısız oldu. Muhtemelen "_qs +
                                                         kNewColumnName + u" adı zaten var"_qs
                                                   : u"HATA: Ekle başarısız oldu. "_qs + failure,
                                 QStringLiteral("HATA"), QStringLiteral("TamamHata1"));
        return false;
    }
    ReopenColumns(k);
    RunRowChangeReaction(*this);
    return true;
}

TableResult ColumnDesigner::FillNewColumn() {
    Table& k = Columns();
    const ColumnLimits& m = units_.limits;
    EnsureEditing(k);
    k.FieldByName("Adi").SetText(kNewColumnName);
    k.FieldByName("BetonSinifi").SetText(QStringLiteral("C25/30"));
    k.FieldByName("Celikboyuna").SetText(QStringLiteral("B420C"));
    k.FieldByName("Kesittipi").SetText(u"Dikdörtgen"_qs);
    k.FieldByName("NoktaSayisi").SetInteger(4);
    const std::pair<const char*, long double> lengths[] = {{"B", m.MinBDikdortgen},
                                                           {"D", m.MinDDikdortgen},
                                                           {"Paspayix", m.MinPasPayi},
                                                           {"Paspayiy", m.MinPasPayi},
                                                           {"B1", m.Minb1Litc},
                                                           {"B2", m.Minb2Litc},
                                                           {"B3", m.Minb3Litc},
                                                           {"B4", m.Minb4Litc},
                                                           {"B5", m.Minb5Litc},
                                                           {"D1", m.Mind1Litc},
                                                           {"D2", m.Mind2Litc},
                                                           {"D3", m.Mind3Litc},
                                                           {"Alfa", 0}};
    for (const auto& [field, value] : lengths) k.FieldByName(field).SetReal(value);
    k.FieldByName("Donatiplani").SetInteger(110);
    k.FieldByName("Donatisayisi").SetInteger(4);
    k.FieldByName("Maxara_b").SetReal(m.MaxDonatiaraligi);
    k.FieldByName("Maxara_d").SetReal(m.MaxDonatiaraligi);
    return k.Post();
}

bool ColumnDesigner::DeleteColumn() {
    RefuseWhileRunning();
    Table& k = Columns();
    if (k.RecordCount() == 0) return false;
    const QString question = k.FieldByName("Adi").DisplayText() + u" adlı kolonu sileyim mi?\r"_qs;
    if (messages_.ShowMessageBox(question, QStringLiteral("SORU:"), u"EvetHayırSoru2"_qs) != "E")
        return false;
    TableResult deleted;
    {
        const TableReactionBlocker quiet(k);
        deleted = k.Delete();
    }
    if (!deleted) ReopenColumns(k);
    RunRowChangeReaction(*this);
    if (!deleted) throw StoreError(deleted.error);
    return true;
}

bool ColumnDesigner::DeleteAllColumnsButLast() {
    RefuseWhileRunning();
    Table& k = Columns();
    if (k.RecordCount() == 0) return false;
    if (messages_.ShowMessageBox(u"Kolonların tümü silinecek, devam edeyim mi?\r"_qs,
                                 QStringLiteral("SORU"), u"EvetHayırSoru2"_qs) != "E")
        return false;
    TableResult deleted;
    {
        const TableReactionBlocker quiet(k);
        const ViewsPaused paused(k);
        // Rows added since the last reading are not yet in name order.
        deleted = k.Refresh();
        k.First();
        while (k.RecordCount() > 1 && deleted) deleted = k.Delete();
    }
    ReopenColumns(k);
    RunRowChangeReaction(*this);
    if (!deleted) throw StoreError(deleted.error);
    return true;
}

void ColumnDesigner::ChangePlan(int newPlan, const QString& newType) {
    RefuseWhileRunning();
    Table& k = Columns();
    PostRow();
    if (k.RecordCount() == 0) return;
    int plan = newPlan;
    QString type = newType;
    if (plan != RowInteger(k, "Donatiplani")) {
        const QString answer = messages_.ShowMessageBox(
            u"UYARI: Donatı planını değiştiriyorsunuz.\n\rKoordinatlar(varsa) değişebilir, "
            u"kaybolabilir, devam edeyim mi?"_qs,
            QStringLiteral("UYARI"), u"EvetHayır2"_qs);
        if (answer != "E") {
            plan = RowInteger(k, "Donatiplani");
            type = RowText(k, "Kesittipi");
        }
    }
    {
        const TableReactionBlocker quiet(k);
        EnsureEditing(k);
        k.FieldByName("Donatiplani").SetInteger(plan);
        k.FieldByName("Kesittipi").SetText(type);
        k.FieldByName("Aciklama").SetText(QString());
        section_->currentPlan = RowInteger(k, "Donatiplani");
        messages_.PlaySoundFile(project_.State().SoundFolder() + QStringLiteral("Projector.wav"),
                                true);
        PostRow();
    }
    RunRowChangeReaction(*this);
}

}  // namespace dorvek
