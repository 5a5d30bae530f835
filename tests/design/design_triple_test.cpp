#include <gtest/gtest.h>

#include "common/number_format.h"
#include "design/row_access.h"
#include "section/section_properties.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {
class DesignTripleTest : public DesignerFixture {
  protected:
    void SetUp() override { OpenProjectIn("ornek.dvk", "N", "mm"); }

    // The worked example: 300 × 500 rectangle, plan 101 with the four default corner bars.
    void AddExampleColumn(const char* name, double nd, double mxd, double myd) {
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101},
                   {"B", 300},
                   {"D", 500},
                   {"Paspayix", 40},
                   {"Paspayiy", 40},
                   {"Maxara_b", 200},
                   {"Maxara_d", 200},
                   {"Nd", nd},
                   {"Mxd", mxd},
                   {"Myd", myd}});
    }
};
}  // namespace

TEST_F(DesignTripleTest, WorkedExampleGivesFourBarsOf24) {
    AddExampleColumn("K1", 1000000, 150000000, 90000000);
    designer->DesignColumnSingle();
    ASSERT_TRUE(Columns().Post().ok);
    EXPECT_EQ(Field("Ast").toDouble(), 1735);
    EXPECT_EQ(Field("Secilendonati").toString(), u"4Ø24(1810 mm²)"_qs);
    EXPECT_DOUBLE_EQ(Field("DonatiOrani").toDouble(), 0.0121);
    EXPECT_EQ(Field("Aciklama").toString(), "");
    EXPECT_EQ(Field("NdHesaplanan").toDouble(), 1000000);
    EXPECT_EQ(Field("MxdHesaplanan").toDouble(), 150000000);
    EXPECT_EQ(Field("MydHesaplanan").toDouble(), 90000000);
    EXPECT_NEAR(static_cast<double>(designer->Solver().a), 271.9, 0.05);
    EXPECT_NEAR(static_cast<double>(designer->Solver().c), 492.1, 0.05);
    EXPECT_EQ(designer->Solver().attempt, 1);
    // The working geometry is the saved one again.
    EXPECT_EQ(designer->Section().outline[2], designer->Section().savedOutline[2]);
}

TEST_F(DesignTripleTest, ResultDoesNotDependOnTheLengthUnit) {
    OpenProjectIn("cm.dvk", "N", "cm");
    AddColumn({{"Adi", "K1"},
               {"Kesittipi", u"Dikdörtgen"_qs},
               {"Donatiplani", 101},
               {"B", 30},
               {"D", 50},
               {"Paspayix", 4},
               {"Paspayiy", 4},
               {"Maxara_b", 20},
               {"Maxara_d", 20},
               {"Nd", 1000000},
               {"Mxd", 15000000},
               {"Myd", 9000000}});
    designer->DesignColumnSingle();
    ASSERT_TRUE(Columns().Post().ok);
    EXPECT_EQ(Field("Ast").toDouble(), 1735);
    EXPECT_EQ(Field("Secilendonati").toString(), u"4Ø24(1810 mm²)"_qs);
}

// A moment pair of any signs designs the section mirrored by hand with both moments positive
// in the compressing sense: the same steel area.
TEST_F(DesignTripleTest, MomentSignsEqualTheMirroredSection) {
    const char* lShape = "0 0\r\n0 60\r\n20 60\r\n20 20\r\n50 20\r\n50 0\r\n";
    const char* lMirroredX = "0 0\r\n0 60\r\n-20 60\r\n-20 20\r\n-50 20\r\n-50 0\r\n";
    const char* lMirroredY = "0 0\r\n0 -60\r\n20 -60\r\n20 -20\r\n50 -20\r\n50 0\r\n";
    const char* bars = "5 5\r\n5 55\r\n15 55\r\n45 5\r\n45 15\r\n15 15\r\n";
    const char* barsX = "-5 5\r\n-5 55\r\n-15 55\r\n-45 5\r\n-45 15\r\n-15 15\r\n";
    const char* barsY = "5 -5\r\n5 -55\r\n15 -55\r\n45 -5\r\n45 -15\r\n15 -15\r\n";
    OpenProjectIn("ayna.dvk", "N", "cm");
    const struct {
        const char* name;
        const char* outline;
        const char* barText;
        double mxd, myd;
    } cases[] = {
        {"A", lShape, bars, 25000000, -15000000},  // Mxd ≥ 0, Myd ≤ 0: used unchanged
        {"B", lMirroredY, barsY, -25000000, -15000000},
        {"C", lMirroredX, barsX, 25000000, 15000000},
    };
    for (const auto& c : cases) {
        AddColumn({{"Adi", c.name},
                   {"Kesittipi", u"Çokgen"_qs},
                   {"Donatiplani", 401},
                   {"Paspayix", 4},
                   {"Paspayiy", 4},
                   {"Maxara_b", 20},
                   {"Nd", 800000},
                   {"Mxd", c.mxd},
                   {"Myd", c.myd},
                   {"KesitXY", c.outline},
                   {"DonatiXY", c.barText}});
        designer->DesignColumnSingle();
        ASSERT_TRUE(Columns().Post().ok);
        ASSERT_FALSE(Field("Aciklama").toString().contains("HATA"))
            << c.name << " " << Field("Aciklama").toString().toStdString();
    }
    Table& k = Columns();
    ASSERT_TRUE(k.Locate("Adi", "A"));
    const double reference = k.Value("Ast").toDouble();
    EXPECT_GT(reference, 0);
    for (const char* name : {"B", "C"}) {
        ASSERT_TRUE(k.Locate("Adi", name));
        EXPECT_EQ(k.Value("Ast").toDouble(), reference) << name;
    }
}

TEST_F(DesignTripleTest, ColumnWithAnErrorIsNotDesigned) {
    AddExampleColumn("K1", 1000000, 150000000, 90000000);
    QString resultText = "x";
    SetRowText(Columns(), "Aciklama", "HATA: Kesit verileri yetersiz");
    designer->SetForceBoxes({"1000000", "150000000", "90000000"});
    designer->DesignTriple(resultText, SolveMode::kReturnText);
    EXPECT_EQ(resultText, "x");
    EXPECT_EQ(Field("Ast").toDouble(), 0);
}

TEST_F(DesignTripleTest, NoSolutionMarksTheColumnAndSaysSo) {
    AddExampleColumn("K1", 1000000, 150000000, 90000000);
    ASSERT_FALSE(designer->PrepareColumn());
    designer->Options().maxIterationsText = "1";
    designer->Options().capacityFallback = false;
    designer->SetForceBoxes({"1000000", "150000000", "90000000"});
    QString resultText;
    designer->DesignTriple(resultText, SolveMode::kReturnText);
    EXPECT_EQ(resultText, "?");
    EXPECT_EQ(Field("Aciklama").toString(), u"HATA: Çözüm bulunamadı"_qs);
    EXPECT_EQ(Field("Ast").toDouble(), 0);
    EXPECT_EQ(Field("Secilendonati").toString(), "?");
    ASSERT_EQ(messages.platform.dialogs.size(), 1u);
    EXPECT_EQ(messages.platform.dialogs[0].caption, "HATA");
    EXPECT_TRUE(messages.platform.sounds.back().endsWith("YCozumBulunamadi.wav"));
}

TEST_F(DesignTripleTest, ModeZeroReturnsTheAreaAsText) {
    AddExampleColumn("K1", 1000000, 150000000, 90000000);
    ASSERT_FALSE(designer->PrepareColumn());
    designer->SetForceBoxes({"1000000", "150000000", "90000000"});
    QString resultText;
    designer->DesignTriple(resultText, SolveMode::kReturnText);
    EXPECT_NEAR(ParseNumber(resultText).value_or(0), 1735.2L, 0.05L);
}
