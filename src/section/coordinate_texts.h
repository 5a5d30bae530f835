#pragma once
// The coordinate texts of a column: KesitXY (outline corners) and DonatiXY (bar centres and bar
// lines "T i j"), one "X Y" line per point, remarks from "<" to the end of a line. The readers
// fill the section model and rewrite single lines of the text they are given (remarks removed,
// faulty lines marked "<-Hatalı"); the caller stores the text back into the row.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/plain_text.h"
#include "section/section_dimensions.h"
#include "section/section_model.h"

namespace dorvek {

struct SectionTexts {
    std::string outline;  // KesitXY
    std::string bars;     // DonatiXY
};

// The project minima that size the default polygon of a too short outline text.
struct DefaultPolygonLimits {
    long double minB = 0;                // MinBDikdortgen
    long double minD = 0;                // MinDDikdortgen
    long double minAc = 0;               // MinAc
    long double minCover = 0;            // MinPasPayi
    long double centimetresPerUnit = 1;  // 100 in m, 1 in cm, 0.1 in mm
};

inline constexpr const char* kFaultyLineMark = "<-Hatalı";

// X before the first blank, Y after it, both read by ParseNumberText.
std::optional<Point> ParsePointLine(std::string_view line);
// A bar number of a bar line: a whole number 0 … kMaxBars, optionally signed ("-0" is 0);
// anything else gives no value.
std::optional<int> ParseBarNumber(std::string_view text);
// "X Y" with one blank, each in the general number format.
std::string PointLine(const Point& point);
std::string PointLinesText(std::span<const Point> points);

// The rectangle the reader writes into both texts when KesitXY has fewer than three lines.
SectionTexts DefaultPolygonTexts(const DefaultPolygonLimits& limits);

// Adds the bars of one bar line, given upper-cased with two whole numbers 0 … 4000 ("T 1 2"),
// to model.bars. Returns 0 when done; 1 when a bar it names is not defined or the spacing is not
// usable, after appending its own notice (the reader marks the line and goes on); any other
// value when the bars would not fit into the list, with nothing added (the reader refuses the
// line and stops).
using BarLineStep =
    std::function<int(SectionModel&, const SectionDimensions&, const std::string& line)>;

// Reads texts.outline into model.outline. A text of fewer than three lines is first replaced by
// the default polygon in both texts. Returns 1 when fewer than 3 points were read or the text
// holds more than 500 points, else 0. Notices go to model.notices.
int ReadOutlineText(SectionModel& model, SectionTexts& texts, const DefaultPolygonLimits& limits);

// Reads barText into model.bars (bar lines through addBarsBetween). Returns 1 when fewer than
// 3 bars were read or the text asks for more than 4000 bars, else 0 (also after a faulty line).
int ReadBarText(SectionModel& model, const SectionDimensions& dims, std::string& barText,
                const BarLineStep& addBarsBetween);

}  // namespace dorvek
