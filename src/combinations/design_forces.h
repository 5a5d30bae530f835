#pragma once
// Design forces of the load combinations: the characteristic forces of a column, the factors a
// combination line gives each load case, their sums per combination and end, and the design
// forces grid of the column window as a table of texts.
//
// FillCombinationForces is these pieces in a row: CombinationDesignForces reads every line of
// the combination list (load case by load case, skipping the cases whose presence field begins
// with "Yok") and sums factor x characteristic force into each end's six quantities, rounding
// each partial sum as the grid's general number text does; WriteCombinationForces then puts
// them into columns 1-6 of rows 2j-1 (top) and 2j (bottom) and empties columns 7-9.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "combinations/combination_text.h"

namespace dorvek {

inline constexpr int kEndCount = 2;
inline constexpr int kQuantityCount = 6;
inline constexpr int kCharacteristicForceCount = kEndCount * kLoadCaseCount * kQuantityCount;

enum class ColumnEnd { kTop = 0, kBottom = 1 };  // "ust", "alt"
// Nk, Mxk, Myk, Vxk, Vyk, Mbk and the design quantities Nd ... Mbd in the same order.
enum class ForceQuantity { kN = 0, kMx, kMy, kVx, kVy, kMb };

// [end][load case - 1][quantity], load cases in the order G, Q, Ex, Ey, Wx, Wy, T, H, S at
// both ends. Values in the working units; an empty field counts as 0.
using CharacteristicForces =
    std::array<std::array<std::array<long double, kQuantityCount>, kLoadCaseCount>, kEndCount>;

// Field name of one characteristic force, e.g. "Myk_Ex_alt"; the torsion of G at the bottom
// is "Mbk_G_Alt".
QString CharacteristicForceFieldName(ColumnEnd end, LoadCase loadCase, ForceQuantity quantity);

// The 108 field names in their order in Kolonlar, from the schema's CharacteristicForceFieldList:
// the top end with the load cases G ... S, then the bottom end with G, Q, Ex, Ey, Wx, T, H, Wy,
// S; the six quantities within each.
const std::array<QString, kCharacteristicForceCount>& CharacteristicForceFieldOrder();

// Builds the forces from the values of the 108 fields in their Kolonlar order.
CharacteristicForces CharacteristicForcesFromFieldOrder(
    const std::array<long double, kCharacteristicForceCount>& values);

// A characteristic force shown as text: trimmed, read with "."; empty or unreadable gives 0.
long double ReadCharacteristicForceText(const QString& text);

// Factor of each load case in one combination; nothing when the case takes no part (absent
// from the line, or not used by the project).
using CombinationFactors = std::array<std::optional<long double>, kLoadCaseCount>;

struct CombinationFactorsReading {
    CombinationFactors factors{};
    std::optional<QString> error;  // the line + "\rhatalı" when a used case cannot be read
};

// Reads the factor of every used load case from one line of the combination list.
CombinationFactorsReading ReadCombinationFactors(const QString& line,
                                                 const LoadCaseFields& presence);

// [end][quantity]: Nd, Mxd, Myd, Vxd, Vyd, Mbd at the top and bottom end.
using EndDesignForces = std::array<std::array<long double, kQuantityCount>, kEndCount>;

// Sums factor x force over the load cases in their order G ... S. Each partial sum is rounded
// to its general number text (15 significant digits), as the grid cell holding it is.
EndDesignForces SumDesignForces(const CombinationFactors& factors,
                                const CharacteristicForces& forces);

struct CombinationForcesResult {
    std::vector<EndDesignForces> combinations;  // one per line, in list order
    // The first line whose used load case cannot be read, looked for load case by load case
    // and line by line; the line + "\rhatalı". `combinations` is empty then.
    std::optional<QString> error;
};

CombinationForcesResult CombinationDesignForces(const QStringList& combinationLines,
                                                const LoadCaseFields& presence,
                                                const CharacteristicForces& forces);

// The design forces grid: column 0 the row labels, 1-6 Nd ... Mbd, 7 "Ast(mm²)",
// 8 "Seçilen donatı", 9 "Açıklama"; row 0 the headings, then two rows per combination.
class DesignForcesGrid {
  public:
    static constexpr int kColumnCount = 10;
    static constexpr int kAstColumn = 7;
    static constexpr int kBarsColumn = 8;
    static constexpr int kExplanationColumn = 9;
    static constexpr std::array<int, kColumnCount> kColumnWidths = {57, 57, 57, 57, 57,
                                                                    57, 57, 57, 91, 286};

    DesignForcesGrid() { SetCombinationCount(0); }

    int RowCount() const { return static_cast<int>(cells_.size()); }
    QString Cell(int column, int row) const { return cells_.at(row).at(column); }
    void SetCell(int column, int row, const QString& text) { cells_.at(row).at(column) = text; }

    // Rows 3 for none or one combination, else 2n + 1; labels "n-üst" and "n-alt". Cells of
    // the rows that remain are kept.
    void SetCombinationCount(int combinationCount);
    // "Nd(kN)", "Mxd(kNm)", ... with the project's force and moment labels.
    void SetHeadings(const QString& forceLabel, const QString& momentLabel);

    static int TopRow(int combination) { return 2 * combination - 1; }  // combination from 1
    static int BottomRow(int combination) { return 2 * combination; }

  private:
    std::vector<std::array<QString, kColumnCount>> cells_;
};

// Columns 1-6 of the rows of every combination := the design forces as general number text;
// columns 7-9 emptied. Adds rows when the grid has fewer than the combinations need.
void WriteCombinationForces(DesignForcesGrid& grid,
                            const std::vector<EndDesignForces>& combinations);

}  // namespace dorvek
