// Speed of the capacity surface: the smallest steel area of a triple on an L section, the
// fallback after the 21 start points (goal: below 1 ms in Release), one with steel and one
// that the concrete alone carries; and one evaluation of a strain plane.
#include <benchmark/benchmark.h>

#include <memory>

#include "design/capacity_surface.h"
#include "section/bar_layouts.h"
#include "section/outline_builders.h"
#include "section/section_properties.h"
#include "support/n_mm_materials.h"

namespace dorvek {
namespace {

// A LITC section of plan 502 in mm, bars at most 150 apart.
std::unique_ptr<SectionModel> Flanged(long double b2, long double b3, long double b4,
                                      long double d1, long double d2, long double d3,
                                      long double cover) {
    auto model = std::make_unique<SectionModel>();
    SectionDimensions dims;
    dims.sectionType = "LITC";
    dims.plan = kPlan502;
    dims.b2 = b2, dims.b3 = b3, dims.b4 = b4;
    dims.d1 = d1, dims.d2 = d2, dims.d3 = d3;
    dims.px = dims.py = cover;
    dims.maxSpacingB = dims.maxSpacingD = 150;
    BuildOptions options;
    options.lengthUnit = "mm";
    options.layOutBars = [](SectionModel& m, const SectionDimensions& d) { LayOutBars(m, d); };
    BuildFlanged(*model, dims, options);
    MoveSectionToOrigin(*model, 1000);
    return model;
}

// L: web 250 × 700, bottom flange 350 beyond it over 250, covers 40.
std::unique_ptr<SectionModel> LSection() {
    return Flanged(250, 350, 0, 250, 300, 150, 40);
}

void MinimumSteel(benchmark::State& run, Forces triple, bool zSection = false) {
    const auto model = zSection ? Flanged(200, 300, 250, 250, 200, 350, 50) : LSection();
    CapacitySurface surface(model->outline, model->bars, testing::C25B420InNmm());
    long double ast = 0;
    for (auto _ : run) {
        ast = surface.MinimumSteelArea(triple, 0.1L * surface.Area()).ast;
        benchmark::DoNotOptimize(ast);
    }
    run.counters["Ast_mm2"] = static_cast<double>(ast);
    run.counters["bars"] = model->bars.count;
}

void MinimumSteelLSection(benchmark::State& run) {
    MinimumSteel(run, {1500000, -450000000, 300000000});
}
BENCHMARK(MinimumSteelLSection)->Unit(benchmark::kMicrosecond);

void NoSteelLSection(benchmark::State& run) {
    MinimumSteel(run, {1200000, 30000000, 20000000});
}
BENCHMARK(NoSteelLSection)->Unit(benchmark::kMicrosecond);

// The Z section of the example the Newton–Raphson search does not solve (about 10360 mm²).
void MinimumSteelZSection(benchmark::State& run) {
    MinimumSteel(run, {1990805, 1103107846, -379232290}, true);
}
BENCHMARK(MinimumSteelZSection)->Unit(benchmark::kMicrosecond);

void CapacityPlaneLSection(benchmark::State& run) {
    const auto model = LSection();
    CapacitySurface surface(model->outline, model->bars, testing::C25B420InNmm());
    long double angle = 0;
    for (auto _ : run) {
        angle += 0.001L;  // a new projection each time
        benchmark::DoNotOptimize(surface.ForcesAt({angle, 0.4L}, 3000));
    }
}
BENCHMARK(CapacityPlaneLSection);

}  // namespace
}  // namespace dorvek
