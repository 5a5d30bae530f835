#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "design/design_steps.h"
#include "design/row_access.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

class BarSelectionTest : public DesignerFixture {
  protected:
    void SetUp() override { OpenProjectIn("donati.dvk", "N", "mm"); }

    // A row with only what the selection reads: the bar count and the area in mm².
    void AddRow(const QString& name, int bars, double area, const QString& explanation) {
        AddColumn(
            {{"Adi", name}, {"Donatisayisi", bars}, {"Alan", area}, {"Aciklama", explanation}});
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
    }
    void TickOnly(const std::vector<int>& diameters) {
        auto& options = designer->Options();
        for (std::size_t i = 0; i < options.diameters.size(); ++i)
            options.ticked[i] = std::find(diameters.begin(), diameters.end(),
                                          options.diameters[i]) != diameters.end();
    }
    bool SoundPlayed(const QString& file) {
        return std::count(messages.platform.sounds.begin(), messages.platform.sounds.end(),
                          messages.state.programFolder + "/Ses/" + file) == 1;
    }
};

constexpr long double kPi = std::numbers::pi_v<long double>;

TEST_F(BarSelectionTest, SmallestTickedDiameterThatCoversTheRequirement) {
    const struct {
        const char* name;
        int bars;
        double area;  // mm²: MinRO 0.01 and MaxRO 0.04 of it are the limits
        long double required;
        std::vector<int> ticked;  // empty: all
        const char* before;       // Aciklama before the selection
        double ast;
        const char* chosen;
        double ratio;
        const char* explanation;
        const char* sound;  // the sound of the one warning dialog, if any
    } cases[] = {
        // clang-format off
        {"16 mm short, 18 mm covers", 8, 160000, 2000, {}, "",
         2000, "8Ø18(2036 mm²)", 0.0127, "", nullptr},
        {"raised to the minimum ratio", 8, 160000, 1000, {}, "",
         1000, "8Ø16(1608 mm²)", 0.0101, "Min donatı", nullptr},
        {"four bars never take 14 mm", 4, 40000, 500, {}, "",
         500, "4Ø16(804 mm²)", 0.0201, "", nullptr},
        {"four bars with only 14 mm", 4, 160000, 500, {14}, "",
         500, "?", 0, "UYARI: Donatı çapları yetersiz kaldı", "HDonatiCaplariYetersiz.wav"},
        {"six bars take 14 mm", 6, 80000, 900, {14}, "",
         900, "6Ø14(924 mm²)", 0.0115, "", nullptr},
        {"exactly the total of 18 mm", 8, 160000, 8 * kPi * 18 * 18 / 4, {}, "",
         2036, "8Ø18(2036 mm²)", 0.0127, "", nullptr},
        {"no diameter ticked", 8, 160000, 2000, {0}, "",
         2000, "?", 0, "UYARI: Donatı çapları yetersiz kaldı", "HDonatiCaplariYetersiz.wav"},
        {"largest ticked too small", 8, 160000, 5000, {14, 16, 18, 20, 22, 24, 25}, "",
         5000, "?", 0, "UYARI: Donatı çapları yetersiz kaldı", "HDonatiCaplariYetersiz.wav"},
        {"above the maximum ratio", 8, 40000, 2000, {}, "",
         2000, "8Ø18(2036 mm²)", 0.0509, "UYARI: Max oran aşıldı", "HDonatiOraniAsildi.wav"},
        {"maximum replaces minimum", 8, 20000, 100, {}, "",
         100, "8Ø14(1232 mm²)", 0.0616, "UYARI: Max oran aşıldı", "HDonatiOraniAsildi.wav"},
        {"an error stays", 8, 160000, 1000, {}, "HATA: eski",
         1000, "8Ø16(1608 mm²)", 0.0101, "HATA: eski", nullptr},
        {"a warning is replaced", 8, 160000, 1000, {}, "UYARI: Mxd=27 kN.m (Min moment)",
         1000, "8Ø16(1608 mm²)", 0.0101, "Min donatı", nullptr},
        {"Ast rounded half to even", 8, 160000, 2000.5L, {}, "",
         2000, "8Ø18(2036 mm²)", 0.0127, "", nullptr},
        // clang-format on
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddRow(QString("K%1").arg(++index), c.bars, c.area, QString::fromUtf8(c.before));
        if (c.ticked.empty())
            designer->Options().ticked.fill(true);
        else
            TickOnly(c.ticked);
        designer->SelectBars(c.required);
        EXPECT_EQ(Field("Ast").toDouble(), c.ast);
        EXPECT_EQ(Field("Secilendonati").toString(), QString::fromUtf8(c.chosen));
        EXPECT_DOUBLE_EQ(Field("DonatiOrani").toDouble(), c.ratio);
        EXPECT_EQ(Field("Aciklama").toString(), QString::fromUtf8(c.explanation));
        if (c.sound) {
            ASSERT_EQ(messages.platform.dialogs.size(), 1u);
            EXPECT_EQ(messages.platform.dialogs[0].message, QString::fromUtf8(c.explanation));
            EXPECT_EQ(messages.platform.dialogs[0].caption, "UYARI");
            EXPECT_TRUE(SoundPlayed(c.sound));
        } else {
            EXPECT_TRUE(messages.platform.dialogs.empty());
            EXPECT_TRUE(messages.platform.sounds.empty());
        }
        ASSERT_TRUE(Columns().Post().ok);
    }
}

TEST_F(BarSelectionTest, TheoryModeAppliesNeitherRatio) {
    OpenProjectIn("teorik.dvk", "N", "mm");
    AddRow("K1", 8, 1000, "");
    TickOnly({14, 20});
    designer->SelectBars(1);
    EXPECT_EQ(Field("Ast").toDouble(), 1);
    EXPECT_EQ(Field("Secilendonati").toString(), u"8Ø14(1232 mm²)"_qs);
    EXPECT_DOUBLE_EQ(Field("DonatiOrani").toDouble(), 1.2315);
    EXPECT_EQ(Field("Aciklama").toString(), "");
    EXPECT_TRUE(messages.platform.dialogs.empty());
}

// Bars that cover the area but do not carry the design are passed over for the next ticked
// diameter that does, and the explanation says which; when none does, the warning says so.
TEST_F(BarSelectionTest, BarsThatDoNotCarryThePointArePassedOver) {
    const struct {
        const char* name;
        double area;              // mm²
        long double carriedFrom;  // the smallest total area (mm²) that carries the design
        const char* before;
        const char* chosen;
        const char* explanation;
    } cases[] = {
        // clang-format off
        {"one step up", 150000, 2035, "",
         "8Ø18(2036 mm²)", "UYARI: 8Ø16 taşımadı, 8Ø18 seçildi"},
        {"two steps up after a warning", 150000, 2500, "UYARI: Mxd=27 kN.m (Min moment)",
         "8Ø20(2513 mm²)", "UYARI: Mxd=27 kN.m (Min moment); UYARI: 8Ø16 taşımadı, 8Ø20 seçildi"},
        {"beyond the maximum ratio", 40000, 2035, "",
         "8Ø18(2036 mm²)", "UYARI: Max oran aşıldı; UYARI: 8Ø16 taşımadı, 8Ø18 seçildi"},
        {"none carries", 150000, 1e9, "",
         "?", "UYARI: Donatı çapları yetersiz kaldı; 8Ø16 ve üstü taşımadı"},
        {"the first one carries", 150000, 0, "",
         "8Ø16(1608 mm²)", ""},
        // clang-format on
    };
    designer->Options().ticked.fill(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnRecord record;
        record.barCount = 8;
        record.area = c.area;
        record.explanation = QString::fromUtf8(c.before);
        SelectBars(record, 1550, designer->Options(), designer->Units(),
                   [&](long double total) { return total >= c.carriedFrom; });
        EXPECT_EQ(record.selectedBars, QString::fromUtf8(c.chosen));
        EXPECT_EQ(record.explanation, QString::fromUtf8(c.explanation));
        EXPECT_EQ(record.ast, 1550);
    }
}

// The ratio is taken of the area in mm² whatever the working length unit.
TEST_F(BarSelectionTest, AreaIsConvertedToSquareMillimetres) {
    OpenProjectIn("metre.dvk", "kN", "m");
    AddRow("K1", 8, 0.16, "");
    designer->SelectBars(1000);
    EXPECT_EQ(Field("Aciklama").toString(), u"Min donatı"_qs);
    EXPECT_EQ(Field("Secilendonati").toString(), u"8Ø16(1608 mm²)"_qs);
    EXPECT_DOUBLE_EQ(Field("DonatiOrani").toDouble(), 0.0101);
}

}  // namespace
