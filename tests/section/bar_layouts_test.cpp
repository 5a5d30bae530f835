/*
 * Tests the layout step that fills a SectionModel with bar positions from a row's
 * SectionDimensions. LayOutBars picks a layout by plan number: the plan 110 rectangle, the round
 * plans, the offset outline of plan 403, the flanged plan 502 and the box plans 602 to 604.
 * AddBarsBetween handles a single "T i j" line, and the spacing-box judgements cover the input
 * boxes. The small helpers build dimensions for each family and check bar lists and refusals. Each
 * case starts from a fresh or reset model and compares the bars, in order, with positions worked
 * out by hand from the run, the cover and the spacing. A refused layout must leave no bars and
 * exactly one error notice.
 */
#include "section/bar_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/number_text.h"

namespace dorvek {
namespace {

// Kept in long double so that expected angles and circumferences are worked out at the same
// precision as the coordinates they are checked against.
constexpr long double kPi = std::numbers::pi_v<long double>;

// Copies the model's bars into a vector, so that two whole layouts can be compared with a single
// EXPECT_EQ and printed on failure.
std::vector<Point> Bars(const SectionModel& model) {
    return {model.bars.begin(), model.bars.end()};
}

// Checks the count first with ASSERT, so a short layout stops the test before the loop indexes
// bars the model lacks. Failures are reported by 1-based bar number. Plan 403 callers widen the
// default tolerance.
void ExpectBars(const SectionModel& model, const std::vector<Point>& expected,
                long double tolerance = 1e-12L) {
    ASSERT_EQ(model.bars.count, static_cast<int>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(model.bars[static_cast<int>(k)].x, expected[k].x, tolerance) << "bar " << k + 1;
        EXPECT_NEAR(model.bars[static_cast<int>(k)].y, expected[k].y, tolerance) << "bar " << k + 1;
    }
}

// Clears the outline first, so that only the given points form it, and closes it only after every
// point has been added.
void SetOutline(SectionModel& model, const std::vector<Point>& points) {
    model.outline.Clear();
    for (const Point& p : points) model.outline.Add(p);
    model.outline.Close();
}

// Builds a plan 110 row with the same cover on both axes. spacingB and spacingD are the maximum
// spacings used along the b faces and the d faces.
SectionDimensions Rectangle(long double b, long double d, long double cover, long double spacingB,
                            long double spacingD) {
    SectionDimensions dims;
    dims.plan = kPlan110;
    dims.b = b;
    dims.d = d;
    dims.px = dims.py = cover;
    dims.maxSpacingB = spacingB;
    dims.maxSpacingD = spacingD;
    return dims;
}

// Builds a plan 502 row. Only maxSpacingB is set, so every face of the flanged layout is spaced
// from that one value.
SectionDimensions Flanged(long double b1, long double b2, long double b3, long double b4,
                          long double b5, long double d1, long double d2, long double d3,
                          long double cover, long double spacing) {
    SectionDimensions dims;
    dims.plan = kPlan502;
    dims.b1 = b1, dims.b2 = b2, dims.b3 = b3, dims.b4 = b4, dims.b5 = b5;
    dims.d1 = d1, dims.d2 = d2, dims.d3 = d3;
    dims.px = dims.py = cover;
    dims.maxSpacingB = spacing;
    return dims;
}

// The plan comes from the caller, so the same helper serves plans 602, 603 and 604.
SectionDimensions Box(int plan, long double b1, long double b2, long double b3, long double d1,
                      long double d2, long double d3, long double cover, long double spacing) {
    SectionDimensions dims;
    dims.plan = plan;
    dims.b1 = b1, dims.b2 = b2, dims.b3 = b3;
    dims.d1 = d1, dims.d2 = d2, dims.d3 = d3;
    dims.px = dims.py = cover;
    dims.maxSpacingB = spacing;
    return dims;
}

// The shape every refusal must have: failure of 1 or more, no bars left, and exactly one notice.
// That notice's text and explanation are the same message, with the error caption and
// specification.
void ExpectRefused(const SectionModel& model, const std::string& text) {
    EXPECT_GE(model.failure, 1);
    EXPECT_EQ(model.bars.count, 0);
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].text, text);
    EXPECT_EQ(model.notices[0].caption, "HATA");
    EXPECT_EQ(model.notices[0].specification, "TamamHata1");
    EXPECT_EQ(model.notices[0].explanation, text);
}

// Shared by every family. The round test below lays out 4000 bars without complaint, so this
// message only appears once a layout would pass that count.
const std::string kTooManyBars =
    "HATA: Donatı sayısı 4000'den fazla olamaz; donatı aralığını büyütün";
const std::string kSpacingNotPositive = "HATA: Donatı aralığı sıfırdan büyük olmalı";

// ---------------------------------------------------------------- plan 110

TEST(Plan110, FortyBySixtyGivesSixBarsInOrder) {
    SectionModel model;
    // Cover 5 leaves runs of 30 along b and 50 along d. With spacing 20, the b faces keep only
    // their corners and the d faces get one middle bar at y = 30. The corners come first.
    LayOutBars(model, Rectangle(40, 60, 5, 20, 20));
    EXPECT_EQ(model.failure, 0);
    ExpectBars(model, {{5, 5}, {5, 55}, {35, 5}, {35, 55}, {5, 30}, {35, 30}});
    // The list keeps a copy of the first bar one place past the last, so the outline of bars is
    // closed.
    EXPECT_EQ(model.bars[model.bars.count], model.bars[0]);  // closing copy
}

TEST(Plan110, BarsPerFaceFollowTheRunAndSpacing) {
    struct Case {
        long double b, px, spacing;
        int barsAlongB;
        long double step;
    };
    // The cases show that the run is divided by the spacing with the fraction dropped: 40/20 gives
    // 2 gaps and 3 bars, 39/20 = 1.95 gives a single gap of 39, and 30/50 leaves the corners only.
    const Case cases[] = {
        {50, 5, 20, 3, 20},          // run 40, exact multiple
        {49, 5, 20, 2, 39},          // run 39: one gap, wider than the spacing
        {40, 5, 50, 2, 30},          // spacing longer than the run: corners only
        {70, 5, 20, 4, 20},          // run 60 in cm
        {0.7, 0.05, 0.2, 4, 0.2},    // the same section in m
        {0.49, 0.05, 0.2, 2, 0.39},  // run 0.39 in m
    };
    for (const Case& c : cases) {
        // d = 100 with a spacing of 1000 keeps the d faces to their corners. All counted bars
        // therefore come from the two b faces, bars[2] − bars[0] is one step along b, and the last
        // bar lies at b − px.
        SectionModel model;
        // Dimensions come from double table fields.
        LayOutPlan110(model, Rectangle(static_cast<double>(c.b), 100, static_cast<double>(c.px),
                                       static_cast<double>(c.spacing), 1000));
        // The metre cases repeat the centimetre ones through double rounding of 0.7, 0.05 and 0.2,
        // so the counts must not depend on those values being exact.
        SCOPED_TRACE(static_cast<double>(c.b));
        ASSERT_EQ(model.bars.count, 2 * c.barsAlongB);  // no bars between on the d faces
        EXPECT_NEAR(model.bars[2].x - model.bars[0].x, c.step, 1e-12L);
        EXPECT_NEAR(model.bars[2 * c.barsAlongB - 1].x, c.b - c.px, 1e-12L);
    }
}

TEST(Plan110, UnusableRowsAreRefused) {
    struct Case {
        SectionDimensions dims;
        std::string text;
    };
    const std::string covers =
        "HATA: Paspayları kesite sığmıyor (b - 2·Px ve d - 2·Py sıfırdan büyük olmalı)";
    // b = 10 with cover 5 leaves a run of 0, and d = 8 a run of −2; both get the covers message. A
    // zero or negative spacing on either face gets the spacing message instead.
    const Case cases[] = {
        {Rectangle(10, 60, 5, 20, 20), covers},  // no run along b
        {Rectangle(40, 8, 5, 20, 20), covers},   // negative run along d
        {Rectangle(40, 60, 5, 0, 20), kSpacingNotPositive},
        {Rectangle(40, 60, 5, 20, 0), kSpacingNotPositive},
        {Rectangle(40, 60, 5, -20, 20), kSpacingNotPositive},
        {Rectangle(40, 60, 5, 0.01L, 20), kTooManyBars},   // 3001 bars per b face
        {Rectangle(40, 60, 5, 20, 1e-30L), kTooManyBars},  // a count far beyond any loop
    };
    for (const Case& c : cases) {
        SectionModel model;
        model.bars.Add({1, 1});  // a previous layout's bar must not survive
        LayOutBars(model, c.dims);
        ExpectRefused(model, c.text);
    }
}

// ---------------------------------------------------------------- round plans

TEST(BarsOnCircle, CountRoundsHalfToEvenAndIsAtLeastEight) {
    struct Case {
        long double circumferenceOverSpacing;
        int bars;
    };
    // 7.5 → 8 and 8.5 → 8 and 9.5 → 10 round half to even. 12.4 → 12. 6.5 and 3 fall below eight
    // and are raised to the minimum of eight.
    const Case cases[] = {{7.5, 8}, {6.5, 8}, {8.5, 8}, {9.5, 10}, {12.4, 12}, {3, 8}};
    for (const Case& c : cases) {
        SectionDimensions dims;
        dims.d = 60;
        const long double radius = 25;
        // With d = 60 the centre is at (30, 30). This spacing makes the circumference-over-spacing
        // ratio exactly the case's value, so the first bar lands at (30 + 25, 30).
        dims.maxSpacingB = 2 * kPi * radius / c.circumferenceOverSpacing;
        SectionModel model;
        EXPECT_EQ(BarsOnCircle(model, dims, 1, radius), c.bars)
            << static_cast<double>(c.circumferenceOverSpacing);
        ASSERT_EQ(model.bars.count, c.bars);
        // First bar on the positive X side of the centre, then counter-clockwise.
        EXPECT_NEAR(model.bars[0].x, 55, 1e-12L);
        EXPECT_NEAR(model.bars[0].y, 30, 1e-12L);
        EXPECT_NEAR(model.bars[1].x, 30 + 25 * std::cos(2 * kPi / c.bars), 1e-12L);
        EXPECT_GT(model.bars[1].y, 30);
    }
}

// The bars lie at centre + radius · (cos, sin) of j · 360° / n to the bit, also when more bar
// counts follow each other than a designer keeps the angles of, and a count comes back.
TEST(BarsOnCircle, BarsLieAtTheirAnglesForEveryCountInTurn) {
    // Repeats of 13 and 8 come back after other counts. The final 4000 shows that the bar limit
    // itself is still accepted.
    const int counts[] = {8, 13, 40, 9, 100, 11, 12, 14, 15, 16, 17, 13, 8, 4000};
    for (int n : counts) {
        SectionDimensions dims;
        dims.d = 0.8L;
        const long double radius = 0.36L;
        dims.maxSpacingB = 2 * kPi * radius / n;
        auto model = std::make_unique<SectionModel>();
        ASSERT_EQ(BarsOnCircle(*model, dims, 1, radius), n);
        for (int j = 0; j < n; ++j) {
            // ASSERT_EQ compares exact Points, so the layout must reach the same long double
            // values as this angle: j·360/n in degrees, then times π/180.
            const long double angle = j * 360.0L / n * kPi / 180;
            ASSERT_EQ(model->bars[j],
                      (Point{0.4L + radius * std::cos(angle), 0.4L + radius * std::sin(angle)}))
                << n << " bars, bar " << j;
        }
    }
}

TEST(RoundPlans, NonPositiveSpacingIsReplacedByTheFallbackAndWrittenBack) {
    struct Case {
        int plan;
        long double rowSpacing;
        long double written;
        int bars;
    };
    // D = 60, D1 = 12, Px = 5: outer radius 25, inner radius 23.
    const Case cases[] = {{kPlan202, 0, 30, 8},
                          {kPlan302, 0, 12, 13},
                          {kPlan304, -3, 12, 13 + 12},
                          {kPlan702, 0, 60, 8},
                          {kPlan202, 7, 7, 22}};
    // The outer radius is 25, so the circumference is 157.08. A fallback of 30 gives 5.24, raised
    // to 8 bars. A fallback of 12 gives 13.09 → 13 bars, and the inner circle gives 144.5/12 → 12.
    // A row spacing of 7 is kept and gives 22.44 → 22 bars.
    for (const Case& c : cases) {
        SectionDimensions dims;
        dims.plan = c.plan;
        dims.d = 60;
        dims.d1 = 12;
        dims.px = 5;
        dims.maxSpacingB = c.rowSpacing;
        SectionModel model;
        LayOutBars(model, dims);
        EXPECT_EQ(model.failure, 0);
        ASSERT_TRUE(model.layoutMaxSpacingB.has_value()) << c.plan;
        // A positive row spacing is written back unchanged. A zero or negative one is replaced by
        // the fallback, which is the value stored here.
        EXPECT_EQ(*model.layoutMaxSpacingB, c.written) << c.plan;
        EXPECT_EQ(model.bars.count, c.bars) << c.plan;
    }
}

TEST(RoundPlans, RingWithTwoCirclesHasTheOuterBarsFirst) {
    SectionDimensions dims;
    dims.plan = kPlan304;
    dims.d = 100;
    dims.d1 = 20;
    dims.px = 5;
    dims.maxSpacingB = 15;
    SectionModel model;
    LayOutBars(model, dims);
    // Outer radius 45: 2π·45/15 = 18.85 → 19 bars; inner radius 35: 14.66 → 15 bars.
    ASSERT_EQ(model.bars.count, 19 + 15);
    // Each circle starts on its positive X side: the outer one at (95, 50), and the inner one at
    // index 19, right after the 19 outer bars, at (85, 50).
    EXPECT_NEAR(model.bars[0].x, 95, 1e-12L);
    EXPECT_NEAR(model.bars[0].y, 50, 1e-12L);
    EXPECT_NEAR(model.bars[19].x, 85, 1e-12L);
    EXPECT_NEAR(model.bars[19].y, 50, 1e-12L);
    // Every bar's distance from the centre (50, 50) must match its own circle, which also checks
    // that no inner bar is mixed into the outer run.
    for (int k = 0; k < model.bars.count; ++k) {
        const long double radius = std::hypot(model.bars[k].x - 50, model.bars[k].y - 50);
        EXPECT_NEAR(radius, k < 19 ? 45 : 35, 1e-12L) << "bar " << k + 1;
    }
}

TEST(RoundPlans, RefusedWithoutAUsableSpacingOrWithTooManyBars) {
    SectionDimensions dims;
    dims.plan = kPlan302;
    dims.d = 60;
    // maxSpacingB is left at its default, so the layout falls back to the D1-based spacing, which
    // is 0 here.
    dims.d1 = 0;  // fallback spacing 0
    dims.px = 5;
    SectionModel model;
    LayOutBars(model, dims);
    ExpectRefused(model, kSpacingNotPositive);

    dims.plan = kPlan304;
    dims.maxSpacingB = 0.05L;  // outer 3142 bars fit, the inner circle does not
    dims.d1 = 10;
    // A new model, so that the first refusal's notice does not make the notice count wrong.
    SectionModel crowded;
    LayOutBars(crowded, dims);
    ExpectRefused(crowded, kTooManyBars);
}

// ---------------------------------------------------------------- plan 403

TEST(Plan403, CornerBarsLieInsideOrOutsideByTheTurningSense) {
    struct Case {
        std::vector<Point> outline;
        std::vector<Point> bars;
    };
    // The first square runs clockwise with y up, and its bars come 1 inside each edge. The same
    // square run counter-clockwise gets its bars 1 outside.
    const Case cases[] = {
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{1, 1}, {1, 9}, {9, 9}, {9, 1}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
    };
    for (const Case& c : cases) {
        SectionModel model;
        SetOutline(model, c.outline);
        SectionDimensions dims;
        dims.plan = kPlan403;
        dims.px = 1;
        dims.maxSpacingB = 20;  // 8 / 20 rounds to no gap between corner bars
        std::string text;
        // Returns 0 on success. The bar text it fills is checked in the next test.
        EXPECT_EQ(OffsetCornerBars(model, dims, text), 0);
        // The vertical edges are taken as very steep, which moves the bars by up to 1e-3.
        ExpectBars(model, c.bars, 2e-3L);
    }
}

TEST(Plan403, IntermediateBarsFollowTheCornerBarsSegmentBySegment) {
    SectionModel model;
    // Cover 5 puts the corner bars at (5, 5), (5, 55), (35, 55) and (35, 5), in outline order. The
    // middle bars then follow segment by segment, including the closing segment back to the first
    // corner.
    SetOutline(model, {{0, 0}, {0, 60}, {40, 60}, {40, 0}});
    SectionDimensions dims;
    dims.plan = kPlan403;
    dims.px = 5;
    dims.maxSpacingB = 18;
    std::string text;
    ASSERT_EQ(OffsetCornerBars(model, dims, text), 0);
    // Segments of about 50 and 30: 2.78 and 1.67 round to 3 and 2 gaps.
    const long double third = 50.0L / 3;
    ExpectBars(model,
               {{5, 5},
                {5, 55},
                {35, 55},
                {35, 5},  // corner bars
                {5, 5 + third},
                {5, 5 + 2 * third},
                {20, 55},  // left, top
                {35, 55 - third},
                {35, 55 - 2 * third},
                {20, 5}},  // right, bottom
               2e-3L);
    // One "X Y" line per bar, and the bars are exactly what reading the text back gives.
    std::vector<std::string> lines;
    // Splits the text at each CRLF. A last line without CRLF would be dropped here, which the size
    // check below catches.
    for (std::size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos;
         at = next + 2)
        lines.push_back(text.substr(at, next - at));
    ASSERT_EQ(lines.size(), 10u);
    // The line lengths plus two per CRLF must add up to the whole text, so nothing follows the
    // last CRLF.
    EXPECT_EQ(text.size(), [&] {
        std::size_t size = 0;
        for (const std::string& line : lines) size += line.size() + 2;
        return size;
    }());
    // Each line has exactly one blank, and parsing each half gives back the stored coordinate
    // exactly. The text therefore carries enough digits to round-trip every bar.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t blank = lines[k].find(' ');
        ASSERT_NE(blank, std::string::npos);
        EXPECT_EQ(lines[k].find(' ', blank + 1), std::string::npos) << lines[k];
        EXPECT_EQ(ParseNumberText(lines[k].substr(0, blank)), model.bars[static_cast<int>(k)].x);
        EXPECT_EQ(ParseNumberText(lines[k].substr(blank + 1)), model.bars[static_cast<int>(k)].y);
    }

    // Dispatching plan 403 through LayOutBars must give the same bars as calling OffsetCornerBars
    // directly, with no failure.
    SectionModel viaDispatch;
    SetOutline(viaDispatch, {{0, 0}, {0, 60}, {40, 60}, {40, 0}});
    LayOutBars(viaDispatch, dims);
    EXPECT_EQ(Bars(viaDispatch), Bars(model));
    EXPECT_EQ(viaDispatch.failure, 0);
}

TEST(Plan403, OutlinesWithoutCornerBarsAreRefused) {
    struct Case {
        std::vector<Point> outline;
        long double spacing;
        std::string text;
    };
    const std::string cornerTail =
        ". noktasında köşe donatısı bulunamıyor (nokta tekrarlanmış ya da komşularıyla aynı "
        "doğru üzerinde)";
    // The number in each message is the 1-based position of the point: a point lying on a straight
    // line, a repeated point, a spike that doubles back along its edge, and a point on a diagonal.
    // Spacing 1e-3 on 8-long segments asks for thousands of bars.
    const Case cases[] = {
        {{{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 0}}, 20, "HATA: Kesitin 2" + cornerTail},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 10}, {10, 0}}, 20, "HATA: Kesitin 3" + cornerTail},
        {{{0, 0}, {0, 10}, {10, 10}, {5, 10}, {10, 0}},
         20,
         "HATA: Kesitin 3" + cornerTail},  // spike
        {{{0, 0}, {5, 5}, {10, 10}, {10, 0}}, 20, "HATA: Kesitin 2" + cornerTail},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0, kSpacingNotPositive},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1e-3L, kTooManyBars},
    };
    for (const Case& c : cases) {
        SectionModel model;
        SetOutline(model, c.outline);
        SectionDimensions dims;
        dims.plan = kPlan403;
        dims.px = 1;
        dims.maxSpacingB = c.spacing;
        // Starts with text in place, so the test shows that a refusal empties the bar text rather
        // than leaving stale lines.
        std::string text = "old";
        EXPECT_EQ(OffsetCornerBars(model, dims, text), 1);
        EXPECT_EQ(model.bars.count, 0);
        EXPECT_TRUE(text.empty());
        ASSERT_EQ(model.notices.size(), 1u);
        EXPECT_EQ(model.notices[0].text, c.text);

        // Through LayOutBars, the same outline must become a full refusal with the failure flag
        // set.
        SectionModel dispatched;
        SetOutline(dispatched, c.outline);
        LayOutBars(dispatched, dims);
        ExpectRefused(dispatched, c.text);
    }
}

// ---------------------------------------------------------------- plan 502

TEST(Plan502, WebAloneIsARectangle) {
    SectionModel model;
    LayOutBars(model, Flanged(0, 30, 0, 0, 0, 20, 20, 20, 4, 20));
    const long double third = 52.0L / 3;
    ExpectBars(model, {{4, 56},
                       {26, 56},
                       {4, 4},
                       {26, 4},  // corners
                       {15, 56},
                       {15, 4},  // web ends: 22 / 20 → 2 gaps
                       {4, 4 + third},
                       {26, 4 + third},  // 52 / 20 → 3 gaps
                       {4, 4 + 2 * third},
                       {26, 4 + 2 * third}});
}

TEST(Plan502, LSectionHasBarsOnTheWebLineThroughTheBottomFlange) {
    SectionModel model;
    // The height is 80, and the 40-deep bottom flange runs right to x = 50. At y = 20 the right
    // web line x = 16 lies inside the flange and gets no bar, while the left face x = 4 does.
    LayOutBars(model, Flanged(0, 20, 30, 0, 0, 40, 30, 10, 4, 20));
    ExpectBars(model, {{46, 36},
                       {46, 4},
                       {31, 4},
                       {31, 36},
                       {46, 20},  // right overhang
                       {4, 76},
                       {16, 76},
                       {4, 36},
                       {16, 36},
                       {4, 4},
                       {16, 4},
                       {4, 56},
                       {16, 56},   // web faces above the flange
                       {4, 20}});  // left face on through the flange
}

TEST(Plan502, TSectionHasNoBarsOnTheWebLinesInsideTheFlange) {
    SectionModel model;
    // The 40-deep top flange spans y = 50 to 90 and overhangs 20 on each side. The first bar is
    // therefore at x = −20 + 4, and web-line bars between the flange's bar rows 54 and 86 are
    // excluded.
    LayOutBars(model, Flanged(0, 20, 0, 20, 20, 10, 40, 40, 4, 20));
    EXPECT_EQ(model.failure, 0);
    // Each overhang: 2 corners and 1 bar up its end; web: 6 corners and 2 pairs.
    ASSERT_EQ(model.bars.count, 2 * (2 + 1) + 6 + 4);
    for (const Point& bar : Bars(model)) {
        const bool onWebLine = bar.x == 4 || bar.x == 16;
        EXPECT_FALSE(onWebLine && bar.y > 54 && bar.y < 86) << bar.x << " " << bar.y;
    }
    EXPECT_EQ(model.bars[0], (Point{-16, 86}));  // top-left overhang first
}

TEST(Plan502, IAndCSectionsKeepTheGivenOrder) {
    // I: both flanges on both sides; C: flanges on the right only, so the left web face runs
    // through both flanges.
    SectionModel i;
    LayOutBars(i, Flanged(10, 20, 10, 10, 10, 12, 30, 12, 4, 50));
    ExpectBars(i, {{4, 8},
                   {4, 4},
                   {36, 8},
                   {36, 4},
                   {4, 50},
                   {4, 46},
                   {36, 50},
                   {36, 46},
                   {14, 50},
                   {26, 50},
                   {14, 46},
                   {26, 46},
                   {14, 8},
                   {26, 8},
                   {14, 4},
                   {26, 4},
                   {14, 27},
                   {26, 27}});
    SectionModel c;
    // Spacing 100 keeps most runs at one gap. The only middle bars are the web pair at y = 45 and
    // the left-face bars at y = 15 and 75, which lie within the two flanges.
    LayOutBars(c, Flanged(0, 20, 10, 0, 10, 30, 30, 30, 4, 100));
    ExpectBars(c, {{26, 26},
                   {26, 4},
                   {26, 86},
                   {26, 64},
                   {4, 86},
                   {16, 86},
                   {4, 64},
                   {16, 64},
                   {4, 26},
                   {16, 26},
                   {4, 4},
                   {16, 4},
                   {4, 45},
                   {16, 45},
                   {4, 15},
                   {4, 75}});
}

// ---------------------------------------------------------------- plans 602 and 604

TEST(BoxPlans, Plan602HasItsCornersThenTheLeftTopRightAndBottomFaces) {
    SectionModel model;
    // The outer section is 40 by 50 with cover 5. Its four corners come first, then one middle bar
    // on each face: left, top, right and bottom.
    LayOutBars(model, Box(kPlan602, 10, 20, 10, 10, 30, 10, 5, 20));
    ExpectBars(model, {{5, 5}, {5, 45}, {35, 45}, {35, 5}, {5, 25}, {20, 45}, {35, 25}, {20, 5}});
}

TEST(BoxPlans, Plan604AndPlan603LayTheGridThenTheFaces) {
    // Both plans must give exactly the same list for the same box.
    for (const int plan : {kPlan604, kPlan603}) {
        SectionModel model;
        LayOutBars(model, Box(plan, 20, 20, 20, 20, 20, 20, 4, 10));
        // Columns and rows 4, 16, 44, 56; the runs of 28 get 2 bars, those of 12 none.
        ASSERT_EQ(model.bars.count, 16 + 8 * 2);
        // The grid is laid row by row from the bottom left: bars 0 to 3 form the row y = 4, and
        // bar 15 is the top right corner.
        EXPECT_EQ(model.bars[0], (Point{4, 4}));
        EXPECT_EQ(model.bars[3], (Point{56, 4}));
        EXPECT_EQ(model.bars[4], (Point{4, 16}));
        EXPECT_EQ(model.bars[15], (Point{56, 56}));
        // Each run of 28 with spacing 10 gives 2.8, which becomes 3 gaps and 2 bars. The
        // horizontal runs come first, in rows 4, 16, 44 and 56, then the vertical ones, in columns
        // 4, 16, 44 and 56.
        const long double third = 28.0L / 3;
        const std::vector<Point> faces = {
            {16 + third, 4},  {16 + 2 * third, 4},  {16 + third, 16}, {16 + 2 * third, 16},
            {16 + third, 44}, {16 + 2 * third, 44}, {16 + third, 56}, {16 + 2 * third, 56},
            {4, 16 + third},  {4, 16 + 2 * third},  {16, 16 + third}, {16, 16 + 2 * third},
            {44, 16 + third}, {44, 16 + 2 * third}, {56, 16 + third}, {56, 16 + 2 * third}};
        for (std::size_t k = 0; k < faces.size(); ++k) {
            EXPECT_NEAR(model.bars[16 + static_cast<int>(k)].x, faces[k].x, 1e-12L) << k;
            EXPECT_NEAR(model.bars[16 + static_cast<int>(k)].y, faces[k].y, 1e-12L) << k;
        }
    }
}

TEST(GeneratedLayouts, RefusedWithoutSpacingOrWithTooManyBars) {
    struct Case {
        SectionDimensions dims;
        std::string text;
    };
    // Each generated family must refuse a zero or negative spacing, as well as spacings that would
    // pass the bar limit, in the same way.
    const Case cases[] = {
        {Box(kPlan602, 10, 20, 10, 10, 30, 10, 5, 0), kSpacingNotPositive},
        {Box(kPlan604, 10, 20, 10, 10, 30, 10, 5, -1), kSpacingNotPositive},
        {Box(kPlan602, 10, 20, 10, 10, 30, 10, 5, 0.01L), kTooManyBars},
        {Box(kPlan604, 10, 20, 10, 10, 30, 10, 5, 1e-20L), kTooManyBars},
        {Flanged(0, 30, 0, 0, 0, 20, 20, 20, 4, 0), kSpacingNotPositive},
        {Flanged(0, 30, 0, 0, 0, 20, 20, 20, 4, 0.01L), kTooManyBars},
        {Flanged(0, 30, 0, 0, 0, 20, 20, 20, 4, 1e-25L), kTooManyBars},
    };
    for (const Case& c : cases) {
        SectionModel model;
        LayOutBars(model, c.dims);
        ExpectRefused(model, c.text);
    }
}

// ---------------------------------------------------------------- bar lines

struct BarLineFixture : ::testing::Test {
    // Appends the bars after any already present, and sets the one spacing AddBarsBetween reads.
    void Given(const std::vector<Point>& bars, long double spacing) {
        for (const Point& p : bars) model.bars.Add(p);
        dims.maxSpacingB = spacing;
    }
    SectionModel model;
    SectionDimensions dims;
};

TEST_F(BarLineFixture, AddsTheRoundedNumberOfBarsBetweenTwoBars) {
    struct Case {
        std::string line;
        long double spacing;
        std::vector<Point> added;
    };
    // Between bars 1 and 2, 10 apart, a spacing of 4 gives 2.5, which becomes 2 gaps and one bar
    // at the midpoint. Bar numbers are 1-based, and the order of the two numbers does not matter.
    const Case cases[] = {
        {"T 1 2", 4, {{5, 0}}},        // 10 / 4 = 2.5 → 2 gaps
        {"t 1 2", 4, {{5, 0}}},        // lower case
        {"T1 2", 4, {{5, 0}}},         // no blank after T
        {"  T  1   2 ", 4, {{5, 0}}},  // extra blanks
        {"T 2 1", 4, {{5, 0}}},
        {"T 3 3", 4, {}},                                  // the same bar twice
        {"T 1 2", 20, {}},                                 // 0.5 → no gap at all
        {"T 1 3", 3.5, {{0, 10.0L / 3}, {0, 20.0L / 3}}},  // 2.86 → 3 gaps
        {"T 0 3", 4, {{0, 5}}},                            // bar 0 is the origin
    };
    for (const Case& c : cases) {
        // Reset each case, so that the bars added by one line do not shift the numbers of the
        // next.
        model = SectionModel{};
        Given({{0, 0}, {10, 0}, {0, 10}}, c.spacing);
        EXPECT_EQ(AddBarsBetween(model, dims, c.line), 0) << c.line;
        ASSERT_EQ(model.bars.count, 3 + static_cast<int>(c.added.size())) << c.line;
        for (std::size_t k = 0; k < c.added.size(); ++k) {
            EXPECT_NEAR(model.bars[3 + static_cast<int>(k)].x, c.added[k].x, 1e-15L) << c.line;
            EXPECT_NEAR(model.bars[3 + static_cast<int>(k)].y, c.added[k].y, 1e-15L) << c.line;
        }
        EXPECT_TRUE(model.notices.empty()) << c.line;
    }
}

TEST_F(BarLineFixture, SquareWithAHoleGetsEightBars) {
    // Four corner bars of a 50 square, joined in turn. Each side of 50 gives 50/20 = 2.5 → 2 gaps,
    // so one bar is added at the middle of each side, in line order.
    Given({{5, 5}, {5, 55}, {55, 55}, {55, 5}}, 20);
    for (const char* line : {"T 1 2", "T 2 3", "T 3 4", "T 4 1"})
        EXPECT_EQ(AddBarsBetween(model, dims, line), 0);
    ExpectBars(model, {{5, 5}, {5, 55}, {55, 55}, {55, 5}, {5, 30}, {30, 55}, {55, 30}, {30, 5}});
}

TEST_F(BarLineFixture, UndefinedBarsAndOtherLinesGiveOneAndANotice) {
    struct Case {
        std::string line;
        std::string text;
    };
    // A bar number past the list, a bar holding the undefined marker, a line without T and a line
    // with leading text all give the same notice, naming the two numbers that were read.
    const Case cases[] = {
        {"T 1 5", "HATA: 1 5 donatıları tanımlanmamış"},
        {"T 4 1", "HATA: 4 1 donatıları tanımlanmamış"},  // bar 4 holds the undefined marker
        {"5 5", "HATA: 5 5 donatıları tanımlanmamış"},
        {"A T 1 2", "HATA: 1 2 donatıları tanımlanmamış"},
    };
    for (const Case& c : cases) {
        model = SectionModel{};
        Given({{0, 0}, {10, 0}, {0, 10}, {kUndefinedBarCoordinate, kUndefinedBarCoordinate}}, 4);
        // Returns 1, leaves the four bars as they were, and adds a notice that also names a sound.
        EXPECT_EQ(AddBarsBetween(model, dims, c.line), 1) << c.line;
        EXPECT_EQ(model.bars.count, 4);
        ASSERT_EQ(model.notices.size(), 1u);
        EXPECT_EQ(model.notices[0].text, c.text);
        EXPECT_EQ(model.notices[0].caption, "HATA");
        EXPECT_EQ(model.notices[0].specification, "TamamHata1");
        EXPECT_EQ(model.notices[0].extraSound, "HkoordiHatali.wav");
        EXPECT_EQ(model.notices[0].explanation, c.text);
    }
}

TEST_F(BarLineFixture, FaultyNumbersAndAFullListLeaveTheListAsItWas) {
    // Each line is faulty: a missing number, a non-number, a fraction, a number above the limit, a
    // negative number, an extra number, or a bare T. Faulty lines return kBarLineFaulty and add no
    // notice.
    for (const char* line : {"T 1", "T 1 x", "T 1.5 2", "T 1 4001", "T -1 2", "T 1 2 3", "T"}) {
        model = SectionModel{};
        Given({{0, 0}, {10, 0}}, 4);
        EXPECT_EQ(AddBarsBetween(model, dims, line), kBarLineFaulty) << line;
        EXPECT_EQ(model.bars.count, 2);
        EXPECT_TRUE(model.notices.empty());
    }
    model = SectionModel{};
    Given({{0, 0}, {10, 0}}, 4);
    while (model.bars.count < kMaxBars - 1) model.bars.Add({1, 1});
    const int full = model.bars.count;
    EXPECT_EQ(AddBarsBetween(model, dims, "T 1 2"), 0);  // one bar still fits
    EXPECT_EQ(model.bars.count, full + 1);
    // Back to one place short. The two bars that 3 gaps need must then be refused as a whole, with
    // no partial add.
    model.bars.count = full;
    dims.maxSpacingB = 3;  // 10 / 3 → 3 gaps: two bars, one too many
    EXPECT_EQ(AddBarsBetween(model, dims, "T 1 2"), kBarLineFaulty);
    EXPECT_EQ(model.bars.count, full);
}

TEST_F(BarLineFixture, NonPositiveSpacingIsReported) {
    // Unlike a faulty line, a zero spacing returns 1 and is reported with the spacing notice.
    Given({{0, 0}, {10, 0}}, 0);
    EXPECT_EQ(AddBarsBetween(model, dims, "T 1 2"), 1);
    EXPECT_EQ(model.bars.count, 2);
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].text, kSpacingNotPositive);
}

// ---------------------------------------------------------------- dispatch and spacing boxes

TEST(LayOutBars, UserTextPlansAndUnknownPlansLeaveTheBarsAlone) {
    // int{} gives every element the type int, so the braced list deduces a single type together
    // with 999.
    for (const int plan : {int{kPlan101}, int{kPlan401}, int{kPlan501}, 999}) {
        SectionModel model;
        model.bars.Add({7, 7});
        model.layoutMaxSpacingB = 3;
        SectionDimensions dims = Rectangle(40, 60, 5, 20, 20);
        dims.plan = plan;
        // These plans keep the bars typed by the user. The layout must still clear the spacing
        // left from an earlier run, so no stale value is written back.
        LayOutBars(model, dims);
        EXPECT_EQ(Bars(model), (std::vector<Point>{{7, 7}})) << plan;
        EXPECT_FALSE(model.layoutMaxSpacingB.has_value());
        EXPECT_EQ(model.failure, 0);
        EXPECT_TRUE(model.notices.empty());
    }
}

TEST(SpacingBoxes, BoundsDecideTheHintAndTheValueWrittenBack) {
    struct Case {
        long double value;
        bool outside;
        std::optional<long double> writeBack;
    };
    // Bounds 5 … 30, both included.
    const Case cases[] = {{5, false, {}}, {30, false, {}}, {17.5, false, {}}, {4.9L, true, 4.9L},
                          {31, true, 31}, {0, true, 5},    {-2, true, 5}};
    for (const Case& c : cases) {
        const SpacingBoxJudgement leave = JudgeSpacingOnLeave(c.value, 5, 30);
        EXPECT_EQ(leave.outsideBounds, c.outside) << static_cast<double>(c.value);
        EXPECT_EQ(leave.hint, c.outside ? "UYARI: Donatı aralığı alt-üst sınırlar dışında"
                                        : "Verdiğiniz değer ile kenardaki çubuk sayısı değişir");
        EXPECT_EQ(leave.writeBack, c.writeBack);
        // On key release the flag and the hint match those on leaving the box, but nothing is ever
        // written back.
        const SpacingBoxJudgement key = JudgeSpacingOnKeyRelease(c.value, 5, 30);
        EXPECT_EQ(key.outsideBounds, c.outside);
        EXPECT_EQ(key.hint, leave.hint);
        EXPECT_FALSE(key.writeBack.has_value());
    }
}

}  // namespace
}  // namespace dorvek
