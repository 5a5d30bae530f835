/*
 * Tests the readers that turn the outline and bar texts into the point lists of a SectionModel,
 * plus the helpers they rely on: point-line and bar-number parsing, line counting, number
 * formatting and default polygon texts. ReaderFixture sends each text through ReadOutlineText or
 * ReadBarText. The bar reader gets a recording functor for its "T i j" bar lines. Each test then
 * checks three things: the stored points, the text written back (remarks dropped, bad lines ending
 * in "<-Hatalı"), and the notices pushed onto the model. Notices accumulate across readings, so
 * tests that read twice clear them in between.
 */
#include "section/coordinate_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <sstream>

#include "common/number_text.h"
#include "section/section_properties.h"

using namespace dorvek;

namespace {

// A stand-in for the bar-line rule: bars between bars i and j at most Maxara_b apart; a bar
// still holding the undefined marker is refused with a notice.
struct BarLineDouble {
    // Every bar-line text the reader hands over, in call order. Tests compare it to see that a
    // lower-case "t" arrives upper-cased and that unreadable lines never arrive at all.
    std::vector<std::string> lines;  // as received
    // Returns 1 with a notice when either end is still undefined, 2 when the new bars would pass
    // kMaxBars, otherwise 0 after adding gaps − 1 evenly spaced bars. Example: bars (5,5) and
    // (5,55) with maxSpacingB 20 give length 50, 50/20 = 2.5, rounded half-even to 2 gaps, so one
    // bar at (5,30).
    int operator()(SectionModel& model, const SectionDimensions& dims, const std::string& line) {
        lines.push_back(line);
        // substr(1) skips the leading letter, so both "T 1 2" and "T2 1" yield the two numbers.
        std::istringstream in(line.substr(1));
        int i = 0, j = 0;
        in >> i >> j;
        // Number 0 means the origin; any other number k is the one-based bar k.
        auto bar = [&](int k) { return k == 0 ? Point{0, 0} : model.bars[k - 1]; };
        // Slots no line has filled hold 1e99, so any x above 1e98 marks a bar not yet given.
        if (bar(i).x > 1e98L || bar(j).x > 1e98L) {
            // substr(2) drops the "T " so the notice quotes just the numbers, as in "1 5".
            const std::string text = "HATA: " + line.substr(2) + " donatıları tanımlanmamış";
            model.notices.push_back({text, "HATA", "TamamHata1", "HkoordiHatali.wav", text});
            return 1;
        }
        const Point a = bar(i), b = bar(j);
        const long double length = std::hypot(b.x - a.x, b.y - a.y);
        // Two bars at the same place add nothing and still count as success.
        if (length == 0) return 0;
        const long double gaps = RoundHalfEven(length / dims.maxSpacingB);
        // The limit is checked before anything is added, so a refused line leaves the list as it
        // was. With spacing 0.001 over a length of 10, gaps is 10000 and 3 + 9999 passes the
        // limit.
        if (model.bars.count + gaps - 1 > kMaxBars) return 2;
        // k runs from 1 to gaps − 1, so the two end bars, which already exist, are not added
        // again.
        for (int k = 1; k < gaps; ++k)
            model.bars.Add({a.x + k * (b.x - a.x) / gaps, a.y + k * (b.y - a.y) / gaps});
        return 0;
    }
};

struct ReaderFixture : ::testing::Test {
    SectionModel model;
    SectionDimensions dims;
    BarLineDouble barLines;
    // These values yield the 25 by 30 default outline with bars 4 inside its edges, as the
    // short-text test shows.
    DefaultPolygonLimits limits{25, 25, 750, 4};

    ReaderFixture() { dims.maxSpacingB = 20; }

    // Wraps the outline in SectionTexts next to a bar text, then copies the possibly rewritten
    // outline back into the caller's string so marks and removed remarks can be checked.
    int ReadOutline(std::string& outline) {
        SectionTexts texts{outline, "bars untouched"};
        const int result = ReadOutlineText(model, texts, limits);
        outline = texts.outline;
        return result;
    }
    // std::ref keeps the calls on the fixture's own barLines, so its record can be inspected after
    // the read even if the callable is taken by value.
    int ReadBars(std::string& text) { return ReadBarText(model, dims, text, std::ref(barLines)); }
    // Copies only the counted bars. The undefined slots past count are not included.
    std::vector<Point> Bars() const { return {model.bars.begin(), model.bars.end()}; }
    // Copies only the counted points, so the closing copy stored at outline[count] is left out.
    std::vector<Point> OutlinePoints() const {
        return {model.outline.begin(), model.outline.end()};
    }
};

// Adds "\r\n" after every line, the last one included, so Text of n lines ends in a line break.
std::string Text(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

}  // namespace

// A point line is read as exactly two numbers with a dot as the decimal sign and spaces between
// them. A comma decimal, a third number, a tab, a single number, inf, nan, an overflowing exponent
// and a hex number are all refused.
TEST(CoordinateTexts, PointLinesReadWithDotWhateverTheLocale) {
    // setlocale may overwrite the string it returns on a later call, so the name is copied into a
    // std::string before the loop changes the locale.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // A comma locale, when the machine has one, must not change the reading.
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8", "C"}) {
        // Locales missing on the machine are skipped. "C" always exists, so at least one pass
        // runs.
        if (!std::setlocale(LC_ALL, locale)) continue;
        const struct {
            const char* line;
            bool readable;
            Point point;
        } cases[] = {
            {"12.5 30", true, {12.5L, 30}},
            {"12.5    30", true, {12.5L, 30}},
            {"  -1.5e2 +3  ", true, {-150, 3}},
            {".5 2.", true, {0.5L, 2}},
            {"12,5 30", false, {}},
            {"1 2 3", false, {}},
            {"10\t20", false, {}},
            {"10", false, {}},
            {"inf 3", false, {}},
            {"nan 3", false, {}},
            {"1e5000 3", false, {}},
            {"0x10 3", false, {}},
        };
        for (const auto& c : cases) {
            const auto point = ParsePointLine(c.line);
            EXPECT_EQ(point.has_value(), c.readable) << c.line << " in " << locale;
            // Comparing only when a value was read keeps a wrongly accepted line to one reported
            // failure.
            if (point && c.readable) {
                EXPECT_EQ(*point, c.point) << c.line;
            }
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

// A final line break does not start a new line, but a blank line before it does. A lone LF, a lone
// CR and CRLF each end a line, so "a\nb\rc\r\nd" is four lines. NumberText prints 0.25 − 0.04 as
// "0.21" rather than its binary remainder.
TEST(CoordinateTexts, LinesSplitLikeAMemo) {
    EXPECT_EQ(LineCount(""), 0);
    EXPECT_EQ(LineCount("0 0"), 1);
    EXPECT_EQ(LineCount("0 0\r\n"), 1);
    EXPECT_EQ(LineCount("0 0\r\n\r\n"), 2);
    EXPECT_EQ(LineCount("a\nb\rc\r\nd"), 4);
    EXPECT_EQ(NumberText(0.25L - 0.04L), "0.21");
    EXPECT_EQ(PointLine({12.5L, -3}), "12.5 -3");
}

// A bar number is a whole number from 0 to 4000 with an optional sign and any number of leading
// zeros. A value that overflows, a sign with nothing after it, a fraction and a second number are
// all refused.
TEST(CoordinateTexts, BarNumbersAreWholeNumbersUpToFourThousand) {
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {
        {"0", 0},
        {"4000", 4000},
        {"+7", 7},
        {"-0", 0},
        {"0004000", 4000},
        {"00000000000012", 12},
        {"4001", {}},
        {"-1", {}},
        {"1.5", {}},
        {"", {}},
        {"+", {}},
        {"1 2", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseBarNumber(c.text), c.number) << c.text;
}

// A "<" starts a remark that is removed with the spaces before it, turning "10 20 <köşe 1" into
// "10 20". A line holding only "<-Hatalı" is kept as it is and reads as no point. The blank line
// is skipped and the spaced line is read. The outline stores a closing copy of its first point
// after the last.
TEST_F(ReaderFixture, OutlineTextWithRemarksAndMarks) {
    std::string text = Text({"10 20 <köşe 1", "<-Hatalı", "", "  40 20  ", "40 50", "10 50"});
    const std::string untouchedLines = text;
    EXPECT_EQ(ReadOutline(text), 0);
    EXPECT_EQ(OutlinePoints(), (std::vector<Point>{{10, 20}, {40, 20}, {40, 50}, {10, 50}}));
    EXPECT_EQ(model.outline[4], model.outline[0]);
    // The remark goes, a line of nothing but a mark stays as it was, other lines are untouched.
    EXPECT_EQ(text, Text({"10 20", "<-Hatalı", "", "  40 20  ", "40 50", "10 50"}));
    EXPECT_TRUE(model.notices.empty());
}

// Reading stops at the first unreadable line and returns 0 with the points read so far, so "25 0"
// is never read. On the next reading the old mark is removed before the line is judged, so marks
// never pile up, and a corrected line loses its mark and is read.
TEST_F(ReaderFixture, FaultyOutlineLineIsMarkedAndStopsTheReading) {
    std::string text = Text({"0 0", "0 30", "25 30", "12,5 0", "25 0"});
    EXPECT_EQ(ReadOutline(text), 0);  // three points were read before the fault
    EXPECT_EQ(model.outline.count, 3);
    EXPECT_EQ(text, Text({"0 0", "0 30", "25 30", "12,5 0<-Hatalı", "25 0"}));
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].text, "");  // no box of its own
    EXPECT_EQ(model.notices[0].explanation, "HATA: Kesit koordinatları hatalı");
    EXPECT_EQ(model.notices[0].extraSound, "HkkordiHatali.wav");

    // Read again: the mark is removed and written once more; corrected, it goes for good.
    model.notices.clear();
    EXPECT_EQ(ReadOutline(text), 0);
    EXPECT_EQ(text, Text({"0 0", "0 30", "25 30", "12,5 0<-Hatalı", "25 0"}));
    text = Text({"0 0", "0 30", "25 30", "12.5 0<-Hatalı", "25 0"});
    model.notices.clear();
    EXPECT_EQ(ReadOutline(text), 0);
    EXPECT_EQ(text, Text({"0 0", "0 30", "25 30", "12.5 0", "25 0"}));
    EXPECT_EQ(model.outline.count, 5);
    EXPECT_TRUE(model.notices.empty());
}

// Blank lines count toward the line total that decides whether a text is short, so this text is
// read rather than replaced, and its two points are refused with 1. In the second case an
// unreadable first line leaves no points, so the coordinate notice comes first and the point-count
// notice second.
TEST_F(ReaderFixture, TooFewOutlinePoints) {
    // Three lines (blank lines count) are no short text, but hold only two points.
    std::string text = "0 0\r\n\r\n10 0";
    EXPECT_EQ(ReadOutline(text), 1);
    EXPECT_EQ(model.outline.count, 2);
    ASSERT_EQ(model.notices.size(), 1u);
    const Notice& notice = model.notices[0];
    EXPECT_EQ(notice.text, "HATA: Kesit nokta sayisi en az 3 olmalı");
    EXPECT_EQ(notice.explanation, notice.text);
    EXPECT_EQ(notice.caption, "HATA");
    EXPECT_EQ(notice.specification, "TamamHata1");
    EXPECT_EQ(notice.extraSound, "HkoordiHatali.wav");

    // A faulty first line leaves no points: both notices, in order.
    model.notices.clear();
    text = Text({"a b", "0 10", "10 10"});
    EXPECT_EQ(ReadOutline(text), 1);
    ASSERT_EQ(model.notices.size(), 2u);
    EXPECT_EQ(model.notices[0].explanation, "HATA: Kesit koordinatları hatalı");
    EXPECT_EQ(model.notices[1].text, "HATA: Kesit nokta sayisi en az 3 olmalı");
}

// A text of fewer lines than the default is replaced, and both texts come back rewritten. Depth is
// 750/25 = 30. Bars sit 4 inside each edge: 25 − 4 = 21 and 30 − 4 = 26. In metres, 0.075/0.25 =
// 0.3 is rounded up to 1, so the upper bars sit at 1 − 0.04 = 0.96.
TEST_F(ReaderFixture, ShortOutlineTextBecomesTheDefaultPolygon) {
    SectionTexts texts{"0 0\r\n10 0", "1 1"};
    EXPECT_EQ(ReadOutlineText(model, texts, limits), 0);
    EXPECT_EQ(texts.outline, "0 0\r\n0 30\r\n25 30\r\n25 0");
    EXPECT_EQ(texts.bars, "4 4\r\n4 26\r\n21 26\r\n21 4");
    EXPECT_EQ(OutlinePoints(), (std::vector<Point>{{0, 0}, {0, 30}, {25, 30}, {25, 0}}));

    // The same limits in m: the depth is rounded up to a whole number of the working unit.
    const SectionTexts metres = DefaultPolygonTexts({0.25L, 0.25L, 0.075L, 0.04L});
    EXPECT_EQ(metres.outline, "0 0\r\n0 1\r\n0.25 1\r\n0.25 0");
    EXPECT_EQ(metres.bars, "0.04 0.04\r\n0.04 0.96\r\n0.21 0.96\r\n0.21 0.04");
    // MinAc not above b × d: a square of MinBDikdortgen.
    EXPECT_EQ(DefaultPolygonTexts({25, 30, 600, 4}).outline, "0 0\r\n0 25\r\n25 25\r\n25 0");
    // No width: no division by zero, a flat outline the properties then refuse.
    EXPECT_EQ(DefaultPolygonTexts({0, 25, 750, 4}).outline, "0 0\r\n0 0\r\n0 0\r\n0 0");
}

// The 501st point is refused with 1, and the count stays at kMaxOutlinePoints. The slot after the
// last point still takes the closing copy, and only the first line past the limit, "500 0", is
// marked.
TEST_F(ReaderFixture, OutlineOfMoreThanFiveHundredPointsIsRefused) {
    std::vector<std::string> lines;
    // y alternates between 0 and 1, so no two neighbouring points coincide.
    for (int i = 0; i < 501; ++i) lines.push_back(std::to_string(i) + " " + std::to_string(i % 2));
    std::string text = JoinLines(lines);
    EXPECT_EQ(ReadOutline(text), 1);
    EXPECT_EQ(model.outline.count, kMaxOutlinePoints);
    EXPECT_EQ(model.outline[500], model.outline[0]);  // the spare slot holds the closing copy
    const auto stored = SplitLines(text);
    EXPECT_EQ(stored[499], "499 1");
    EXPECT_EQ(stored[500], "500 0<-Hatalı");
    ASSERT_FALSE(model.notices.empty());
    EXPECT_EQ(model.notices.back().text, "HATA: Kesit nokta sayısı en fazla 500 olabilir");
    EXPECT_EQ(model.notices.back().caption, "HATA");

    // Exactly 500 points are fine.
    lines.pop_back();
    text = JoinLines(lines);
    model.notices.clear();
    EXPECT_EQ(ReadOutline(text), 0);
    EXPECT_EQ(model.outline.count, 500);
    EXPECT_TRUE(model.notices.empty());
}

// Remarks are removed even from a line holding nothing else, which leaves an empty line. Only the
// copy passed to the bar-line rule is upper-cased. "T 1 2" and "T2 1" each add the midpoint (5,30)
// of the same 50-long span, so it appears twice.
TEST_F(ReaderFixture, BarTextWithRemarksAndBarLines) {
    std::string text = Text({"5 5 <köşe", "<yalnız not", "5 55", "t 1 2", "T2 1"});
    EXPECT_EQ(ReadBars(text), 0);
    // Remarks go, also from a line holding nothing else; lower case stays in the text.
    EXPECT_EQ(text, Text({"5 5", "", "5 55", "t 1 2", "T2 1"}));
    EXPECT_EQ(barLines.lines, (std::vector<std::string>{"T 1 2", "T2 1"}));
    EXPECT_EQ(Bars(), (std::vector<Point>{{5, 5}, {5, 55}, {5, 30}, {5, 30}}));
    // Slots no line filled hold the undefined marker, which the bar-line rule tests.
    EXPECT_EQ(model.bars[model.bars.count].x, 1e99L);
    EXPECT_EQ(model.bars[kMaxBars - 1].y, 1e99L);
}

// The bar minimum is judged after bar lines have added their bars, so two given bars and one
// middle bar pass.
TEST_F(ReaderFixture, TwoBarsAndABarLineMakeThree) {
    std::string text = Text({"0 0", "0 30", "T 1 2"});
    EXPECT_EQ(ReadBars(text), 0);
    EXPECT_EQ(model.bars.count, 3);
    EXPECT_TRUE(model.notices.empty());
}

// A bar line whose rule returns 1 is marked, but reading goes on. "T 1 5" names bar 5 before it
// exists. The later "T 4 1" spans (55,5) to (5,5) and adds (30,5), giving five bars.
TEST_F(ReaderFixture, BarLineBeforeItsBarsIsMarkedAndReadingGoesOn) {
    std::string text = Text({"5 5", "5 55", "55 55", "T 1 5", "55 5", "T 4 1"});
    EXPECT_EQ(ReadBars(text), 0);
    EXPECT_EQ(text, Text({"5 5", "5 55", "55 55", "T 1 5<-Hatalı", "55 5", "T 4 1"}));
    EXPECT_EQ(model.bars.count, 5);  // four corners and the middle of T 4 1
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].explanation, "HATA: 1 5 donatıları tanımlanmamış");
}

// A line that is neither two numbers nor "T" with two valid bar numbers stops the reading, still
// returning 0. It is stored upper-cased with the mark, and the bar-line rule never sees it.
TEST_F(ReaderFixture, UnreadableBarLinesStopTheReading) {
    const struct {
        const char* line;
        const char* stored;
    } cases[] = {
        {"12,5 30", "12,5 30<-Hatalı"},   {"t 1 x", "T 1 X<-Hatalı"},
        {"T 1 4001", "T 1 4001<-Hatalı"}, {"T 1 -1", "T 1 -1<-Hatalı"},
        {"T 1 2 3", "T 1 2 3<-Hatalı"},   {"T 1", "T 1<-Hatalı"},
        {"T 1.5 2", "T 1.5 2<-Hatalı"},   {"1 2 3", "1 2 3<-Hatalı"},
    };
    for (const auto& c : cases) {
        model.notices.clear();
        barLines.lines.clear();
        std::string text = Text({"5 5", "5 55", c.line, "55 55", "55 5"});
        EXPECT_EQ(ReadBars(text), 0) << c.line;
        EXPECT_EQ(model.bars.count, 2) << c.line;  // the reading stopped at the line
        EXPECT_EQ(text, Text({"5 5", "5 55", c.stored, "55 55", "55 5"}));
        EXPECT_TRUE(barLines.lines.empty()) << c.line;
        ASSERT_EQ(model.notices.size(), 1u) << c.line;
        const Notice& notice = model.notices[0];
        EXPECT_EQ(notice.text,
                  "HATA: " + std::string(c.stored).substr(0, std::strlen(c.stored) - 9));
        EXPECT_EQ(notice.caption, "HATA");
        EXPECT_EQ(notice.specification, "TamamHata1");
        EXPECT_EQ(notice.extraSound, "HkkordiHatali.wav");
    }

    // A long line is quoted cut, at a whole letter, so that the explanation fits its field of
    // 255 characters; the stored line stays whole.
    model.notices.clear();
    // "5 X" followed by 300 two-byte letters: far longer than the 255-character explanation, so
    // the quote has to be cut.
    const std::string longLine = "5 " + std::string(1, 'X') + [] {
        std::string letters;
        for (int i = 0; i < 300; ++i) letters += "Ğ";
        return letters;
    }();
    std::string text = Text({"5 5", longLine.c_str()});
    EXPECT_EQ(ReadBars(text), 0);
    const std::string marked = longLine + "<-Hatalı";
    EXPECT_EQ(text, Text({"5 5", marked.c_str()}));
    ASSERT_EQ(model.notices.size(), 1u);
    const std::string& quoted = model.notices[0].explanation;
    const std::size_t characters = static_cast<std::size_t>(
        std::count_if(quoted.begin(), quoted.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    EXPECT_LE(characters, 255u);
    EXPECT_EQ(quoted.rfind("HATA: 5 XĞĞ", 0), 0u);
    // The last five bytes are one Ğ (2 bytes) and the ellipsis U+2026 (3 bytes), showing the cut
    // fell between whole letters.
    EXPECT_EQ(quoted.substr(quoted.size() - 5), "Ğ\u2026");
}

// Fewer than three bars, here none or two once the trailing remark is removed, are refused with 1
// and one notice.
TEST_F(ReaderFixture, TooFewBars) {
    for (const std::string& barText : {std::string(""), Text({"5 5", "", "5 55 <"})}) {
        model.notices.clear();
        std::string text = barText;
        EXPECT_EQ(ReadBars(text), 1);
        ASSERT_EQ(model.notices.size(), 1u);
        EXPECT_EQ(model.notices[0].text, "HATA: Donatı koordinatları verilmemiş");
        EXPECT_EQ(model.notices[0].extraSound, "YDonatiKoordinatlariniVermelisiniz.wav");
    }
}

// The 4001st point line, "4000 1", is marked and refused with 1, and the count stays at kMaxBars.
// With spacing 0.001 the bar line would need 9999 middle bars. The rule returns 2, and the reader
// refuses it the same way.
TEST_F(ReaderFixture, MoreThanFourThousandBarsAreRefused) {
    std::vector<std::string> lines;
    for (int i = 0; i < kMaxBars + 1; ++i) lines.push_back(std::to_string(i) + " 1");
    std::string text = JoinLines(lines);
    EXPECT_EQ(ReadBars(text), 1);
    EXPECT_EQ(model.bars.count, kMaxBars);
    EXPECT_EQ(SplitLines(text).back(), "4000 1<-Hatalı");
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].text, "HATA: Donatı sayısı en fazla 4000 olabilir");

    // A bar line that would pass the limit is refused the same way, nothing added.
    model.notices.clear();
    dims.maxSpacingB = 0.001L;
    text = Text({"0 0", "0 10", "10 10", "T 1 2"});
    EXPECT_EQ(ReadBars(text), 1);
    EXPECT_EQ(model.bars.count, 3);
    EXPECT_EQ(SplitLines(text).back(), "T 1 2<-Hatalı");
    ASSERT_EQ(model.notices.size(), 1u);
    EXPECT_EQ(model.notices[0].text, "HATA: Donatı sayısı en fazla 4000 olabilir");
}

// A text that needs no change keeps its own line breaks. Once a remark forces a rewrite, every
// break becomes CRLF, the final one included.
TEST_F(ReaderFixture, UntouchedTextKeepsItsLineBreaks) {
    std::string text = "5 5\n5 55\n55 55\n";
    EXPECT_EQ(ReadBars(text), 0);
    EXPECT_EQ(text, "5 5\n5 55\n55 55\n");
    text = "5 5 <a\n5 55\n55 55\n";
    EXPECT_EQ(ReadBars(text), 0);
    EXPECT_EQ(text, "5 5\r\n5 55\r\n55 55\r\n");
}

// The outline runs around the outer square, enters the hole along the cut from (60,60) to (45,45),
// circles the hole the other way and leaves along the same cut, so the cut edges cancel. Area is
// 3600 − 900 = 2700 with the centroid at (30,30). Each 50-long side bar line adds its midpoint.
TEST_F(ReaderFixture, SquareWithAHoleFromBothTexts) {
    std::string outline = Text(
        {"0 0", "0 60", "60 60", "45 45", "15 45", "15 15", "45 15", "45 45", "60 60", "60 0"});
    std::string bars = Text({"5 5", "5 55", "55 55", "55 5", "T 1 2", "T 2 3", "T 3 4", "T 4 1"});
    EXPECT_EQ(ReadOutline(outline), 0);
    EXPECT_EQ(ReadBars(bars), 0);
    EXPECT_EQ(model.outline.count, 10);
    EXPECT_EQ(Bars(),
              (std::vector<Point>{
                  {5, 5}, {5, 55}, {55, 55}, {55, 5}, {5, 30}, {30, 55}, {55, 30}, {30, 5}}));
    const AreaAndCentroid ac = PolygonProperties(model.outline);
    EXPECT_EQ(ac.area, 60 * 60 - 30 * 30);
    EXPECT_EQ(ac.xg, 30);
    EXPECT_EQ(ac.yg, 30);
}
