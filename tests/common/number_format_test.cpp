#include "common/number_format.h"

#include <gtest/gtest.h>

#include <clocale>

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
