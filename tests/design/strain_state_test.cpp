#include "design/strain_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using namespace dorvek;

namespace {

// The 300 × 500 section in N and mm with four corner bars, concrete fcd = 17 and steel
// fyd = 365 (k1 = k3 = 0.85, εcu = 0.003, Es = 200000), covers 40.
struct RectangleSection {
    Outline outline;
    BarList bars;
    MaterialRecord material;
    std::unique_ptr<StrainState> state = std::make_unique<StrainState>();

    RectangleSection() {
        for (Point p : {Point{0, 0}, Point{300, 0}, Point{300, 500}, Point{0, 500}}) outline.Add(p);
        outline.Close();
        for (Point p : {Point{40, 40}, Point{260, 40}, Point{260, 460}, Point{40, 460}})
            bars.Add(p);
        material.fcd = 17;
        material.k1 = 0.85L;
        material.k3 = 0.85L;
        material.ecu = 0.003L;
        material.es = 200000;
        material.fyd = 365;
    }
    StrainStateSection View() const { return {outline, bars, 150, 250, 40, 40}; }
};

Outline Square10() {
    Outline square;
    for (Point p : {Point{0, 0}, Point{10, 0}, Point{10, 10}, Point{0, 10}}) square.Add(p);
    square.Close();
    return square;
}

}  // namespace

TEST(StrainStateForces, WorkedExampleOfTheRectangle) {
    RectangleSection section;
    Forces forces;
    int failure = 0;
    ASSERT_TRUE(StrainStateForces(section.View(), section.material, 300, 500, 1000, *section.state,
                                  forces, failure));
    EXPECT_EQ(failure, 0);
    const StrainState& state = *section.state;
    EXPECT_NEAR(state.blockDepth, 257.2479L, 5e-5L);

    const long double strains[] = {0.002456L, 0.000586L, -0.001556L, 0.000314L};
    const long double stresses[] = {365, 117.2L, -311.2L, 62.8L};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(state.strains[i], strains[i], 1e-12L) << i;
        EXPECT_NEAR(state.stresses[i], stresses[i], 1e-7L) << i;
    }
    EXPECT_EQ(state.stresses[0], 365) << "a yielded bar carries exactly fyd";

    // The triangle (0, 0), (300, 0), (0, 500), possibly with repeated vertices.
    const CompressionPolygon& zone = state.compressionPolygon;
    ASSERT_GE(zone.count, 3);
    for (int i = 0; i < zone.count; ++i) {
        const Point p = zone[i];
        const bool corner = p == Point{0, 0} || p == Point{300, 0} || p == Point{0, 500};
        EXPECT_TRUE(corner) << p.x << " " << p.y;
    }
    EXPECT_EQ(zone[zone.count], zone[0]) << "closing copy";

    EXPECT_NEAR(forces.n, 1142200, 1e-3L);
    EXPECT_NEAR(forces.mx, 128669000, 1e-2L);
    EXPECT_NEAR(forces.my, 71287000, 1e-2L);
}

TEST(StrainStateForces, VeryLargeInterceptsCompressTheWholeSection) {
    RectangleSection section;
    Forces forces;
    int failure = 0;
    ASSERT_TRUE(StrainStateForces(section.View(), section.material, 300 * 100000.0L,
                                  500 * 100000.0L, 1000, *section.state, forces, failure));
    // Every bar is close to εcu and yields: N = k3 fcd Ac + Ast fyd.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(section.state->stresses[i], 365) << i;
    EXPECT_NEAR(forces.n, 0.85L * 17 * 150000 + 1000 * 365, 1e-3L);
    EXPECT_NEAR(forces.mx, 0, 1);
    EXPECT_NEAR(forces.my, 0, 1);
}

TEST(StrainStateForces, NoCompressionZoneAddsOneToTheIndicatorAndLeavesTheForces) {
    RectangleSection section;
    const struct {
        const char* what;
        long double a, c;
    } cases[] = {
        {"every vertex on the tension side", -300, -500},
        {"block shallower than a ten-thousandth of the cover", 0.001L, 0.001L},
    };
    for (const auto& trial : cases) {
        Forces forces{1, 2, 3};
        int failure = 1;
        EXPECT_FALSE(StrainStateForces(section.View(), section.material, trial.a, trial.c, 1000,
                                       *section.state, forces, failure))
            << trial.what;
        EXPECT_EQ(failure, 2) << trial.what;
        EXPECT_EQ(forces.n, 1) << trial.what;
        EXPECT_EQ(forces.mx, 2) << trial.what;
        EXPECT_EQ(forces.my, 3) << trial.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(section.state->strains[i], 0) << trial.what;
    }
    EXPECT_FALSE(HasCompressionZone(0, 0, 0)) << "t = 0 never exceeds the limit";
    EXPECT_FALSE(HasCompressionZone(0.004L, 40, 50));
    EXPECT_TRUE(HasCompressionZone(0.0041L, 40, 50));
}

TEST(EvaluateTrial, GivesTheSumsOfAKeptEvaluationBitForBit) {
    // The rectangle with a grid of bars and, for the boundary through (300, 0) and (0, 500),
    // bars just inside and just beyond both yield strains, where a trial decides whether a bar
    // yields without its exact strain.
    RectangleSection section;
    section.bars.Clear();
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) section.bars.Add({40 + 44.0L * i, 40 + 84.0L * j});
    const MaterialRecord& m = section.material;
    const long double s = 500 / 300.0L;
    const long double r = std::sqrt(s * s + 1);
    const long double t = 500 / r;
    for (const long double sign : {1.0L, -1.0L}) {
        const long double yieldDepth = (sign * m.fyd / m.es / m.ecu - 1 + m.k1) * t / m.k1;
        for (const long double shift :
             {-1e-8L, -1e-10L, -1e-12L, -1e-15L, 0.0L, 1e-15L, 1e-12L, 1e-10L, 1e-8L}) {
            const long double x = 120;
            section.bars.Add({x, 500 - s * x - yieldDepth * (1 + shift) * r});
        }
    }
    const StrainStateSection view = section.View();
    const StrainStateConstants constants = MakeStrainStateConstants(view, m);
    const long double trials[][2] = {{300, 500}, {450, 700}, {200, 320}, {900, 280}, {1e6L, 1e6L}};
    for (const auto& [a, c] : trials) {
        StrainStateSums kept;
        StrainStateSums trial;
        long double depth = 0;
        auto zone = std::make_unique<CompressionPolygon>();
        int keptFailure = 0;
        int trialFailure = 0;
        ASSERT_TRUE(EvaluateStrainState(view, constants, a, c, *section.state, kept, keptFailure));
        ASSERT_TRUE(EvaluateTrial(view, constants, a, c, depth, *zone, trial, trialFailure));
        EXPECT_EQ(depth, section.state->blockDepth) << a << " " << c;
        EXPECT_EQ(trial.stress, kept.stress) << a << " " << c;
        EXPECT_EQ(trial.stressX, kept.stressX) << a << " " << c;
        EXPECT_EQ(trial.stressY, kept.stressY) << a << " " << c;
        EXPECT_EQ(trial.concrete, kept.concrete) << a << " " << c;
    }
}

TEST(EvaluateStrainState, AnOutlineWorkedOutBeforehandGivesTheSameZone) {
    // A ring of 60 sides with its hole reached through a keyhole cut, cut by boundaries that
    // keep whole edges, cut edges and pass through vertices.
    Outline ring;
    for (int i = 0; i <= 60; ++i) {
        const long double angle = 2 * std::numbers::pi_v<long double> * i / 60;
        ring.Add({400 + 400 * std::cos(angle), 400 + 400 * std::sin(angle)});
    }
    for (int i = 60; i >= 0; --i) {
        const long double angle = 2 * std::numbers::pi_v<long double> * i / 60;
        ring.Add({400 + 200 * std::cos(angle), 400 + 200 * std::sin(angle)});
    }
    ring.Close();
    BarList bars;
    bars.Add({400, 40});
    bars.Add({400, 760});
    RectangleSection materials;
    auto cache = std::make_unique<OutlineCache>();
    FillOutlineCache(ring, *cache);
    const StrainStateSection plain{ring, bars, 400, 400, 40, 40};
    StrainStateSection withEdges = plain;
    withEdges.outlineCache = cache.get();
    const StrainStateConstants constants = MakeStrainStateConstants(plain, materials.material);
    const long double trials[][2] = {
        {800, 800}, {1200, 500}, {400, 2000}, {1e5L, 1e5L}, {600, 600}};
    // The same trial without and with the cache: the same sums and the same zone.
    const auto expectSameEvaluation = [&](const StrainStateSection& without,
                                          const StrainStateSection& with, long double a,
                                          long double c) {
        SCOPED_TRACE(::testing::Message() << "a=" << a << " c=" << c);
        StrainStateSums expected;
        StrainStateSums sums;
        int failure = 0;
        ASSERT_TRUE(
            EvaluateStrainState(without, constants, a, c, *materials.state, expected, failure));
        const CompressionPolygon zone = materials.state->compressionPolygon;
        ASSERT_TRUE(EvaluateStrainState(with, constants, a, c, *materials.state, sums, failure));
        EXPECT_EQ(sums.concrete, expected.concrete);
        EXPECT_EQ(sums.armX, expected.armX);
        EXPECT_EQ(sums.armY, expected.armY);
        ASSERT_EQ(materials.state->compressionPolygon.count, zone.count);
        for (int i = 0; i <= zone.count; ++i)
            EXPECT_EQ(materials.state->compressionPolygon[i], zone[i]) << i;
    };
    for (const auto& [a, c] : trials) expectSameEvaluation(plain, withEdges, a, c);

    // Vertices on the boundary, within the tolerances and just beyond them.
    const Outline square = Square10();
    FillOutlineCache(square, *cache);
    const StrainStateSection plainSquare{square, bars, 5, 5, 0.01L, 0.01L};
    StrainStateSection cachedSquare = plainSquare;
    cachedSquare.outlineCache = cache.get();
    for (const long double beyond :
         {0.0L, 5e-7L, 1e-6L, 2e-6L, 5e-5L, 1e-4L, 2e-4L, -5e-7L, -5e-5L, -2e-4L}) {
        const long double c = 10 - beyond * std::sqrt(2.0L);
        expectSameEvaluation(plainSquare, cachedSquare, c, c);
    }
}

TEST(ClipCompressionZone, KeepsNearVerticesAndCutsOnlyClearCrossings) {
    // Boundary x + y = c on the 10 × 10 square, with (10, 0) and (0, 10) at `beyond` on the
    // tension side.
    const Outline square = Square10();
    const struct {
        long double beyond;
        int count;
        bool keepsCorner;  // (10, 0) itself
        bool cutsBottomEdge;
    } cases[] = {
        {5e-7L, 4, true, false},
        {2e-6L, 2, false, false},
        {5e-5L, 2, false, false},
        {2e-4L, 3, false, true},
    };
    for (const auto& clip : cases) {
        const long double c = 10 - clip.beyond * std::sqrt(2.0L);
        CompressionPolygon zone;
        ClipCompressionZone(square, c, c, zone);
        EXPECT_EQ(zone.count, clip.count) << clip.beyond;
        bool corner = false;
        bool cut = false;
        for (int i = 0; i < zone.count; ++i) {
            corner = corner || zone[i] == Point{10, 0};
            cut = cut || (zone[i].y == 0 && std::fabs(zone[i].x - c) < 1e-12L);
        }
        EXPECT_EQ(corner, clip.keepsCorner) << clip.beyond;
        EXPECT_EQ(cut, clip.cutsBottomEdge) << clip.beyond;
        EXPECT_EQ(zone[zone.count], zone[0]) << clip.beyond;
    }
}

TEST(ClipCompressionZone, MoreThanFiveHundredVerticesIsAnError) {
    // A zigzag of 500 vertices across the boundary y = 5: every edge adds a crossing.
    Outline comb;
    for (int i = 0; i < kMaxOutlinePoints; ++i)
        comb.Add(Point{static_cast<long double>(i), i % 2 == 0 ? 0.0L : 10.0L});
    comb.Close();
    CompressionPolygon zone;
    EXPECT_THROW(ClipCompressionZone(comb, 1e30L, 5, zone), StrainStateError);
}

TEST(StrainStateGeometry, DistancesLinesAndIntersections) {
    EXPECT_NEAR(SignedDistance(0, 0, 3, 4), 12.0L / 5, 1e-18L);
    EXPECT_LT(SignedDistance(3, 4, 3, 4), 0);
    EXPECT_NEAR(BlockDepth(Square10(), 10, 10), 10 / std::sqrt(2.0L), 1e-17L);
    EXPECT_EQ(BlockDepth(Square10(), -1, -1), 0);
    try {
        SignedDistance(1, 1, 0, 5);
        FAIL() << "a = 0 divides by zero";
    } catch (const StrainStateError& error) {
        EXPECT_STREQ(error.what(),
                     "Internal error: Kesit noktasının tarafsız eksene uzaklığı hesaplanamadı!");
    }

    const Line line = LineThroughPoints({1, 2}, {4, 6});
    for (Point p : {Point{1, 2}, Point{4, 6}}) EXPECT_EQ(line.a * p.x + line.b * p.y + line.c, 0);
    const auto crossing = IntersectLines(line, Line{1, 1, -10});
    ASSERT_TRUE(crossing);
    EXPECT_NEAR(crossing->x + crossing->y, 10, 1e-17L);
    EXPECT_NEAR(line.a * crossing->x + line.b * crossing->y + line.c, 0, 1e-16L);
    EXPECT_FALSE(IntersectLines(line, Line{2 * line.a, 2 * line.b, 7}));
}
