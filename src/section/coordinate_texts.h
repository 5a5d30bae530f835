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

#include "section/section_dimensions.h"
#include "section/section_model.h"

namespace dorvek {

struct SectionTexts {
    std::string outline;  // KesitXY
    std::string bars;     // DonatiXY
};

// The project minima that size the default polygon of a too short outline text.
struct DefaultPolygonLimits {
    long double minB = 0;      // MinBDikdortgen
    long double minD = 0;      // MinDDikdortgen
    long double minAc = 0;     // MinAc
    long double minCover = 0;  // MinPasPayi
    long double centimetresPerUnit = 1;  // 100 in m, 1 in cm, 0.1 in mm
};

inline constexpr const char* kFaultyLineMark = "<-Hatalı";

// Lines of a text split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
int LineCount(std::string_view text);
// Lines joined by CR LF, without a final line break.
std::string JoinLines(std::span<const std::string> lines);

// Blanks and control characters removed from both ends.
std::string TrimBlanks(std::string_view text);
// A real with "." (optional sign, fraction and exponent), whatever the locale.
std::optional<long double> ParseCoordinate(std::string_view text);
// X before the first blank, Y after it, both trimmed.
std::optional<Point> ParsePointLine(std::string_view line);
// The general number format: shortest form, at most 15 significant digits, ".".
std::string NumberText(long double value);
// "X Y" with one blank.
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
