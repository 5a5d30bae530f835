#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace dorvek;

TEST(NumberFormat, GeneralFormatIsShortestWithFifteenDigits) {
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1735, "1735"},
        {0.1L, "0.1"},
        {-2.5L, "-2.5"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {1e-5L, "0.00001"},
        {1.5e-6L, "1.5E-6"},
        {1e15L, "1E15"},
        {123456789012345.0L, "123456789012345"},
        {0.0121L, "0.0121"},
        {314.159265358979L, "314.159265358979"},
        {1e20L, "1E20"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value).toStdString(), c.text) << double(c.value);
}

TEST(NumberFormat, RoundsHalfToEven) {
    EXPECT_EQ(RoundHalfEven(12.5L), 12);
    EXPECT_EQ(RoundHalfEven(13.5L), 14);
    EXPECT_EQ(RoundHalfEven(-2.5L), -2);
    EXPECT_EQ(RoundHalfEven(7.5L), 8);
    EXPECT_EQ(RoundHalfEven(6.5L), 6);
    EXPECT_EQ(RoundHalfEven(1734.6L), 1735);
    // Whatever rounding mode a caller left behind.
    const int previous = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        const long double halves[] = {12.5L, 13.5L, -2.5L, -3.5L, 1734.4L};
        const long double expected[] = {12, 14, -2, -4, 1734};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(RoundHalfEven(halves[i]), expected[i]) << mode;
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(previous);
}

TEST(NumberFormat, ParsesOnlyDotDecimals) {
    EXPECT_EQ(*ParseNumber(" 1.4 "), 1.4L);
    EXPECT_EQ(*ParseNumber("-0.3"), -0.3L);
    EXPECT_EQ(*ParseNumber("+2"), 2);
    EXPECT_EQ(*ParseNumber("1e3"), 1000);
    EXPECT_EQ(*ParseNumber(".5"), 0.5L);
    for (const char* bad : {"", "1,6", "abc", "1.2.3", "-", "1e", "1 2"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

TEST(NumberFormat, ARefusedDecimalCommaGetsTheHintToTypeADot) {
    EXPECT_EQ(
        NotANumberMessage("1,5"),
        QStringLiteral("'1,5' geçerli bir sayı değil: ondalık işareti olarak nokta yazın (1.5)"));
    EXPECT_EQ(NotANumberMessage("abc"), QStringLiteral("'abc' geçerli bir sayı değil"));
    EXPECT_EQ(NotANumberMessage("1,5,2"), QStringLiteral("'1,5,2' geçerli bir sayı değil"));
}

TEST(NumberFormat, QStringFormsAreThoseOfTheUtf8Texts) {
    for (const long double value : {0.0L, -2.5L, 1.0L / 3, 1e-7L, 1e20L, 314.159265358979L})
        EXPECT_EQ(FormatGeneral(value).toStdString(), NumberText(value));
    for (const char* text : {" 1.4 ", "-0.3", "+2", ".5", "1e3", "", "1,6", "1e", "1 2", "0x10"})
        EXPECT_EQ(ParseNumber(QString::fromLatin1(text)), ParseNumberText(text)) << text;
    // The UTF-8 reading also drops control characters at both ends, as the text readers do.
    EXPECT_EQ(ParseNumberText("\t\x01 12.5\r"), 12.5L);
}

TEST(NumberFormat, IgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "tr_TR.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(FormatGeneral(2.5L), "2.5");
        EXPECT_EQ(*ParseNumber("2.5"), 2.5L);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

namespace {
// The same long double to the bit, the sign of zero included.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Values where the general text is easily got wrong: random significands over the exponents
// around the exactly worked range, doubles, exact halves at the fifteenth digit, the
// neighbours of powers of ten, and the extremes.
std::vector<long double> TrickyValues(std::mt19937_64& random, int count) {
    std::vector<long double> values;
    for (int e = -40; e <= 40; ++e) {
        const long double power = std::pow(10.0L, e);
        long double below = power, above = power;
        for (int step = 0; step < 4; ++step) {
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, HUGE_VALL);
            values.insert(values.end(), {power, below, above, -below});
        }
    }
    values.insert(values.end(),
                  {std::numeric_limits<long double>::denorm_min(),
                   std::numeric_limits<long double>::min(), std::numeric_limits<long double>::max(),
                   std::numeric_limits<long double>::lowest(), 1e-4950L, -0.0L});
    while (static_cast<int>(values.size()) < count) {
        const std::uint64_t bits = random();
        switch (bits % 4) {
            case 0: {  // any significand, exponents around 1e-13 ... 1e15
                const auto significand = static_cast<long double>(random() | (1ULL << 63));
                const int exponent = static_cast<int>(random() % 160) - 160;
                values.push_back((bits & 4 ? -1 : 1) * std::ldexp(significand, exponent));
                break;
            }
            case 1: {  // a double of the whole range
                double d = 0;
                const std::uint64_t raw = random();
                std::memcpy(&d, &raw, sizeof d);
                if (std::isfinite(d)) values.push_back(d);
                break;
            }
            case 2: {  // o / 2^(j+1) with 5^j o of 15 or 16 digits: halfway at the 15th digit
                const int j = static_cast<int>(random() % 20);
                const long double five = std::pow(5.0L, j);
                const auto low = static_cast<std::uint64_t>(2e14L / five) + 1;
                const auto high = static_cast<std::uint64_t>(2e15L / five);
                if (high <= low) break;
                const std::uint64_t odd = (low + random() % (high - low)) | 1;
                values.push_back(std::ldexp(static_cast<long double>(odd), -(j + 1)));
                break;
            }
            default: {  // a short decimal, as the tables hold them
                const auto digits = static_cast<long double>(random() % 100000000);
                values.push_back(digits / std::pow(10.0L, static_cast<int>(random() % 12)));
                break;
            }
        }
    }
    return values;
}

// Texts of numbers as users and the program write them, and some near the limits.
std::string RandomNumberText(std::mt19937_64& random) {
    std::string text;
    const std::uint64_t shape = random();
    if (shape & 1) text += (shape & 2) ? '-' : '+';
    const int whole = static_cast<int>(random() % 24);
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
    if (shape & 4 || whole == 0) {
        text += '.';
        const int fraction = static_cast<int>(random() % 24) + (whole == 0 ? 1 : 0);
        for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + random() % 10);
    }
    if (shape & 8) {
        text += (shape & 16) ? 'E' : 'e';
        if (shape & 32) text += (shape & 64) ? '-' : '+';
        text += std::to_string(random() % ((shape & 128) ? 40 : 5000));
    }
    return text;
}
}  // namespace

// The general text and the reading of numbers work exactly in integers where they can; both
// must give what the library's own conversions give, to the character and to the bit.
TEST(NumberFormat, ExactPathsAgreeWithTheLibraryConversions) {
    std::mt19937_64 random(20261214);
    for (const long double value : TrickyValues(random, 100000)) {
        const std::string text = NumberText(value);
        ASSERT_EQ(text, detail::LibraryNumberText(value)) << static_cast<double>(value);
        const std::optional<long double> read = ParseNumberText(text);
        const std::optional<long double> expected = detail::LibraryParseNumberText(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            ASSERT_TRUE(SameBits(*read, *expected)) << text;
        }
    }
    std::vector<std::string> texts = {"-0",
                                      "0",
                                      "+0.0",
                                      "-0.000e5",
                                      "5e-27",
                                      "5e27",
                                      "1e28",
                                      "9999999999999999999",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "1.e1",
                                      ".5",
                                      "1e+0000"};
    while (texts.size() < 100000) texts.push_back(RandomNumberText(random));
    // The QString form trims whitespace, then blanks and control characters.
    const char* const ends[] = {"", " ", "\t", "\x01", "\r\n", "\xC2\xA0", "\xE2\x80\x83"};
    for (std::size_t i = 0; i < 1000; ++i) {
        const QString text =
            QString::fromUtf8(std::string(ends[i % 7]) + texts[i] + ends[i / 7 % 7]);
        const std::optional<long double> read = ParseNumber(text);
        const std::optional<long double> expected =
            detail::LibraryParseNumberText(text.trimmed().toStdString());
        ASSERT_EQ(read.has_value(), expected.has_value()) << text.toStdString();
        if (read) {
            ASSERT_TRUE(SameBits(*read, *expected)) << text.toStdString();
        }
    }
    for (const std::string& text : texts) {
        const std::optional<long double> read = ParseNumberText(text);
        const std::optional<long double> expected = detail::LibraryParseNumberText(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
        if (read) {
            ASSERT_TRUE(SameBits(*read, *expected)) << text;
        }
    }
}
