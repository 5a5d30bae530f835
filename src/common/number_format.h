#pragma once
// The one number format of the program: "." as decimal separator whatever the locale,
// the general format for numbers written into texts, and rounding half to even.
#include <QString>
#include <optional>

namespace dorvek {

// Shortest text of at most 15 significant digits: 0.1 -> "0.1", 1735 -> "1735",
// 1e-7 -> "1E-7", 1e20 -> "1E20".
QString FormatGeneral(long double value);

// Nearest integer, exact halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
long double RoundHalfEven(long double value);

// Reads a number written with "." (optional sign, digits, fraction, exponent); blanks at
// both ends are ignored. Anything else, "," included, gives no value.
std::optional<long double> ParseNumber(const QString& text);

}  // namespace dorvek
