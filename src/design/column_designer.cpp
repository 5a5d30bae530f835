#include "design/column_designer.h"

#include "combinations/combination_lists.h"
#include "design/row_access.h"
#include "store/material_classes.h"

namespace dorvek {

ColumnDesigner::ColumnDesigner(Project& project, MessageService& messages, DesignerView* view)
    : project_(project),
      messages_(messages),
      view_(view ? view : &nullView_),
      section_(std::make_unique<SectionModel>()) {
    options_.ticked.fill(true);
}

ColumnDesigner::~ColumnDesigner() = default;

namespace {
StoredLimits ReadStoredLimits(Table& t) {
    StoredLimits s;
    for (const ProjectLimit& limit : kProjectLimits) {
        const QString name = QString::fromLatin1(limit.name);
        s.*limit.stored = limit.kind == LimitKind::kWholeLength
                              ? RowInteger(t, name)
                              : static_cast<double>(RowReal(t, name));
    }
    return s;
}
}  // namespace

void ColumnDesigner::RefreshUnits() {
    Table& main = project_.Table1();
    const std::string force = RowText(main, "KuvvetbirimiKOL").toStdString();
    const std::string length = RowText(main, "UzunlukbirimiKOL").toStdString();
    units_.RefreshUnitTexts(force, length);
    units_.LoadColumnLimits(ReadStoredLimits(main), length, project_.State().projectFolder);
    grid_.SetHeadings(QString::fromStdString(units_.forceUnit),
                      QString::fromStdString(units_.momentLabel));
}

void ColumnDesigner::TickDiametersFromBarTable() {
    Table& bars = project_.Table4();
    options_.ticked.fill(false);
    const Bookmark mark = bars.GetBookmark();
    for (bars.First(); !bars.Eof(); bars.Next()) {
        if (RowText(bars, "Kullan") == QStringLiteral("HAYIR")) continue;
        const long double diameter = RowReal(bars, "Cap");
        for (std::size_t i = 0; i < options_.diameters.size(); ++i)
            if (options_.diameters[i] == diameter) options_.ticked[i] = true;
    }
    if (mark.IsValid()) bars.GotoBookmark(mark);
}

void ColumnDesigner::RefreshCombinationList() {
    Table& main = project_.Table1();
    const CombinationList list =
        FillCombinationList(RowText(main, "YukBirlesimleri"), RowText(main, "YukBirlesimleriOzel"));
    combinationLines_ = list.items;
    for (const CombinationNotice& notice : list.notices)
        messages_.ShowMessageBox(notice.message, notice.caption, notice.specification);
}

void ColumnDesigner::ShowNotice(const Notice& notice) {
    Table& k = Columns();
    if (!notice.explanation.empty())
        SetRowText(k, "Aciklama", QString::fromStdString(notice.explanation));
    if (!notice.text.empty())
        messages_.Show({QString::fromStdString(notice.text), QString::fromStdString(notice.caption),
                        QString::fromStdString(notice.specification),
                        QString::fromStdString(notice.extraSound)});
    else if (!notice.extraSound.empty())
        project_.State().pendingExtraSound = QString::fromStdString(notice.extraSound);
}

void RequireWritten(const TableResult& result, const Table& table, const QString& subject) {
    if (!result)
        throw StoreError(subject + QStringLiteral(": ") + table.FilePath() +
                         QStringLiteral(" dosyasına yazılamadı: ") + result.error);
}

void ColumnDesigner::PostRow() {
    Table& k = Columns();
    if (k.State() != TableState::Edit && k.State() != TableState::Insert) return;
    // The name as typed: after a refusal the row holds its stored values again.
    const QString name = RowText(k, "Adi");
    const TableResult stored = k.Post();
    if (stored) return;
    const MessageNotice notice = Table5PostError(name, stored);
    if (!stored.reported) messages_.Show(notice);
    if (!inRun_) return;
    if (stored.failure == TableFailure::Storage) RequireWritten(stored, k, name + u" kolonu"_qs);
    throw ColumnNotStored(QStringLiteral("HATA: ") + notice.message);
}

}  // namespace dorvek
