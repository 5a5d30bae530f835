/*
 * Tests the builders that turn SectionDimensions of each section type and plan into outline points
 * and bars: rectangle, flanged, box, circle, octagon, ring and polygon. BuilderFixture's
 * layOutBars callback records the outline and bar counts at the moment it runs and adds one bar.
 * This lets tests see whether the layout ran and whether it came before or after the outline.
 * Measure repeats the steps a build takes after its builder: move to the origin, area and
 * centroid, then second moments. The returned SectionTexts are compared to see which texts a build
 * empties, rewrites or keeps.
 */
#include "section/outline_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "section/section_properties.h"

using namespace dorvek;

namespace {

// π as a long double, so reference angles carry the same precision as the builders' points.
constexpr long double kPi = std::numbers::pi_v<long double>;

// Builds with a bar layout that records when it was called and leaves one bar per call.
struct BuilderFixture : ::testing::Test {
    SectionModel model;
    SectionDimensions dims;
    BuildOptions options;
    int layoutCalls = 0;
    // Starts at −1 so that a layout that never ran can be told apart from one that saw an empty
    // outline.
    int outlinePointsAtLayout = -1;
    int barsAtLayout = -1;

    BuilderFixture() {
        options.lengthUnit = "cm";
        options.polygonLimits = {25, 25, 750, 4};
        // Adds a bar at (px, py), leaving a visible trace of each call.
        options.layOutBars = [this](SectionModel& m, const SectionDimensions& d) {
            ++layoutCalls;
            outlinePointsAtLayout = m.outline.count;
            barsAtLayout = m.bars.count;
            m.bars.Add({d.px, d.py});
        };
        // px and py of 4 set the wall and flange thresholds used below: a part 8 thick, that is
        // 2·4, is already too small.
        dims.px = dims.py = 4;
        dims.maxSpacingB = 20;
    }

    std::vector<Point> OutlinePoints() const {
        return {model.outline.begin(), model.outline.end()};
    }
    // Moves and measures the section as a build does after its builder.
    SecondMomentsResult Measure(long double unitsPerMetre = 100) {
        MoveSectionToOrigin(model, unitsPerMetre);
        const AreaAndCentroid ac = PolygonProperties(model.outline);
        model.properties.area = ac.area;
        model.properties.xg = ac.xg;
        model.properties.yg = ac.yg;
        return SecondMoments(model, true);
    }
    void SetFlanged(long double b1, long double b2, long double b3, long double b4, long double b5,
                    long double d1, long double d2, long double d3) {
        // Plan 502 lays its bars out through the callback; plan 501 reads the user's bar text
        // instead.
        dims.sectionType = "LITC";
        dims.plan = 502;
        dims.b1 = b1, dims.b2 = b2, dims.b3 = b3, dims.b4 = b4, dims.b5 = b5;
        dims.d1 = d1, dims.d2 = d2, dims.d3 = d3;
    }
    void SetBox(long double b1, long double b2, long double b3, long double d1, long double d2,
                long double d3) {
        dims.sectionType = "Kutu";
        dims.plan = 602;
        dims.b1 = b1, dims.b2 = b2, dims.b3 = b3;
        dims.d1 = d1, dims.d2 = d2, dims.d3 = d3;
    }
    // A section left by an earlier build, to see that a refused build keeps it.
    void SetEarlierSection() {
        model.outline.Add({0, 0});
        model.outline.Add({0, 1});
        model.outline.Add({1, 1});
        model.bars.Add({0.5L, 0.5L});
    }
};

}  // namespace

// The outline runs clockwise on screen from the origin, (0,0) → (0,50) → (30,50) → (30,0), and is
// closed by a copy. Both returned texts are empty even though the dimensions held texts. The bar
// (9,9) added beforehand is gone by the time the layout runs.
TEST_F(BuilderFixture, RectangleOfPlan110) {
    dims.sectionType = "Dikdörtgen";
    dims.plan = 110;
    dims.b = 30;
    dims.d = 50;
    dims.outlineText = "1 1";
    dims.barText = "2 2";
    model.bars.Add({9, 9});
    const SectionTexts texts = BuildOutline(model, dims, options);
    EXPECT_EQ(OutlinePoints(), (std::vector<Point>{{0, 0}, {0, 50}, {30, 50}, {30, 0}}));
    EXPECT_EQ(model.outline[4], model.outline[0]);
    EXPECT_EQ(texts.outline, "");
    EXPECT_EQ(texts.bars, "");
    // The layout comes after the outline, into an emptied list.
    EXPECT_EQ(layoutCalls, 1);
    EXPECT_EQ(outlinePointsAtLayout, 4);
    EXPECT_EQ(barsAtLayout, 0);
    EXPECT_EQ(model.failure, 0);
}

// Plan 101 reads bars from text and never calls the layout. A bar text shorter than four lines is
// replaced by corner bars px and py in from each edge: 30 − 4 = 26 and 50 − 4 = 46.
TEST_F(BuilderFixture, RectangleOfPlan101GetsCornerBarsForAShortText) {
    dims.plan = 101;
    dims.b = 30;
    dims.d = 50;
    dims.barText = "4 4\r\n26 46\r\n";  // fewer than four lines
    SectionTexts texts = BuildRectangle(model, dims, options);
    EXPECT_EQ(layoutCalls, 0);
    EXPECT_EQ(texts.bars, "4 4\r\n4 46\r\n26 46\r\n26 4");
    EXPECT_EQ(model.bars.count, 4);
    EXPECT_EQ(model.bars[2], (Point{26, 46}));

    // Four lines are the user's own, even with a faulty one: it is marked, not replaced.
    dims.barText = "4 4\r\n4 46\r\n26,5 46\r\n26 4";
    model.notices.clear();
    texts = BuildRectangle(model, dims, options);
    EXPECT_EQ(texts.bars, "4 4\r\n4 46\r\n26,5 46<-Hatalı\r\n26 4");
    // Reading stopped at the marked third line, so only two bars were read.
    EXPECT_EQ(model.bars.count, 2);
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].text, "HATA: 26,5 46");
}

// 2000 cm is 20 m, which MoveSectionToOrigin reports as too large. A 0 by 0 rectangle still
// builds, but the properties refuse it and set failure to 1.
TEST_F(BuilderFixture, LargeAndZeroRectangles) {
    dims.plan = 110;
    dims.b = 2000;  // 20 m in cm
    dims.d = 50;
    BuildRectangle(model, dims, options);
    EXPECT_TRUE(MoveSectionToOrigin(model, 100).tooLarge);

    dims.b = 0;
    dims.d = 0;
    BuildRectangle(model, dims, options);
    const SecondMomentsResult moments = Measure();
    EXPECT_FALSE(moments.valid);
    EXPECT_EQ(model.failure, 1);
}

// The bottom flange is b1 + b2 + b3 = 45 wide and d1 = 12 deep. The web runs from x 10 to 30 up to
// 12 + 40 = 52. The top flange reaches from 10 − b4 = 5 to 30 + b5 = 55 and up to 62. Area: 540 +
// 800 + 500 = 1840.
TEST_F(BuilderFixture, FlangedOutlineRunsThroughTheTwelvePoints) {
    SetFlanged(10, 20, 15, 5, 25, 12, 40, 10);  // an I with uneven flanges
    const SectionTexts texts = BuildOutline(model, dims, options);
    EXPECT_EQ(OutlinePoints(), (std::vector<Point>{{0, 0},
                                                   {0, 12},
                                                   {10, 12},
                                                   {10, 52},
                                                   {5, 52},
                                                   {5, 62},
                                                   {55, 62},
                                                   {55, 52},
                                                   {30, 52},
                                                   {30, 12},
                                                   {45, 12},
                                                   {45, 0}}));
    EXPECT_EQ(texts.outline, "");
    EXPECT_EQ(texts.bars, "");
    EXPECT_EQ(outlinePointsAtLayout, 12);
    EXPECT_EQ(model.failure, 0);
    const SecondMomentsResult moments = Measure();
    EXPECT_TRUE(moments.valid);
    EXPECT_EQ(model.properties.area, 45 * 12 + 20 * 40 + 50 * 10);
}

// Zero overhangs leave four zero-length edges, yet the moments match a 30 by 60 rectangle: ix =
// 30·60³/12 and iy = 60·30³/12.
TEST_F(BuilderFixture, FlangedWithoutOverhangsIsTheRectangleOfTheWeb) {
    SetFlanged(0, 30, 0, 0, 0, 10, 40, 10);
    BuildFlanged(model, dims, options);
    ASSERT_EQ(model.outline.count, 12);
    int repeated = 0;
    for (int i = 0; i < 12; ++i) repeated += model.outline[i] == model.outline[i + 1];
    EXPECT_EQ(repeated, 4);
    const SecondMomentsResult moments = Measure();
    EXPECT_TRUE(moments.valid);
    EXPECT_EQ(model.properties.area, 30 * 60);
    EXPECT_NEAR(double(moments.ix), 30.0 * 60 * 60 * 60 / 12, 1e-6);
    EXPECT_NEAR(double(moments.iy), 60.0 * 30 * 30 * 30 / 12, 1e-6);
}

// The top overhang b4 = 30 reaches past the bottom flange (b1 = 0), so the corner lies at x = −30,
// y = d1 + d2 = 40. Moving to the origin shifts the outline and bars by +30. Width is 30 + 20 = 50
// and depth 10 + 30 + 10 = 50.
TEST_F(BuilderFixture, FlangedTopOverhangBeyondTheBottomMovesToTheOrigin) {
    SetFlanged(0, 20, 0, 30, 0, 10, 30, 10);  // an L lying on its long top flange
    BuildFlanged(model, dims, options);
    EXPECT_EQ(model.outline[4], (Point{-30, 40}));
    model.bars.Add({-26, 46});
    MoveSectionToOrigin(model, 100);
    EXPECT_EQ(model.outline[4], (Point{0, 40}));
    EXPECT_EQ(model.bars[model.bars.count - 1], (Point{4, 46}));
    EXPECT_EQ(model.width, 50);
    EXPECT_EQ(model.depth, 50);
}

// Each check that fails overwrites the message, so only the last failure is reported, with b2
// checked before d2 and d3. A value equal to 2·Px fails. A refused build sets failure to 1,
// overwriting the earlier 5, pushes one UYARI notice without sound, skips the layout and returns
// the outline text unchanged.
TEST_F(BuilderFixture, FlangedDimensionChecksNameTheLastFailure) {
    const struct {
        long double b2, d1, d2, d3;
        const char* message;
    } cases[] = {
        {8, 20, 40, 20, "b2=8 cm çok küçük!"},  // B2 = 2·Px
        {30, 20, 8, 20, "d2=8 cm çok küçük!"},  // D2 = 2·Py alone
        {30, 20, 4, 20, "d2=4 cm çok küçük!"},
        {0, 7.5L, 40, 0, "d3=0 cm çok küçük!"},  // b2, d1 and d3 fail: d3 is named
    };
    for (const auto& c : cases) {
        model = SectionModel();
        SetEarlierSection();
        model.failure = 5;
        layoutCalls = 0;
        SetFlanged(10, c.b2, 10, 10, 10, c.d1, c.d2, c.d3);
        dims.outlineText = "kept";
        const SectionTexts texts = BuildFlanged(model, dims, options);
        EXPECT_EQ(model.failure, 1) << c.message;
        EXPECT_EQ(model.message, c.message);
        ASSERT_EQ(model.notices.size(), 1u);
        const Notice& notice = model.notices[0];
        EXPECT_EQ(notice.text, std::string("UYARI: ") + c.message);
        EXPECT_EQ(notice.explanation, notice.text);
        EXPECT_EQ(notice.caption, "UYARI");
        EXPECT_EQ(notice.specification, "TamamUyarı1");
        EXPECT_EQ(notice.extraSound, "");
        // Nothing of the earlier section is touched.
        EXPECT_EQ(model.outline.count, 3);
        EXPECT_EQ(model.bars.count, 1);
        EXPECT_EQ(layoutCalls, 0);
        EXPECT_EQ(texts.outline, "kept");
    }
}

// With plan 501 the four bar lines are read, the layout is not called, the bar text comes back
// unchanged and the outline text is emptied.
TEST_F(BuilderFixture, FlangedPlan501ReadsTheUsersBars) {
    SetFlanged(0, 30, 0, 0, 0, 10, 40, 10);
    dims.plan = 501;
    dims.outlineText = "0 0";
    dims.barText = "4 4\r\n4 56\r\n26 56\r\n26 4";
    const SectionTexts texts = BuildFlanged(model, dims, options);
    EXPECT_EQ(layoutCalls, 0);
    EXPECT_EQ(model.bars.count, 4);
    EXPECT_EQ(texts.outline, "");
    EXPECT_EQ(texts.bars, dims.barText);
}

// The outer rectangle is 15 + 30 + 20 = 65 wide and 10 + 40 + 25 = 75 deep. The hole spans x 15 to
// 45 and y 10 to 50, reached by a cut from (65,75) to (45,50) walked both ways. Area: 4875 − 1200
// = 3675. xg weights the outer centroid 32.5 against the hole's 30.
TEST_F(BuilderFixture, BoxIsAKeyholeOutline) {
    SetBox(15, 30, 20, 10, 40, 25);
    dims.outlineText = "x";
    dims.barText = "y";
    const SectionTexts texts = BuildOutline(model, dims, options);
    EXPECT_EQ(OutlinePoints(), (std::vector<Point>{{0, 0},
                                                   {0, 75},
                                                   {65, 75},
                                                   {45, 50},
                                                   {15, 50},
                                                   {15, 10},
                                                   {45, 10},
                                                   {45, 50},
                                                   {65, 75},
                                                   {65, 0}}));
    EXPECT_EQ(texts.outline, "");
    EXPECT_EQ(texts.bars, "");
    EXPECT_EQ(outlinePointsAtLayout, 10);
    const SecondMomentsResult moments = Measure();
    EXPECT_TRUE(moments.valid);
    EXPECT_EQ(model.properties.area, 65 * 75 - 30 * 40);
    EXPECT_NEAR(double(model.properties.xg), (65.0 * 75 * 32.5 - 1200 * 30) / 3675, 1e-12);
}

// Walls b1, b3 and d3 fail at 2·Px = 8 or less. Thinner fails the same as equal, and when several
// fail, the last check, d3, is named. Refused builds keep the earlier outline and bar.
TEST_F(BuilderFixture, BoxWallChecksNameTheLastFailure) {
    const struct {
        long double b1, b3, d1, d3;
        const char* message;
    } cases[] = {
        {8, 20, 20, 20, "b1=8 cm çok küçük !"},
        {20, 5, 20, 20, "b3=5 cm çok küçük !"},  // thinner than 2·Px fails like equal
        {20, 8, 20, 20, "b3=8 cm çok küçük !"},
        {6, 20, 20, 7.5L, "d3=7.5 cm çok küçük !"},  // b1 and d3 too thin: d3 is named
    };
    for (const auto& c : cases) {
        model = SectionModel();
        SetEarlierSection();
        model.message = "eski";
        SetBox(c.b1, 30, c.b3, c.d1, 40, c.d3);
        BuildBox(model, dims, options);
        EXPECT_EQ(model.failure, 1) << c.message;
        EXPECT_EQ(model.message, c.message);
        ASSERT_EQ(model.notices.size(), 1u);
        EXPECT_EQ(model.notices[0].text, std::string("UYARI: ") + c.message);
        EXPECT_EQ(model.notices[0].specification, "TamamUyarı1");
        EXPECT_EQ(model.outline.count, 3);
        EXPECT_EQ(model.bars.count, 1);
    }
    // A sound box clears the earlier message.
    model = SectionModel();
    model.message = "eski";
    SetBox(20, 30, 20, 20, 40, 20);
    BuildBox(model, dims, options);
    EXPECT_EQ(model.failure, 0);
    EXPECT_EQ(model.message, "");
}

// For plan 202 the layout runs first, into an outline and bar list that are both empty. The circle
// has 120 segments plus a closing copy. It starts at angle 0, (50,25), and steps −3°. Its area is
// that of the inscribed 120-gon: 120·½·r²·sin 3° = 60·r²·sin(π/60).
TEST_F(BuilderFixture, CircleOfFifty) {
    dims.sectionType = "Daire";
    dims.plan = 202;
    dims.d = 50;
    dims.outlineText = "x";
    SetEarlierSection();
    const SectionTexts texts = BuildOutline(model, dims, options);
    EXPECT_EQ(texts.outline, "");
    EXPECT_EQ(texts.bars, "");
    // The bars come first, into an emptied outline and bar list.
    EXPECT_EQ(outlinePointsAtLayout, 0);
    EXPECT_EQ(barsAtLayout, 0);
    ASSERT_EQ(model.outline.count, 121);
    EXPECT_EQ(model.outline[0], (Point{50, 25}));
    EXPECT_EQ(model.outline[120], model.outline[0]);
    for (int i = 0; i < 121; ++i)
        EXPECT_NEAR(double(std::hypot(model.outline[i].x - 25, model.outline[i].y - 25)), 25,
                    1e-15);
    // Clockwise on screen terms: the second point lies below the first.
    EXPECT_LT(model.outline[1].y, 25);
    const SecondMomentsResult moments = Measure();
    EXPECT_TRUE(moments.valid);
    EXPECT_NEAR(double(model.width), 50, 1e-15);
    EXPECT_NEAR(double(model.depth), 50, 1e-15);
    EXPECT_NEAR(double(model.properties.area), double(60 * 25.0L * 25 * std::sin(kPi / 60)), 1e-9);
}

// Corners lie at c/cos(π/8) from the centre, starting at 22.5° and stepping −45°, so the flats
// touch 0 and 60 on both axes.
TEST_F(BuilderFixture, OctagonOfSixty) {
    dims.sectionType = "Sekizgen";
    dims.plan = 702;
    dims.d = 60;
    BuildOutline(model, dims, options);
    ASSERT_EQ(model.outline.count, 9);
    EXPECT_EQ(model.outline[8], model.outline[0]);
    long double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    for (const Point& p : model.outline) {
        xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    EXPECT_NEAR(double(xMin), 0, 1e-14);
    EXPECT_NEAR(double(xMax), 60, 1e-14);
    EXPECT_NEAR(double(yMin), 0, 1e-14);
    EXPECT_NEAR(double(yMax), 60, 1e-14);
    // First corner at 22.5°, on the right flat.
    EXPECT_NEAR(double(model.outline[0].x), 60, 1e-14);
    const SecondMomentsResult moments = Measure();
    EXPECT_TRUE(moments.valid);
    // Area of a regular octagon of width w: 2(√2 − 1)w².
    EXPECT_NEAR(double(model.properties.area), 2 * (std::sqrt(2.0) - 1) * 3600, 1e-9);
}

// Points 0 to 120 form the outer circle, ending at (60,30). Points 121 to 241 form the hole at
// radius 30 − 10 = 20, starting at (50,30) and stepping +3°. Running against the outer circle, the
// hole subtracts, and the chordal area comes out just under the true annulus.
TEST_F(BuilderFixture, RingOfSixtyWithWallTen) {
    dims.sectionType = "Halka";
    dims.d = 60;
    dims.d1 = 10;
    for (int plan : {302, 304}) {
        model = SectionModel();
        dims.plan = plan;
        BuildOutline(model, dims, options);
        ASSERT_EQ(model.outline.count, 242);
        for (int i = 121; i < 242; ++i)
            EXPECT_NEAR(double(std::hypot(model.outline[i].x - 30, model.outline[i].y - 30)), 20,
                        1e-14);
        EXPECT_EQ(model.outline[120], (Point{60, 30}));
        EXPECT_EQ(model.outline[121], (Point{50, 30}));  // the cut P121 → P122
        EXPECT_EQ(model.outline[241], (Point{50, 30}));
        EXPECT_GT(model.outline[122].y, 30);  // the hole turns the other way
        const SecondMomentsResult moments = Measure();
        EXPECT_TRUE(moments.valid);
        const long double chordArea = 60 * (30.0L * 30 - 20.0L * 20) * std::sin(kPi / 60);
        EXPECT_NEAR(double(model.properties.area), double(chordArea), 1e-9);
        EXPECT_LT(model.properties.area, kPi * (30 * 30 - 20 * 20));
        EXPECT_NEAR(double(model.properties.xg), 30, 1e-12);
    }
}

// Each point of a round outline is centre + radius · (cos, sin) of its angle to the bit, for
// any diameter, and a list that fills up stops where it is full.
TEST(RoundOutlines, PointsLieAtTheirAnglesToTheBit) {
    const auto radians = [](long double degrees) { return degrees * kPi / 180; };
    for (long double d : {50.0L, 0.37L, 1234.5L}) {
        for (int filled : {0, 450}) {
            SectionDimensions dims;
            dims.d = d;
            dims.d1 = d / 7;
            const long double c = d / 2;
            for (int walk = 0; walk < 3; ++walk) {
                auto model = std::make_unique<SectionModel>();
                for (int i = 0; i < filled; ++i) model->outline.Add({-1, -1});
                // The octagon radius reaches past c so that its flats, not its corners, lie at
                // distance c from the centre.
                long double radius = walk == 1 ? c / std::cos(kPi / 8) : c;
                long double angle = walk == 1 ? 22.5L : 0;
                if (walk == 2) {
                    radius = c - dims.d1;
                    InnerCircleOutline(*model, dims);
                } else {
                    RoundOutline(*model, dims, walk == 1);
                }
                const int count = walk == 1 ? 9 : 121;
                ASSERT_EQ(model->outline.count, std::min(filled + count, kMaxOutlinePoints));
                for (int i = filled; i + 1 < model->outline.count; ++i) {
                    ASSERT_EQ(model->outline[i], (Point{c + radius * std::cos(radians(angle)),
                                                        c + radius * std::sin(radians(angle))}))
                        << "walk " << walk << " point " << i;
                    angle += walk == 2 ? 3 : walk == 1 ? -45 : -3;
                }
            }
        }
    }
}

// Plan 303 calls no layout and leaves the outline as it was, but empties the outline text. The bar
// list is cut to dims.barCount, so the two bars become one. A barCount of 50, above the one bar
// held, leaves that one bar.
TEST_F(BuilderFixture, RoundPlanWithoutLayoutKeepsThePreviousSection) {
    dims.sectionType = "Halka";
    dims.plan = 303;
    dims.d = 60;
    dims.d1 = 10;
    dims.outlineText = "x";
    SetEarlierSection();
    model.bars.Add({0.2L, 0.2L});
    dims.barCount = 1;
    SectionTexts texts = BuildRound(model, dims, options);
    EXPECT_EQ(layoutCalls, 0);
    EXPECT_EQ(model.outline.count, 3);
    EXPECT_EQ(model.bars.count, 1);
    EXPECT_EQ(texts.outline, "");
    // A stored count above the bars the list holds does not reach undefined slots.
    dims.barCount = 50;
    BuildRound(model, dims, options);
    EXPECT_EQ(model.bars.count, 1);
}

// A zero diameter still yields 121 points, all at the centre, which the properties refuse.
TEST_F(BuilderFixture, ZeroDiameterIsRefusedByTheProperties) {
    dims.plan = 202;
    dims.d = 0;
    BuildRound(model, dims, options);
    EXPECT_EQ(model.outline.count, 121);
    const SecondMomentsResult moments = Measure();
    EXPECT_FALSE(moments.valid);
    EXPECT_EQ(model.failure, 1);
}

// An empty polygon text becomes the default section without calling the layout. With a fifth limit
// of 100, the depth 0.075/0.25 = 0.3 is rounded up in hundredths and stays 0.30.
TEST_F(BuilderFixture, EmptyPolygonTextBecomesTheDefaultSection) {
    dims.sectionType = "Çokgen";
    dims.plan = 401;
    const SectionTexts texts = BuildOutline(model, dims, options);
    EXPECT_EQ(texts.outline, "0 0\r\n0 30\r\n25 30\r\n25 0");
    EXPECT_EQ(texts.bars, "4 4\r\n4 26\r\n21 26\r\n21 4");
    EXPECT_EQ(model.outline.count, 4);
    EXPECT_EQ(model.bars.count, 4);
    EXPECT_EQ(model.failure, 0);
    EXPECT_EQ(layoutCalls, 0);

    // In m the depth is rounded up to whole centimetres as well: 0.30, not a whole metre.
    model = SectionModel();
    options.polygonLimits = {0.25L, 0.25L, 0.075L, 0.04L, 100};
    BuildOutline(model, dims, options);
    MoveSectionToOrigin(model, 1);
    EXPECT_EQ(model.width, 0.25L);
    EXPECT_EQ(model.depth, 0.3L);
}

// Plan 403 reads the outline first, then lays bars out into an emptied list and writes them back
// as text. The list then holds the value printed in that text, 0.333333333333333, so the list and
// the text agree.
TEST_F(BuilderFixture, PolygonPlan403WritesItsBarsAsText) {
    dims.sectionType = "Çokgen";
    dims.plan = 403;
    dims.outlineText = "0 0\r\n0 10\r\n10 10\r\n10 0";
    dims.barText = "stale";
    options.layOutBars = [this](SectionModel& m, const SectionDimensions&) {
        outlinePointsAtLayout = m.outline.count;
        barsAtLayout = m.bars.count;
        for (const Point& p : {Point{1, 1}, Point{1, 9}, Point{9, 9}, Point{9, 1.0L / 3}})
            m.bars.Add(p);
    };
    const SectionTexts texts = BuildPolygon(model, dims, options);
    EXPECT_EQ(outlinePointsAtLayout, 4);
    EXPECT_EQ(barsAtLayout, 0);
    EXPECT_EQ(texts.outline, dims.outlineText);
    EXPECT_EQ(texts.bars, "1 1\r\n1 9\r\n9 9\r\n9 0.333333333333333");
    EXPECT_EQ(model.bars.count, 4);
    // The list holds what the text says.
    EXPECT_EQ(model.bars[3].y, 0.333333333333333L);
    EXPECT_EQ(model.failure, 0);
}

// A layout that sets failure itself is left to report alone: the bar text stays empty, and no
// second notice about missing bars is added.
TEST_F(BuilderFixture, PolygonPlan403RefusedByItsLayout) {
    dims.plan = 403;
    dims.outlineText = "0 0\r\n0 10\r\n0 20";
    options.layOutBars = [](SectionModel& m, const SectionDimensions&) {
        m.failure += 1;
        m.notices.push_back({"HATA: layout", "HATA", "TamamHata1", "", "HATA: layout"});
    };
    const SectionTexts texts = BuildPolygon(model, dims, options);
    EXPECT_EQ(model.failure, 1);
    EXPECT_EQ(texts.bars, "");
    ASSERT_EQ(model.notices.size(), 1u);  // no second message about missing bars
}
