#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "common/number_format.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A unit system and the factors that turn kN, m and kN.m into it.
struct Units {
    const char* force;
    const char* length;
    long double forceFactor;
    long double lengthFactor;
};

// Shown in test names and failure messages.
void PrintTo(const Units& units, std::ostream* os) {
    *os << units.force << ", " << units.length;
}

const Units kKiloNewtonMetre{"kN", "m", 1, 1};
const Units kNewtonMillimetre{"N", "mm", 1000, 1000};

class DesignChecksTest : public DesignerFixture, public ::testing::WithParamInterface<Units> {
  protected:
    void SetUp() override { OpenProjectIn("kontrol.dvk", GetParam().force, GetParam().length); }

    // A prepared C30/37 rectangle with four corner bars; B and D in m, earlier results set.
    void AddRectangle(const char* name, double b = 0.4, double d = 0.4) {
        const double l = static_cast<double>(GetParam().lengthFactor);
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101},
                   {"BetonSinifi", "C30/37"},
                   {"B", b * l},
                   {"D", d * l},
                   {"Paspayix", 0.04 * l},
                   {"Paspayiy", 0.04 * l},
                   {"Maxara_b", 0.2 * l},
                   {"Maxara_d", 0.2 * l},
                   {"Ast", 2036},
                   {"Secilendonati", u"8Ø18"_qs},
                   {"DonatiOrani", 0.0127}});
        ASSERT_FALSE(designer->PrepareColumn());
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
    }

    QString Force(long double kiloNewton) {
        return FormatGeneral(kiloNewton * GetParam().forceFactor);
    }
    QString Moment(long double kiloNewtonMetre) {
        return FormatGeneral(kiloNewtonMetre * GetParam().forceFactor * GetParam().lengthFactor);
    }
    QString MomentLabel() { return QString(GetParam().force) + "." + GetParam().length; }
    // Nd in kN, moments in kN.m.
    int Check(long double nd, long double mxd, long double myd) {
        designer->SetForceBoxes({Force(nd), Moment(mxd), Moment(myd)});
        return designer->CheckDesignForces();
    }
    bool SoundPlayed(const QString& file) {
        return std::count(messages.platform.sounds.begin(), messages.platform.sounds.end(),
                          messages.state.programFolder + "/Ses/" + file) == 1;
    }
};

TEST_P(DesignChecksTest, TensionIsRefusedWithItsSoundOnly) {
    AddRectangle("K1");
    designer->SetForceBoxes({"-1", "0", "0"});
    EXPECT_EQ(designer->CheckDesignForces(), 1);
    EXPECT_EQ(Field("Aciklama").toString(), u"HATA: Normal kuvvet çekme olamaz"_qs);
    EXPECT_EQ(Field("Ast").toDouble(), 0);
    EXPECT_EQ(Field("Secilendonati").toString(), "?");
    EXPECT_EQ(Field("DonatiOrani").toDouble(), 0);
    EXPECT_TRUE(messages.platform.dialogs.empty());
    EXPECT_EQ(messages.platform.sounds.size(), 1u);
    EXPECT_TRUE(SoundPlayed("HCekmeOlamaz.wav"));

    // Nd = 0 passes and gives zero minimum moments.
    EXPECT_EQ(Check(0, 0, 0), 0);
    EXPECT_EQ(designer->ForceBoxes()[1], "0");
}

TEST_P(DesignChecksTest, LargestAxialForceIsTheSmallerOfTheTwoLimits) {
    // Ac = 0.16 m²: 0.5 fck Ac = 2400 kN, 0.9 fcd Ac = 2880 kN.
    AddRectangle("K1");
    EXPECT_EQ(Check(2400, 100, 100), 0);
    EXPECT_EQ(Field("Aciklama").toString(), "");
    EXPECT_TRUE(messages.platform.sounds.empty());

    EXPECT_EQ(Check(2400.001, 100, 100), 1);
    EXPECT_EQ(Field("Aciklama").toString(), u"HATA: Normal kuvvet çok büyük, en fazla "_qs +
                                                Force(2400) + " " + GetParam().force + " olabilir");
    EXPECT_EQ(Field("Ast").toDouble(), 0);
    EXPECT_EQ(Field("Secilendonati").toString(), "?");
    EXPECT_TRUE(messages.platform.dialogs.empty());
    EXPECT_TRUE(SoundPlayed("HNormalKuvvetCokBuyuk.wav"));
}

TEST_P(DesignChecksTest, TooSmallMomentsAreRaisedToTheMinimumEccentricity) {
    // Nd = 1000 kN; e0 = 15 mm plus 3 % of the side: 0.027 m for 0.4 m, 0.033 m for 0.6 m.
    const struct {
        const char* name;
        double b, d;
        long double mxd, myd;
        long double mxAfter, myAfter;
        const char* second;  // the moment of the second dialog, if any
    } cases[] = {
        {"Mxd raised", 0.4, 0.4, 10, 30, 27, 30, nullptr},
        {"negative Mxd keeps its sign", 0.4, 0.4, -10, -30, -27, -30, nullptr},
        {"equal to the minimum", 0.4, 0.4, 27, -27, 27, -27, nullptr},
        {"both raised", 0.4, 0.4, 10, -5, 27, -27, "Myd"},
        {"Mx uses D, My uses B", 0.4, 0.6, 0, 0, 33, 27, "Myd"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddRectangle(qPrintable(QString("K%1").arg(++index)), c.b, c.d);
        messages.state.pendingExtraSound = "Eski.wav";
        ASSERT_EQ(Check(1000, c.mxd, c.myd), 0);
        EXPECT_EQ(designer->ForceBoxes()[0], Force(1000));
        EXPECT_EQ(designer->ForceBoxes()[1], Moment(c.mxAfter));
        EXPECT_EQ(designer->ForceBoxes()[2], Moment(c.myAfter));

        std::vector<QString> expected;
        if (c.mxAfter != c.mxd)
            expected.push_back("UYARI: Mxd=" + Moment(c.mxAfter) + " " + MomentLabel() +
                               " (Min moment)");
        if (c.myAfter != c.myd)
            expected.push_back("UYARI: Myd=" + Moment(c.myAfter) + " " + MomentLabel() +
                               " (Min moment)");
        ASSERT_EQ(messages.platform.dialogs.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(messages.platform.dialogs[i].message, expected[i]);
            EXPECT_EQ(messages.platform.dialogs[i].caption, "UYARI");
        }
        EXPECT_EQ(Field("Aciklama").toString(), expected.empty() ? QString() : expected.back());
        // The dialog plays no pending sound left by someone else.
        EXPECT_FALSE(std::any_of(messages.platform.sounds.begin(), messages.platform.sounds.end(),
                                 [](const QString& s) { return s.endsWith("Eski.wav"); }));
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
    }
}

// A rectangle longer than "Max iki kenarın oranı" (7) times its short side is a wall: refused
// like a force error, whichever side is the long one; a ratio of exactly 7 passes.
TEST_P(DesignChecksTest, RectangleBeyondTheSideRatioIsRefused) {
    const struct {
        double b, d;
        const char* explanation;  // empty: passes
    } cases[] = {{14, 0.6, "HATA: İki kenarın oranı 23.33, en fazla 7 olabilir"},
                 {0.5, 4, "HATA: İki kenarın oranı 8, en fazla 7 olabilir"},
                 {2.8, 0.4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        AddRectangle("K1", c.b, c.d);
        EXPECT_EQ(Check(1000, 500, 500), *c.explanation ? 1 : 0);
        EXPECT_EQ(Field("Aciklama").toString(), QString::fromUtf8(c.explanation));
        if (*c.explanation) {
            EXPECT_EQ(Field("Secilendonati").toString(), "?");
            EXPECT_EQ(Field("Ast").toDouble(), 0);
        }
        ASSERT_TRUE(Columns().Delete().ok);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, DesignChecksTest,
                         ::testing::Values(kKiloNewtonMetre, kNewtonMillimetre),
                         [](const auto& info) {
                             return std::string(info.param.force) + info.param.length;
                         });

class DesignChecksProjectTest : public DesignerFixture {
  protected:
    void AddRectangle() {
        AddColumn({{"Adi", "K1"},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101},
                   {"BetonSinifi", "C30/37"},
                   {"B", 0.4},
                   {"D", 0.4},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.2},
                   {"Maxara_d", 0.2}});
        ASSERT_FALSE(designer->PrepareColumn());
        messages.platform.dialogs.clear();
        messages.platform.sounds.clear();
    }
};

TEST_F(DesignChecksProjectTest, TheoryModeChecksNothing) {
    OpenProjectIn(u"Teorik örnek.dvk"_qs, "kN", "m");
    AddRectangle();
    for (const std::array<QString, 3>& boxes :
         {std::array<QString, 3>{"-100", "0", "0"}, {"100000", "1", "-1"}, {"1000", "10", "0"}}) {
        designer->SetForceBoxes(boxes);
        EXPECT_EQ(designer->CheckDesignForces(), 0);
        EXPECT_EQ(designer->ForceBoxes(), boxes);
    }
    EXPECT_EQ(Field("Aciklama").toString(), "");
    EXPECT_TRUE(messages.platform.dialogs.empty());
    EXPECT_TRUE(messages.platform.sounds.empty());
}

TEST_F(DesignChecksProjectTest, UnreadableBoxEndsTheDesign) {
    AddRectangle();
    designer->SetForceBoxes({"1000", "1O", "0"});
    EXPECT_THROW(designer->CheckDesignForces(), UnreadableDesignInput);
}

// The triple that is solved and recorded is the one after the raise; a refused triple is not
// recorded.
TEST_F(DesignChecksProjectTest, RaisedMomentIsSolvedAndRecorded) {
    AddRectangle();
    designer->SetForceBoxes({"1000", "10", "30"});
    QString resultText;
    designer->DesignTriple(resultText, SolveMode::kReturnText);
    EXPECT_EQ(Field("MxdHesaplanan").toDouble(), 27);
    EXPECT_EQ(Field("MydHesaplanan").toDouble(), 30);
    EXPECT_NE(resultText, "?");

    ASSERT_TRUE(Columns().Post().ok);
    designer->SetForceBoxes({"-1", "10", "30"});
    designer->DesignTriple(resultText, SolveMode::kReturnText);
    EXPECT_EQ(resultText, "?");
    EXPECT_EQ(Field("NdHesaplanan").toDouble(), 1000);
    EXPECT_EQ(Field("MxdHesaplanan").toDouble(), 27);
}

}  // namespace
