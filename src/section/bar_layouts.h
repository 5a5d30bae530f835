#pragma once
// Bar layouts of the reinforcement plans: the bar centres each plan puts into the section, in
// the fixed order by which bar lines and the drawing number them (from 1), and the judgement of
// the two spacing boxes. Lengths are in the working length unit; no Qt types in this interface.
//
// A layout that cannot be built (covers that leave no room, a spacing not greater than 0, more
// than kMaxBars bars, a polygon corner without a corner bar) is refused: the bar list is left
// empty, a "HATA" notice is added and the failure indicator is raised (or 1 returned where the
// operation returns a result that the caller adds to it).
#include <optional>
#include <string>

#include "section/section_dimensions.h"
#include "section/section_model.h"

namespace dorvek {

// Bar slots not yet defined by a bar text hold this value in both coordinates.
inline constexpr long double kUndefinedBarCoordinate = 1e99L;

// Result of AddBarsBetween for a line the bar-text reader must mark as faulty and stop at: bar
// numbers that are not whole numbers in 0 … 4000, or more bars than the list holds. No notice
// is added and the list is unchanged; the reader reports the line.
inline constexpr int kBarLineFaulty = 2;

// Fills model.bars by dims.plan: 110, 202, 302, 304, 403, 502, 602, 603 (as 604), 604, 702.
// Plans whose bars come from the user's text (101, 401, 501) and unknown plans leave the bar
// list untouched. Resets model.layoutMaxSpacingB, which the round plans then set.
void LayOutBars(SectionModel& model, const SectionDimensions& dims);

// Rectangle, bars on all four faces.
void LayOutPlan110(SectionModel& model, const SectionDimensions& dims);

// Round plans: circles of bars around (D/2, D/2), built with BarsOnCircle.
void LayOutPlan202(SectionModel& model, const SectionDimensions& dims);
void LayOutPlan302(SectionModel& model, const SectionDimensions& dims);
void LayOutPlan304(SectionModel& model, const SectionDimensions& dims);  // outer, then inner
void LayOutPlan702(SectionModel& model, const SectionDimensions& dims);

// Appends the bars of one circle of the given radius around (D/2, D/2), the first on the
// positive X side, then counter-clockwise; at least 8. The spacing is Maxara_b, or
// fallbackSpacing when Maxara_b is not positive; it is stored in model.layoutMaxSpacingB for
// the row. Returns the number of bars appended, 0 when refused.
int BarsOnCircle(SectionModel& model, const SectionDimensions& dims, long double fallbackSpacing,
                 long double radius);

// Plan 403 on the polygon outline already in the model: the corner bars at the cover Px inside
// an outline running (0,0) → (0,d) → (b,d) → (b,0), outside one running the other way, then the
// bars between neighbouring corner bars. Writes barText (one "X Y" line per bar, general format,
// CR LF) and fills model.bars with exactly the bars that reading that text gives. Returns 0, or
// 1 when refused (a repeated point or three points on one line, a spacing not greater than 0,
// too many bars). An outline of fewer than 3 points gives no bars and no text, and returns 0:
// its reader has reported it.
int OffsetCornerBars(SectionModel& model, const SectionDimensions& dims, std::string& barText);
// OffsetCornerBars, adding its result to the failure indicator; the bar text is not kept.
void LayOutPlan403(SectionModel& model, const SectionDimensions& dims);

// Flanged section (L, I, T, C, Z) on the outline of twelve points made from B1 … B5, D1 … D3.
void LayOutPlan502(SectionModel& model, const SectionDimensions& dims);

// Box: 602 the outer faces, 604 the outer faces and the hole's faces.
void LayOutPlan602(SectionModel& model, const SectionDimensions& dims);
void LayOutPlan604(SectionModel& model, const SectionDimensions& dims);

// A bar line "T i j" (UTF-8; letter case by the Turkish rules): appends the bars between bars i
// and j (numbers from 1; bar 0 is the point (0, 0)) at most Maxara_b apart, rounding the number
// of gaps half to even. Returns 0; 1 after a notice when the line is not a bar line, names a bar
// not defined yet, or Maxara_b is not greater than 0; kBarLineFaulty as described above.
int AddBarsBetween(SectionModel& model, const SectionDimensions& dims, const std::string& line);

// The spacing boxes (Maxara_b, Maxara_d).
inline constexpr char kSpacingHint[] = "Verdiğiniz değer ile kenardaki çubuk sayısı değişir";
inline constexpr char kSpacingOutsideBoundsHint[] =
    "UYARI: Donatı aralığı alt-üst sınırlar dışında";

struct SpacingBoxJudgement {
    bool outsideBounds = false;  // red font; Aciklama := hint
    std::string hint;            // kSpacingHint, or kSpacingOutsideBoundsHint when outside
    // On leaving a box outside the bounds: the value to write back into the box in general
    // format (MinDonatiaraligi in place of a value not greater than 0).
    std::optional<long double> writeBack;
};

// True for minSpacing ≤ value ≤ maxSpacing.
bool SpacingWithinBounds(long double value, long double minSpacing, long double maxSpacing);
// Leaving a box; an empty text counts as 0.
SpacingBoxJudgement JudgeSpacingOnLeave(long double value, long double minSpacing,
                                        long double maxSpacing);
// Releasing a key in a box whose text is not empty and not "0"; nothing is written back.
SpacingBoxJudgement JudgeSpacingOnKeyRelease(long double value, long double minSpacing,
                                             long double maxSpacing);

}  // namespace dorvek
