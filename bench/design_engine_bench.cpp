// Speed of the design engine, Release build, CPU time; each goal stands beside its benchmark:
// one strain-state evaluation (the four-bar rectangle within 1.5 times the straight-line
// reference evaluation below), one Newton–Raphson solve, the design of one triple through the
// column designer with its row written (worked example 15 µs, circle 202 and ring 304 60 µs,
// the 4,000-bar polygon 1.5 ms), a batch run of the default project, a many-triple run of
// 1,000 columns × 10 combinations (1 s) and a single-triple run of 5,000 columns (1 s).
// The runs are measured in real time, which is what the user waits (their files are written
// and synced too); compare the CPU time beside it on a busy machine.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "bench_project.h"
#include "combinations/combination_lists.h"
#include "common/number_format.h"
#include "design/column_designer.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "design/solver.h"
#include "design/strain_state.h"
#include "store/connection.h"
#include "store/project.h"
#include "store/schemas.h"
#include "store/template_project.h"
#include "support/n_mm_materials.h"

namespace dorvek {
namespace {

using bench::FieldValues;
using bench::OpenProject;

// The 300 × 500 mm column with four corner bars.
void FillRectangle(SectionModel& section) {
    for (Point p : {Point{0, 0}, Point{0, 500}, Point{300, 500}, Point{300, 0}})
        section.outline.Add(p);
    section.outline.Close();
    for (Point p : {Point{40, 40}, Point{40, 460}, Point{260, 460}, Point{260, 40}})
        section.bars.Add(p);
    section.savedOutline = section.outline;
    section.savedBars = section.bars;
}

void StrainStateForcesRectangle(benchmark::State& run) {
    auto section = std::make_unique<SectionModel>();
    FillRectangle(*section);
    auto state = std::make_unique<StrainState>();
    const MaterialRecord material = testing::C25B420InNmm();
    const StrainStateSection view{section->outline, section->bars, 150, 250, 40, 40};
    Forces forces;
    int failure = 0;
    for (auto _ : run) {
        StrainStateForces(view, material, 300, 500, 1000, *state, forces, failure);
        benchmark::DoNotOptimize(forces);
    }
}
// Goal: within 1.5 × StrainStateForcesReference.
BENCHMARK(StrainStateForcesRectangle);

// The arithmetic of StrainStateForces written straight in long double, without the checks,
// the kept bar states and the tolerances of the clipping: the floor of the precision the
// engine needs.
__attribute__((noinline)) Forces ReferenceForces(const SectionModel& section,
                                                 const MaterialRecord& m, long double xg,
                                                 long double yg, long double a, long double c,
                                                 long double ast) {
    const long double s = c / a;
    const long double r = std::sqrt(s * s + 1);
    const Outline& outline = section.outline;
    const BarList& bars = section.bars;
    long double t = 0;
    for (int i = 0; i < outline.count; ++i) {
        const long double d = (c - outline[i].y - s * outline[i].x) / r;
        if (d > t) t = d;
    }
    long double sum = 0, sumX = 0, sumY = 0;
    for (int i = 0; i < bars.count; ++i) {
        const long double d = (c - bars[i].y - s * bars[i].x) / r;
        long double stress = m.es * (m.ecu * (m.k1 * d / t + 1 - m.k1));
        if (std::fabs(stress) > m.fyd) stress = stress < 0 ? -m.fyd : m.fyd;
        sum += stress;
        sumY += (yg - bars[i].y) * stress;
        sumX += (xg - bars[i].x) * stress;
    }
    // The compressed part of the outline and its area and first moments.
    Point zone[kMaxOutlinePoints + 1];
    int n = 0;
    for (int i = 0; i < outline.count; ++i) {
        const Point p = outline[i], q = outline[i + 1];
        const long double dp = c - p.y - s * p.x, dq = c - q.y - s * q.x;
        if (dp >= 0) zone[n++] = p;
        if ((dp < 0) != (dq < 0)) {
            const long double k = dp / (dp - dq);
            zone[n++] = {p.x + k * (q.x - p.x), p.y + k * (q.y - p.y)};
        }
    }
    long double area = 0, mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        const Point p0 = zone[i], p1 = zone[i + 1 < n ? i + 1 : 0];
        area += (p1.x - p0.x) * (p1.y + p0.y);
        mx += (p0.x * p0.x + p0.x * p1.x + p1.x * p1.x) * (p1.y - p0.y);
        my += (p0.y * p0.y + p0.y * p1.y + p1.y * p1.y) * (p1.x - p0.x);
    }
    area /= 2;
    const long double zx = -mx / 6 / area, zy = my / 6 / area;
    const long double concrete = m.k3 * m.fcd * std::fabs(area);
    const long double omega = 1.0L / bars.count;
    return {concrete + ast * omega * sum, concrete * (yg - zy) + omega * ast * sumY,
            concrete * (xg - zx) + omega * ast * sumX};
}

void StrainStateForcesReference(benchmark::State& run) {
    auto section = std::make_unique<SectionModel>();
    FillRectangle(*section);
    const MaterialRecord material = testing::C25B420InNmm();
    long double a = 300, c = 500, ast = 1000;
    for (auto _ : run) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(ast);
        Forces forces = ReferenceForces(*section, material, 150, 250, a, c, ast);
        benchmark::DoNotOptimize(forces);
    }
}
BENCHMARK(StrainStateForcesReference);

// A 400-sided polygon of diameter 1000 mm with 4000 bars on ten rings.
std::unique_ptr<SectionModel> FourThousandBarSection() {
    auto section = std::make_unique<SectionModel>();
    constexpr int kSides = 400;
    for (int i = 0; i < kSides; ++i) {
        const long double angle = 2 * std::numbers::pi_v<long double> * i / kSides;
        section->outline.Add({500 + 500 * std::cos(angle), 500 + 500 * std::sin(angle)});
    }
    section->outline.Close();
    for (int ring = 0; ring < 10; ++ring) {
        const long double radius = 450 - 20 * ring;
        for (int i = 0; i < 400; ++i) {
            const long double angle = 2 * std::numbers::pi_v<long double> * i / 400;
            section->bars.Add({500 + radius * std::cos(angle), 500 + radius * std::sin(angle)});
        }
    }
    return section;
}

void StrainStateForcesFourThousandBars(benchmark::State& run) {
    const auto section = FourThousandBarSection();
    auto state = std::make_unique<StrainState>();
    const MaterialRecord material = testing::C25B420InNmm();
    const StrainStateSection view{section->outline, section->bars, 500, 500, 50, 50};
    Forces forces;
    int failure = 0;
    for (auto _ : run) {
        StrainStateForces(view, material, 1400, 1400, 20000, *state, forces, failure);
        benchmark::DoNotOptimize(forces);
    }
    run.counters["zone vertices"] = state->compressionPolygon.count;
}
BENCHMARK(StrainStateForcesFourThousandBars);

// The same as a trial of the solver evaluates it: no strains kept, the outline worked out
// beforehand, as a solve does once for all its evaluations.
void EvaluateTrialFourThousandBars(benchmark::State& run) {
    const auto section = FourThousandBarSection();
    auto cache = std::make_unique<OutlineCache>();
    FillOutlineCache(section->outline, *cache);
    auto zone = std::make_unique<CompressionPolygon>();
    StrainStateSection view{section->outline, section->bars, 500, 500, 50, 50};
    view.outlineCache = cache.get();
    const StrainStateConstants constants = MakeStrainStateConstants(view, testing::C25B420InNmm());
    StrainStateSums sums;
    long double depth = 0;
    int failure = 0;
    for (auto _ : run) {
        EvaluateTrial(view, constants, 1400, 1400, depth, *zone, sums, failure);
        benchmark::DoNotOptimize(sums);
    }
}
BENCHMARK(EvaluateTrialFourThousandBars);

struct NoFinish : SolveFinish {
    void OnFinished(const SolveOutcome& outcome) override { benchmark::DoNotOptimize(outcome); }
};

// The column designed for Nd = 1000 kN, Mxd = 150 kNm, Myd = 90 kNm from the first start point,
// normalised before every solve as the design of a triple does.
void SolveFromStartColumn(benchmark::State& run) {
    auto section = std::make_unique<SectionModel>();
    FillRectangle(*section);
    auto state = std::make_unique<SolverState>();
    const MaterialRecord material = testing::C25B420InNmm();
    SolveContext context;
    context.nd = 1000000;
    context.mxd = 150000000;
    context.myd = -90000000;
    context.width = 300;
    context.depth = 500;
    context.area = 150000;
    context.xg = 150;
    context.yg = 250;
    context.coverX = 40;
    context.coverY = 40;
    const SolverOptions options;
    NoFinish finish;
    int failure = 0;
    for (auto _ : run) {
        NormaliseSection(section->outline, section->bars, context.mxd, context.myd, true);
        SolveFromStart(*section, material, context, options, 300, 500, 1500, failure, *state,
                       finish);
    }
    if (failure != 0) run.SkipWithError("the solve did not converge");
    run.counters["iterations"] = state->iterations;
    run.counters["evaluations"] = state->evaluations;
}
BENCHMARK(SolveFromStartColumn);

// ---------------------------------------------------------------- through the column designer

QString PointLines(const std::vector<Point>& points) {
    QStringList lines;
    for (const Point& p : points)
        lines << FormatGeneral(p.x) + QLatin1Char(' ') + FormatGeneral(p.y);
    return lines.join(QStringLiteral("\r\n"));
}

// A 400-sided polygon of diameter 1.2 m with 4000 bars on ten rings (plan 401).
FieldValues FourThousandBarPolygon() {
    constexpr long double kPi = std::numbers::pi_v<long double>;
    std::vector<Point> outline, bars;
    for (int i = 0; i < 400; ++i) {
        const long double angle = 2 * kPi * i / 400;
        outline.push_back({0.6L + 0.6L * std::cos(angle), 0.6L + 0.6L * std::sin(angle)});
    }
    for (int ring = 0; ring < 10; ++ring) {
        const long double radius = 0.54L - 0.02L * ring;
        for (int i = 0; i < 400; ++i) {
            const long double angle = 2 * kPi * (i + 0.5L * ring) / 400;
            bars.push_back({0.6L + radius * std::cos(angle), 0.6L + radius * std::sin(angle)});
        }
    }
    return {{"Kesittipi", u"Çokgen"_qs},
            {"Donatiplani", 401},
            {"B", 1.2},
            {"D", 1.2},
            {"Paspayix", 0.04},
            {"Paspayiy", 0.04},
            {"Maxara_b", 0.15},
            {"KesitXY", PointLines(outline)},
            {"DonatiXY", PointLines(bars)}};
}

struct TripleCase {
    const char* name;
    const char* force;
    const char* length;
    FieldValues section;
    std::array<const char*, 3> triple;  // Nd, Mxd, Myd in the project's units
};

std::vector<TripleCase> TripleCases() {
    return {
        // The worked example: Ast 1735, 4Ø24(1810 mm²).
        {"rectangle 101",
         "N",
         "mm",
         {{"Kesittipi", u"Dikdörtgen"_qs},
          {"Donatiplani", 101},
          {"B", 300},
          {"D", 500},
          {"Paspayix", 40},
          {"Paspayiy", 40},
          {"Maxara_b", 200},
          {"Maxara_d", 200}},
         {"1000000", "150000000", "90000000"}},
        {"circle 202",
         "kN",
         "m",
         {{"Kesittipi", "Daire"},
          {"Donatiplani", 202},
          {"B", 0.5},
          {"D", 0.5},
          {"Paspayix", 0.04},
          {"Paspayiy", 0.04},
          {"Maxara_b", 0.15}},
         {"1890", "-300", "-200"}},
        // Two circles of bars.
        {"ring 304",
         "kN",
         "m",
         {{"Kesittipi", "Halka"},
          {"Donatiplani", 304},
          {"B", 0.8},
          {"D", 0.8},
          {"D1", 0.2},
          {"Paspayix", 0.04},
          {"Paspayiy", 0.04},
          {"Maxara_b", 0.15}},
         {"4000", "900", "600"}},
        {"box 604",
         "kN",
         "m",
         {{"Kesittipi", "Kutu"},
          {"Donatiplani", 604},
          {"B", 1.0},
          {"D", 1.0},
          {"B1", 0.25},
          {"B2", 0.5},
          {"B3", 0.25},
          {"D1", 0.25},
          {"D2", 0.5},
          {"D3", 0.25},
          {"Paspayix", 0.04},
          {"Paspayiy", 0.04},
          {"Maxara_b", 0.15}},
         {"6000", "1500", "900"}},
        {"polygon of 4000 bars", "kN", "m", FourThousandBarPolygon(), {"12000", "4000", "3000"}},
    };
}

// DesignTriple on a prepared column, its posts grouped as in a run.
void DesignTripleThroughDesigner(benchmark::State& run) {
    const TripleCase c = TripleCases()[static_cast<std::size_t>(run.range(0))];
    run.SetLabel(c.name);
    OpenProject open(c.force, c.length);
    FieldValues values = c.section;
    values.push_back({"Adi", "K1"});
    if (!open.Opened() || !open.AddColumn(values)) {
        run.SkipWithError("the project could not be written");
        return;
    }
    ColumnDesigner& designer = open.MakeDesigner();
    Table& k = open.Columns();
    k.First();
    if (designer.PrepareColumn()) {
        run.SkipWithError("the section could not be built");
        return;
    }
    if (!k.BeginGroup()) {
        run.SkipWithError("the columns could not be written");
        return;
    }
    QString result;
    for (auto _ : run) {
        ForceTexts boxes;
        for (int i = 0; i < 3; ++i) boxes[i] = c.triple[i];
        designer.SetForceBoxes(boxes);
        SetRowText(k, "Aciklama", QString());
        designer.DesignTriple(result, SolveMode::kReturnText);
        benchmark::DoNotOptimize(result);
    }
    if (!k.Post() || !k.CommitGroup()) run.SkipWithError("the column could not be stored");
    if (designer.Failure() != 0 || result == "?")
        run.SkipWithError(("no solution: " + RowText(k, "Aciklama")).toStdString().c_str());
    run.counters["Ast"] = static_cast<double>(RowReal(k, "Ast"));
    run.counters["bars"] = designer.Section().bars.count;
    run.counters["iterations"] = designer.Solver().iterations;
    run.counters["attempt"] = designer.Solver().attempt;
}
// Goals: rectangle 101 15 µs; circle 202 and ring 304 60 µs; polygon of 4000 bars 1.5 ms.
BENCHMARK(DesignTripleThroughDesigner)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The batch command's design run over the shipped default project (12 columns of every plan),
// in mode "Tek" (0) or "Çok" (1, the standard combinations of G, Q and T).
void BatchRunOfDefaultProject(benchmark::State& run) {
    OpenProject open("kN", "m", true);
    if (!open.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    open.WriteStandardCombinations();
    ColumnDesigner& designer = open.MakeDesigner();
    RunSettings settings;
    settings.mode = run.range(0) == 0 ? TripleMode::kSingle : TripleMode::kMulti;
    for (auto _ : run) RunDesignOfAllColumns(designer, settings);
    run.counters["columns"] = designer.LastMessages().columnCount;
    run.counters["errors"] = designer.LastMessages().errors;
}
BENCHMARK(BatchRunOfDefaultProject)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 1,000 rectangular columns designed in mode "Çok" for 10 combinations at both ends (20
// triples each, and the governing one again) through the batch command's run.
void ManyTripleRunOfThousandColumns(benchmark::State& run) {
    constexpr int kColumns = 1000;
    OpenProject open("kN", "m");
    if (!open.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    open.SetMain(
        "YukBirlesimleri",
        QStringLiteral(" 1)Fd=1.4G+1.6Q\r\n 2)Fd=1.0G+1.0Q+1.2T\r\n 3)Fd=1.0G+1.3Q+1.3T\r\n"
                       " 4)Fd=0.9G+1.3T\r\n 5)Fd=1.4G+1.6Q+1.2T\r\n 6)Fd=1.2G+1.6Q\r\n"
                       " 7)Fd=1.2G+1.2Q+1.2T\r\n 8)Fd=1.0G+1.6Q\r\n 9)Fd=1.3G+1.5Q\r\n"
                       "10)Fd=1.1G+1.4Q+1.0T"));
    Table& k = open.Columns();
    if (!k.BeginGroup()) {
        run.SkipWithError("the columns could not be written");
        return;
    }
    for (int i = 0; i < kColumns; ++i) {
        const double f = 1 + (i % 10) * 0.05;  // ten force levels
        const FieldValues values = {
            {"Adi", QStringLiteral("K%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
            {"Kesittipi", u"Dikdörtgen"_qs},
            {"Donatiplani", 110},
            {"B", 0.4},
            {"D", 0.6},
            {"Paspayix", 0.04},
            {"Paspayiy", 0.04},
            {"Maxara_b", 0.15},
            {"Maxara_d", 0.2},
            {"Nk_G_ust", 600 * f},
            {"Mxk_G_ust", 120 * f},
            {"Myk_G_ust", 60 * f},
            {"Nk_Q_ust", 250 * f},
            {"Mxk_Q_ust", 50 * f},
            {"Myk_Q_ust", 25 * f},
            {"Nk_T_ust", 30},
            {"Mxk_T_ust", 10},
            {"Myk_T_ust", 5},
            {"Nk_G_alt", 620 * f},
            {"Mxk_G_alt", -100 * f},
            {"Myk_G_alt", -50 * f},
            {"Nk_Q_alt", 250 * f},
            {"Mxk_Q_alt", -40 * f},
            {"Myk_Q_alt", -20 * f},
            {"Nk_T_alt", 30},
            {"Mxk_T_alt", -8},
            {"Myk_T_alt", -4}};
        if (!open.AddColumn(values)) {
            run.SkipWithError("a column could not be added");
            return;
        }
    }
    if (!k.CommitGroup()) {
        run.SkipWithError("the columns could not be written");
        return;
    }
    ColumnDesigner& designer = open.MakeDesigner();
    RunSettings settings;
    settings.mode = TripleMode::kMulti;
    for (auto _ : run) RunDesignOfAllColumns(designer, settings);

    // The results are stored: every column has its bars in the file.
    Table check;
    if (!check.Open(JetConnectionString(open.project().State().projectFolder, kKolonlarFile),
                    kKolonlarTable, kKolonlarSort)) {
        run.SkipWithError("the stored columns could not be read");
        return;
    }
    int stored = 0;
    for (check.First(); !check.Eof(); check.Next())
        if (RowText(check, "Secilendonati").contains(u'Ø')) ++stored;
    run.counters["columns"] = designer.LastMessages().columnCount;
    run.counters["stored"] = stored;
    run.counters["errors"] = designer.LastMessages().errors;
    run.counters["triples"] = kColumns * 21;
    if (stored != kColumns) run.SkipWithError("not every column has its result stored");
}
// Goal: 1 s.
BENCHMARK(ManyTripleRunOfThousandColumns)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// 5,000 columns in mode "Tek": the default project's twelve columns of every plan copied,
// each with its own name and its own triple.
void SingleTripleRunOfFiveThousandColumns(benchmark::State& run) {
    constexpr int kColumns = 5000;
    OpenProject open("kN", "m", true);
    if (!open.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    Table& k = open.Columns();
    std::vector<std::vector<std::pair<QString, QVariant>>> examples;
    for (k.First(); !k.Eof(); k.Next()) {
        std::vector<std::pair<QString, QVariant>> fields;
        for (int f = 0; f < k.FieldCount(); ++f)
            fields.emplace_back(k.Fields(f).Name(), k.Fields(f).Value());
        examples.push_back(std::move(fields));
    }
    if (examples.empty() || !k.BeginGroup()) {
        run.SkipWithError("the columns could not be written");
        return;
    }
    for (int i = static_cast<int>(examples.size()); i < kColumns; ++i) {
        const auto& fields = examples[static_cast<std::size_t>(i) % examples.size()];
        const double f = 0.6 + (i % 7) * 0.1;  // seven force levels
        bool written = k.Append().ok;
        for (const auto& [name, value] : fields)
            if (name != QLatin1String("Adi")) k.SetValue(name, value);
        k.SetValue("Adi", QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0')));
        k.SetValue("Nd", 1500 * f);
        k.SetValue("Mxd", 300 * f);
        k.SetValue("Myd", 180 * f);
        written = written && k.Post().ok;
        if (!written) {
            run.SkipWithError("a column could not be added");
            return;
        }
    }
    if (!k.CommitGroup()) {
        run.SkipWithError("the columns could not be written");
        return;
    }
    ColumnDesigner& designer = open.MakeDesigner();
    RunSettings settings;
    settings.mode = TripleMode::kSingle;
    for (auto _ : run) RunDesignOfAllColumns(designer, settings);
    run.counters["columns"] = designer.LastMessages().columnCount;
    run.counters["errors"] = designer.LastMessages().errors;
    if (designer.LastMessages().columnCount != kColumns) run.SkipWithError("columns missing");
}
BENCHMARK(SingleTripleRunOfFiveThousandColumns)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dorvek

BENCHMARK_MAIN();
