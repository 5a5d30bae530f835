#include "column_window/interaction_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include "design/column_runs.h"
#include "drawing/interaction_diagram.h"
#include "drawing/section_drawing.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

int Count(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    return count;
}

class InteractionViewTest : public DesignerFixture {
  protected:
    // The worked example in kN and m: 0.3 × 0.5, four corner bars, (1000, 150, 90).
    void AddExample() { AddWorkedExample("S1", {{"Nd", 1000}, {"Mxd", 150}, {"Myd", 90}}); }
};

TEST_F(InteractionViewTest, EveryControlExistsUnderItsName) {
    InteractionView view;
    const struct {
        const char* name;
        const char* accessible;  // empty: no accessible name required
    } controls[] = {{"OranLabel", "Kapasite oranı"},
                    {"EtkilesimCizimi", "Etkileşim diyagramı"},
                    {"GerinimCizimi", "Gerinim durumu"},
                    {"EtkilesimKaydirma", ""}};
    for (const auto& c : controls) {
        const QWidget* control = view.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        if (*c.accessible) {
            EXPECT_EQ(control->accessibleName(), QString::fromUtf8(c.accessible)) << c.name;
        }
    }
    EXPECT_EQ(view.objectName(), u"InteractionView"_qs);
}

// After a design the view shows the column's curves and state, and tells the ratio; before it,
// and for a column whose bars are not chosen, it tells why there is nothing to show.
TEST_F(InteractionViewTest, ShowsTheDesignedColumnAndWhyNotOtherwise) {
    AddExample();
    InteractionView view;
    view.resize(900, 700);
    view.show();
    designer->PrepareCurrentColumn();
    view.ShowColumn(*designer);
    const QLabel* ratio = view.findChild<QLabel*>(u"OranLabel"_qs);
    EXPECT_FALSE(view.Result());
    EXPECT_EQ(ratio->text(), u"S1: Seçilen donatı yok"_qs);
    EXPECT_EQ(Count(view.DiagramImage(900), kCapacityCurveColour), 0);

    designer->RunSingleDesign();
    view.ShowColumn(*designer);
    ASSERT_TRUE(view.Result());
    const long double r = view.Result()->diagram.points.at(0).ratio;
    EXPECT_GE(r, 1);
    EXPECT_EQ(ratio->text(), u"S1: "_qs + RatioText(r));
    const QImage diagram = view.DiagramImage(900);
    EXPECT_EQ(diagram.height(),
              900 * kInteractionPictureSize.height() / kInteractionPictureSize.width());
    EXPECT_GT(Count(diagram, kCapacityCurveColour), 300);
    EXPECT_GT(Count(view.StrainImage(900), kForceColour), 50);
    // The shown widget paints the same picture.
    QWidget* canvas = view.findChild<QWidget*>(u"EtkilesimCizimi"_qs);
    QApplication::processEvents();
    EXPECT_GT(Count(canvas->grab().toImage(), kCapacityCurveColour), 100);
}

}  // namespace
