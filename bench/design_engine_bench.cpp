// Speed of the design engine's inner kernels: one strain-state evaluation (goal: below
// 0.5 µs for the four-bar rectangle in Release) and one Newton–Raphson solve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "design/solver.h"
#include "design/strain_state.h"

namespace dorvek {
namespace {

MaterialRecord ColumnMaterial() {
    MaterialRecord material;
    material.fcd = 25 / 1.5L;
    material.k1 = 0.85L;
    material.k3 = 0.85L;
    material.ecu = 0.003L;
    material.es = 200000;
    material.fyd = 420 / 1.15L;
    return material;
}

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
    const MaterialRecord material = ColumnMaterial();
    const StrainStateSection view{section->outline, section->bars, 150, 250, 40, 40};
    Forces forces;
    int failure = 0;
    for (auto _ : run) {
        StrainStateForces(view, material, 300, 500, 1000, *state, forces, failure);
        benchmark::DoNotOptimize(forces);
    }
}
BENCHMARK(StrainStateForcesRectangle);

// A 400-sided polygon of diameter 1000 mm with 4000 bars on ten rings.
void StrainStateForcesFourThousandBars(benchmark::State& run) {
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
    auto state = std::make_unique<StrainState>();
    const MaterialRecord material = ColumnMaterial();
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

struct NoFinish : SolveFinish {
    void OnFinished(const SolveOutcome& outcome) override { benchmark::DoNotOptimize(outcome); }
};

// The column designed for Nd = 1000 kN, Mxd = 150 kNm, Myd = 90 kNm from the first start point,
// normalised before every solve as the design of a triple does.
void SolveFromStartColumn(benchmark::State& run) {
    auto section = std::make_unique<SectionModel>();
    FillRectangle(*section);
    auto state = std::make_unique<SolverState>();
    const MaterialRecord material = ColumnMaterial();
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

}  // namespace
}  // namespace dorvek

BENCHMARK_MAIN();
