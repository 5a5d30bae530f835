#include "design/column_designer.h"

#include <algorithm>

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
ConcreteClass ReadConcreteClass(Table& concrete) {
    return {RowReal(concrete, "Fck"), RowReal(concrete, "Fcd"), RowReal(concrete, "Ecu"),
            RowReal(concrete, "Gmc"), RowReal(concrete, "K1"),  RowReal(concrete, "K3")};
}

SteelClass ReadSteelClass(Table& steel) {
    return {RowReal(steel, "Fyk"), RowReal(steel, "Fyd"), RowReal(steel, "Es")};
}

}  // namespace

void ColumnDesigner::RefreshUnits() {
    Table& main = project_.Table1();
    const std::string force = RowText(main, "KuvvetbirimiKOL").toStdString();
    const std::string length = RowText(main, "UzunlukbirimiKOL").toStdString();
    // A window activation refreshes the units too: the grids of the last design over the
    // combinations stay unless the units they are written in changed.
    if (units_.forceUnit != force || units_.lengthUnit != length) gridResults_.clear();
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
    if (combinationLines_ != list.items) gridResults_.clear();
    combinationLines_ = list.items;
    for (const CombinationNotice& notice : list.notices)
        messages_.ShowMessageBox(notice.message, notice.caption, notice.specification);
}

void ColumnDesigner::Tell(const DesignNotices& notices, ColumnRecord& record) {
    ProcessState& state = project_.State();
    for (const DesignNotice& notice : notices) {
        switch (notice.kind) {
            case DesignNotice::Kind::kMessage:
                messages_.Show({notice.text, notice.caption, notice.specification, notice.sound});
                continue;
            case DesignNotice::Kind::kSound:
                messages_.PlaySoundFile(state.SoundFolder() + notice.sound, state.soundsOn);
                continue;
            case DesignNotice::Kind::kPendingSound:
                state.pendingExtraSound = notice.sound;
                continue;
            default:
                break;
        }
        // The window draws from the row, and its redraw may prepare the row again.
        if (view_ == &nullView_) continue;
        WriteColumnRecord(Columns(), record);
        if (notice.kind == DesignNotice::Kind::kDrawSection)
            view_->DrawSection();
        else if (notice.kind == DesignNotice::Kind::kRedraw)
            view_->Redraw();
        else
            view_->DrawCompressionZone();
        record = ReadColumnRecordWithoutForces(Columns());
    }
}

void ColumnDesigner::StoreRecord(ColumnRecord& record) {
    Table& k = Columns();
    WriteColumnRecord(k, record);
    // Inside a run every column ends with a post of its row, or with a rollback of all its
    // posts: a post certain to succeed here would only be overwritten.
    if (inRun_ && k.PostCertain()) return;
    if (!PostRow()) record = ReadColumnRecordWithoutForces(k);
}

// The texts of the forces are read only by the steps over the combinations, which use them
// before anything reads the row again.
template <typename Step>
auto ColumnDesigner::OnCurrentRecord(Step step) {
    Table& k = Columns();
    ColumnRecord record = ReadColumnRecordWithoutForces(k);
    try {
        auto result = step(record);
        WriteColumnRecord(k, record);
        return result;
    } catch (...) {
        WriteColumnRecord(k, record);
        throw;
    }
}

bool ColumnDesigner::LoadMaterials(ColumnRecord& record) {
    Table& concrete = project_.Table2();
    Table& steel = project_.Table3();
    concreteWarning_.clear();
    steelWarning_.clear();
    concreteHint_.clear();
    steelHint_.clear();
    const ConcreteLookup concreteClass = [&](const QString& name) -> std::optional<ConcreteClass> {
        if (!concrete.Locate("BetonSinifi", name)) return std::nullopt;
        return ReadConcreteClass(concrete);
    };
    const SteelLookup steelClass = [&](const QString& name) -> std::optional<SteelClass> {
        if (!steel.Locate("CelikSinifi", name)) return std::nullopt;
        return ReadSteelClass(steel);
    };
    Table& main = project_.Table1();
    MaterialsResult result = LookUpMaterials(record, material_, concreteClass, steelClass,
                                             RowText(main, "KuvvetbirimiKOL").toStdString(),
                                             RowText(main, "UzunlukbirimiKOL").toStdString());
    material_ = result.material;
    Tell(result.notices, record);
    if (!result.found) return false;
    concreteWarning_ = result.concreteWarning;
    steelWarning_ = result.steelWarning;
    concreteHint_ = result.concreteHint;
    steelHint_ = result.steelHint;
    return true;
}

bool ColumnDesigner::LoadDesignMaterials() {
    return OnCurrentRecord([this](ColumnRecord& record) { return LoadMaterials(record); });
}

bool ColumnDesigner::PrepareRecord(ColumnRecord& record) {
    class Host : public PreparationHost {
      public:
        explicit Host(ColumnDesigner& designer) : designer_(designer) {}
        bool LoadMaterials(ColumnRecord& record) override {
            return designer_.LoadMaterials(record);
        }
        void Tell(const DesignNotices& notices, ColumnRecord& record) override {
            designer_.Tell(notices, record);
        }
        void Store(ColumnRecord& record) override { designer_.StoreRecord(record); }

      private:
        ColumnDesigner& designer_;
    } host(*this);
    return PrepareColumnRecord(record, *section_, material_, units_, options_.areaInertia, host,
                               inputError_);
}

bool ColumnDesigner::PrepareColumn() {
    return OnCurrentRecord([this](ColumnRecord& record) { return PrepareRecord(record); });
}

void ColumnDesigner::PrepareCurrentColumn() {
    Table& k = Columns();
    if (k.RecordCount() == 0) return;
    const int bars = std::clamp(RowInteger(k, QStringLiteral("Donatisayisi")), 0, kMaxBars);
    std::fill_n(solver_.strain.strains.begin(), bars, 0.0L);
    std::fill_n(solver_.strain.stresses.begin(), bars, 0.0L);
    section_->currentPlan = RowInteger(k, QStringLiteral("Donatiplani"));
    const bool unusable = PrepareColumn();
    section_->failure = unusable ? 1 : 0;
}

int ColumnDesigner::ResolvePlan() {
    return OnCurrentRecord([this](ColumnRecord& record) {
        section_->currentPlan = dorvek::ResolvePlan(record);
        return section_->currentPlan;
    });
}

void ColumnDesigner::BuildRecordSection(ColumnRecord& record) {
    Tell(dorvek::BuildSection(record, *section_, units_, options_.areaInertia), record);
    StoreRecord(record);
}

void ColumnDesigner::BuildSection() {
    OnCurrentRecord([this](ColumnRecord& record) {
        BuildRecordSection(record);
        return 0;
    });
}

int ColumnDesigner::CheckDesignForces() {
    return OnCurrentRecord([this](ColumnRecord& record) {
        const ForceCheck check = dorvek::CheckDesignForces(record, forceBoxes_, material_, units_);
        Tell(check.notices, record);
        return check.failure;
    });
}

void ColumnDesigner::SelectBars(long double requiredMm2) {
    OnCurrentRecord([&](ColumnRecord& record) {
        Tell(dorvek::SelectBars(record, requiredMm2, options_, units_), record);
        return 0;
    });
}

TripleWork ColumnDesigner::Work() {
    return {*section_,
            solver_,
            material_,
            units_,
            options_,
            [this](ColumnRecord& record, DesignNotices& pending) {
                Tell(pending, record);
                pending.clear();
                StoreRecord(record);
            }};
}

void ColumnDesigner::DesignTriple(QString& resultText, SolveMode mode) {
    OnCurrentRecord([&](ColumnRecord& record) {
        const TripleResult result =
            dorvek::DesignTriple(record, forceBoxes_, mode, Work(), resultText);
        resultText = result.resultText;
        Tell(result.notices, record);
        return 0;
    });
}

LoadCaseFields ColumnDesigner::LoadCasePresence() {
    Table& main = project_.Table1();
    LoadCaseFields presence;
    for (int p = 0; p < kLoadCaseCount; ++p)
        presence[p] = RowText(main, "Fk" + QString::number(p + 1));
    return presence;
}

namespace {
// What a design over the combinations depends on and leaves in the row, the explanation aside:
// a redraw or a preparation may write or clear that without changing the design.
ColumnRecord WithoutExplanation(ColumnRecord record) {
    record.explanation.clear();
    return record;
}
}  // namespace

void ColumnDesigner::FillCombinationForces() {
    Table& k = Columns();
    const ColumnRecord record = ReadColumnRecord(k);
    // The results of the last design over the combinations stay while the row is as that
    // design left it.
    const auto designed = gridResults_.find(k.GetBookmark().rowId);
    if (designed != gridResults_.end()) {
        if (WithoutExplanation(designed->second.record) == WithoutExplanation(record)) {
            grid_ = designed->second.grid;
            return;
        }
        gridResults_.erase(designed);
    }
    // A column whose explanation holds an error shows its own forces too, never those of the
    // column shown before it.
    dorvek::FillCombinationForces(record, combinationLines_, LoadCasePresence(), grid_);
}

void ColumnDesigner::DesignEachCombination() {
    OnCurrentRecord([this](ColumnRecord& record) {
        ReadForceTexts(Columns(), record);
        const DesignNotices notices = dorvek::DesignEachCombination(
            record, forceBoxes_, grid_, combinationLines_, LoadCasePresence(), Work());
        Tell(notices, record);
        return 0;
    });
}

void ColumnDesigner::DesignGoverningCombination() {
    OnCurrentRecord([this](ColumnRecord& record) {
        ReadForceTexts(Columns(), record);
        const DesignNotices notices = dorvek::DesignGoverningCombination(
            record, forceBoxes_, grid_, combinationLines_, LoadCasePresence(), Work());
        Tell(notices, record);
        return 0;
    });
}

void RequireWritten(const TableResult& result, const Table& table, const QString& subject) {
    if (!result)
        throw StoreError(subject + QStringLiteral(": ") + table.FilePath() +
                         QStringLiteral(" dosyasına yazılamadı: ") + result.error);
}

bool ColumnDesigner::PostRow() {
    Table& k = Columns();
    if (k.State() != TableState::Edit && k.State() != TableState::Insert) return true;
    // The name as typed: after a refusal the row holds its stored values again.
    const QString name = RowText(k, "Adi");
    const TableResult stored = k.Post();
    if (stored) return true;
    const MessageNotice notice = Table5PostError(name, stored);
    if (!stored.reported) messages_.Show(notice);
    if (!inRun_) return false;
    if (stored.failure == TableFailure::Storage) RequireWritten(stored, k, name + u" kolonu"_qs);
    throw ColumnNotStored(QStringLiteral("HATA: ") + notice.message);
}

}  // namespace dorvek
