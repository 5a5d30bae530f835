#pragma once
// The combination text "Fd=1.4G+1.6Q": load-case symbols, the reading of a coefficient and the
// check of a line the user typed. Also the memo line helpers the combination lists share.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace dorvek {

inline constexpr int kLoadCaseCount = 9;

// Load cases in the order of their presence fields Fk1 ... Fk9.
enum class LoadCase { G = 1, Q, Ex, Ey, Wx, Wy, T, H, S };

// The nine presence texts Fk1 ... Fk9 of AnaVeriler ("Var" or "Yok"), index = load case - 1.
using LoadCaseFields = std::array<QString, kLoadCaseCount>;

inline int LoadCaseIndex(LoadCase loadCase) {
    return static_cast<int>(loadCase) - 1;
}

// "G", "Q", "Ex", "Ey", "Wx", "Wy", "T", "H", "S".
QString LoadCaseSymbol(LoadCase loadCase);

// The design uses a load case unless its field begins with "Yok".
bool IsLoadCaseUsed(const QString& presenceField);

// Reads a coefficient: blanks at both ends, then an optional sign, digits and at most one ".",
// at least one digit. Anything else, "," and exponents included, gives no value.
std::optional<long double> ReadCoefficientNumber(const QString& text);

// Reads the coefficient written just before the symbol that starts at `symbolIndex` (0-based):
// the four characters before it. When those begin with a digit or "." the number goes on to
// the left, so the digits and the sign before the window are taken too: "-0.30T" is -0.30 and
// "+1.255T" is 1.255, not 0.30 and 0.255.
std::optional<long double> ReadCoefficientBefore(const QString& text, qsizetype symbolIndex);

struct CoefficientReading {
    enum class Status { kAbsent, kPresent, kUnreadable };
    Status status = Status::kAbsent;
    long double value = 0;  // kPresent only
};

// The coefficient of `symbol` in a stored or listed line (" 3)Fd=1.0G+1.0Q+1.0Ex" gives 1.0
// for "Ex"). kAbsent when the symbol does not occur; kUnreadable when its coefficient is not a
// number or the line has nothing after "=".
CoefficientReading CombinationCoefficient(const QString& line, const QString& symbol);

enum class CombinationLineCheck {
    kValid,
    kInvalid,
    kUnreadableNumber,  // a coefficient window that is not a number; the caller treats it as
                        // kInvalid
};

// Checks the form of a line the user typed; uses Fk3, Fk5, Fk8 and Fk9 of `presence`.
CombinationLineCheck CheckCombinationLine(const QString& line, const LoadCaseFields& presence);

// SplitLines of a memo text: breaks are CR LF, CR or LF; a break at the very end adds no line.
QStringList SplitMemoLines(const QString& text);
// Joins lines with CR LF, without a break after the last line.
QString JoinMemoLines(const QStringList& lines);

}  // namespace dorvek
