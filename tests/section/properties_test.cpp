#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "section/section_properties.h"

using namespace dorvek;

namespace {

SectionModel ModelWithOutline(const std::vector<Point>& points) {
    SectionModel model;
    for (const Point& p : points) model.outline.Add(p);
    model.outline.Close();
    return model;
}

// Area and centroid into the model, then the second moments, as a build measures a section.
SecondMomentsResult Measure(SectionModel& model, bool areaInertia = true) {
    const AreaAndCentroid ac = PolygonProperties(model.outline);
    model.properties.area = ac.area;
    model.properties.xg = ac.xg;
    model.properties.yg = ac.yg;
    return SecondMoments(model, areaInertia);
}

std::vector<Point> Reversed(std::vector<Point> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

void ExpectNear(long double actual, long double expected, const char* what) {
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                1e-12 * std::max(1.0L, std::fabs(expected)))
        << what;
}

// 100 × 100 square with a 50 × 50 hole at its centre, as one keyhole outline.
const std::vector<Point> kKeyholeSquare = {{0, 0},   {0, 100}, {100, 100}, {75, 75},   {25, 75},
                                           {25, 25}, {75, 25}, {75, 75},   {100, 100}, {100, 0}};

}  // namespace

TEST(SectionProperties, RectangleInBothTurningSenses) {
    for (const auto& [b, d] : {std::pair{30.0L, 50.0L}, std::pair{300.0L, 500.0L}}) {
        const std::vector<Point> points = {{0, 0}, {0, d}, {b, d}, {b, 0}};
        for (const auto& list : {points, Reversed(points)}) {
            SectionModel model = ModelWithOutline(list);
            const SecondMomentsResult moments = Measure(model);
            ExpectNear(model.properties.area, b * d, "area");
            ExpectNear(model.properties.xg, b / 2, "xg");
            ExpectNear(model.properties.yg, d / 2, "yg");
            ExpectNear(moments.ix, b * d * d * d / 12, "Ix");
            ExpectNear(moments.iy, d * b * b * b / 12, "Iy");
            EXPECT_EQ(moments.ixy, 0);
            EXPECT_TRUE(moments.valid);
            EXPECT_EQ(model.failure, 0);
        }
    }
}

TEST(SectionProperties, RightTriangleHasProductMoment) {
    SectionModel model = ModelWithOutline({{0, 0}, {0, 1}, {1, 0}});
    const SecondMomentsResult moments = Measure(model);
    ExpectNear(model.properties.area, 0.5L, "area");
    ExpectNear(moments.ix, 1.0L / 36, "Ix");
    ExpectNear(moments.iy, 1.0L / 36, "Iy");
    ExpectNear(moments.ixy, -1.0L / 72, "Ixy");
}

TEST(SectionProperties, KeyholeOutlineSubtractsTheHole) {
    SectionModel model = ModelWithOutline(kKeyholeSquare);
    const SecondMomentsResult moments = Measure(model);
    ExpectNear(model.properties.area, 7500, "area");
    ExpectNear(model.properties.xg, 50, "xg");
    ExpectNear(model.properties.yg, 50, "yg");
    const long double expected = 100.0L * 100 * 100 * 100 / 12 - 50.0L * 50 * 50 * 50 / 12;
    ExpectNear(moments.ix, expected, "Ix");
    ExpectNear(moments.iy, expected, "Iy");
    EXPECT_TRUE(moments.valid);
}

TEST(SectionProperties, PolygonPropertiesOfEmptyAndDegenerateLists) {
    const AreaAndCentroid empty = PolygonProperties(std::span<const Point>());
    EXPECT_EQ(empty.area, 0);
    EXPECT_EQ(empty.xg, 0);
    EXPECT_EQ(empty.yg, 0);
    const std::vector<Point> line = {{0, 0}, {5, 5}, {10, 10}};
    const AreaAndCentroid flat = PolygonProperties(line);
    EXPECT_EQ(flat.area, 0);
    EXPECT_EQ(flat.xg, 0);
}

TEST(SectionProperties, ShiftedSectionMovesBackWithItsBars) {
    SectionModel model = ModelWithOutline({{1000, 2000}, {1000, 2050}, {1030, 2050}, {1030, 2000}});
    model.bars.Add({1005, 2005});
    model.bars.Add({1025, 2045});
    const MoveResult moved = MoveSectionToOrigin(model, 100);
    EXPECT_FALSE(moved.tooLarge);
    EXPECT_EQ(moved.explanation, "");
    EXPECT_EQ(model.outline[0], (Point{0, 0}));
    EXPECT_EQ(model.outline[2], (Point{30, 50}));
    EXPECT_EQ(model.outline[4], model.outline[0]);  // closing copy rewritten
    EXPECT_EQ(model.bars[0], (Point{5, 5}));
    EXPECT_EQ(model.bars[1], (Point{25, 45}));
    EXPECT_EQ(model.width, 30);
    EXPECT_EQ(model.depth, 50);

    // The properties do not depend on where the section lies.
    SectionModel far = ModelWithOutline(kKeyholeSquare);
    SectionModel near = ModelWithOutline(kKeyholeSquare);
    for (int i = 0; i < far.outline.count; ++i) {
        far.outline[i].x += 1000;
        far.outline[i].y -= 2000;
    }
    far.outline.Close();
    const SecondMomentsResult farMoments = Measure(far), nearMoments = Measure(near);
    ExpectNear(far.properties.area, near.properties.area, "area");
    ExpectNear(far.properties.xg, near.properties.xg + 1000, "xg");
    ExpectNear(far.properties.yg, near.properties.yg - 2000, "yg");
    EXPECT_NEAR(double(farMoments.ix), double(nearMoments.ix), 1e-6);
    EXPECT_NEAR(double(farMoments.iy), double(nearMoments.iy), 1e-6);
    EXPECT_NEAR(double(farMoments.ixy), double(nearMoments.ixy), 1e-6);
}

TEST(SectionProperties, LargeSectionIsFlaggedButUsed) {
    const struct {
        long double side;
        long double unitsPerMetre;
        bool tooLarge;
    } cases[] = {
        {16, 1, true}, {15, 1, false}, {1500, 100, false}, {2000, 100, true}, {15001, 1000, true},
    };
    for (const auto& c : cases) {
        SectionModel model = ModelWithOutline({{0, 0}, {0, 1}, {c.side, 1}, {c.side, 0}});
        const MoveResult moved = MoveSectionToOrigin(model, c.unitsPerMetre);
        EXPECT_EQ(moved.tooLarge, c.tooLarge) << double(c.side);
        EXPECT_EQ(moved.explanation, c.tooLarge ? "UYARI: Kesit aşırı büyük" : "");
        EXPECT_EQ(model.failure, 0);
        EXPECT_TRUE(model.notices.empty());
        EXPECT_EQ(model.width, c.side);
    }
}

TEST(SectionProperties, EmptyOutlineLeavesBarsWhereTheyAre) {
    SectionModel model;
    model.bars.Add({5, 5});
    const MoveResult moved = MoveSectionToOrigin(model, 100);
    EXPECT_FALSE(moved.tooLarge);
    EXPECT_EQ(model.bars[0], (Point{5, 5}));
    EXPECT_EQ(model.width, 0);
    EXPECT_EQ(model.depth, 0);
}

TEST(SectionProperties, MeaninglessOutlinesAreRefused) {
    const struct {
        const char* name;
        std::vector<Point> points;
    } cases[] = {
        {"three points on a line", {{0, 0}, {5, 5}, {10, 10}}},
        {"all points equal", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"empty", {}},
        {"figure eight", {{0, 0}, {0, 10}, {10, 0}, {10, 10}}},
        // Unequal lobes leave positive second moments; the crossing edges still give it away.
        {"uneven figure eight", {{0, 0}, {0, 20}, {30, 0}, {30, 5}}},
        {"bow tie with a long lobe", {{0, 0}, {0, 10}, {40, 0}, {40, 2}}},
    };
    for (const auto& c : cases) {
        SectionModel model = ModelWithOutline(c.points);
        model.properties.ixg = 7;  // from an earlier build
        const SecondMomentsResult moments = Measure(model);
        EXPECT_FALSE(moments.valid) << c.name;
        EXPECT_EQ(model.failure, 1) << c.name;
        EXPECT_EQ(moments.ix, 0);
        EXPECT_EQ(model.properties.ixg, 0);
        EXPECT_EQ(model.properties.iyg, 0);
        EXPECT_EQ(model.properties.ixyg, 0);
        ASSERT_EQ(model.notices.size(), 1u) << c.name;
        const Notice& notice = model.notices[0];
        EXPECT_EQ(notice.text, "HATA: Kesit anlamsız(alan sıfır veya girişim yapan bölge var)");
        EXPECT_EQ(notice.explanation, notice.text);
        EXPECT_EQ(notice.caption, "HATA");
        EXPECT_EQ(notice.specification, "TamamHata1");
        EXPECT_EQ(notice.extraSound, "");
    }
}

TEST(SectionProperties, UncheckedAreaInertiaSkipsTheMomentsAndTheTest) {
    SectionModel model = ModelWithOutline({{0, 0}, {5, 5}, {10, 10}});
    model.properties.ixg = 7;
    const SecondMomentsResult moments = Measure(model, false);
    EXPECT_FALSE(moments.computed);
    EXPECT_EQ(model.failure, 0);
    EXPECT_EQ(model.properties.ixg, 7);
    EXPECT_TRUE(model.notices.empty());
}

TEST(SectionProperties, TouchingEdgesAreNoCrossing) {
    // The keyhole's cut runs twice along the same line; a hole touching a vertex of the cut.
    EXPECT_FALSE(OutlineCrossesItself(kKeyholeSquare));
    const std::vector<Point> spike = {{0, 0},       {0, 0.3L},    {0.1L, 0.3L}, {0.1L, 0.1L},
                                      {0.2L, 0.1L}, {0.1L, 0.1L}, {0.3L, 0.1L}, {0.3L, 0}};
    EXPECT_FALSE(OutlineCrossesItself(spike));
    // A vertex on another edge, in decimals that do not lie exactly on it in binary.
    for (const long double shift : {0.0L, 0.1L, 1000.3L, -7.7L}) {
        std::vector<Point> touching = {
            {0.1L, 0.1L}, {0.7L, 0.3L}, {0.7L, 0.9L}, {0.4L, 0.2L}, {0.3L, 0.5L}};
        for (Point& p : touching) p.x += shift, p.y += shift;
        EXPECT_FALSE(OutlineCrossesItself(touching)) << double(shift);
    }
    const std::vector<Point> figureEight = {{0, 0}, {0, 10}, {10, 0}, {10, 10}};
    EXPECT_TRUE(OutlineCrossesItself(figureEight));
}
