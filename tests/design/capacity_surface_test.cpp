#include "design/capacity_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "design/strain_state.h"
#include "section/bar_layouts.h"
#include "section/outline_builders.h"
#include "section/section_properties.h"
#include "support/n_mm_materials.h"

using namespace dorvek;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

struct Section {
    Outline outline;
    BarList bars;
    long double cover = 40;
};

// The 300 × 500 column of the worked example, four corner bars at cover 40.
std::unique_ptr<Section> Rectangle() {
    auto section = std::make_unique<Section>();
    for (Point p : {Point{0, 0}, Point{300, 0}, Point{300, 500}, Point{0, 500}})
        section->outline.Add(p);
    section->outline.Close();
    for (Point p : {Point{40, 40}, Point{260, 40}, Point{260, 460}, Point{40, 460}})
        section->bars.Add(p);
    return section;
}

// A LITC section of plan 502 built by the outline builder and its bar layout, in mm.
std::unique_ptr<Section> Flanged(long double b1, long double b2, long double b3, long double b4,
                                 long double b5, long double d1, long double d2, long double d3,
                                 long double cover, long double spacing) {
    auto model = std::make_unique<SectionModel>();
    SectionDimensions dims;
    dims.sectionType = "LITC";
    dims.plan = kPlan502;
    dims.b1 = b1, dims.b2 = b2, dims.b3 = b3, dims.b4 = b4, dims.b5 = b5;
    dims.d1 = d1, dims.d2 = d2, dims.d3 = d3;
    dims.px = dims.py = cover;
    dims.maxSpacingB = dims.maxSpacingD = spacing;
    BuildOptions options;
    options.lengthUnit = "mm";
    options.layOutBars = [](SectionModel& m, const SectionDimensions& d) { LayOutBars(m, d); };
    BuildFlanged(*model, dims, options);
    EXPECT_EQ(model->failure, 0) << model->message;
    MoveSectionToOrigin(*model, 1000);
    auto section = std::make_unique<Section>();
    section->outline = model->outline;
    section->bars = model->bars;
    section->cover = cover;
    return section;
}

// The Z section of the example: B2 200, B3 300, B4 250, D1 250, D2 200, D3 350, covers 50.
std::unique_ptr<Section> ZSection() {
    return Flanged(0, 200, 300, 250, 0, 250, 200, 350, 50, 150);
}

std::unique_ptr<Section> LSection() {
    return Flanged(0, 250, 350, 0, 0, 250, 300, 150, 40, 150);
}

std::unique_ptr<Section> Mirrored(const Section& from, int sx, int sy) {
    auto section = std::make_unique<Section>(from);
    long double xMin = 1e100L, yMin = 1e100L;
    for (int i = 0; i < section->outline.count; ++i) {
        section->outline[i] = {sx * section->outline[i].x, sy * section->outline[i].y};
        xMin = std::min(xMin, section->outline[i].x);
        yMin = std::min(yMin, section->outline[i].y);
    }
    for (int i = 0; i < section->outline.count; ++i)
        section->outline[i] = {section->outline[i].x - xMin, section->outline[i].y - yMin};
    section->outline.Close();
    for (int i = 0; i < section->bars.count; ++i)
        section->bars[i] = {sx * section->bars[i].x - xMin, sy * section->bars[i].y - yMin};
    return section;
}

// The plane (θ, λ) of the stress-block boundary through (a, 0) and (0, c), whose compressed
// side holds the origin.
StrainPlane PlaneOfIntercepts(const Outline& outline, long double a, long double c,
                              long double k1) {
    const long double s = c / a, r = std::sqrt(s * s + 1);
    const long double ux = -s / r, uy = -1 / r;
    long double pMax = -1e100L, pMin = 1e100L;
    for (const Point& p : outline) {
        pMax = std::max(pMax, ux * p.x + uy * p.y);
        pMin = std::min(pMin, ux * p.x + uy * p.y);
    }
    const long double t = c / r + pMax;
    const long double xn = t / k1;
    return {std::atan2(uy, ux), xn / (xn + pMax - pMin)};
}

// Forces of the design's own strain state over (a, c), for the independent checks.
struct DesignEvaluator {
    const Section& section;
    MaterialRecord material = dorvek::testing::C25B420InNmm();
    AreaAndCentroid properties = PolygonProperties(section.outline);
    std::unique_ptr<StrainState> state = std::make_unique<StrainState>();

    bool ForcesOf(long double a, long double c, long double ast, Forces& forces) {
        const StrainStateSection view{section.outline, section.bars,  properties.xg,
                                      properties.yg,   section.cover, section.cover};
        int failure = 0;
        return StrainStateForces(view, material, a, c, ast, *state, forces, failure);
    }
};

// The moment points (Mx, My) at axial force n that the design's strain state reaches on each
// of the four mirrorings of the section, for boundaries at `steps` angles per quadrant, mapped
// back to the section as given. Empty when n is beyond what a sampled boundary reaches.
std::vector<Point> IndependentContour(const Section& given, long double n, long double ast,
                                      int steps) {
    std::vector<Point> points;
    for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
            const auto section = Mirrored(given, sx, sy);
            DesignEvaluator design{*section};
            for (int j = 1; j < steps; ++j) {
                const long double phi = kPi / 2 * j / steps;
                const long double cx = std::cos(phi), cy = std::sin(phi);
                long double pMin = 1e100L;
                for (const Point& p : section->outline) pMin = std::min(pMin, cx * p.x + cy * p.y);
                const auto at = [&](long double t, Forces& f) {
                    const long double rho = pMin + t;
                    return design.ForcesOf(rho / cx, rho / cy, ast, f);
                };
                long double lo = section->cover / 1000, hi = 1e7L;
                Forces fLo, fHi, f;
                if (!at(lo, fLo) || !at(hi, fHi) || n < fLo.n || n > fHi.n) return {};
                for (int i = 0; i < 200; ++i) {
                    const long double mid = (lo + hi) / 2;
                    at(mid, f);
                    (f.n < n ? lo : hi) = mid;
                }
                at(hi, f);
                points.push_back({sy * f.mx, sx * f.my});
            }
        }
    }
    return points;
}

// Inside the polygon of the contour points taken in the order of their polar angle about their
// mean (the slices are star-shaped about their middle), by the crossing number.
bool InsideContour(std::vector<Point> points, Point q) {
    if (points.size() < 3) return false;
    Point mean;
    for (const Point& p : points)
        mean = {mean.x + p.x / points.size(), mean.y + p.y / points.size()};
    const auto polar = [&](Point p) { return std::atan2(p.y - mean.y, p.x - mean.x); };
    std::sort(points.begin(), points.end(), [&](Point a, Point b) { return polar(a) < polar(b); });
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool IndependentlyInside(const Section& section, const Forces& triple, long double ast) {
    const auto contour = IndependentContour(section, triple.n, ast, 90);
    return InsideContour(contour, {triple.mx, triple.my});
}

long double SteelStressAtEcu(const MaterialRecord& m) {
    return std::min(m.es * m.ecu, m.fyd);
}

}  // namespace

TEST(CapacitySurface, EndsOfTheSurfaceAreTheirClosedForms) {
    const MaterialRecord m = dorvek::testing::C25B420InNmm();
    for (const auto& section : {Rectangle(), LSection(), ZSection()}) {
        CapacitySurface surface(section->outline, section->bars, m);
        const AreaAndCentroid g = PolygonProperties(section->outline);
        long double armX = 0, armY = 0;  // Σ (Xg − x) / nb, Σ (Yg − y) / nb
        for (const Point& p : section->bars) {
            armX += (g.xg - p.x) / section->bars.count;
            armY += (g.yg - p.y) / section->bars.count;
        }
        const long double ast = 2500;
        const long double sc = SteelStressAtEcu(m);
        const Forces compression = surface.PureCompression(ast);
        const Forces tension = surface.PureTension(ast);
        EXPECT_NEAR(compression.n, m.k3 * m.fcd * g.area + ast * sc, 1e-6L);
        EXPECT_NEAR(compression.mx, ast * sc * armY, 1e-4L);
        EXPECT_NEAR(compression.my, ast * sc * armX, 1e-4L);
        EXPECT_NEAR(tension.n, -ast * m.fyd, 1e-6L);
        EXPECT_NEAR(tension.mx, -ast * m.fyd * armY, 1e-4L);
        EXPECT_NEAR(tension.my, -ast * m.fyd * armX, 1e-4L);

        // The planes reach both ends, and N never falls as the neutral axis deepens.
        for (long double angle : {0.3L, 2.0L, 4.4L}) {
            const Forces full = surface.ForcesAt({angle, 1}, ast);
            const Forces none = surface.ForcesAt({angle, 0}, ast);
            EXPECT_NEAR(full.n, compression.n, 1e-6L);
            EXPECT_NEAR(full.mx, compression.mx, 1e-3L);
            EXPECT_NEAR(none.n, tension.n, 1e-6L);
            EXPECT_NEAR(surface.ForcesAt({angle, 0.999999L}, ast).n, compression.n,
                        1e-9L * compression.n);
            EXPECT_NEAR(surface.ForcesAt({angle, 1e-9L}, ast).n, tension.n, 1e-3L * -tension.n);
            long double previous = none.n;
            for (int i = 1; i <= 200; ++i) {
                const long double n = surface.ForcesAt({angle, i / 200.0L}, ast).n;
                EXPECT_GE(n, previous - 1e-9L * compression.n) << angle << " " << i;
                previous = n;
            }
        }
    }
}

TEST(CapacitySurface, SamePlaneGivesTheForcesOfTheDesignStrainState) {
    struct Case {
        long double a, c, ast;
    };
    const Case cases[] = {
        {300, 500, 1000},                            // the worked example of the strain state
        {271.9L, 492.1L, 1735.2L}, {120, 90, 3000},  // a shallow corner: most bars in tension
        {1e5L * 300, 250, 1500},                     // boundary nearly parallel to X
        {2000, 3000, 800},                           // the whole section compressed
    };
    for (const auto& section : {Rectangle(), LSection(), ZSection()}) {
        DesignEvaluator design{*section};
        CapacitySurface surface(section->outline, section->bars, design.material);
        int evaluated = 0;
        for (const Case& c : cases) {
            Forces expected;
            // A boundary that misses a flanged section leaves the design no compression zone.
            if (!design.ForcesOf(c.a, c.c, c.ast, expected)) continue;
            ++evaluated;
            const StrainPlane plane =
                PlaneOfIntercepts(section->outline, c.a, c.c, design.material.k1);
            const Forces got = surface.ForcesAt(plane, c.ast);
            const long double scale = std::fabs(expected.n) + 1000;
            EXPECT_NEAR(got.n, expected.n, 1e-9L * scale) << c.a << " " << c.c;
            EXPECT_NEAR(got.mx, expected.mx, 1e-9L * scale * 1000) << c.a << " " << c.c;
            EXPECT_NEAR(got.my, expected.my, 1e-9L * scale * 1000) << c.a << " " << c.c;

            auto state = std::make_unique<StrainState>();
            ASSERT_TRUE(surface.FillStrainState(plane, *state));
            for (int i = 0; i < section->bars.count; ++i)
                EXPECT_NEAR(state->stresses[i], design.state->stresses[i], 1e-9L) << i;
            EXPECT_NEAR(PolygonProperties(state->compressionPolygon).area,
                        PolygonProperties(design.state->compressionPolygon).area, 1e-6L);
        }
        EXPECT_GE(evaluated, 4);
    }
}

// The design's worked example converges at Ast = 1735.2 mm²: that state lies on the surface,
// so it is the smallest area, in the section as given and in the solver frame alike.
TEST(CapacitySurface, MinimumSteelOfTheWorkedExampleIsTheDesignsArea) {
    const auto given = Rectangle();
    const auto solverFrame = Mirrored(*given, -1, 1);  // Myd > 0 mirrors X
    const MaterialRecord m = dorvek::testing::C25B420InNmm();
    struct Frame {
        const Section& section;
        Forces triple;
    };
    const Frame frames[] = {{*given, {1000000, 150000000, -90000000}},
                            {*solverFrame, {1000000, 150000000, 90000000}}};
    for (const Frame& frame : frames) {
        CapacitySurface surface(frame.section.outline, frame.section.bars, m);
        const MinimumSteel result = surface.MinimumSteelArea(frame.triple, 0.06L * 150000);
        ASSERT_TRUE(result.found);
        EXPECT_NEAR(result.ast, 1735.2L, 0.1L);
        ASSERT_TRUE(result.plane);
        const Forces reached = surface.ForcesAt(*result.plane, result.ast);
        EXPECT_NEAR(reached.n, frame.triple.n, 1e-6L * frame.triple.n);
        EXPECT_NEAR(reached.mx, frame.triple.mx, 1e-6L * frame.triple.mx);
        EXPECT_NEAR(reached.my, frame.triple.my, 1e-6L * std::fabs(frame.triple.my));
        EXPECT_GT(PolygonProperties(result.zone).area, 0);
    }
    // In the solver frame the governing plane is the design's own boundary (a, c).
    CapacitySurface surface(solverFrame->outline, solverFrame->bars, m);
    const MinimumSteel result = surface.MinimumSteelArea(frames[1].triple, 9000);
    const StrainPlane design = PlaneOfIntercepts(solverFrame->outline, 271.9L, 492.1L, m.k1);
    EXPECT_NEAR(std::remainder(result.plane->angle - design.angle, 2 * kPi), 0, 1e-3L);
    EXPECT_NEAR(result.plane->share, design.share, 1e-3L);
}

TEST(CapacitySurface, MinimumSteelIsInsideAndOnePercentLessIsOutside) {
    struct Case {
        const char* name;
        std::unique_ptr<Section> section;
        Forces triple;
        long double expectedAst;  // 0: only the independent check
    };
    Case cases[] = {
        {"Z of plan 502", ZSection(), {1990805, 1103107846, -379232290}, 10360},
        {"L, moments of both signs", LSection(), {1500000, -450000000, 300000000}, 0},
        {"L, heavy axial force", LSection(), {5200000, 60000000, 40000000}, 0},
        {"rectangle", Rectangle(), {600000, -90000000, -70000000}, 0},
    };
    const MaterialRecord m = dorvek::testing::C25B420InNmm();
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapacitySurface surface(c.section->outline, c.section->bars, m);
        const MinimumSteel result = surface.MinimumSteelArea(c.triple, 0.1L * surface.Area());
        ASSERT_TRUE(result.found);
        EXPECT_GT(result.ast, 0);
        if (c.expectedAst > 0) {
            EXPECT_NEAR(result.ast, c.expectedAst, 0.01L * c.expectedAst);
        }
        EXPECT_TRUE(surface.Inside(c.triple, result.ast));
        EXPECT_FALSE(surface.Inside(c.triple, 0.99L * result.ast));
        EXPECT_TRUE(IndependentlyInside(*c.section, c.triple, result.ast * 1.001L));
        EXPECT_FALSE(IndependentlyInside(*c.section, c.triple, result.ast * 0.99L));
    }
}

// The design works in the mirrored frame with the moments' magnitudes; the area is the same.
TEST(CapacitySurface, MirroredFrameNeedsTheSameSteel) {
    const auto given = ZSection();
    const MaterialRecord m = dorvek::testing::C25B420InNmm();
    const Forces triple{1990805, 1103107846, -379232290};
    CapacitySurface asGiven(given->outline, given->bars, m);
    const long double reference = asGiven.MinimumSteelArea(triple, 50000).ast;
    for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
            const auto mirrored = Mirrored(*given, sx, sy);
            CapacitySurface surface(mirrored->outline, mirrored->bars, m);
            const Forces seen{triple.n, sy * triple.mx, sx * triple.my};
            EXPECT_NEAR(surface.MinimumSteelArea(seen, 50000).ast, reference, 1e-6L * reference)
                << sx << " " << sy;
        }
    }
}

TEST(CapacitySurface, MinimumSteelAtTheEndsAndBeyond) {
    const auto section = Rectangle();  // bars symmetric about the centroid
    const MaterialRecord m = dorvek::testing::C25B420InNmm();
    CapacitySurface surface(section->outline, section->bars, m);
    const long double concrete = m.k3 * m.fcd * 150000;

    // Axial forces alone: the closed forms of pure compression and pure tension.
    const MinimumSteel compression = surface.MinimumSteelArea({concrete + 730000, 0, 0}, 9000);
    ASSERT_TRUE(compression.found);
    EXPECT_NEAR(compression.ast, 730000 / SteelStressAtEcu(m), 1e-6L);
    const MinimumSteel tension = surface.MinimumSteelArea({-500000, 0, 0}, 9000);
    ASSERT_TRUE(tension.found);
    EXPECT_NEAR(tension.ast, 500000 / m.fyd, 1e-6L);

    // Concrete alone carries a moderate axial force with a small eccentricity.
    const MinimumSteel none = surface.MinimumSteelArea({1200000, 20000000, 10000000}, 9000);
    ASSERT_TRUE(none.found);
    EXPECT_EQ(none.ast, 0);
    EXPECT_TRUE(IndependentlyInside(*section, {1200000, 20000000, 10000000}, 0));

    // Beyond the largest area allowed.
    EXPECT_FALSE(surface.MinimumSteelArea({1000000, 900000000, 0}, 9000).found);
    EXPECT_FALSE(surface.MinimumSteelArea({concrete + 9001 * m.fyd, 0, 0}, 9000).found);
}

TEST(CapacitySurface, CapacityRatioScalesTheTripleOntoTheSurface) {
    const auto section = LSection();
    const MaterialRecord m = dorvek::testing::C25B420InNmm();
    CapacitySurface surface(section->outline, section->bars, m);
    const long double ast = 3000;
    struct Case {
        Forces triple;
    };
    const Forces triples[] = {{1000000, 50000000, 30000000},
                              {3000000, -200000000, 100000000},
                              {-200000, 10000000, -20000000},
                              {9000000, 0, 0}};
    for (const Forces& t : triples) {
        const long double r = surface.CapacityRatio(t, ast);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(std::isfinite(r));
        const auto scaled = [&](long double f) {
            return Forces{t.n * r * f, t.mx * r * f, t.my * r * f};
        };
        EXPECT_EQ(surface.Inside(t, ast), r >= 1) << t.n;
        EXPECT_TRUE(surface.Inside(scaled(1 - 1e-6L), ast)) << t.n;
        EXPECT_FALSE(surface.Inside(scaled(1 + 1e-6L), ast)) << t.n;
    }
    // Beyond Nmax nothing is inside; no moments at all grow without bound only if the origin is in.
    EXPECT_FALSE(surface.Inside({surface.PureCompression(ast).n * 1.01L, 0, 0}, ast));
    EXPECT_EQ(surface.RatioInMomentPlane({-1e9L, 1, 1}, ast).ratio, 0);
}

TEST(CapacitySurface, InteractionCurvesAndContours) {
    const auto section = Rectangle();
    DesignEvaluator design{*section};
    CapacitySurface surface(section->outline, section->bars, design.material);
    const long double ast = 2000;
    const Forces low = surface.PureTension(ast), high = surface.PureCompression(ast);

    const std::vector<Forces> curve = surface.InteractionCurve(ast, MomentAxis::kX, 21);
    ASSERT_EQ(curve.size(), 2u + 2 * 19);
    EXPECT_NEAR(curve.front().n, low.n, 1e-6L);
    EXPECT_NEAR(curve[20].n, high.n, 1e-6L);
    for (std::size_t i = 1; i < 20; ++i) {
        const Forces& up = curve[i];
        const Forces& down = curve[curve.size() - i];
        EXPECT_NEAR(up.n, down.n, 1e-6L);
        EXPECT_NEAR(up.my, 0, 1e-3L);
        EXPECT_NEAR(down.mx, -up.mx, 1e-6L * up.mx) << "the rectangle is symmetric";
        // The uniaxial state of the design: boundary parallel to X at the depth that gives N.
        long double lo = 1e-3L, hi = 1e6L;
        Forces f;
        for (int k = 0; k < 200; ++k) {
            const long double mid = (lo + hi) / 2;
            design.ForcesOf(1e12L, mid, ast, f);
            (f.n < up.n ? lo : hi) = mid;
        }
        EXPECT_NEAR(up.mx, f.mx, 1e-6L * f.mx) << up.n;
    }

    const long double n = 900000;
    const std::vector<Forces> contour = surface.Contour(n, ast, 72);
    ASSERT_EQ(contour.size(), 72u);
    std::vector<Point> independent = IndependentContour(*section, n, ast, 45);
    for (const Forces& f : contour) {
        EXPECT_NEAR(f.n, n, 1e-6L);
        // On the boundary: inside the independent hull when pulled in, outside when pushed out.
        EXPECT_TRUE(InsideContour(independent, {0.995L * f.mx, 0.995L * f.my}));
        EXPECT_FALSE(InsideContour(independent, {1.005L * f.mx, 1.005L * f.my}));
    }
    EXPECT_TRUE(surface.Contour(high.n * 1.001L, ast, 8).empty());
}

TEST(CapacitySurface, OutlineWithoutAreaIsRefused) {
    auto section = std::make_unique<Section>();
    for (Point p : {Point{0, 0}, Point{100, 0}, Point{200, 0}}) section->outline.Add(p);
    section->outline.Close();
    section->bars.Add({50, 0});
    EXPECT_THROW(CapacitySurface(section->outline, section->bars, dorvek::testing::C25B420InNmm()),
                 CapacityError);
}
