#include "drawing/interaction_diagram.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "drawing/section_drawing.h"
#include "support/n_mm_materials.h"

using namespace dorvek;

namespace {

// The worked example in N and mm with 4Ø25 chosen, designed for `points`.
ColumnDiagram Example(std::vector<DesignPoint> points, const char* chosen = "4Ø25(1963 mm²)") {
    ColumnDiagram column;
    column.name = u"S1"_qs;
    column.chosenText = QString::fromUtf8(chosen);
    // Moved in from whole strings: GCC 12 warns falsely (-Wrestrict) on the assignment of a
    // short literal in an optimised build.
    column.forceUnit = std::string("N");
    column.lengthUnit = std::string("mm");
    column.momentLabel = std::string("N.mm");
    column.stressLabel = std::string("N/mm²");
    column.input.outline = {{0, 0}, {300, 0}, {300, 500}, {0, 500}};
    column.input.bars = {{40, 40}, {260, 40}, {260, 460}, {40, 460}};
    column.input.material = dorvek::testing::C25B420InNmm();
    column.input.ast = 4 * 490.87L;
    column.input.nmax = DesignAxialLimit(column.input.material, 150000);
    column.input.points = std::move(points);
    column.requiredAst = 1735;
    return column;
}

int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    return count;
}

}  // namespace

TEST(InteractionDiagram, RatioTextRoundsDownAndTellsTheSide) {
    const struct {
        long double ratio;
        const char* text;
    } cases[] = {
        {1.2371L, "Kapasite oranı: 1.23 (içeride)"},
        {1, "Kapasite oranı: 1 (içeride)"},
        {0.9999L, "Kapasite oranı: 0.99 (dışarıda)"},
        {0, "Kapasite oranı: 0 (dışarıda)"},
        {std::numeric_limits<long double>::infinity(), "Kapasite oranı: ∞ (içeride)"},
    };
    for (const auto& c : cases) EXPECT_EQ(RatioText(c.ratio), QString::fromUtf8(c.text));
}

// The pictures show what they are about in their own colours: the capacity curve, the Nmax
// cut-off and the governing point in the interaction diagram; the compressed zone, yielded bars
// and the resultant arrows in the strain state. A column without a diagram shows none of them.
TEST(InteractionDiagram, PicturesShowCurvesPointsZoneAndArrows) {
    const ColumnDiagram column = Example({{{800000, 100000000, 40000000}, "1-üst", false},
                                          {{1000000, 150000000, 90000000}, "Tasarım", true}});
    const DiagramResult result = ComputeColumnDiagram(column);
    ASSERT_TRUE(result.strain.valid);
    const QImage diagram = InteractionDiagramImage(column, &result);
    EXPECT_EQ(diagram.size(), kInteractionPictureSize);
    EXPECT_GT(Count(diagram, kCapacityCurveColour), 1000);
    EXPECT_GT(Count(diagram, kCutOffColour), 200);
    EXPECT_GT(Count(diagram, kGoverningPointColour), 3 * 50);

    const QImage strain = StrainStateImage(column, &result);
    strain.save("/tmp/diag_s.png");
    EXPECT_GT(Count(strain, kCompressionColour), 1000);
    EXPECT_GT(Count(strain, kForceColour), 200);
    EXPECT_GT(Count(strain, kYieldedBarColour), 20);  // the example's corner bar yields

    ColumnDiagram none = Example({});
    none.problem = u"Seçilen donatı yok"_qs;
    for (const QImage& image :
         {InteractionDiagramImage(none, nullptr), StrainStateImage(none, nullptr)}) {
        EXPECT_EQ(Count(image, kCapacityCurveColour), 0);
        EXPECT_EQ(Count(image, kCompressionColour), 0);
        EXPECT_GT(Count(image, 0xff000000), 50);  // the name and the reason are written
    }
}

// Painting on a device of another size scales everything with it (the report's pages).
TEST(InteractionDiagram, PaintsIntoAnyArea) {
    const ColumnDiagram column = Example({{{1000000, 150000000, 90000000}, "Tasarım", true}});
    const DiagramResult result = ComputeColumnDiagram(column);
    const QImage small = InteractionDiagramImage(column, &result);
    const QImage large = InteractionDiagramImage(column, &result, QSize(3000, 1120));
    const double ratio = double(Count(large, kCapacityCurveColour)) /
                         std::max(1, Count(small, kCapacityCurveColour));
    EXPECT_GT(ratio, 2);  // lines twice as long and twice as wide: about 4 times the pixels
    EXPECT_LT(ratio, 8);
}
