#pragma once
// The number format of the program without Qt: "." as decimal separator whatever the locale,
// the general format for numbers written into texts, and rounding half to even. Texts are
// UTF-8; the numeric kernels use these directly, the QString forms of number_format wrap them.
#include <optional>
#include <string>
#include <string_view>

namespace dorvek {

// Shortest text of at most 15 significant digits: 0.1 -> "0.1", 1735 -> "1735",
// 1e-7 -> "1E-7", 1e20 -> "1E20".
std::string NumberText(long double value);

// Nearest integer, exact halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
long double RoundHalfEven(long double value);

// Reads a number written with "." (optional sign, digits, fraction, exponent); blanks and
// control characters at both ends are ignored. Anything else, "," included, gives no value.
std::optional<long double> ParseNumberText(std::string_view text);

namespace detail {
// NumberText and ParseNumberText through the C++ library's conversions alone (printf and
// strtold underneath): the reference their exact integer paths are checked against, and the
// way for numbers outside those paths' range.
std::string LibraryNumberText(long double value);
std::optional<long double> LibraryParseNumberText(std::string_view text);
// The 15 significant digits of |value| that the library's "%.14Le" gives, and the exponent.
void LibraryDigits(long double value, std::string& digits, int& exponent);
}  // namespace detail

// -1, 0 or +1; -0.0 gives 0.
template <typename Number>
int Sign(Number value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace dorvek
