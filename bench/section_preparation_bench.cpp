// Speed of preparing a column's section by itself (Release, CPU time): the plan resolved, the
// dimensions raised to the minima, the numbers checked, the outline and the bars built, checked
// and measured, on records read once from the row. Goals stand beside their benchmarks. The
// single-triple run of 5,000 columns has 1 s in all; its preparation may take 0.2 s of it,
// 40 µs a column, so the default project's twelve columns 480 µs.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "bench_project.h"
#include "common/number_format.h"
#include "design/column_designer.h"
#include "design/column_record.h"
#include "design/design_steps.h"

namespace dorvek {
namespace {

// The default project with its twelve example columns and the records of its columns as the
// designer reads them.
class ExampleColumns {
  public:
    ExampleColumns() {
        if (!open_.Opened()) return;
        ColumnDesigner& designer = open_.MakeDesigner();
        Table& k = open_.Columns();
        k.First();
        designer.LoadDesignMaterials();
        for (; !k.Eof(); k.Next()) records_.push_back(ReadColumnRecord(k));
    }

    bool Opened() const { return !records_.empty(); }
    Table& Columns() { return open_.Columns(); }
    const std::vector<ColumnRecord>& Records() const { return records_; }
    const ColumnDesigner& Designer() { return open_.Designer(); }

  private:
    bench::OpenProject open_{QStringLiteral("kN"), QStringLiteral("m"), true};
    std::vector<ColumnRecord> records_;
};

// The preparation steps of one record, without the reading and the storing of the row; the
// failure of the build.
int Prepare(ColumnRecord& record, SectionModel& model, const ColumnDesigner& designer) {
    const WorkingUnits& units = designer.Units();
    if (!CheckColumnNumbers(record, designer.Material(), units).isEmpty()) return 1;
    model.currentPlan = ResolvePlan(record);
    RaiseToMinima(record, units.limits);
    model.failure = 0;
    DesignNotices notices = BuildSection(record, model, units, true);
    if (!model.inputError.empty() || model.failure != 0) return 1;
    notices = CheckSectionArea(record, units.limits);
    benchmark::DoNotOptimize(notices);
    return 0;
}

void PrepareDefaultProjectColumns(benchmark::State& run) {
    ExampleColumns columns;
    if (!columns.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    auto model = std::make_unique<SectionModel>();
    int failures = 0;
    for (auto _ : run) {
        failures = 0;
        for (const ColumnRecord& original : columns.Records()) {
            ColumnRecord record = original;
            failures += Prepare(record, *model, columns.Designer());
            benchmark::DoNotOptimize(record);
        }
    }
    run.counters["columns"] = static_cast<double>(columns.Records().size());
    run.counters["failures"] = failures;
}
// Goal: 480 µs for the twelve columns (0.2 s for 5,000).
BENCHMARK(PrepareDefaultProjectColumns)->Unit(benchmark::kMicrosecond);

QString PointLines(const std::vector<Point>& points) {
    QStringList lines;
    for (const Point& p : points)
        lines << FormatGeneral(p.x) + QLatin1Char(' ') + FormatGeneral(p.y);
    return lines.join(QStringLiteral("\r\n"));
}

// Round sections of many vertices: the ring of plan 304 (242 outline points, two circles of
// bars), and a 400-sided polygon of diameter 1.2 m with its bars on ten rings (plan 401), 400
// or 4,000 of them.
ColumnRecord RoundRecord(const ColumnRecord& base, int which) {
    ColumnRecord record = base;
    record.b1 = record.b2 = record.b3 = record.b4 = record.b5 = 0;
    record.d1 = record.d2 = record.d3 = 0;
    record.coverX = record.coverY = 0.04L;
    record.maxSpacingB = 0.15L;
    record.outlineText.clear();
    record.barText.clear();
    if (which == 0) {
        record.type = QStringLiteral("Halka");
        record.plan = 304;
        record.b = record.d = 0.8L;
        record.d1 = 0.2L;
        return record;
    }
    constexpr long double kPi = std::numbers::pi_v<long double>;
    const int rings = which == 1 ? 1 : 10;
    std::vector<Point> outline, bars;
    for (int i = 0; i < 400; ++i) {
        const long double angle = 2 * kPi * i / 400;
        outline.push_back({0.6L + 0.6L * std::cos(angle), 0.6L + 0.6L * std::sin(angle)});
    }
    for (int ring = 0; ring < rings; ++ring) {
        const long double radius = 0.54L - 0.02L * ring;
        for (int i = 0; i < 400; ++i) {
            const long double angle = 2 * kPi * (i + 0.5L * ring) / 400;
            bars.push_back({0.6L + radius * std::cos(angle), 0.6L + radius * std::sin(angle)});
        }
    }
    record.type = u"Çokgen"_qs;
    record.plan = 401;
    record.b = record.d = 1.2L;
    record.outlineText = PointLines(outline);
    record.barText = PointLines(bars);
    return record;
}

void PrepareRoundSection(benchmark::State& run) {
    static const char* const kNames[] = {"ring 304", "polygon of 400 sides, 400 bars",
                                         "polygon of 400 sides, 4000 bars"};
    run.SetLabel(kNames[run.range(0)]);
    ExampleColumns columns;
    if (!columns.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    const ColumnRecord original = RoundRecord(columns.Records().front(), run.range(0));
    auto model = std::make_unique<SectionModel>();
    int failure = 0;
    for (auto _ : run) {
        ColumnRecord record = original;
        failure = Prepare(record, *model, columns.Designer());
        benchmark::DoNotOptimize(record);
    }
    if (failure != 0) run.SkipWithError("the section could not be built");
    run.counters["outline"] = model->outline.count;
    run.counters["bars"] = model->bars.count;
}
// Goals: ring 304 60 µs; 400 sides with 400 bars 1 ms, with 4000 bars 5 ms (reading the
// 800 or 4,400 coordinate lines of their texts takes most of it).
BENCHMARK(PrepareRoundSection)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorvek
