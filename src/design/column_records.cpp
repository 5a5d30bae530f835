// Column records of the "Kesit" tab: adding a column with the defaults, deleting one or all
// but the last, and the plan buttons that change the plan and the type of the current column.
#include <algorithm>

#include "design/column_designer.h"
#include "design/row_access.h"
#include "section/bar_layouts.h"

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
    // The new row's sizes are the project's minima in its units: units changed elsewhere since
    // the project was read would give it sizes in the old ones.
    QString failure = ProjectRowChangedElsewhere(u"kolon eklenmedi"_qs);
    if (failure.isEmpty()) {
        // The new row is written whole before anything reacts to it or shows it: a view told of
        // the half-written row could move the table off it, which would store it half written
        // and let the defaults below fall on the row moved to.
        const TableReactionBlocker quiet(k);
        const ViewsPaused unseen(k);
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
        // Said even with written messages off: the click would otherwise do nothing visible.
        messages_.ShowMessageBox(failure.isEmpty() ? u"HATA: Ekle başarısız oldu. Muhtemelen "_qs +
                                                         kNewColumnName + u" adı zaten var"_qs
                                                   : u"HATA: Ekle başarısız oldu. "_qs + failure,
                                 QStringLiteral("HATA"), QStringLiteral("TamamHata"));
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

bool ColumnDesigner::ConfirmTypeChange() {
    Table& k = Columns();
    if (k.RecordCount() == 0) return true;
    const int plan = RowInteger(k, "Donatiplani");
    const bool userBars = plan == 101 || plan == 401 || plan == 403 || plan == 501;
    if (!userBars || section_->bars.count == 0 || RowText(k, "DonatiXY").trimmed().isEmpty())
        return true;
    return messages_.ShowMessageBox(
               k.FieldByName("Adi").DisplayText() +
                   u": Donatı planını değiştirirseniz vermiş olduğunuz donatı koordinatları "
                   u"kaybolacak!\n\r\r"_qs +
                   u"Devam edeyim mi?"_qs,
               QStringLiteral("UYARI"), u"EvetHayırUyarı2"_qs) == QStringLiteral("E");
}

bool ColumnDesigner::LeaveSpacingBoxes() {
    Table& k = Columns();
    if (k.RecordCount() == 0) return false;
    const ColumnLimits& m = units_.limits;
    // Both boxes show for plan 110, the first alone for the other plans.
    const bool both = RowInteger(k, "Donatiplani") == 110;
    bool changed = false;
    for (const char* field : {"Maxara_b", "Maxara_d"}) {
        if (!both && QLatin1String(field) == QLatin1String("Maxara_d")) continue;
        const SpacingBoxJudgement judged =
            JudgeSpacingOnLeave(RowReal(k, field), m.MinDonatiaraligi, m.MaxDonatiaraligi);
        if (!judged.outsideBounds) continue;
        EnsureEditing(k);
        k.FieldByName("Aciklama").SetText(QString::fromStdString(judged.hint));
        if (judged.writeBack) k.FieldByName(field).SetReal(*judged.writeBack);
        changed = true;
    }
    if (changed) PostRow();
    return changed;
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
    const bool typeChanges = type != RowText(k, "Kesittipi");
    if (typeChanges && !ConfirmTypeChange()) return;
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
    if (typeChanges) view_->SectionTypeChanged(type);
    RunRowChangeReaction(*this);
    // The spacing of the new type is checked as on leaving its box.
    if (typeChanges && LeaveSpacingBoxes()) RunRowChangeReaction(*this);
}

}  // namespace dorvek
