#include "common/number_text.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/plain_text.h"

namespace dorvek {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string NumberText(long double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    // Round to 15 significant digits first; the exponent of the rounded value decides the form.
    // to_chars/from_chars ignore the C locale, which Qt sets from the environment.
    char scientific[64];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific, 14);
    std::string text(scientific, written.ptr);
    const auto ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string mantissa = text.substr(0, ePos);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "x" + std::string and on
    // insert at the front when optimising.
    std::string result;
    if (negative) result.push_back('-');
    if (exponent >= 15 || exponent < -5) {
        result.append(digits, 0, 1);
        if (digits.size() > 1) result.append(1, '.').append(digits, 1);
        result.append(1, 'E').append(std::to_string(exponent));
    } else if (exponent >= 0) {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            result.append(digits).append(intDigits - digits.size(), '0');
        } else {
            result.append(digits, 0, intDigits).append(1, '.').append(digits, intDigits);
        }
    } else {
        result.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    return result;
}

long double RoundHalfEven(long double value) {
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double result = std::nearbyintl(value);
    std::fesetround(previous);
    return result;
}

std::optional<long double> ParseNumberText(std::string_view text) {
    const std::string s = TrimBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool anyDigit = false;
    while (i < s.size() && IsDigit(s[i])) ++i, anyDigit = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, anyDigit = true;
    }
    if (!anyDigit) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exponentDigits = j;
        while (j < s.size() && IsDigit(s[j])) ++j;
        if (j == exponentDigits) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    // from_chars reads no "+" sign and ignores the C locale.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    long double value = 0;
    const auto parsed = std::from_chars(begin, s.data() + s.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace dorvek
