// The "Çözüm adımları" panel: the steps of the current column's design, and a request for
// "Hesapla" for a column whose design the designer does not hold.
#include "column_window/solution_steps_view.h"

#include <QTextBrowser>

#include "design/row_access.h"
#include "support/designer_fixture.h"

namespace dorvek::testing {
namespace {

class SolutionStepsViewTest : public DesignerFixture {};

TEST_F(SolutionStepsViewTest, ShowsTheDesignOfTheCurrentColumnOnly) {
    AddWorkedExample("K1", {{"Nd", 1000}, {"Mxd", 150}, {"Myd", 90}});
    AddWorkedExample("K2", {{"Nd", 800}, {"Mxd", 100}, {"Myd", 60}});
    SolutionStepsView view([this] { return designer.get(); });
    const auto text = [&] {
        view.Refresh();
        return view.Browser()->toPlainText();
    };

    ASSERT_TRUE(Columns().Locate("Adi", "K1"));
    EXPECT_TRUE(text().contains(u"önce Hesapla"_qs));
    designer->RunDesign();
    const QString steps = text();
    EXPECT_TRUE(steps.contains(u"Çözüm adımları: K1"_qs));
    EXPECT_TRUE(steps.contains(u"1735.2 mm²"_qs));
    EXPECT_TRUE(steps.contains(u"Seçilen donatı: 4Ø24(1810 mm²)"_qs));
    EXPECT_TRUE(steps.contains(u"a = 0.271923 m"_qs));

    // Another column: the designer's state is K1's, so the panel asks for a design.
    ASSERT_TRUE(Columns().Locate("Adi", "K2"));
    EXPECT_TRUE(text().contains(u"K2 kolonunun çözüm adımları için önce Hesapla"_qs));
    designer->RunDesign();
    EXPECT_TRUE(text().contains(u"Çözüm adımları: K2"_qs));
}

}  // namespace
}  // namespace dorvek::testing
