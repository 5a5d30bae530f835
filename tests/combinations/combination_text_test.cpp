/*
 * Checks the text readers behind combination lines. ReadCoefficientNumber parses one coefficient.
 * CombinationCoefficient finds the coefficient written before a load-case symbol and reports it as
 * present, absent or unreadable. CheckCombinationLine classifies a whole line against the
 * project's presence fields. SplitMemoLines and JoinMemoLines convert between stored memo text and
 * lists of lines. AllPresent and WithAbsent build presence arrays holding "Var" everywhere and
 * "Yok" at the listed cases.
 */
#include "combinations/combination_text.h"

#include <gtest/gtest.h>

using namespace dorvek;

namespace {

LoadCaseFields AllPresent() {
    LoadCaseFields presence;
    presence.fill(QStringLiteral("Var"));
    return presence;
}

// Starts from all "Var" and sets only the listed cases to "Yok", so one case can be excluded at a
// time.
LoadCaseFields WithAbsent(std::initializer_list<LoadCase> absent) {
    LoadCaseFields presence = AllPresent();
    for (LoadCase loadCase : absent) presence[LoadCaseIndex(loadCase)] = QStringLiteral("Yok");
    return presence;
}

}  // namespace

// Accepted forms are an optional sign, digits with at most one point, a point at either end as
// long as a digit is present, and surrounding spaces. Rejected are a comma, an exponent, an empty
// or blank string, a sign or point on its own, two points, two signs, a trailing sign and any
// letter.
TEST(CoefficientNumber, AcceptsSignDigitsAndPointOnly) {
    const struct {
        const char* text;
        long double value;
    } good[] = {{"+1.4", 1.4L}, {"-1.0", -1.0L}, {" 0.30 ", 0.30L}, {"  +1", 1},
                {"1.", 1},      {".5", 0.5L},    {"12", 12}};
    for (const auto& c : good) {
        const auto value = ReadCoefficientNumber(QString::fromUtf8(c.text));
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    for (const char* bad :
         {"1,6", "+1,6", "", "    ", "+", ".", "1e2", "1.2.3", "+-1", "1+", "G+1", "0G+1"})
        EXPECT_FALSE(ReadCoefficientNumber(QString::fromUtf8(bad))) << bad;
}

// The search starts after "=", so "1.4G+1.6Q" and "Fd=" are unreadable. "Wd" matches neither Wx
// nor Wy, and a number with no symbol ("Fd=1.2") leaves G absent. In the comma line G still reads
// as 1.4, while Q is unreadable.
TEST(CombinationCoefficient, ReadsTheTermOfTheSymbol) {
    using Status = CoefficientReading::Status;
    const struct {
        const char* line;
        const char* symbol;
        Status status;
        long double value;
    } cases[] = {
        {" 3)Fd=1.0G+1.0Q+1.0Ex", "Ex", Status::kPresent, 1.0L},
        {" 1)Fd=1.4G + 1.6Q", "Q", Status::kPresent, 1.6L},
        {"Fd=1.4G+1.6Q", "G", Status::kPresent, 1.4L},
        {"Fd=0.9G-1.0Ex", "Ex", Status::kPresent, -1.0L},
        {"10)Fd=0.9G-1.0Ey", "Ey", Status::kPresent, -1.0L},
        {"10)Fd=0.9G-1.0Ey", "Q", Status::kAbsent, 0},
        {"10)Fd=0.9G-1.0Ey", "Ex", Status::kAbsent, 0},
        {"Fd=1.0G+1.3Wd", "Wx", Status::kAbsent, 0},
        {"Fd=1.0G+1.3Wd", "Wy", Status::kAbsent, 0},
        {"Fd=1.2", "G", Status::kAbsent, 0},
        {"Fd=1.25G", "G", Status::kPresent, 1.25L},
        {"Fd=1.0G+0.30T", "T", Status::kPresent, 0.30L},
        // The number goes on to the left of its four-character window.
        {"Fd=1.0G-0.30T", "T", Status::kPresent, -0.30L},
        {"Fd=1.0G+1.255T", "T", Status::kPresent, 1.255L},
        {"Fd=1.0G+1.0S1.00T", "T", Status::kPresent, 1.0L},
        {"Fd=1.0G+1.0S1.00T", "S", Status::kPresent, 1.0L},
        {"Fd=1.4G+1,6Q", "G", Status::kPresent, 1.4L},
        {"Fd=1.4G+1,6Q", "Q", Status::kUnreadable, 0},
        {"Fd=+G", "G", Status::kUnreadable, 0},
        {"Fd=1.0G+1.2.30T", "T", Status::kUnreadable, 0},
        {"Fd=", "G", Status::kUnreadable, 0},
        {"1.4G+1.6Q", "G", Status::kUnreadable, 0},
    };
    for (const auto& c : cases) {
        const CoefficientReading reading =
            CombinationCoefficient(QString::fromUtf8(c.line), QString::fromUtf8(c.symbol));
        EXPECT_EQ(reading.status, c.status) << c.line << " " << c.symbol;
        if (c.status == Status::kPresent) {
            EXPECT_EQ(reading.value, c.value) << c.line;
        }
    }
}

// A line must begin with exactly "Fd=", case included and with no leading space. Repeated symbols,
// two wind directions, and earthquake mixed with wind are all invalid. The last two cases show
// that a repeated G is found before G's number is read, and that G's number is read before the
// earthquake and wind terms are judged.
TEST(CheckCombinationLine, TestsTheFormInTheGivenOrder) {
    using enum CombinationLineCheck;
    const struct {
        const char* line;
        CombinationLineCheck expected;
    } cases[] = {
        {"Fd=1.4G+1.6Q", kValid},
        {"Fd=1.0G+1.2Q+1.2T+1.4S", kValid},
        {"Fd=1.0G+1.3Q-1.3Wy+1.4S", kValid},
        {"Fd=1.0G+1.0Q+1.0Ex+0.3Ey", kValid},
        {"Fd=0.9G+1.0Ex+0.3Ey", kValid},
        {"Fd=0.9G-1.0Ex", kValid},
        {"Fd=+1.4G", kValid},
        {"Fd=1.0G+1.3Wd", kValid},
        {"Fd=1.2", kValid},
        {"Fd=1.0G+0.30T", kValid},
        {"Fd=1.0G+0.30H", kValid},
        {"Fd=1.0G-0.30S", kValid},
        {"Fd=1.0G+0.30Ey", kInvalid},
        {"Fd=1.0G+0.30Q", kInvalid},
        {"Fd=1.0G+0.30Wx", kInvalid},
        {"Fd=1.4G+1.6Q+", kInvalid},
        {"Fd=", kInvalid},
        {"Fd=1.4G++1.6Q", kInvalid},
        {"Fd=1.4G+-1.6Q", kInvalid},
        {"fd=1.4G", kInvalid},
        {" Fd=1.4G", kInvalid},
        {"1.4G+1.6Q", kInvalid},
        {"Fd=1.0G+1.0Ex+1.0Wx", kInvalid},
        {"Fd=1.0G+1.0Wx+1.0Ey", kInvalid},
        {"Fd=1.0G+1.0Ex+1.0Ex", kInvalid},
        {"Fd=1.0G+1.0Ex+0.3Ey+1.0Ex", kInvalid},
        {"Fd=1.0G+1.0Ez", kInvalid},
        {"Fd=1.0G+1.0Ex+1.0E", kInvalid},
        {"Fd=1.0G+1.3Wx+1.3Wy", kInvalid},
        {"Fd=1.0G1.6Q", kInvalid},
        {"Fd=1.4G+1.0G", kInvalid},
        {"Fd=1.0T+1.0T", kInvalid},
        {"Fd=1.0H+1.0H", kInvalid},
        {"Fd=1.4G+1,6Q", kUnreadableNumber},
        {"Fd=1.0G+1.0T1.0H", kUnreadableNumber},
        {"Fd=1.0G+1.2.30T", kUnreadableNumber},
        // G is examined before the earthquake and wind terms.
        {"Fd=1,4G+1.0Wx+1.0Ex", kUnreadableNumber},
        {"Fd=1,4G+1.0G", kInvalid},
    };
    // With every case present, only the form of the line decides the result.
    for (const auto& c : cases)
        EXPECT_EQ(CheckCombinationLine(QString::fromUtf8(c.line), AllPresent()), c.expected)
            << c.line;
}

// A term whose case field is "Yok" makes the line invalid. G, Q and T are accepted even when their
// fields say "Yok".
TEST(CheckCombinationLine, RefusesLoadCasesTheProjectHasNot) {
    const struct {
        const char* line;
        LoadCaseFields presence;
        bool valid;
    } cases[] = {
        {"Fd=1.0G+1.0Ex+0.3Ey", WithAbsent({LoadCase::Ex}), false},
        {"Fd=1.0G+1.0Ey", WithAbsent({LoadCase::Ex}), false},
        // Ey follows Ex, so Fk4 itself is not asked.
        {"Fd=1.0G+1.0Ey", WithAbsent({LoadCase::Ey}), true},
        {"Fd=1.0G+1.3Wy", WithAbsent({LoadCase::Wx}), false},
        {"Fd=1.0G+1.6H", WithAbsent({LoadCase::H}), false},
        {"Fd=1.4G+1.6Q+1.4S", WithAbsent({LoadCase::S}), false},
        {"Fd=1.4G+1.6Q+1.2T", WithAbsent({LoadCase::G, LoadCase::Q, LoadCase::T}), true},
    };
    for (const auto& c : cases) {
        const bool valid = CheckCombinationLine(QString::fromUtf8(c.line), c.presence) ==
                           CombinationLineCheck::kValid;
        EXPECT_EQ(valid, c.valid) << c.line;
    }
    // An empty S field is not "Yok", so the S term is accepted.
    LoadCaseFields emptyLiquid = AllPresent();
    emptyLiquid[LoadCaseIndex(LoadCase::S)] = QString();
    EXPECT_EQ(CheckCombinationLine(QStringLiteral("Fd=1.4G+1.6Q+1.4S"), emptyLiquid),
              CombinationLineCheck::kValid);
}

// "\r\n", a lone "\n" or a lone "\r" each end a line. A final break adds no empty line, a memo
// holding only "\r\n" gives one empty line, and an empty memo gives no lines. Joining puts "\r\n"
// between lines and none after the last.
TEST(MemoLines, SplitLikeTheStoredMemo) {
    EXPECT_EQ(SplitMemoLines(QStringLiteral("a\r\nb\r\n")), QStringList({"a", "b"}));
    EXPECT_EQ(SplitMemoLines(QStringLiteral("a\r\n\r\nb")), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitMemoLines(QStringLiteral("a\nb\rc")), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SplitMemoLines(QStringLiteral("\r\n")), QStringList({""}));
    EXPECT_TRUE(SplitMemoLines(QString()).isEmpty());
    EXPECT_EQ(JoinMemoLines({"a", "", "b"}), QStringLiteral("a\r\n\r\nb"));
}
