#include "design/design_ahead.h"

#include <algorithm>

namespace dorvek {

namespace {
// The thread ahead works on strings of its own. Sharing one with the run's thread would be
// safe (Qt counts its references atomically), but the run's thread releases the rows' values
// inside Qt, where a thread checker cannot follow the count; unshared, nothing is left to check.
void Unshare(QString& text) {
    if (!text.isNull()) text = QString(text.constData(), text.size());
}
void Unshare(QStringList& texts) {
    texts = QStringList(texts.begin(), texts.end());
    for (QString& text : texts) Unshare(text);
}
template <typename Texts>
void UnshareEach(Texts& texts) {
    for (QString& text : texts) Unshare(text);
}

ColumnRecord Unshared(ColumnRecord record) {
    for (QString* text :
         {&record.name, &record.type, &record.concrete, &record.steel, &record.outlineText,
          &record.barText, &record.selectedBars, &record.explanation})
        Unshare(*text);
    UnshareEach(record.designForceTexts);
    UnshareEach(record.characteristicForces);
    return record;
}

AheadInputs Unshared(AheadInputs inputs) {
    Unshare(inputs.combinationLines);
    UnshareEach(inputs.presence);
    for (auto& named : inputs.concretes) Unshare(named.first);
    for (auto& named : inputs.steels) Unshare(named.first);
    return inputs;
}
}  // namespace

DesignAhead::DesignAhead(AheadInputs inputs)
    : inputs_(Unshared(std::move(inputs))),
      store_(inputs_.columns),
      records_(static_cast<std::size_t>(std::max(inputs_.columns, 0)) + 1),
      model_(std::make_unique<SectionModel>()),
      solver_(std::make_unique<SolverState>()) {
    ReadAheadOf(1);
    thread_ = std::thread([this] { Work(); });
}

DesignAhead::~DesignAhead() {
    store_.Stop();
    thread_.join();
}

void DesignAhead::ReadAheadOf(int column) {
    const int last = std::min(inputs_.columns, column + SolveStore::kMostAhead + 1);
    for (; read_ < last; ++read_) {
        std::optional<ColumnRecord> record = inputs_.readColumn(read_ + 1);
        if (!record) continue;
        auto copy = std::make_unique<ColumnRecord>(Unshared(std::move(*record)));
        const std::lock_guard lock(recordsMutex_);
        records_[static_cast<std::size_t>(read_ + 1)] = std::move(copy);
    }
}

void DesignAhead::BeginColumn(int column) {
    ReadAheadOf(column);
    store_.BeginColumn(column);
}

void DesignAhead::EndColumn(int column) {
    store_.EndColumn(column);
    const std::lock_guard lock(recordsMutex_);
    if (column >= 1 && column <= inputs_.columns)
        records_[static_cast<std::size_t>(column)].reset();
}

void DesignAhead::Work() {
    while (const std::optional<int> column = store_.ClaimAhead()) {
        std::unique_ptr<ColumnRecord> record;
        {
            const std::lock_guard lock(recordsMutex_);
            record = std::move(records_[static_cast<std::size_t>(*column)]);
        }
        try {
            const BindSolves bound(&store_, *column, true);
            if (record) DesignColumn(std::move(*record));
        } catch (...) {
            // An error stops the column here; the run meets it again and tells it.
        }
        store_.Done(*column);
    }
}

namespace {
template <typename Class>
std::optional<Class> FirstNamed(const std::vector<std::pair<QString, Class>>& classes,
                                const QString& name) {
    for (const auto& [className, values] : classes)
        if (className == name) return values;
    return std::nullopt;
}
}  // namespace

// The run's steps for one column (ColumnDesigner::RunSingleDesign and RunMultiDesign) with
// the row's part played by the record: each read of the row gives the record as stored.
void DesignAhead::DesignColumn(ColumnRecord record) {
    record.explanation.clear();
    class Host : public PreparationHost {
      public:
        explicit Host(DesignAhead& ahead) : ahead_(ahead) {}
        bool LoadMaterials(ColumnRecord& record) override {
            const AheadInputs& in = ahead_.inputs_;
            const MaterialsResult result = LookUpMaterials(
                record, ahead_.material_,
                [&](const QString& name) { return FirstNamed(in.concretes, name); },
                [&](const QString& name) { return FirstNamed(in.steels, name); }, in.forceUnit,
                in.lengthUnit);
            ahead_.material_ = result.material;
            return result.found;
        }
        void Tell(const DesignNotices&, ColumnRecord&) override {}
        void Store(ColumnRecord&) override {}

      private:
        DesignAhead& ahead_;
    } host(*this);
    SectionModel& model = *model_;
    const WorkingUnits& units = inputs_.units;
    const DesignerOptions& options = inputs_.options;
    QString inputError;
    const auto prepare = [&] {
        model.failure = 0;
        const bool unusable = PrepareColumnRecord(record, model, material_, units,
                                                  options.areaInertia, host, inputError);
        record = AsStored(record);
        return unusable || model.bars.count <= 0;
    };
    if (prepare()) return;
    const TripleWork work{model, *solver_, material_, units, options, {}};
    ForceTexts boxes = record.designForceTexts;
    if (inputs_.mode == TripleMode::kMulti) {
        DesignGoverningCombination(record, boxes, grid_, inputs_.combinationLines, inputs_.presence,
                                   work);
        return;
    }
    if (record.HasError() || prepare()) return;
    DesignTriple(record, boxes, options.report ? SolveMode::kReturnText : SolveMode::kDraw, work);
}

}  // namespace dorvek
