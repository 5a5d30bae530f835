#include "common/number_text.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/plain_text.h"

namespace dorvek {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

namespace {

// 10^k for k = 0 ... 27, each exact in long double (5^27 < 2^64) and in 128-bit integers.
constexpr int kExactPowers = 28;
constexpr std::array<long double, kExactPowers> kTensReal = [] {
    std::array<long double, kExactPowers> powers{};
    long double power = 1;
    for (long double& p : powers) p = power, power *= 10;
    return powers;
}();
constexpr std::array<std::uint64_t, kExactPowers> kFives = [] {
    std::array<std::uint64_t, kExactPowers> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) p = power, power *= 5;
    return powers;
}();
constexpr std::uint64_t kLowest15Digits = 100000000000000;  // 10^14

// The 15 significant digits of |value| rounded half to even, and the decimal exponent of the
// first, computed exactly in integers for 1e-13 <= |value| < 1e15; false outside that range.
// |value| = m 2^q with a 64-bit m, and |value| 10^k = m 5^k 2^(q+k) is exact in 128 bits.
bool ExactDigits(long double value, std::uint64_t& digits, int& exponent) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &binaryExponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int q = binaryExponent - 64;
    // |value| < 2^binaryExponent: a first guess of k = 14 - exponent, corrected below.
    int k = 14 - static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        if (k < 0 || k >= kExactPowers) return false;
        const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * kFives[k];
        const int shift = -(q + k);
        if (shift <= 0) {  // |value| 10^k >= 2^63 > 10^15
            --k;
            continue;
        }
        if (shift >= 128) {  // |value| 10^k < 1
            ++k;
            continue;
        }
        std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
        if (whole >= 10 * kLowest15Digits) {
            --k;
            continue;
        }
        if (whole < kLowest15Digits) {
            ++k;
            continue;
        }
        const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
        exponent = 14 - k;
        if (whole == 10 * kLowest15Digits) {
            whole = kLowest15Digits;
            ++exponent;
        }
        digits = whole;
        return true;
    }
    return false;
}

}  // namespace

namespace detail {

void LibraryDigits(long double value, std::string& digits, int& exponent) {
    // to_chars/from_chars ignore the C locale, which Qt sets from the environment.
    char scientific[64];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific - 1, value,
                                       std::chars_format::scientific, 14);
    *written.ptr = '\0';
    const std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));
    const auto ePos = text.find('e');
    exponent = std::atoi(scientific + ePos + 1);
    digits.clear();
    for (char c : text.substr(0, ePos))
        if (IsDigit(c)) digits += c;
}

}  // namespace detail

namespace {
std::string GeneralText(long double value, bool exactFirst) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    // Round to 15 significant digits first; the exponent of the rounded value decides the form.
    std::string digits;
    int exponent = 0;
    std::uint64_t exact = 0;
    if (exactFirst && ExactDigits(value, exact, exponent))
        digits = std::to_string(exact);
    else
        detail::LibraryDigits(value, digits, exponent);
    const bool negative = value < 0;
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
}  // namespace

std::string NumberText(long double value) {
    return GeneralText(value, true);
}

std::string detail::LibraryNumberText(long double value) {
    return GeneralText(value, false);
}

long double RoundHalfEven(long double value) {
    // rintl gives what nearbyintl gives, without keeping the inexact flag, which nothing reads;
    // switching the rounding mode is needed only when a caller changed it, and costs far more.
    const int previous = std::fegetround();
    if (previous == FE_TONEAREST) return std::rintl(value);
    std::fesetround(FE_TONEAREST);
    const long double result = std::nearbyintl(value);
    std::fesetround(previous);
    return result;
}

namespace {
// Reads a text in the form ParseNumberText accepts (sign, digits, fraction, exponent) whose
// digits, leading zeros left out, are at most 19 and whose scale is at most 10^27 either way:
// the digits are then an exact long double N and the scale an exact 10^k, and N 10^k or N / 10^k
// is one correctly rounded operation, the value the library reads. False for any other text.
bool ReadExactly(std::string_view s, long double& value) {
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::uint64_t digits = 0;
    int significant = 0;
    int scale = 0;
    bool fraction = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (!IsDigit(c)) break;
        if (fraction) --scale;
        if (significant == 0 && c == '0') continue;
        if (++significant > 19) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (i < s.size()) {  // the exponent, already checked for its form
        ++i;
        const bool down = s[i] == '-';
        if (s[i] == '+' || s[i] == '-') ++i;
        if (s.size() - i > 4) return false;
        int written = 0;
        for (; i < s.size(); ++i) written = written * 10 + (s[i] - '0');
        scale += down ? -written : written;
    }
    if (scale <= -kExactPowers || scale >= kExactPowers) return false;
    const auto n = static_cast<long double>(digits);
    const long double magnitude = scale >= 0 ? n * kTensReal[scale] : n / kTensReal[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
}
}  // namespace

namespace {
std::optional<long double> ParseNumberTextWith(std::string_view text, bool exactFirst) {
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
    if (long double value = 0; exactFirst && ReadExactly(s, value)) return value;
    // from_chars reads no "+" sign and ignores the C locale.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    long double value = 0;
    const auto parsed = std::from_chars(begin, s.data() + s.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
}  // namespace

std::optional<long double> ParseNumberText(std::string_view text) {
    return ParseNumberTextWith(text, true);
}

std::optional<long double> detail::LibraryParseNumberText(std::string_view text) {
    return ParseNumberTextWith(text, false);
}

}  // namespace dorvek
