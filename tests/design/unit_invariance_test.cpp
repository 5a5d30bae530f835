// A column's result is a property of the physical column: the same bars, area and messages in
// every unit system, and whichever columns are designed before it in the same run.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <ostream>
#include <vector>

#include "common/number_format.h"
#include "design/row_access.h"
#include "design/units.h"
#include "support/designer_fixture.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A column in N and mm. Coordinate texts use " / " between lines.
struct ColumnCase {
    const char* name;
    const char* type;
    int plan;
    const char* concrete;
    std::vector<std::pair<const char*, double>> lengths;  // mm
    double nd, mxd, myd;                                  // N, N.mm
    const char* outline = "";
    const char* bars = "";
};

// Names sort in this order, so a run designs them as listed: the circle of plan 202 comes
// right before the polygon with bar lines, which must not take its spacing.
// clang-format off
const std::vector<ColumnCase> kColumns = {
    {"A_C", "Daire", 202, "C30/37", {{"B", 500}, {"D", 500}, {"Paspayix", 50}, {"Paspayiy", 50},
     {"Maxara_b", 150}}, 1000000, 0, 0},
    {"B_L", "Çokgen", 401, "C30/37", {{"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", 200}},
     3000000, 200000000, -150000000, "0 0 / 0 800 / 300 800 / 300 300 / 700 300 / 700 0",
     "50 50 / 50 750 / 250 750 / 250 250 / 650 250 / 650 50 / T 1 2 / T 2 3 / T 4 5 / T 5 6 / "
     "T 6 1"},
    // Vertical edges whose spacing quotient lies a hair above 2.5.
    {"C_U", "Çokgen", 403, "C25/30", {{"Paspayix", 60}, {"Paspayiy", 60}, {"Maxara_b", 250}},
     4000000, 900000000, 700000000,
     "312.5 0 / 312.5 625 / 0 625 / 0 875 / 1000 875 / 1000 625 / 687.5 625 / 687.5 0"},
    // Boundary crossings less than 0.1 mm beyond a vertex.
    {"D_K", "Çokgen", 401, "C40/50", {{"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", 200}},
     1892124, -261206052, 291985594, "0 0 / 120 480 / 360 480 / 480 0",
     "49.6 40 / 150.4 440 / 329.6 440 / 430.4 40 / T 1 4 / T 2 3 / T 1 2 / T 4 3"},
    {"E_D", "Daire", 202, "C25/30", {{"D", 500}, {"Paspayix", 40}, {"Paspayiy", 40},
     {"Maxara_b", 200}}, 1785589, 0, -174384165},
    // b·d equal to MinAc (750 cm²).
    {"F_R", "Dikdörtgen", 101, "C25/30", {{"B", 300}, {"D", 250}, {"Paspayix", 40},
     {"Paspayiy", 40}, {"Maxara_b", 200}, {"Maxara_d", 200}}, 600000, 80000000, 50000000},
    {"G_R", "Dikdörtgen", 110, "C25/30", {{"B", 400}, {"D", 600}, {"Paspayix", 40},
     {"Paspayiy", 40}, {"Maxara_b", 200}, {"Maxara_d", 200}}, 1500000, 450000000, 200000000},
    {"H_H", "Halka", 304, "C30/37", {{"D", 600}, {"D1", 150}, {"Paspayix", 40},
     {"Paspayiy", 40}, {"Maxara_b", 150}}, 2000000, 350000000, 250000000},
    // A T section, then an L section.
    {"I_T", "LITC", 502, "C25/30", {{"B2", 300}, {"B4", 250}, {"B5", 250}, {"D1", 300},
     {"D2", 200}, {"D3", 200}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 200}},
     2500000, 600000000, -250000000},
    {"J_L", "LITC", 502, "C30/37", {{"B2", 300}, {"B3", 400}, {"D1", 300}, {"D2", 300},
     {"D3", 300}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 200}},
     3000000, -500000000, 600000000},
    {"K_S", "Sekizgen", 702, "C25/30", {{"D", 500}, {"Paspayix", 40}, {"Paspayiy", 40},
     {"Maxara_b", 0}}, 1500000, 280000000, 150000000},
    {"L_K", "Kutu", 602, "C30/37", {{"B1", 150}, {"B2", 300}, {"B3", 150}, {"D1", 150},
     {"D2", 300}, {"D3", 150}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 200}},
     3000000, 600000000, 400000000},
    {"M_P", "Çokgen", 403, "C30/37", {{"Paspayix", 45}, {"Paspayiy", 45}, {"Maxara_b", 180}},
     2500000, -400000000, -300000000, "0 0 / 0 550 / 250 700 / 600 450 / 500 0"},
    // Plan 501 after a ring of plan 302, with bar lines.
    {"N_H", "Halka", 302, "C25/30", {{"D", 500}, {"D1", 120}, {"Paspayix", 40},
     {"Paspayiy", 40}, {"Maxara_b", 0}}, 1200000, 220000000, 100000000},
    {"O_Z", "LITC", 501, "C25/30", {{"B1", 250}, {"B2", 300}, {"D1", 250}, {"D2", 350},
     {"D3", 250}, {"B5", 250}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 170}},
     2000000, 400000000, 300000000, "",
     "40 40 / 40 210 / 510 40 / 510 810 / 760 810 / 760 640 / 290 640 / T 1 3 / T 3 4 / "
     "T 4 5 / T 7 4 / T 1 2"},
};
// clang-format on

struct UnitSystem {
    const char* force;
    const char* length;
};
const UnitSystem kReference{"N", "mm"};
const UnitSystem kUnitSystems[] = {kReference, {"kN", "m"}, {"tf", "cm"}, {"kgf", "cm"}};

struct Result {
    QString bars;         // Secilendonati
    double ast = 0;       // mm²
    QString explanation;  // Aciklama
    int barCount = 0;
    double maxSpacingB = 0;  // mm
    double b = 0, d = 0;     // mm
};

// Turns a value written in the working units back into N and mm for the comparison.
struct Normaliser {
    UnitSystem units;
    double Length(double v) const { return double(ConvertLength(v, units.length, "mm")); }
};

class UnitInvarianceTest : public DesignerFixture {
  protected:
    void SetUp() override {}

    void Open(const UnitSystem& units, const QString& folder) {
        designer.reset();
        project.reset();
        OpenProjectIn(folder, units.force, units.length);
    }

    static QString ConvertedText(const char* text, const UnitSystem& units) {
        QStringList lines;
        for (const QString& part : QString::fromUtf8(text).split(" / ", Qt::SkipEmptyParts)) {
            if (part.startsWith('T')) {
                lines << part;
                continue;
            }
            const QStringList xy = part.split(' ');
            const auto to = [&](const QString& v) {
                return FormatGeneral(ConvertLength(*ParseNumber(v), "mm", units.length));
            };
            lines << to(xy[0]) + " " + to(xy[1]);
        }
        return lines.join("\r\n");
    }

    void AddCase(const ColumnCase& c, const UnitSystem& units) {
        Table& k = project->Table5();
        ASSERT_TRUE(k.Append().ok);
        k.SetValue("Adi", c.name);
        k.SetValue("Kesittipi", QString::fromUtf8(c.type));
        k.SetValue("Donatiplani", c.plan);
        k.SetValue("BetonSinifi", c.concrete);
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("NoktaSayisi", 4);
        for (const auto& [field, mm] : c.lengths)
            k.SetValue(field, double(ConvertLength(mm, "mm", units.length)));
        k.SetValue("Nd", double(ConvertForce(c.nd, "N", units.force)));
        k.SetValue("Mxd", double(ConvertMoment(c.mxd, "N", units.force, "mm", units.length)));
        k.SetValue("Myd", double(ConvertMoment(c.myd, "N", units.force, "mm", units.length)));
        k.SetValue("KesitXY", ConvertedText(c.outline, units));
        k.SetValue("DonatiXY", ConvertedText(c.bars, units));
        const TableResult posted = k.Post();
        ASSERT_TRUE(posted.ok) << posted.error.toStdString();
    }

    // Designs the columns in one run ("Hesapla" with "Rapor") and reads their results.
    std::map<QString, Result> Design(const std::vector<ColumnCase>& columns,
                                     const UnitSystem& units, const QString& folder) {
        Open(units, folder);
        for (const ColumnCase& c : columns) AddCase(c, units);
        designer->Options().report = true;
        designer->RunDesign();
        const Normaliser n{units};
        std::map<QString, Result> results;
        Table& k = Columns();
        for (k.First(); !k.Eof(); k.Next()) {
            Result r;
            r.bars = RowText(k, "Secilendonati");
            r.ast = double(RowReal(k, "Ast"));
            r.explanation = RowText(k, "Aciklama");
            r.barCount = RowInteger(k, "Donatisayisi");
            r.maxSpacingB = n.Length(double(RowReal(k, "Maxara_b")));
            r.b = n.Length(double(RowReal(k, "B")));
            r.d = n.Length(double(RowReal(k, "D")));
            results[RowText(k, "Adi")] = r;
        }
        return results;
    }

    // The value of a minimum-moment warning in N.mm, the rest of the text with "#" in its place.
    static std::pair<QString, double> MomentInNmm(const QString& text, const UnitSystem& units) {
        static const QRegularExpression warning(
            R"(^(UYARI: M[xy]d=)(\S+) (\S+)( \(Min moment\))$)");
        const QRegularExpressionMatch m = warning.match(text);
        if (!m.hasMatch()) return {text, 0};
        EXPECT_EQ(m.captured(3), QString(units.force) + "." + units.length);
        const double value = double(
            ConvertMoment(*ParseNumber(m.captured(2)), units.force, "N", units.length, "mm"));
        return {m.captured(1) + "#" + m.captured(4), value};
    }

    static void ExpectSame(const Result& expected, const Result& actual, const UnitSystem& units) {
        EXPECT_EQ(actual.bars, expected.bars);
        EXPECT_EQ(actual.ast, expected.ast);
        EXPECT_EQ(actual.barCount, expected.barCount);
        EXPECT_NEAR(actual.maxSpacingB, expected.maxSpacingB, 1e-9 * expected.maxSpacingB);
        EXPECT_NEAR(actual.b, expected.b, 1e-9 * expected.b);
        EXPECT_NEAR(actual.d, expected.d, 1e-9 * expected.d);
        // The minimum moment is shown to the precision of the moment unit (10 N.mm in kN.m).
        const auto [expectedText, expectedMoment] = MomentInNmm(expected.explanation, kReference);
        const auto [actualText, actualMoment] = MomentInNmm(actual.explanation, units);
        EXPECT_EQ(actualText, expectedText);
        EXPECT_NEAR(actualMoment, expectedMoment, 5.0);
    }
};

TEST_F(UnitInvarianceTest, SameColumnGivesTheSameResultInEveryUnitSystem) {
    const std::map<QString, Result> reference = Design(kColumns, kReference, "nmm.dvk");
    ASSERT_EQ(reference.size(), kColumns.size());

    // What the reproductions give in N and mm.
    EXPECT_EQ(reference.at("B_L").bars, u"12Ø20(3770 mm²)"_qs);
    EXPECT_EQ(reference.at("B_L").maxSpacingB, 200);
    EXPECT_EQ(reference.at("C_U").barCount, 13);
    EXPECT_EQ(reference.at("D_K").ast, 5444);
    EXPECT_TRUE(reference.at("D_K").bars.startsWith(u"7Ø32("_qs))
        << reference.at("D_K").bars.toStdString();
    EXPECT_EQ(reference.at("E_D").ast, 1198);
    EXPECT_EQ(reference.at("F_R").d, 250);
    for (const auto& [name, r] : reference) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(r.explanation.contains("HATA")) << r.explanation.toStdString();
        EXPECT_FALSE(r.bars.startsWith('?'));
    }

    for (const UnitSystem& units : kUnitSystems) {
        if (&units == &kUnitSystems[0]) continue;
        const QString folder = QString(units.force) + units.length + ".dvk";
        const std::map<QString, Result> results = Design(kColumns, units, folder);
        for (const ColumnCase& c : kColumns) {
            SCOPED_TRACE(std::string(c.name) + " in " + units.force + "/" + units.length);
            ASSERT_TRUE(results.count(c.name));
            ExpectSame(reference.at(c.name), results.at(c.name), units);
        }
    }
}

TEST_F(UnitInvarianceTest, ColumnDesignedInARunGetsWhatItGetsAlone) {
    std::vector<ColumnCase> columns = kColumns;
    // Sections that cannot be built: a ring of plan 303, which has no layout, and a T whose
    // web is exactly as wide as its two covers.
    columns.push_back({"P_H",
                       "Halka",
                       303,
                       "C25/30",
                       {{"D", 500}, {"D1", 120}, {"Paspayix", 40}, {"Maxara_b", 150}},
                       1000000,
                       100000000,
                       50000000});
    columns.push_back({"Q_T",
                       "LITC",
                       502,
                       "C25/30",
                       {{"B2", 240},
                        {"B4", 250},
                        {"B5", 250},
                        {"D1", 300},
                        {"D2", 200},
                        {"D3", 200},
                        {"Paspayix", 120},
                        {"Paspayiy", 40},
                        {"Maxara_b", 200}},
                       1000000,
                       100000000,
                       50000000});
    const std::map<QString, Result> together = Design(columns, kReference, "hepsi.dvk");
    ASSERT_EQ(together.size(), columns.size());
    EXPECT_EQ(together.at("P_H").explanation, u"HATA: Kesit verileri yetersiz"_qs);
    EXPECT_EQ(together.at("Q_T").explanation, u"HATA: Kesit verileri yetersiz"_qs);
    for (const ColumnCase& c : columns) {
        SCOPED_TRACE(c.name);
        const std::map<QString, Result> alone =
            Design({c}, kReference, QString("tek_") + c.name + ".dvk");
        ASSERT_EQ(alone.size(), 1u);
        ExpectSame(alone.begin()->second, together.at(c.name), kReference);
    }
}

}  // namespace
