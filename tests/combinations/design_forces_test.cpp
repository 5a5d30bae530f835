/*
 * Checks how characteristic column-end forces and a combination list become design forces in a
 * grid. CharacteristicForces is indexed by end, load case and quantity, and
 * CharacteristicForceFieldOrder with CharacteristicForcesFromFieldOrder map it to 108 named
 * fields, 54 per end. ReadCombinationFactors reads a factor for each used case of one line.
 * CombinationDesignForces sums factor times force per line and end, and WriteCombinationForces
 * puts those sums into a DesignForcesGrid whose rows SetCombinationCount prepares.
 */
#include "combinations/design_forces.h"

#include <gtest/gtest.h>

#include <set>

#include "common/number_format.h"

using namespace dorvek;

namespace {

// Enum values turned into array indices, for the Force helper and for indexing results.
constexpr int kTop = static_cast<int>(ColumnEnd::kTop);
constexpr int kBottom = static_cast<int>(ColumnEnd::kBottom);
constexpr int kN = static_cast<int>(ForceQuantity::kN);
constexpr int kMx = static_cast<int>(ForceQuantity::kMx);
constexpr int kMy = static_cast<int>(ForceQuantity::kMy);

LoadCaseFields AllPresent() {
    LoadCaseFields presence;
    presence.fill(QStringLiteral("Var"));
    return presence;
}

// Returns a reference so a test can set a single force in place.
long double& Force(CharacteristicForces& forces, ColumnEnd end, LoadCase loadCase, int quantity) {
    return forces[static_cast<int>(end)][LoadCaseIndex(loadCase)][quantity];
}

}  // namespace

// Each end holds nine cases times six quantities. At the top, Wy's N is at 30, the sixth case
// slot. The bottom half starts at 54 but orders its cases differently: T's N is at 84 and Wy's at
// 96.
TEST(CharacteristicForces, FieldOrderOfKolonlar) {
    const auto& names = CharacteristicForceFieldOrder();
    EXPECT_EQ(names[0], "Nk_G_ust");
    EXPECT_EQ(names[30], "Nk_Wy_ust");
    EXPECT_EQ(names[53], "Mbk_S_ust");
    EXPECT_EQ(names[54], "Nk_G_alt");
    EXPECT_EQ(names[59], "Mbk_G_Alt");
    EXPECT_EQ(names[84], "Nk_T_alt");
    EXPECT_EQ(names[96], "Nk_Wy_alt");
    EXPECT_EQ(names[106], "Vyk_S_alt");
    EXPECT_EQ(names[107], "Mbk_S_alt");
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(CharacteristicForceFieldName(ColumnEnd::kTop, LoadCase::T, ForceQuantity::kMy),
              "Myk_T_ust");

    // Values taken in field order land under their load case, Wy of the bottom end included.
    std::array<long double, kCharacteristicForceCount> values;
    // Each value equals its field index, so reading a force back shows which field it was taken
    // from; for example, the bottom G quantity 5 gets 59.
    for (int i = 0; i < kCharacteristicForceCount; ++i) values[i] = i;
    CharacteristicForces forces = CharacteristicForcesFromFieldOrder(values);
    EXPECT_EQ(Force(forces, ColumnEnd::kTop, LoadCase::Wy, kN), 30);
    EXPECT_EQ(Force(forces, ColumnEnd::kBottom, LoadCase::G, 5), 59);
    EXPECT_EQ(Force(forces, ColumnEnd::kBottom, LoadCase::T, kN), 84);
    EXPECT_EQ(Force(forces, ColumnEnd::kBottom, LoadCase::Wy, kN), 96);
    EXPECT_EQ(Force(forces, ColumnEnd::kBottom, LoadCase::S, 5), 107);
}

// The text is read after spaces are trimmed, and exponent form is accepted. Empty or non-numeric
// text reads as 0.
TEST(CharacteristicForces, ShownTextReadsAsNumberOrZero) {
    EXPECT_EQ(ReadCharacteristicForceText(" 12.5 "), 12.5L);
    EXPECT_EQ(ReadCharacteristicForceText("-1E-7"), -1e-7L);
    EXPECT_EQ(ReadCharacteristicForceText(""), 0);
    EXPECT_EQ(ReadCharacteristicForceText("abc"), 0);
}

// Factors are optional per case. A "Yok" case gives none even when the line names it (Q), and a
// used case missing from the line also gives none (Ey).
TEST(CombinationFactors, OnlyUsedCasesTakePart) {
    LoadCaseFields presence = AllPresent();
    presence[LoadCaseIndex(LoadCase::Q)] = "Yok";
    presence[LoadCaseIndex(LoadCase::S)] = "Yok";
    // S is not used, so its unreadable term is never looked at.
    const CombinationFactorsReading reading =
        ReadCombinationFactors(" 4)Fd=1.0G+1.0Q-1.0Ex+S", presence);
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.factors[LoadCaseIndex(LoadCase::G)], 1.0L);
    EXPECT_FALSE(reading.factors[LoadCaseIndex(LoadCase::Q)]);
    EXPECT_EQ(reading.factors[LoadCaseIndex(LoadCase::Ex)], -1.0L);
    EXPECT_FALSE(reading.factors[LoadCaseIndex(LoadCase::Ey)]);

    presence[LoadCaseIndex(LoadCase::S)] = "Var";
    const CombinationFactorsReading unreadable =
        ReadCombinationFactors(" 4)Fd=1.0G+1.0Q-1.0Ex+S", presence);
    ASSERT_TRUE(unreadable.error);
    EXPECT_EQ(*unreadable.error, QStringLiteral(" 4)Fd=1.0G+1.0Q-1.0Ex+S\rhatalı"));
}

// Top N = 1.4 × 1000 + 1.6 × 500 = 2200, and bottom N = 1.4 × 1020 = 1428. Row 1 holds the top end
// and row 2 the bottom end. Columns 2 to 6 are written as "0", and columns 7 to 9 are cleared of
// the "old" text set before.
TEST(CombinationDesignForces, SumsEachEndIntoTheGrid) {
    CharacteristicForces forces{};
    Force(forces, ColumnEnd::kTop, LoadCase::G, kN) = 1000;
    Force(forces, ColumnEnd::kTop, LoadCase::Q, kN) = 500;
    Force(forces, ColumnEnd::kBottom, LoadCase::G, kN) = 1020;
    const CombinationForcesResult result =
        CombinationDesignForces({" 1)Fd=1.4G+1.6Q"}, AllPresent(), forces);
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.combinations.size(), 1u);

    DesignForcesGrid grid;
    grid.SetCombinationCount(1);
    for (int column = 1; column < DesignForcesGrid::kColumnCount; ++column)
        for (int row = 1; row <= 2; ++row) grid.SetCell(column, row, "old");
    WriteCombinationForces(grid, result.combinations);
    EXPECT_EQ(grid.Cell(0, 1), "1-üst");
    EXPECT_EQ(grid.Cell(1, 1), "2200");
    EXPECT_EQ(grid.Cell(1, 2), "1428");
    for (int row = 1; row <= 2; ++row) {
        for (int column = 2; column <= 6; ++column) EXPECT_EQ(grid.Cell(column, row), "0");
        for (int column = 7; column <= 9; ++column) EXPECT_EQ(grid.Cell(column, row), "");
    }
}

TEST(CombinationDesignForces, SignsUnusedCasesAndEmptyRows) {
    CharacteristicForces forces{};
    Force(forces, ColumnEnd::kTop, LoadCase::G, kMx) = 100;
    Force(forces, ColumnEnd::kTop, LoadCase::Ex, kMx) = 40;
    Force(forces, ColumnEnd::kBottom, LoadCase::Ex, kMy) = -25;
    Force(forces, ColumnEnd::kTop, LoadCase::Q, kN) = 300;
    LoadCaseFields presence = AllPresent();
    presence[LoadCaseIndex(LoadCase::Q)] = "Yok";
    const CombinationForcesResult result = CombinationDesignForces(
        {"Fd=0.9G-1.0Ex", "Fd=1.4G+1.6Q", "Fd=1.0G+1.3Wd", "Fd=1.2"}, presence, forces);
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.combinations.size(), 4u);
    EXPECT_EQ(result.combinations[0][kTop][kMx], 50);
    EXPECT_EQ(result.combinations[0][kBottom][kMy], 25);
    // Q is "Yok": its forces stay out although the line names it.
    EXPECT_EQ(result.combinations[1][kTop][kN], 0);
    EXPECT_EQ(result.combinations[1][kTop][kMx], 140);
    // "Wd" names no wind case; "Fd=1.2" names no case at all.
    EXPECT_EQ(result.combinations[2][kTop][kMx], 100);
    for (const auto& end : result.combinations[3])
        for (long double value : end) EXPECT_EQ(value, 0);
}

// Each partial sum is rounded like the text a grid cell shows, and the next term is added to that
// rounded value.
TEST(CombinationDesignForces, PartialSumsAreRoundedAsGridTexts) {
    CharacteristicForces forces{};
    Force(forces, ColumnEnd::kTop, LoadCase::G, kN) = 1.0L / 3;
    Force(forces, ColumnEnd::kTop, LoadCase::Q, kN) = 1.0L / 3;
    const CombinationForcesResult result =
        CombinationDesignForces({"Fd=1.0G+1.0Q"}, AllPresent(), forces);
    ASSERT_FALSE(result.error);
    // The cell holds 0.333333333333333 after G; adding Q gives ...666, not the ...667 of 2/3.
    EXPECT_EQ(result.combinations[0][kTop][kN], *ParseNumber("0.666666666666666"));
}

TEST(CombinationDesignForces, ReportsTheFirstUnreadableLineCaseByCase) {
    CharacteristicForces forces{};
    // G is looked for in every line before Q: the line without "=" is met first.
    const CombinationForcesResult result =
        CombinationDesignForces({"Fd=1.4G+1.6Q", "Fd=1.0G+Q", "Fd"}, AllPresent(), forces);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(*result.error, QStringLiteral("Fd\rhatalı"));
    // On an error no combination sums are returned at all.
    EXPECT_TRUE(result.combinations.empty());

    const CombinationForcesResult comma =
        CombinationDesignForces({"Fd=1.4G+1,6Q"}, AllPresent(), forces);
    ASSERT_TRUE(comma.error);
    EXPECT_EQ(*comma.error, QStringLiteral("Fd=1.4G+1,6Q\rhatalı"));

    // When every case is "Yok", no term is looked for, so even "Fd" passes.
    LoadCaseFields noneUsed;
    noneUsed.fill("Yok");
    EXPECT_FALSE(CombinationDesignForces({"Fd"}, noneUsed, forces).error);
}

// The grid has one heading row plus two rows per combination, with at least one empty pair: 0 → 3,
// 1 → 3, 2 → 5, 5 → 11.
TEST(DesignForcesGrid, RowsLabelsAndHeadings) {
    const struct {
        int combinations;
        int rows;
    } cases[] = {{0, 3}, {1, 3}, {2, 5}, {5, 11}};
    for (const auto& c : cases) {
        DesignForcesGrid grid;
        grid.SetCombinationCount(c.combinations);
        EXPECT_EQ(grid.RowCount(), c.rows) << c.combinations;
        for (int n = 1; n <= c.combinations; ++n) {
            EXPECT_EQ(grid.Cell(0, 2 * n - 1), QString::number(n) + "-üst");
            EXPECT_EQ(grid.Cell(0, 2 * n), QString::number(n) + "-alt");
        }
    }
    DesignForcesGrid grid;
    grid.SetCombinationCount(5);
    // Shrinking back to zero combinations also clears the old row labels.
    grid.SetCombinationCount(0);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 1), "");

    // The force and length units are placed in brackets after each force heading; the last three
    // headings do not change.
    grid.SetHeadings("kN", "kNm");
    const QStringList headings = {"",        "Nd(kN)",   "Mxd(kNm)", "Myd(kNm)",       "Vxd(kN)",
                                  "Vyd(kN)", "Mbd(kNm)", "Ast(mm²)", "Seçilen donatı", "Açıklama"};
    for (int column = 0; column < DesignForcesGrid::kColumnCount; ++column)
        EXPECT_EQ(grid.Cell(column, 0), headings[column]);

    // Writing more combinations than the grid holds adds their rows.
    WriteCombinationForces(grid, std::vector<EndDesignForces>(3));
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.Cell(0, 6), "3-alt");
    EXPECT_EQ(grid.Cell(1, 6), "0");
    EXPECT_EQ(grid.Cell(1, 0), "Nd(kN)");
}

// A run reads the same list for every column, and the reading is kept: a list or load cases
// that differ in one place are read again.
TEST(CombinationDesignForces, AnotherListOrOtherLoadCasesAreReadAgain) {
    CharacteristicForces forces{};
    Force(forces, ColumnEnd::kTop, LoadCase::G, kN) = 100;
    Force(forces, ColumnEnd::kTop, LoadCase::Q, kN) = 10;
    LoadCaseFields withoutQ = AllPresent();
    withoutQ[LoadCaseIndex(LoadCase::Q)] = "Yok";
    struct Case {
        QStringList lines;
        LoadCaseFields presence;
        long double n;  // top N of the first line; -1: the list is refused
    };
    // Trace: 1.4 × 100 + 1.6 × 10 = 156, and with 1.5Q the result is 155. Without Q it is 1.4 ×
    // 100 = 140. The "+S" line is refused, and the next line still reads 155, so the failed
    // reading leaves nothing behind.
    const Case cases[] = {
        {{"Fd=1.4G+1.6Q"}, AllPresent(), 156},  {{"Fd=1.4G+1.6Q"}, AllPresent(), 156},
        {{"Fd=1.4G+1.5Q"}, AllPresent(), 155},  {{"Fd=1.4G+1.5Q"}, withoutQ, 140},
        {{"Fd=1.4G+1.5Q+S"}, AllPresent(), -1}, {{"Fd=1.4G+1.5Q"}, AllPresent(), 155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(';').toStdString());
        const CombinationForcesResult result = CombinationDesignForces(c.lines, c.presence, forces);
        if (c.n < 0) {
            EXPECT_TRUE(result.error);
            continue;
        }
        ASSERT_FALSE(result.error);
        EXPECT_EQ(result.combinations[0][kTop][kN], c.n);
    }
}
