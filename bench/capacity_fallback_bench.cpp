// Speed of a triple that every start point fails on and the capacity method solves, on an L
// section in mm: the 21 solves of the design of a triple, then the capacity method with its
// finish (goal: below 1 ms in Release).
#include <benchmark/benchmark.h>

#include <memory>

#include "design/capacity_fallback.h"
#include "section/bar_layouts.h"
#include "section/outline_builders.h"
#include "section/section_properties.h"
#include "support/n_mm_materials.h"

namespace dorvek {
namespace {

struct NoFinish : SolveFinish {
    void OnFinished(const SolveOutcome&) override {}
};

void FailedThenSolvedOnL(benchmark::State& run) {
    const MaterialRecord material = testing::C25B420InNmm();
    auto model = std::make_unique<SectionModel>();
    SectionDimensions dims;
    dims.sectionType = "LITC";
    dims.plan = kPlan502;
    dims.b2 = 250, dims.b3 = 350, dims.d1 = 250, dims.d2 = 300, dims.d3 = 150;
    dims.px = dims.py = 40;
    dims.maxSpacingB = dims.maxSpacingD = 150;
    BuildOptions options;
    options.lengthUnit = "mm";
    options.layOutBars = [](SectionModel& m, const SectionDimensions& d) { LayOutBars(m, d); };
    BuildFlanged(*model, dims, options);
    MoveSectionToOrigin(*model, 1000);
    // Myd raised to the minimum moment and positive: the solver frame is the mirror in X.
    const long double reversedMyd = -412501.0L * (15 + 0.03L * 600);
    NormaliseSection(model->outline, model->bars, 200000000, reversedMyd, true);
    model->savedOutline = model->outline;
    model->savedBars = model->bars;
    const long double b = 600, d = 700;
    SolveContext context;
    context.nd = 412501, context.mxd = 200000000, context.myd = -reversedMyd;
    context.width = b, context.depth = d, context.coverX = context.coverY = 40;
    const AreaAndCentroid area = PolygonProperties(model->outline);
    context.area = area.area, context.xg = area.xg, context.yg = area.yg;
    SolverOptions solverOptions;
    solverOptions.mode = SolveMode::kReturnText;
    auto state = std::make_unique<SolverState>();
    NoFinish finish;
    const long double starts[21][2] = {{b, d},
                                       {d, b},
                                       {1e5L * b, d},
                                       {b, 1e5L * d},
                                       {1e5L * b, 1e5L * d},
                                       {b / 2, d / 2},
                                       {d / 2, b / 2},
                                       {1e5L * b, d / 2},
                                       {b / 2, 1e5L * d},
                                       {b / 5, d / 5},
                                       {d / 5, b / 5},
                                       {1e5L * b, d / 5},
                                       {b / 5, 1e5L * d},
                                       {b / 10, d / 10},
                                       {d / 10, b / 10},
                                       {1e5L * b, d / 10},
                                       {b / 10, 1e5L * d},
                                       {b / 100, d / 100},
                                       {d / 100, b / 100},
                                       {1e5L * b, d / 100},
                                       {b / 100, 1e5L * d}};
    bool solved = false;
    for (auto _ : run) {
        int failure = 1;
        for (int k = 0; k < 21 && failure != 0; ++k) {
            context.attempt = k + 1;
            SolveFromStart(*model, material, context, solverOptions, starts[k][0], starts[k][1],
                           0.01L * context.area, failure, *state, finish);
        }
        if (failure != 0)
            solved = FinishByCapacity(*model, material, context, solverOptions,
                                      0.04L * context.area, *state, finish);
        benchmark::DoNotOptimize(solved);
    }
    run.counters["Ast_mm2"] = static_cast<double>(state->astMm2);
    run.counters["solved_by_capacity"] = solved ? 1 : 0;
}
BENCHMARK(FailedThenSolvedOnL)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorvek
