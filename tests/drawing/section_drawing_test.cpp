#include "drawing/section_drawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "design/row_access.h"
#include "drawing/column_drawing.h"
#include "store/qt_printers.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// What the column window does for the designer: draws through the renderer.
struct DrawingView : DesignerView {
    void DrawSection() override { drawing->DrawSection(); }
    void Redraw() override { drawing->Redraw(kZoomStart); }
    void DrawCompressionZone() override { drawing->DrawCompressionZone(); }
    ColumnDrawing* drawing = nullptr;
};

// A project in kN and cm with a designer that draws.
class SectionDrawingTest : public DesignerFixture {
  protected:
    void SetUp() override { Open("kN", "cm"); }
    void TearDown() override { designer.reset(); }

    void Open(const char* force, const char* length) {
        designer.reset();
        OpenProjectIn(u"proje"_qs + length + u".dvk"_qs, force, length);
        designer = std::make_unique<ColumnDesigner>(*project, messages.messages, &view);
        designer->RefreshUnits();
        designer->RefreshCombinationList();
        drawing = std::make_unique<SectionDrawing>(messages.messages);
        columnDrawing = std::make_unique<ColumnDrawing>(*designer, *drawing);
        view.drawing = columnDrawing.get();
    }

    // A rectangle with user bars (plan 101), in the working length unit.
    void AddUserBars(const char* name, double b, double d, const QString& bars, int count) {
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101},
                   {"B", b},
                   {"D", d},
                   {"Paspayix", 4},
                   {"Paspayiy", 4},
                   {"Donatisayisi", count},
                   {"DonatiXY", bars}});
    }

    QRgb Pixel(const Point& p) {
        const QPoint at = drawing->Map(p);
        return drawing->WorkingImage().pixel(at) | 0xff000000u;
    }
    int Count(QRgb colour) {
        const QImage& image = drawing->WorkingImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) | 0xff000000u) == colour;
        return n;
    }

    DrawingView view;
    std::unique_ptr<SectionDrawing> drawing;
    std::unique_ptr<ColumnDrawing> columnDrawing;
};

TEST(ZoomScaleTest, LargerSideIsPositionOverSixTimesTwoHundredPixelsWithAFloor) {
    struct Case {
        int position;
        long double side;
        const char* unit;
        long double scale;
    } const cases[] = {
        {6, 50, "cm", 4},
        {6, 0.5L, "m", 400},
        {6, 500, "mm", 0.4L},
        {5, 0.5L, "m", 1000.0L / 3},
        {16, 50, "cm", 32.0L / 3},
        // 20 m would get 10 px/m; 0.05 px/mm is the floor in every unit.
        {6, 20, "m", 50},
        {6, 2000, "cm", 0.5L},
        {6, 20000, "mm", 0.05L},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(ZoomScale(c.position, c.side, c.unit)),
                    static_cast<double>(c.scale), 1e-12)
            << c.position << " " << static_cast<double>(c.side) << c.unit;
    EXPECT_EQ(ZoomFactorText(5), u"x 1"_qs);
    EXPECT_EQ(ZoomFactorText(6), u"x 1.2"_qs);
    EXPECT_EQ(ZoomFactorText(16), u"x 3.2"_qs);
}

TEST(RotatePointTest, TurnsCounterClockwiseAndRoundsHalvesToEven) {
    EXPECT_EQ(RotatePoint({10, 0}, 90), QPoint(0, 10));
    EXPECT_EQ(RotatePoint({10, 0}, 180), QPoint(-10, 0));
    EXPECT_EQ(RotatePoint({10, 0}, 30), QPoint(9, 5));  // 8.66, 5
    EXPECT_EQ(RotatePoint({5, 0}, 60), QPoint(2, 4));   // 2.5 to even, 4.33
}

TEST_F(SectionDrawingTest, RectangleIsDrawnAtFourPixelsPerCentimetreInTheColourTable) {
    AddRectangle("K1", 30, 50);
    drawing->options.forces = false;  // the arrows are painted over the bars on the axes
    columnDrawing->Redraw(kZoomStart);
    // 30 × 50 cm at position 6: 120 × 200 pixels, margins 150 and 100.
    EXPECT_EQ(drawing->Scale(), 4);
    EXPECT_EQ(drawing->WorkingImage().size(), QSize(120 + 150, 200 + 100));
    EXPECT_EQ(drawing->OriginX(), 60 + 30);
    EXPECT_EQ(drawing->OriginY(), 100 + 50);
    const SectionModel& section = designer->Section();
    ASSERT_GT(section.bars.count, 3);
    for (const Point& bar : section.bars) EXPECT_EQ(Pixel(bar), kBarColour);
    EXPECT_EQ(Pixel({2, 45}), kSectionColour);
    EXPECT_EQ(Pixel({-5, 25}), kBackgroundColour);
    // The outline is black on every side of the box.
    EXPECT_EQ(Pixel({0, 20}), kOutlineColour);
    EXPECT_EQ(Pixel({30, 20}), kOutlineColour);
    EXPECT_EQ(Pixel({10, 50}), kOutlineColour);
    EXPECT_EQ(Pixel({10, 0}), kOutlineColour);
    EXPECT_EQ(drawing->ShownImage(), drawing->WorkingImage());
    EXPECT_TRUE(RowText(Columns(), "Aciklama").isEmpty());
    EXPECT_TRUE(drawing->ResultFace().endsWith(u"/Yardim/Sevincli.bmp"_qs));
    EXPECT_TRUE(messages.platform.dialogs.empty());
}

TEST_F(SectionDrawingTest, SameColumnInMetresGivesTheSamePicture) {
    drawing->options.forces = drawing->options.dimensions = false;
    AddRectangle("K1", 20, 50);
    columnDrawing->Redraw(kZoomStart);
    const QImage centimetres = drawing->WorkingImage();
    Open("kN", "m");
    drawing->options.forces = drawing->options.dimensions = false;
    AddRectangle("K1", 0.20, 0.50);
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Paspayix", 0.04);
    Columns().SetValue("Paspayiy", 0.04);
    Columns().SetValue("Maxara_b", 0.2);
    Columns().SetValue("Maxara_d", 0.2);
    ASSERT_TRUE(Columns().Post().ok);
    columnDrawing->Redraw(kZoomStart);
    EXPECT_EQ(drawing->Scale(), 400);
    EXPECT_EQ(drawing->WorkingImage(), centimetres);
}

TEST_F(SectionDrawingTest, SwitchesLeaveOutArrowsAndDimensions) {
    AddRectangle("K1", 20, 50);
    columnDrawing->Redraw(kZoomStart);
    EXPECT_GT(Count(kForceColour), 0);
    drawing->options.forces = false;
    drawing->options.dimensions = false;
    columnDrawing->Redraw(kZoomStart);
    EXPECT_EQ(Count(kForceColour), 0);
    // With "Rapor" a run draws nothing and the previous picture stays; outside a run the
    // current row is drawn all the same.
    const QImage before = drawing->WorkingImage();
    designer->Options().report = true;
    drawing->options.forces = true;
    {
        const ColumnDesigner::RunScope running(*designer);
        columnDrawing->Redraw(kZoomStart);
        EXPECT_EQ(drawing->WorkingImage(), before);
    }
    columnDrawing->Redraw(kZoomStart);
    EXPECT_GT(Count(kForceColour), 0);
}

// A long moment text beside its arrow widens the picture rather than run off it.
TEST_F(SectionDrawingTest, LongMomentTextsStayInsideThePicture) {
    drawing->options.dimensions = false;
    AddRectangle("K1", 30, 50);
    // The rightmost red pixel: the end of the Mxd text.
    const auto rightmostRed = [&] {
        const QImage& image = drawing->WorkingImage();
        for (int x = image.width() - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if ((image.pixel(x, y) | 0xff000000u) == kForceColour) return x;
        return -1;
    };
    for (const char* moment : {"300", "123456789012345"}) {
        SCOPED_TRACE(moment);
        designer->SetForceBoxes({u"1500"_qs, QString::fromLatin1(moment), u"180"_qs});
        columnDrawing->Redraw(kZoomStart);
        const int width = drawing->WorkingImage().width();
        EXPECT_GE(width, 120 + 150);
        const int end = rightmostRed();
        // The text ends inside, beside the arrow's tip (60 + 30 pixels right of the centroid).
        EXPECT_GT(end, drawing->OriginX() + 60 + 30);
        EXPECT_LT(end, width - 1);
        if (QByteArray(moment).size() > 10) {
            EXPECT_GT(width, 120 + 150);
        }
    }
}

// Alfa turns both moment arrows counter-clockwise about the centroid.
TEST_F(SectionDrawingTest, AlfaTurnsTheMomentArrows) {
    drawing->options.dimensions = false;
    AddRectangle("K1", 30, 50);
    // A red pixel at or next to a point relative to the centroid (y up): a sloping line
    // passes within one pixel of it.
    const auto redPixelAt = [&](QPoint relative) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (drawing->PixelAt(drawing->OriginX() + relative.x() + dx,
                                     drawing->OriginY() - relative.y() + dy) == kForceColour)
                    return true;
        return false;
    };
    columnDrawing->Redraw(kZoomStart);
    EXPECT_TRUE(redPixelAt({40, 0}));
    EXPECT_FALSE(redPixelAt(RotatePoint({40, 0}, 30)));
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Alfa", 30.0);
    ASSERT_TRUE(Columns().Post().ok);
    columnDrawing->Redraw(kZoomStart);
    EXPECT_FALSE(redPixelAt({40, 0}));
    EXPECT_TRUE(redPixelAt(RotatePoint({40, 0}, 30)));
    EXPECT_TRUE(redPixelAt(RotatePoint({0, 40}, 30)));  // the Myd arrow, 90° further
}

TEST_F(SectionDrawingTest, LabelsShowPropertiesInWorkingUnits) {
    AddRectangle("K1", 30, 50);
    columnDrawing->Redraw(kZoomStart);
    const DrawingLabels& labels = drawing->Labels();
    EXPECT_EQ(labels.name, u"K1"_qs);
    EXPECT_EQ(labels.areaLine, u"Ac=1500 cm², Xg=15 cm, Yg=25 cm"_qs);
    EXPECT_TRUE(labels.inertiaLine == u"Ixg=312500 cm4, Iyg=112500 cm4, Ixyg=0 cm4"_qs)
        << labels.inertiaLine.toStdString();
    EXPECT_EQ(labels.material,
              u"Malzeme:C25/30-B420C (fcd=16.67 N/mm², fyd=365.22 N/mm², Gmc=1.5, k1=0.85)"_qs);
    designer->Options().areaInertia = false;
    columnDrawing->Redraw(kZoomStart);
    EXPECT_TRUE(drawing->Labels().areaLine.isEmpty());
    EXPECT_TRUE(drawing->Labels().inertiaLine.isEmpty());
}

// Each faulty bar is painted magenta and reported in Aciklama; the last one's message stays.
TEST_F(SectionDrawingTest, BarCheckReportsBarsOutsideOnTheEdgeAndRepeated) {
    // Four good corner bars of a 30 × 50 cm rectangle, then the bars of the case.
    struct Case {
        const char* bars;
        QString explanation;  // empty: accepted
        QString sound;        // the pending sound the dialog plays
    } const cases[] = {
        {"16 46", {}, {}},
        {"-3 10", u"HATA:-3 10 koordinatlarındaki donatı kesit dışında."_qs, kOutsideBarSound},
        {"0 25", u"HATA:0 25 koordinatlarındaki donatı kesit kenarında."_qs, {}},
        {"4 4", u"HATA:4 4 koordinatlarındaki donatı tekrar verilmiş."_qs, {}},
        {"500 25", u"HATA:500 25 koordinatlarındaki donatı çizim penceresi dışında(görünmez)."_qs,
         kOutsideBarSound},
        // Several faulty bars: the last one's message.
        {"-3 10\n16 46\n0 25", u"HATA:0 25 koordinatlarındaki donatı kesit kenarında."_qs, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars);
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
        const QString extra = QString::fromUtf8(c.bars);
        AddUserBars(qPrintable(u"K"_qs + QString::number(++n)), 30, 50,
                    u"4 4\n26 4\n26 46\n4 46\n"_qs + extra, 4 + int(extra.count(u'\n')) + 1);
        columnDrawing->Redraw(kZoomStart);
        EXPECT_EQ(RowText(Columns(), "Aciklama"), c.explanation);
        const BarList& bars = designer->Section().bars;
        if (c.explanation.isEmpty()) {
            EXPECT_EQ(Count(kFaultyBarColour), 0);
            EXPECT_TRUE(messages.platform.dialogs.empty());
            continue;
        }
        const QPoint last = drawing->Map(bars[bars.count - 1]);
        if (drawing->PixelAt(last.x(), last.y())) {
            EXPECT_EQ(Pixel(bars[bars.count - 1]), kFaultyBarColour);
        }
        EXPECT_EQ(Count(kFaultyBarColour) > 0, drawing->PixelAt(last.x(), last.y()).has_value());
        ASSERT_EQ(messages.platform.dialogs.size(), 1u);
        EXPECT_EQ(messages.platform.dialogs[0].message, c.explanation);
        EXPECT_EQ(messages.platform.dialogs[0].caption, u"HATA"_qs);
        EXPECT_TRUE(drawing->ResultFace().endsWith(u"/Yardim/uzgun.bmp"_qs));
        const bool played = std::any_of(
            messages.platform.sounds.begin(), messages.platform.sounds.end(),
            [&](const QString& s) { return !c.sound.isEmpty() && s.endsWith(c.sound); });
        EXPECT_EQ(played, !c.sound.isEmpty());
    }
}

// The drawing lets no events run, so Escape held meanwhile cannot cut the bar check short:
// every bar is painted and checked.
TEST_F(SectionDrawingTest, EscapeHeldDoesNotCutTheBarCheckShort) {
    drawing->options.forces = false;
    AddUserBars("K1", 30, 50, u"4 4\n26 4\n26 46\n4 46"_qs, 4);
    messages.platform.escapePolls = 0;
    messages.platform.escapeAfterPolls = 0;
    const int eventsBefore = messages.platform.eventsProcessed;
    columnDrawing->Redraw(kZoomStart);
    EXPECT_EQ(messages.platform.eventsProcessed, eventsBefore);
    for (const Point& bar : designer->Section().bars) EXPECT_EQ(Pixel(bar), kBarColour);
}

// The cut of a keyhole outline is a black line inside the section: a bar on it has more than
// five of its twelve neighbours inside and is accepted.
TEST_F(SectionDrawingTest, BarOnTheCutOfAKeyholeIsAccepted) {
    const QString outline =
        u"0 0\n60 0\n60 30\n45 30\n45 45\n15 45\n15 15\n45 15\n45 30\n60 30\n60 60\n0 60"_qs;
    AddColumn({{"Adi", "K401"},
               {"Kesittipi", u"Çokgen"_qs},
               {"Donatiplani", 401},
               {"B", 60},
               {"D", 60},
               {"Paspayix", 4},
               {"Paspayiy", 4},
               {"KesitXY", outline},
               {"Donatisayisi", 4},
               {"DonatiXY", u"52 30\n5 5\n55 55\n5 55"_qs}});
    drawing->options.forces = false;
    columnDrawing->Redraw(kZoomStart);
    EXPECT_EQ(RowText(Columns(), "Aciklama"), QString());
    EXPECT_EQ(Pixel({30, 30}), kBackgroundColour);  // the hole
    // Without bars the cut shows under the bar's centre.
    DrawingColumn column = ReadDrawingColumn(Columns());
    drawing->DrawSection({designer->Section(), designer->Solver(), designer->Material(),
                          designer->Units(), designer->ForceBoxes(), column},
                         false);
    const QPoint bar = drawing->Map(designer->Section().bars[0]);
    EXPECT_EQ(drawing->PixelAt(bar.x(), bar.y()), kOutlineColour);
    EXPECT_TRUE(drawing->BarNeighbourhoodInside(bar.x(), bar.y()));
    const QPoint edge = drawing->Map({0, 30});
    EXPECT_FALSE(drawing->BarNeighbourhoodInside(edge.x(), edge.y()));
}

// A 30 × 50 cm C25/30 rectangle with four corner bars, designed for its own triple.
class CompressionZoneTest : public SectionDrawingTest {
  protected:
    void Design(const char* name, double nd, double mxd, double myd) {
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101},
                   {"B", 30},
                   {"D", 50},
                   {"Paspayix", 4},
                   {"Paspayiy", 4},
                   {"Donatisayisi", 4},
                   {"DonatiXY", u"4 4\n26 4\n26 46\n4 46"_qs},
                   {"Nd", nd},
                   {"Mxd", mxd},
                   {"Myd", myd}});
        designer->RunDesign();
        ASSERT_FALSE(RowText(Columns(), "Aciklama").contains(u"HATA"_qs))
            << RowText(Columns(), "Aciklama").toStdString();
    }
    // Whether the zone reaches the top and the bottom edge of the section.
    std::pair<bool, bool> GreenAtTopAndBottom() {
        return {Pixel({8, 49}) == kCompressionColour, Pixel({8, 1}) == kCompressionColour};
    }
};

// Moments in kN.cm: 200 kN.m about x on a 30 × 50 cm section.
TEST_F(CompressionZoneTest, ZoneIsGreenAndBarsAreYellowExactlyWhenYielded) {
    Design("K1", 800, 20000, 0);
    // Mx is the sum of F (Yg - y): a positive Mxd compresses the bottom, the top stays in
    // tension.
    EXPECT_EQ(GreenAtTopAndBottom(), std::make_pair(false, true));
    EXPECT_EQ(Pixel({8, 49}), kSectionColour);
    const SectionModel& section = designer->Section();
    const SolverState& solver = designer->Solver();
    int yielded = 0;
    for (int i = 0; i < section.bars.count; ++i) {
        const bool yields = std::fabs(solver.strain.stresses[i]) >= designer->Material().fyd;
        yielded += yields;
        EXPECT_EQ(Pixel(section.bars[i]), yields ? kYieldedBarColour : kBarColour) << i;
    }
    EXPECT_GT(yielded, 0);
    // The zone's pixels are inside the section: none beyond its box.
    const QPoint topLeft = drawing->Map({0, 50});
    const QPoint bottomRight = drawing->Map({30, 0});
    const QImage& image = drawing->WorkingImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) == kCompressionColour) {
                ASSERT_TRUE(x > topLeft.x() && x < bottomRight.x() && y > topLeft.y() &&
                            y < bottomRight.y())
                    << x << "," << y;
            }

    // Without steel no bar shows yielded, whatever the stresses of the design were.
    SetRowReal(Columns(), "Ast", 0);
    ASSERT_TRUE(designer->PostRow());
    columnDrawing->DrawSection();
    EXPECT_EQ(Count(kYieldedBarColour), 0);
}

TEST_F(CompressionZoneTest, NegativeMomentPutsTheZoneOnTheOtherSide) {
    Design("K1", 800, -20000, 0);
    EXPECT_EQ(GreenAtTopAndBottom(), std::make_pair(true, false));
}

}  // namespace
