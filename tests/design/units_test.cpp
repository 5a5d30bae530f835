#include "design/units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/number_format.h"

using namespace dorvek;

namespace {

std::string Shown(long double x) {
    return FormatGeneral(x).toStdString();
}

void ExpectRelativelyEqual(long double actual, long double expected, const std::string& what) {
    EXPECT_LE(std::fabs(actual - expected), 1e-15L * std::fabs(expected)) << what;
}

}  // namespace

TEST(UnitConversion, GravityIsTakenAsTen) {
    EXPECT_EQ(ConvertForce(1, "tf", "kN"), 10.0L);
    EXPECT_EQ(ConvertForce(1, "kgf", "N"), 10.0L);
    EXPECT_EQ(ConvertForce(1, "kN", "N"), 1000.0L);
    EXPECT_EQ(ConvertForce(1, "MN", "kN"), 1000.0L);
    EXPECT_EQ(ConvertForce(1, "GN", "MN"), 1000.0L);
    EXPECT_EQ(ConvertLength(1, "m", "cm"), 100.0L);
    EXPECT_EQ(ConvertLength(1, "cm", "mm"), 10.0L);
}

// Together with the anchors above, a chain through any third unit pins every table entry.
TEST(UnitConversion, FactorTablesAreConsistentChains) {
    for (auto a : kForceUnits)
        for (auto b : kForceUnits)
            for (auto c : kForceUnits)
                ExpectRelativelyEqual(ConvertForce(ConvertForce(3, a, b), b, c),
                                      ConvertForce(3, a, c),
                                      std::string(a) + ">" + std::string(b) + ">" + std::string(c));
    for (auto a : kLengthUnits)
        for (auto b : kLengthUnits)
            for (auto c : kLengthUnits)
                ExpectRelativelyEqual(ConvertLength(ConvertLength(3, a, b), b, c),
                                      ConvertLength(3, a, c),
                                      std::string(a) + ">" + std::string(b) + ">" + std::string(c));
}

TEST(UnitConversion, DerivedQuantities) {
    EXPECT_EQ(Shown(ConvertStress(20, "N", "kN", "mm", "m")), "20000");
    EXPECT_EQ(Shown(ConvertStress(20, "N", "tf", "mm", "cm")), "0.2");
    EXPECT_EQ(Shown(ConvertStress(30, "N", "kgf", "mm", "cm")), "300");
    EXPECT_EQ(Shown(ConvertArea(750, "cm", "m")), "0.075");
    EXPECT_EQ(Shown(ConvertArea(0.0004, "m", "mm")), "400");
    EXPECT_EQ(Shown(ConvertMoment(1, "tf", "kN", "m", "cm")), "1000");
    EXPECT_EQ(Shown(ConvertMoment(5, "kN", "N", "m", "mm")), "5000000");
    EXPECT_EQ(Shown(ConvertMoment(250, "kgf", "tf", "cm", "m")), "0.0025");
}

TEST(UnitConversion, UnknownUnitRaisesAndNamesIt) {
    const auto expectUnknown = [](auto convert, const char* unit) {
        try {
            convert();
            ADD_FAILURE() << "no error for " << unit;
        } catch (const UnknownUnitError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + unit + "\""),
                      std::string::npos)
                << error.what();
        }
    };
    expectUnknown([] { return ConvertForce(1, "KN", "N"); }, "KN");  // case counts
    expectUnknown([] { return ConvertForce(1, "kN", ""); }, "");
    expectUnknown([] { return ConvertLength(1, "m", "dm"); }, "dm");
    expectUnknown([] { return ConvertArea(1, "m ", "cm"); }, "m ");
    expectUnknown([] { return ConvertStress(1, "N", "kN", "mm", "M"); }, "M");
    expectUnknown([] { return ConvertMoment(1, "lbf", "kN", "m", "m"); }, "lbf");
    EXPECT_THROW(ConvertForce(1, "m", "N"), UnknownUnitError);  // a length is no force
}

TEST(WorkingUnits, LabelsFollowTheUnits) {
    WorkingUnits units;
    units.RefreshUnitTexts("kN", "m");
    EXPECT_EQ(units.forceUnit, "kN");
    EXPECT_EQ(units.lengthUnit, "m");
    EXPECT_EQ(units.areaLabel, "m²");
    EXPECT_EQ(units.inertiaLabel, "m4");
    EXPECT_EQ(units.stressLabel, "kN/m²");
    EXPECT_EQ(units.momentLabel, "kN.m");

    units.RefreshUnitTexts("tf", "cm");
    EXPECT_EQ(units.stressLabel, "tf/cm²");
    EXPECT_EQ(units.momentLabel, "tf.cm");
}

TEST(WorkingUnits, RoundForDisplay) {
    const struct {
        const char* force;
        const char* length;
        const char* kind;
        long double x;
        const char* shown;
    } cases[] = {
        {"kN", "m", "U", 0.12345L, "0.123"},
        {"kN", "mm", "U", 12.5L, "12"},  // half to even
        {"kN", "mm", "U", 13.5L, "14"},
        {"kN", "cm", "U", 1.25L, "1.2"},
        {"N", "m", "K", 1234, "1200"},
        {"N", "m", "K", 1250, "1200"},  // exact half of a factor below 1
        {"N", "m", "K", 1350, "1400"},
        {"kgf", "m", "K", 1234, "1230"},
        {"tf", "m", "K", 1.23456L, "1.23"},
        {"kN", "m", "A", 0.0123456789L, "0.012346"},
        {"kN", "cm", "A", 12.3456L, "12.35"},
        {"kN", "m", "I", 0.00123456789012L, "0.0012345679"},
        {"kN", "mm", "I", 1.23456L, "1.2346"},
        {"kN", "m", "G", 12345.67L, "12350"},
        {"N", "m", "G", 1234567, "1230000"},
        {"tf", "mm", "G", 0.1234567891L, "0.123457"},
        {"kN", "m", "M", 1.234567L, "1.23457"},
        {"kgf", "mm", "M", 1.26L, "1.3"},
        {"kN", "m", "u", 0.12345L, "0.123"},                  // lower case is upper-cased first
        {"kN", "m", "ı", 0.00123456789012L, "0.0012345679"},  // dotless ı selects I
        {"kN", "m", "i", 0.12345L, "0.12345"},                // i becomes İ: no kind
        {"kN", "m", "X", 0.12345L, "0.12345"},
        {"kN", "m", "", 0.12345L, "0.12345"},
        {"MN", "m", "K", 1.23456789L, "1.23456789"},  // unlisted labels: unrounded
        {"MN", "m", "G", 1.23456789L, "1.23456789"},
        {"MN", "m", "M", 1.23456789L, "1.23456789"},
        {"MN", "m", "U", 1.23456789L, "1.235"},
    };
    for (const auto& c : cases) {
        WorkingUnits units;
        units.RefreshUnitTexts(c.force, c.length);
        EXPECT_EQ(Shown(units.RoundForDisplay(c.kind, c.x)), c.shown)
            << c.force << " " << c.length << " " << c.kind;
    }
}

TEST(WorkingUnits, UnknownUnitStillGivesLabels) {
    WorkingUnits units;
    units.RefreshUnitTexts("MN", "mm");
    EXPECT_EQ(units.stressLabel, "MN/mm²");
    EXPECT_EQ(units.forcePrecision, 0);
    EXPECT_EQ(units.stressPrecision, 0);
    EXPECT_EQ(units.momentPrecision, 0);
    EXPECT_EQ(units.areaPrecision, 10);
    EXPECT_EQ(units.inertiaPrecision, 10000);
}

TEST(TheoryMode, DecidedByTurkishLowerCaseOfTheFolderName) {
    const struct {
        const char16_t* path;
        bool theory;
    } cases[] = {
        {u"/opt/Dorvek/TEORİK.dvk", true},   // İ lowers to i
        {u"/opt/Dorvek/TEORIK.dvk", false},  // I lowers to ı
        {u"/opt/Dorvek/Teorik örnekler.dvk", true},
        {u"/opt/Dorvek/teorikler.dvk", true},
        {u"/opt/Dorvek/test.dvk", false},
        {u"", false},
        {u"/home/ali/teorik_odev/Dorvek/test.dvk", false},  // a parent folder does not count
        {u"/opt/Teorik/Dorvek/teorik.dvk/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTheoryMode(QString::fromUtf16(c.path)), c.theory)
            << QString::fromUtf16(c.path).toStdString();
}

namespace {

// The limits button's defaults.
StoredLimits DefaultLimits() {
    StoredLimits s;
    s.MinRO = 0.01;
    s.MaxRO = 0.04;
    s.MinAc = 750;
    s.MaxDonatiaraligi = 20;
    s.MinDonatiaraligi = 5;
    s.MinPasPayi = 4;
    s.MinBDikdortgen = 25;
    s.MinDDikdortgen = 25;
    s.MaxB_DoraniDikdortgen = 7;
    s.MindDAire = 30;
    s.MindHalka = 44;
    s.Mind1Halka = 12;
    s.Minb2Litc = 20;
    s.Mind1Litc = s.Mind2Litc = s.Mind3Litc = 20;
    s.Minb1KUtu = s.Minb2KUtu = s.Minb3KUtu = 12;
    s.Mind1KUtu = s.Mind2KUtu = s.Mind3KUtu = 12;
    return s;
}

enum class Scale { Ratio, Length, Area };

struct LimitField {
    const char* name;
    double StoredLimits::*stored;
    long double ColumnLimits::*working;
    Scale scale;
};

const LimitField kRealFields[] = {
    {"MinRO", &StoredLimits::MinRO, &ColumnLimits::MinRO, Scale::Ratio},
    {"MaxRO", &StoredLimits::MaxRO, &ColumnLimits::MaxRO, Scale::Ratio},
    {"MinAc", &StoredLimits::MinAc, &ColumnLimits::MinAc, Scale::Area},
    {"MinPasPayi", &StoredLimits::MinPasPayi, &ColumnLimits::MinPasPayi, Scale::Length},
    {"MinBDikdortgen", &StoredLimits::MinBDikdortgen, &ColumnLimits::MinBDikdortgen, Scale::Length},
    {"MinDDikdortgen", &StoredLimits::MinDDikdortgen, &ColumnLimits::MinDDikdortgen, Scale::Length},
    {"MaxB_DoraniDikdortgen", &StoredLimits::MaxB_DoraniDikdortgen,
     &ColumnLimits::MaxB_DoraniDikdortgen, Scale::Ratio},
    {"MindDAire", &StoredLimits::MindDAire, &ColumnLimits::MindDAire, Scale::Length},
    {"MindHalka", &StoredLimits::MindHalka, &ColumnLimits::MindHalka, Scale::Length},
    {"Mind1Halka", &StoredLimits::Mind1Halka, &ColumnLimits::Mind1Halka, Scale::Length},
    {"Minb1Litc", &StoredLimits::Minb1Litc, &ColumnLimits::Minb1Litc, Scale::Length},
    {"Minb2Litc", &StoredLimits::Minb2Litc, &ColumnLimits::Minb2Litc, Scale::Length},
    {"Minb3Litc", &StoredLimits::Minb3Litc, &ColumnLimits::Minb3Litc, Scale::Length},
    {"Minb4Litc", &StoredLimits::Minb4Litc, &ColumnLimits::Minb4Litc, Scale::Length},
    {"Minb5Litc", &StoredLimits::Minb5Litc, &ColumnLimits::Minb5Litc, Scale::Length},
    {"Mind1Litc", &StoredLimits::Mind1Litc, &ColumnLimits::Mind1Litc, Scale::Length},
    {"Mind2Litc", &StoredLimits::Mind2Litc, &ColumnLimits::Mind2Litc, Scale::Length},
    {"Mind3Litc", &StoredLimits::Mind3Litc, &ColumnLimits::Mind3Litc, Scale::Length},
    {"Minb1KUtu", &StoredLimits::Minb1KUtu, &ColumnLimits::Minb1KUtu, Scale::Length},
    {"Minb2KUtu", &StoredLimits::Minb2KUtu, &ColumnLimits::Minb2KUtu, Scale::Length},
    {"Minb3KUtu", &StoredLimits::Minb3KUtu, &ColumnLimits::Minb3KUtu, Scale::Length},
    {"Mind1KUtu", &StoredLimits::Mind1KUtu, &ColumnLimits::Mind1KUtu, Scale::Length},
    {"Mind2KUtu", &StoredLimits::Mind2KUtu, &ColumnLimits::Mind2KUtu, Scale::Length},
    {"Mind3KUtu", &StoredLimits::Mind3KUtu, &ColumnLimits::Mind3KUtu, Scale::Length},
};

}  // namespace

TEST(ColumnLimitsLoading, EveryLimitConvertedFromCentimetres) {
    // Distinct values, so a field read from its neighbour shows.
    StoredLimits stored;
    double next = 1;
    for (const LimitField& f : kRealFields) stored.*f.stored = next++;
    stored.MaxDonatiaraligi = 40;
    stored.MinDonatiaraligi = 41;

    WorkingUnits units;
    units.LoadColumnLimits(stored, "mm", "/opt/Dorvek/test.dvk");
    EXPECT_FALSE(units.limits.theoryMode);
    EXPECT_EQ(units.limits.lengthUnit, "mm");
    const long double scale[] = {1, 10, 100};
    for (const LimitField& f : kRealFields)
        EXPECT_EQ(units.limits.*f.working, stored.*f.stored * scale[static_cast<int>(f.scale)])
            << f.name;
    EXPECT_EQ(units.limits.MaxDonatiaraligi, 400);
    EXPECT_EQ(units.limits.MinDonatiaraligi, 410);
}

TEST(ColumnLimitsLoading, DefaultsInMetres) {
    WorkingUnits units;
    units.LoadColumnLimits(DefaultLimits(), "m", "/opt/Dorvek/test.dvk");
    const ColumnLimits& l = units.limits;
    EXPECT_EQ(Shown(l.MinAc), "0.075");
    EXPECT_EQ(Shown(l.MinBDikdortgen), "0.25");
    EXPECT_EQ(Shown(l.MaxDonatiaraligi), "0.2");
    EXPECT_EQ(Shown(l.MinPasPayi), "0.04");
    EXPECT_EQ(Shown(l.MindHalka), "0.44");
    EXPECT_EQ(l.MinRO, static_cast<long double>(0.01));  // ratios stay as stored
    EXPECT_EQ(l.MaxB_DoraniDikdortgen, 7);
}

TEST(ColumnLimitsLoading, TheoryModeUsesBuiltInLimits) {
    WorkingUnits units;
    units.LoadColumnLimits(DefaultLimits(), "mm", QString::fromUtf16(u"/opt/Dorvek/TEORİK.dvk"));
    const ColumnLimits& l = units.limits;
    EXPECT_TRUE(l.theoryMode);
    EXPECT_EQ(l.MinRO, 0);
    EXPECT_EQ(l.MaxRO, 1);
    EXPECT_EQ(l.MaxB_DoraniDikdortgen, 1);
    EXPECT_EQ(l.MinAc, 2500);
    EXPECT_EQ(l.MaxDonatiaraligi, 200);
    EXPECT_EQ(l.MinDonatiaraligi, 20);
    EXPECT_EQ(l.MinPasPayi, 10);
    EXPECT_EQ(l.MinBDikdortgen, 50);
    EXPECT_EQ(l.Mind1Halka, 20);
    EXPECT_EQ(l.Minb1Litc, 0);
    EXPECT_EQ(l.Minb2Litc, 50);
    EXPECT_EQ(l.Mind3KUtu, 50);

    // The dotless capital I does not lower to "i": the project's own limits apply.
    units.LoadColumnLimits(DefaultLimits(), "mm", "/opt/Dorvek/TEORIK.dvk");
    EXPECT_FALSE(units.limits.theoryMode);
    EXPECT_EQ(units.limits.MinAc, 75000);
}

TEST(ColumnLimitsLoading, UnknownLengthUnitKeepsThePreviousLimits) {
    WorkingUnits units;
    units.LoadColumnLimits(DefaultLimits(), "cm", "/opt/Dorvek/test.dvk");
    EXPECT_THROW(units.LoadColumnLimits(DefaultLimits(), "dm", "/opt/Dorvek/test.dvk"),
                 UnknownUnitError);
    EXPECT_EQ(units.limits.lengthUnit, "cm");
    EXPECT_EQ(units.limits.MinAc, 750);
}
