#include "common/number_format.h"

#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace dorvek {

QString FormatGeneral(long double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0) return QStringLiteral("0");

    // Round to 15 significant digits first; the exponent of the rounded value decides the form.
    // to_chars/from_chars ignore the C locale, which Qt sets from the environment.
    char scientific[64];
    const auto written =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, 14);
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

    std::string result;
    if (exponent >= 15 || exponent < -5) {
        result = digits.substr(0, 1);
        if (digits.size() > 1) result.append(".").append(digits, 1);
        result.append("E").append(std::to_string(exponent));
    } else if (exponent >= 0) {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            result = digits + std::string(intDigits - digits.size(), '0');
        } else {
            result = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    } else {
        result = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (negative) result.insert(result.begin(), '-');
    return QString::fromStdString(result);
}

long double RoundHalfEven(long double value) {
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double result = std::nearbyintl(value);
    std::fesetround(previous);
    return result;
}

std::optional<long double> ParseNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    if (s.empty()) return std::nullopt;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    bool anyDigit = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, anyDigit = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, anyDigit = true;
    }
    if (!anyDigit) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t digitsStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j == digitsStart) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    long double value = 0;
    const char* begin = s.c_str() + (s[0] == '+' ? 1 : 0);
    const auto parsed = std::from_chars(begin, s.c_str() + s.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != s.c_str() + s.size()) return std::nullopt;
    return value;
}

}  // namespace dorvek
