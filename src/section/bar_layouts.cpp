/*
 * Lays out the longitudinal bars of each section plan into `model.bars`, and judges the spacing a
 * user types. `LayOutBars` first clears `layoutMaxSpacingB`, then hands the plan to its own
 * layout, and every layout starts from an empty bar list. A layout places corner bars first, then
 * fills each face by dividing its length by the maximum spacing, and finishes with `Close`. A
 * refused layout empties the list, adds one to `model.failure` and pushes an error notice. User
 * bar lines of the form "T i j" reuse the same gap filling between two numbered bars.
 */
#include "section/bar_layouts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "common/plain_text.h"
#include "section/coordinate_texts.h"

namespace dorvek {
namespace {

// Every error notice carries this caption and button set; only the coordinate errors (a corner
// with no bar, undefined bar numbers) also carry the sound.
constexpr char kErrorCaption[] = "HATA";
constexpr char kErrorButtons[] = "TamamHata1";
constexpr char kCoordinateErrorSound[] = "HkoordiHatali.wav";

const std::string kTooManyBars = "HATA: Donatı sayısı " + std::to_string(kMaxBars) +
                                 "'den fazla olamaz; donatı aralığını büyütün";
const std::string kSpacingNotPositive = "HATA: Donatı aralığı sıfırdan büyük olmalı";
const std::string kCoversTooLarge =
    "HATA: Paspayları kesite sığmıyor (b - 2·Px ve d - 2·Py sıfırdan büyük olmalı)";
const std::string kNoRoomForBars = "HATA: Kesit boyutları paspaylarına göre çok küçük";

// The point is counted from 1, so callers pass the outline index plus one.
std::string CornerWithoutBar(int point) {
    return "HATA: Kesitin " + std::to_string(point) +
           ". noktasında köşe donatısı bulunamıyor (nokta tekrarlanmış ya da komşularıyla aynı "
           "doğru üzerinde)";
}

// Only records the notice: it neither clears the bars nor counts a failure. `Refuse` and the
// callers that report a count themselves add those steps.
void AddErrorNotice(SectionModel& model, const std::string& text, const std::string& sound = {}) {
    model.notices.push_back({text, kErrorCaption, kErrorButtons, sound, text});
}

// A refused layout leaves no bars behind, so that no stale or partial layout is measured.
void Refuse(SectionModel& model, const std::string& text, const std::string& sound = {}) {
    model.bars.Clear();
    model.failure += 1;
    AddErrorNotice(model, text, sound);
}

// Length over spacing. Lengths given in decimals divide a hair off a whole number or a half
// (0.6 / 0.2 in metres is 2.9999…); such quotients are snapped so that a section gets the same
// bars in every length unit.
long double Quotient(long double length, long double spacing) {
    // 0.6 / 0.2 gives 2.9999…; doubled that is 5.9999…, which rounds to 6 and halves to 3, and the
    // difference is within the tolerance, so 3 is returned. A true 2.7 stays 2.7, because it lies
    // 0.2 from 2.5. The tolerance is relative above 1 and 1e-9 absolute below.
    const long double quotient = length / spacing;
    const long double nearestHalf = std::nearbyint(quotient * 2) / 2;
    if (std::fabs(quotient - nearestHalf) <= 1e-9L * std::max(1.0L, std::fabs(quotient)))
        return nearestHalf;
    return quotient;
}

// Appends to the bar list and notes when the bars would not fit, never writing past it.
class BarWriter {
  public:
    // Overflow is sticky: once an `Add` or `Reserve` fails, later adds are dropped, so the list
    // keeps only whole earlier runs.
    explicit BarWriter(BarList& bars) : bars_(bars) {}

    void Add(long double x, long double y) {
        if (!overflow_ && !bars_.Add({x, y})) overflow_ = true;
    }
    // True when `count` more bars fit; a count that is not a number does not.
    bool Reserve(long double count) {
        // The negated `<=` makes a NaN count fail as well. The room is measured against the list's
        // current count, so earlier runs use up capacity.
        if (!(count <= static_cast<long double>(kMaxBars - bars_.count))) overflow_ = true;
        return !overflow_;
    }
    bool overflow() const { return overflow_; }

  private:
    BarList& bars_;
    bool overflow_ = false;
};

// The bars strictly between a and b, g = Round(L / spacing) gaps; spacing > 0.
void AddBetween(BarWriter& writer, Point a, Point b, long double spacing) {
    const long double dx = b.x - a.x;
    const long double dy = b.y - a.y;
    // The bars lie on the straight segment a → b at equal steps of length / gaps, moving along the
    // unit direction (dx, dy) / length.
    const long double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return;
    // Round-half-even on the snapped quotient. With length 100 and spacing 30 the quotient is
    // 3.33, giving 3 gaps and bars at 33.3 and 66.7. A quotient of 2.5 gives 2 gaps and one bar,
    // and anything under 1.5 gives none.
    const long double gaps = RoundHalfEven(Quotient(length, spacing));
    if (gaps < 2 || !writer.Reserve(gaps - 1)) return;
    const long double step = length / gaps;
    for (std::int64_t k = 1; k < static_cast<std::int64_t>(gaps); ++k)
        writer.Add(a.x + k * step * dx / length, a.y + k * step * dy / length);
}

// Bar number i of a bar line; bar 0 is the point (0, 0).
Point BarNumber(const BarList& bars, int i) {
    // Bar numbers count from 1 into the list; number 0 is the origin, so a bar line may start at
    // (0, 0).
    return i == 0 ? Point{} : bars[i - 1];
}

// A bar beyond the list, or one holding the undefined marker (or anything as large), is not
// defined yet.
bool BarDefined(const BarList& bars, int i) {
    // Number 0 passes this test and always reads as the origin, which is defined.
    if (i > bars.count) return false;
    const Point p = BarNumber(bars, i);
    return std::fabs(p.x) < kUndefinedBarCoordinate / 10 &&
           std::fabs(p.y) < kUndefinedBarCoordinate / 10;
}

// The moved edge of plan 403: slope and intercept of the edge a → b shifted by `cover` to the
// right of its direction. A vertical edge is taken as very steep (|dx| at least 0.001 mm, so
// that the corner bars lie at the same place in every length unit).
struct MovedEdge {
    long double slope;
    long double intercept;
};

// The intercept shift is cover·√(slope² + 1): the vertical offset that moves a line sideways by
// `cover`. For the edge (0,0) → (10,0) with cover 3 the slope is 0 and the intercept is −3, giving
// the line y = −3. `Sign(dx)` picks the side.
MovedEdge MoveEdge(Point a, Point b, long double cover, long double millimetre) {
    long double dx = b.x - a.x;
    const long double dy = b.y - a.y;
    const long double direction = dx >= 0 ? 1 : -1;
    const long double smallestDx = 0.001L * millimetre;
    // An edge with dx exactly 0 becomes +0.001 mm wide. `millimetre` is the length of a millimetre
    // in the current unit, so the clamp is the same physical size in every unit.
    if (std::fabs(dx) < smallestDx) dx = direction * smallestDx;
    const long double slope = dy / dx;
    return {slope, a.y - slope * a.x - std::sqrt(slope * slope + 1) * cover * Sign(dx)};
}

// Two edges meeting at a point cannot give a corner bar when one of them has no length or
// both lie on one line (either way round).
bool EdgesMeetAtAngle(Point previous, Point corner, Point next) {
    const long double ax = corner.x - previous.x, ay = corner.y - previous.y;
    const long double bx = next.x - corner.x, by = next.y - corner.y;
    const long double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
    if (lengths == 0) return false;
    // The cross product over the product of the lengths is the sine of the turn. Edges that go
    // straight on or double back both give 0 and are rejected.
    return std::fabs(ax * by - ay * bx) > 1e-9L * lengths;
}

// Unreadable text reads as 0.
long double ReadBack(const std::string& text) {
    return ParseNumberText(text).value_or(0);
}

// Plan 502: the inner points of a run of length L, g = Ceil(L / min(Maxara_b, limit)) gaps
// L / g apart; addPoint receives j·(L / g) for j = 1 … g − 1.
class FlangedRuns {
  public:
    // Bars go through a `BarWriter` on `model.bars`, so overflow here is sticky like theirs.
    // `noRoom_` is sticky too, and once either is set every later `Run` does nothing.
    FlangedRuns(SectionModel& model, long double maxSpacing)
        : writer_(model.bars), maxSpacing_(maxSpacing) {}

    template <typename AddPoint>
    void Run(long double length, long double limit, AddPoint addPoint) {
        // A run of zero, negative or NaN length adds nothing and is not a failure.
        if (!(length > 0) || failed()) return;
        // `limit` caps the spacing by a second dimension. For a flange of width 300 and depth 200
        // with maxSpacing 250, the spacing is 200. 300 / 200 = 1.5 rounds up to 2 gaps, so one
        // point lands at t = 150.
        const long double spacing = std::min(maxSpacing_, limit);
        if (!(spacing > 0)) {
            // A positive length whose capped spacing is not positive cannot be divided.
            noRoom_ = true;
            return;
        }
        // Gaps round up here, so the spacing never exceeds the cap; `AddBetween` rounds to nearest
        // instead.
        const long double gaps = std::ceil(Quotient(length, spacing));
        if (!writer_.Reserve(gaps - 1)) return;
        const long double step = length / gaps;
        for (std::int64_t j = 1; j < static_cast<std::int64_t>(gaps); ++j) addPoint(j * step);
    }
    // Direct adds bypass the failure checks; a failed layout is emptied afterwards by `Refuse` in
    // any case.
    void Add(long double x, long double y) { writer_.Add(x, y); }
    bool failed() const { return noRoom_ || writer_.overflow(); }
    bool overflow() const { return writer_.overflow(); }

  private:
    BarWriter writer_;
    long double maxSpacing_;
    bool noRoom_ = false;
};

// The pairs are bar numbers into the list being built, so the corner bars must already be in it.
// All lines share one writer, and the first overflow refuses the whole layout.
void AddBarLines(SectionModel& model, const SectionDimensions& dims,
                 std::initializer_list<std::pair<int, int>> lines) {
    BarWriter writer(model.bars);
    for (const auto& [i, j] : lines) {
        const Point a = BarNumber(model.bars, i);
        const Point b = BarNumber(model.bars, j);
        AddBetween(writer, a, b, dims.maxSpacingB);
        if (writer.overflow()) return Refuse(model, kTooManyBars);
    }
    model.bars.Close();
}

SpacingBoxJudgement Judge(long double value, long double minSpacing, long double maxSpacing) {
    SpacingBoxJudgement judgement;
    judgement.outsideBounds = !SpacingWithinBounds(value, minSpacing, maxSpacing);
    judgement.hint = judgement.outsideBounds ? kSpacingOutsideBoundsHint : kSpacingHint;
    return judgement;
}

}  // namespace

// Only the circle layouts set `layoutMaxSpacingB` again, so after other plans it stays empty.
void LayOutBars(SectionModel& model, const SectionDimensions& dims) {
    model.layoutMaxSpacingB.reset();
    switch (dims.plan) {
        case kPlan110:
            return LayOutPlan110(model, dims);
        case kPlan202:
            return LayOutPlan202(model, dims);
        case kPlan302:
            return LayOutPlan302(model, dims);
        case kPlan304:
            return LayOutPlan304(model, dims);
        case kPlan403:
            return LayOutPlan403(model, dims);
        case kPlan502:
            return LayOutPlan502(model, dims);
        case kPlan602:
            return LayOutPlan602(model, dims);
        case kPlan603:
        case kPlan604:
            return LayOutPlan604(model, dims);
        case kPlan702:
            return LayOutPlan702(model, dims);
        default:
            // Plans that fall through here leave the bar list exactly as it was.
            return;  // the user's bar text, read elsewhere; or no plan of ours
    }
}

void LayOutPlan110(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    // `l` and `m` are the distances between the bar lines inside the covers; a NaN fails these
    // checks too.
    const long double l = dims.b - 2 * dims.px;
    const long double m = dims.d - 2 * dims.py;
    if (!(l > 0) || !(m > 0)) return Refuse(model, kCoversTooLarge);
    if (!(dims.maxSpacingB > 0) || !(dims.maxSpacingD > 0))
        return Refuse(model, kSpacingNotPositive);
    // Bars on each face parallel to X, corners included; on each face parallel to Y, between.
    const long double alongB = std::trunc(Quotient(l, std::min(l, dims.maxSpacingB))) + 1;
    // These are the bars between the corners of a Y face, so the quotient minus 1, at least 0. For
    // m = 400 and spacing 200 the result is one bar, stepD = 200, at py + 200.
    const long double alongD = std::trunc(Quotient(m, std::min(m, dims.maxSpacingD))) - 1;
    // Each X face has alongB bars and each Y face alongD, so in the examples above 2·3 + 2·1 = 8
    // bars.
    if (!(2 * alongB + 2 * alongD <= kMaxBars)) return Refuse(model, kTooManyBars);
    const long double stepB = l / (alongB - 1);
    const long double stepD = m / (alongD + 1);
    // Bars are added in pairs: the bottom and top bars of one x, then the left and right bars of
    // one y.
    for (int i = 1; i <= static_cast<int>(alongB); ++i) {
        const long double x = dims.px + (i - 1) * stepB;
        model.bars.Add({x, dims.py});
        model.bars.Add({x, dims.d - dims.py});
    }
    for (int i = 1; i <= static_cast<int>(alongD); ++i) {
        const long double y = dims.py + i * stepD;
        model.bars.Add({dims.px, y});
        model.bars.Add({dims.b - dims.px, y});
    }
    model.bars.Close();
}

namespace {

// The cosines and sines of the angles of `count` bars evenly on a circle, the first at 0°.
struct CircleAngles {
    int count = 0;
    std::vector<long double> cos, sin;
};

// Bar j sits at j·360°/count, converted to radians, so 8 bars are 45° apart and bar 0 lies on +X.
CircleAngles AnglesOfCircle(int count) {
    CircleAngles angles;
    angles.count = count;
    angles.cos.resize(static_cast<std::size_t>(count));
    angles.sin.resize(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        const long double angle = j * 360.0L / count * std::numbers::pi_v<long double> / 180;
        angles.cos[static_cast<std::size_t>(j)] = std::cos(angle);
        angles.sin[static_cast<std::size_t>(j)] = std::sin(angle);
    }
    return angles;
}

}  // namespace

// Does not clear the list, so a second circle adds to the first and is checked against the room
// left. Returns the number of bars placed, or 0 after a refusal.
int BarsOnCircle(SectionModel& model, const SectionDimensions& dims, long double fallbackSpacing,
                 long double radius) {
    const long double spacing = dims.maxSpacingB > 0 ? dims.maxSpacingB : fallbackSpacing;
    // Recorded before the check, so even a refused layout leaves the spacing it tried.
    model.layoutMaxSpacingB = spacing;
    if (!(spacing > 0)) {
        Refuse(model, kSpacingNotPositive);
        return 0;
    }
    // At least 8 bars. A radius of 250 with spacing 150 gives a circumference of 1570.8, a
    // quotient of 10.47 and 10 bars. A radius of 100 gives 4.19, which is raised to 8.
    const long double count = std::max(
        8.0L, RoundHalfEven(Quotient(radius * 2 * std::numbers::pi_v<long double>, spacing)));
    if (!(count <= kMaxBars - model.bars.count)) {
        Refuse(model, kTooManyBars);
        return 0;
    }
    const int bars = static_cast<int>(count);
    // The centre is at d/2 on both axes, so the section is taken as a d × d square with the circle
    // inside.
    const long double centre = dims.d / 2;
    const CircleAngles angles = AnglesOfCircle(bars);
    for (int j = 0; j < bars; ++j)
        model.bars.Add({centre + radius * angles.cos[static_cast<std::size_t>(j)],
                        centre + radius * angles.sin[static_cast<std::size_t>(j)]});
    model.bars.Close();
    return bars;
}

void LayOutPlan202(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    // With no spacing given, half the diameter serves as the spacing.
    BarsOnCircle(model, dims, dims.d / 2, dims.d / 2 - dims.px);
}

void LayOutPlan302(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    BarsOnCircle(model, dims, dims.d1, dims.d / 2 - dims.px);
}

void LayOutPlan304(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    // An outer circle that was refused stops the layout before the inner one.
    if (BarsOnCircle(model, dims, dims.d1, dims.d / 2 - dims.px) == 0) return;
    // The outer circle has written its spacing into the row; the inner one reads it from there.
    SectionDimensions written = dims;
    // `BarsOnCircle` assigns `layoutMaxSpacingB` before any check, so it holds a value here. That
    // value may be the fallback `d1` when no spacing was given.
    written.maxSpacingB = *model.layoutMaxSpacingB;
    // The inner circle's radius lies `d1` inside the outer face, with the cover taken from its
    // inner side.
    BarsOnCircle(model, written, dims.d1, dims.d / 2 - dims.d1 + dims.px);
}

void LayOutPlan702(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    BarsOnCircle(model, dims, dims.d, dims.d / 2 - dims.px);
}

// Returns the number of failures (0 or 1) for the caller to add to `model.failure`; `refuse` here
// does not count one. An outline of fewer than 3 points leaves no bars and raises no notice.
// `barText` stays empty unless the layout succeeds.
int OffsetCornerBars(SectionModel& model, const SectionDimensions& dims, std::string& barText) {
    barText.clear();
    model.bars.Clear();
    const Outline& outline = model.outline;
    const int n = outline.count;
    if (n < 3) return 0;
    const auto refuse = [&](const std::string& text, const std::string& sound = {}) {
        model.bars.Clear();
        AddErrorNotice(model, text, sound);
        return 1;
    };
    if (!(dims.maxSpacingB > 0)) return refuse(kSpacingNotPositive);

    std::vector<Point> corners(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Point previous = outline[(i + n - 1) % n];
        const Point corner = outline[i];
        const Point next = outline[(i + 1) % n];
        const MovedEdge in = MoveEdge(previous, corner, dims.px, dims.millimetre);
        const MovedEdge out = MoveEdge(corner, next, dims.px, dims.millimetre);
        // This intersects the moved incoming line y = s₁x + c₁ with the moved outgoing line y =
        // s₂x + c₂: x = (c₂ − c₁)/(s₁ − s₂), y = (c₂s₁ − s₂c₁)/(s₁ − s₂).
        const long double denominator = in.slope - out.slope;
        const Point bar{(out.intercept - in.intercept) / denominator,
                        (out.intercept * in.slope - out.slope * in.intercept) / denominator};
        // Parallel moved edges (denominator 0) or an intersection that is not finite also mean no
        // corner bar.
        if (!EdgesMeetAtAngle(previous, corner, next) || denominator == 0 ||
            !std::isfinite(bar.x) || !std::isfinite(bar.y))
            return refuse(CornerWithoutBar(i + 1), kCoordinateErrorSound);
        corners[static_cast<std::size_t>(i)] = bar;
    }

    std::vector<std::string> lines;
    const auto addLine = [&lines](long double x, long double y) {
        lines.push_back(NumberText(x) + " " + NumberText(y));
    };
    // The corner bars come first, in outline order, so bars 1 … n are the corners; the face bars
    // follow edge by edge.
    for (const Point& bar : corners) addLine(bar.x, bar.y);
    long double total = n;
    for (int i = 0; i < n; ++i) {
        const Point a = corners[static_cast<std::size_t>(i)];
        const Point b = corners[static_cast<std::size_t>((i + 1) % n)];
        // The gaps between neighbouring corner bars round half-even, as in `AddBetween`; an edge
        // under 1.5 spacings gets no inner bars.
        const long double gaps =
            RoundHalfEven(Quotient(std::hypot(b.x - a.x, b.y - a.y), dims.maxSpacingB));
        if (gaps < 2) continue;
        total += gaps - 1;
        // `total` counts the corners plus every inner bar so far, checked before that edge's bars
        // are written.
        if (!(total <= kMaxBars)) return refuse(kTooManyBars);
        for (std::int64_t j = 1; j < static_cast<std::int64_t>(gaps); ++j)
            addLine(a.x + j * (b.x - a.x) / gaps, a.y + j * (b.y - a.y) / gaps);
    }

    for (const std::string& line : lines) {
        barText += line + "\r\n";
        const auto blank = line.find(' ');
        // Each bar is parsed back from its printed text, so its coordinates equal what `barText`
        // shows after `NumberText` rounding.
        model.bars.Add({ReadBack(line.substr(0, blank)), ReadBack(line.substr(blank + 1))});
    }
    model.bars.Close();
    return 0;
}

void LayOutPlan403(SectionModel& model, const SectionDimensions& dims) {
    std::string barText;
    // The bar text is not used by this plan; only the failure count is kept.
    model.failure += OffsetCornerBars(model, dims, barText);
}

void LayOutPlan502(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    if (!(dims.maxSpacingB > 0)) return Refuse(model, kSpacingNotPositive);
    const long double px = dims.px, py = dims.py;
    const long double b1 = dims.b1, b2 = dims.b2, b3 = dims.b3, b4 = dims.b4, b5 = dims.b5;
    const long double d1 = dims.d1, d2 = dims.d2, d3 = dims.d3;
    // The section stacks a bottom flange of depth d1 (b1 to the left of the web, b3 to the right),
    // a web b2 wide over d2, and a top flange of depth d3 (b4 left, b5 right). A sign of 1 marks a
    // flange that is present.
    const long double h = d1 + d2 + d3;
    const long double xL = b1 + px;       // the web's left bar line
    const long double xR = b1 + b2 - px;  // the web's right bar line
    const long double w1 = b1 + b2 + b3;  // width of the bottom flange
    const long double topInner = d1 + d2 + py;
    const int s1 = Sign(b1), s3 = Sign(b3), s4 = Sign(b4), s5 = Sign(b5);
    FlangedRuns runs(model, dims.maxSpacingB);
    const auto add = [&runs](long double x, long double y) { runs.Add(x, y); };

    // Each present flange gets its two outer corner bars, pairs along its width at its top and
    // bottom bar lines (spacing capped by the flange depth), and bars up its outer end face.
    if (s1 == 1) {
        add(px, d1 - py);
        add(px, py);
        runs.Run(b1, d1, [&](long double t) {
            add(px + t, py);
            add(px + t, d1 - py);
        });
        runs.Run(d1 - 2 * py, d1 - 2 * py, [&](long double t) { add(px, py + t); });
    }
    if (s3 == 1) {
        add(w1 - px, d1 - py);
        add(w1 - px, py);
        runs.Run(b3, d1, [&](long double t) {
            add(w1 - px - t, py);
            add(w1 - px - t, d1 - py);
        });
        runs.Run(d1 - 2 * py, d1 - 2 * py, [&](long double t) { add(w1 - px, py + t); });
    }
    if (s4 == 1) {
        const long double x = b1 - b4 + px;
        add(x, h - py);
        add(x, topInner);
        runs.Run(b4, d3, [&](long double t) {
            add(x + t, h - py);
            add(x + t, topInner);
        });
        runs.Run(d3 - 2 * py, d3 - 2 * py, [&](long double t) { add(x, topInner + t); });
    }
    if (s5 == 1) {
        const long double x = b1 + b2 + b5 - px;
        add(x, h - py);
        add(x, topInner);
        runs.Run(b5, d3, [&](long double t) {
            add(x - t, h - py);
            add(x - t, topInner);
        });
        runs.Run(d3 - 2 * py, d3 - 2 * py, [&](long double t) { add(x, topInner + t); });
    }

    // These bars run along the top and bottom bar lines between the web's two faces; the web
    // corner bars themselves are added by each case.
    const auto webEnds = [&] {
        runs.Run(b2 - 2 * px, b2 - 2 * px, [&](long double t) {
            add(xL + t, h - py);
            add(xL + t, py);
        });
    };
    // A web face that continues into a flange on one side only gets bars through that flange.
    const auto topFlangeRun = [&] {
        // With a top flange on the left only, the web's right face runs straight up through the
        // flange depth, so it gets bars from `topInner` over d3 − 2·py.
        if (s4 == 1 && s5 == 0)
            runs.Run(d3 - 2 * py, b2, [&](long double t) { add(xR, topInner + t); });
        if (s4 == 0 && s5 == 1)
            runs.Run(d3 - 2 * py, b2, [&](long double t) { add(xL, topInner + t); });
    };
    const auto bottomFlangeRun = [&] {
        // With a bottom flange on the left only, the web's right face runs down through the flange
        // depth from d1 − py.
        if (s1 == 1 && s3 == 0)
            runs.Run(d1 - 2 * py, b2, [&](long double t) { add(xR, d1 - py - t); });
        if (s1 == 0 && s3 == 1)
            runs.Run(d1 - 2 * py, b2, [&](long double t) { add(xL, d1 - py - t); });
    };
    // The pairs take both web faces at the same height, and each run's spacing is capped by the
    // web width b2.
    const auto webPairs = [&](long double from) {
        return [&, from](long double t) {
            add(xL, from + t);
            add(xR, from + t);
        };
    };
    const bool bottomFlange = s1 + s3 != 0;
    const bool topFlange = s4 + s5 != 0;

    // Each case puts web corner bars at every level where a face turns, and then runs the pairs up
    // to the next level. For example, with only a top flange the pairs start at py and run over d1
    // + d2, ending at `topInner`.
    if (!bottomFlange && topFlange) {
        for (const long double y : {h - py, topInner, py}) {
            add(xL, y);
            add(xR, y);
        }
        webEnds();
        runs.Run(d1 + d2, b2, webPairs(py));
        topFlangeRun();
    }
    if (!topFlange && bottomFlange) {
        for (const long double y : {h - py, d1 - py, py}) {
            add(xL, y);
            add(xR, y);
        }
        webEnds();
        runs.Run(d2 + d3, b2, webPairs(d1 - py));
        bottomFlangeRun();
    }
    if (bottomFlange && topFlange) {
        for (const long double y : {h - py, topInner, d1 - py, py}) {
            add(xL, y);
            add(xR, y);
        }
        webEnds();
        // py from d1 − py plus d2 + 2·py ends at d1 + d2 + py, which is `topInner`.
        runs.Run(d2 + 2 * py, b2, webPairs(d1 - py));
        bottomFlangeRun();
        topFlangeRun();
    }
    if (s1 + s3 + s4 + s5 == 0) {
        for (const long double y : {h - py, py}) {
            add(xL, y);
            add(xR, y);
        }
        webEnds();
        runs.Run(h - 2 * py, b2, webPairs(py));
    }

    // Overflow is checked first, so a full list reports too many bars even when a run also had no
    // room.
    if (runs.overflow()) return Refuse(model, kTooManyBars);
    if (runs.failed()) return Refuse(model, kNoRoomForBars);
    model.bars.Close();
}

void LayOutPlan602(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    if (!(dims.maxSpacingB > 0)) return Refuse(model, kSpacingNotPositive);
    const long double w = dims.b1 + dims.b2 + dims.b3;
    const long double h = dims.d1 + dims.d2 + dims.d3;
    // Numbered corners: 1 bottom-left, 2 top-left, 3 top-right, 4 bottom-right. Only the outer
    // faces get bars.
    model.bars.Add({dims.px, dims.py});
    model.bars.Add({dims.px, h - dims.py});
    model.bars.Add({w - dims.px, h - dims.py});
    model.bars.Add({w - dims.px, dims.py});
    // Left, top, right and bottom outer faces.
    AddBarLines(model, dims, {{1, 2}, {2, 3}, {4, 3}, {1, 4}});
}

void LayOutPlan604(SectionModel& model, const SectionDimensions& dims) {
    model.bars.Clear();
    if (!(dims.maxSpacingB > 0)) return Refuse(model, kSpacingNotPositive);
    const long double w = dims.b1 + dims.b2 + dims.b3;
    const long double h = dims.d1 + dims.d2 + dims.d3;
    // The two inner columns and rows sit a cover outside the hole's faces, at b1 and b1 + b2
    // across and d1 and d1 + d2 up.
    const long double columns[4] = {dims.px, dims.b1 - dims.px, dims.b1 + dims.b2 + dims.px,
                                    w - dims.px};
    const long double rows[4] = {dims.py, dims.d1 - dims.py, dims.d1 + dims.d2 + dims.py,
                                 h - dims.py};
    // The bars are added row by row from the bottom, so the bar at row r and column c (from 0) is
    // number 4·r + c + 1. Bars 1–4 form the bottom row and 13–16 the top.
    for (const long double y : rows)
        for (const long double x : columns) model.bars.Add({x, y});
    // Bottom outer face, the hole's bottom and top faces, top outer face, left outer face, the
    // hole's left and right faces, right outer face.
    AddBarLines(model, dims,
                {{1, 2},
                 {2, 3},
                 {3, 4},
                 {6, 7},
                 {10, 11},
                 {13, 14},
                 {14, 15},
                 {15, 16},
                 {1, 5},
                 {5, 9},
                 {9, 13},
                 {6, 10},
                 {7, 11},
                 {4, 8},
                 {8, 12},
                 {12, 16}});
}

// Returns 0 when bars were added or the two bars coincide, 1 when a notice was raised, and
// `kBarLineFaulty` when a number cannot be read or the list overflows. For "t 1 3", `upper` is "T
// 1 3", `rest` is "1 3", i = 1 and j = 3.
int AddBarsBetween(SectionModel& model, const SectionDimensions& dims, const std::string& line) {
    const std::string upper = TurkishUpperText(TrimBlanks(line));
    const bool barLine = !upper.empty() && upper[0] == 'T';
    // The part after the first "T"; a line without one is taken whole.
    const std::size_t letter = upper.find('T');
    const std::string rest = TrimBlanks(
        letter == std::string::npos ? upper : std::string_view(upper).substr(letter + 1));
    const auto undefined = [&] {
        AddErrorNotice(model, "HATA: " + rest + " donatıları tanımlanmamış", kCoordinateErrorSound);
        return 1;
    };
    if (!barLine) return undefined();

    const auto blank = rest.find(' ');
    const std::optional<int> i = ParseBarNumber(TrimBlanks(rest.substr(0, blank)));
    const std::optional<int> j = blank == std::string::npos
                                     ? std::nullopt
                                     : ParseBarNumber(TrimBlanks(rest.substr(blank + 1)));
    // A line without a second number gives no j and counts as faulty.
    if (!i || !j) return kBarLineFaulty;
    if (!BarDefined(model.bars, *i) || !BarDefined(model.bars, *j)) return undefined();

    const Point a = BarNumber(model.bars, *i);
    const Point b = BarNumber(model.bars, *j);
    // Coinciding bars add nothing and succeed before the spacing is even checked.
    if (a == b) return 0;
    if (!(dims.maxSpacingB > 0)) {
        AddErrorNotice(model, kSpacingNotPositive);
        return 1;
    }
    // The new bars are appended without `Close`, so a later line can refer to them by number.
    BarWriter writer(model.bars);
    AddBetween(writer, a, b, dims.maxSpacingB);
    return writer.overflow() ? kBarLineFaulty : 0;
}

bool SpacingWithinBounds(long double value, long double minSpacing, long double maxSpacing) {
    // Both bounds are inclusive, and NaN is outside.
    return value >= minSpacing && value <= maxSpacing;
}

SpacingBoxJudgement JudgeSpacingOnLeave(long double value, long double minSpacing,
                                        long double maxSpacing) {
    SpacingBoxJudgement judgement = Judge(value, minSpacing, maxSpacing);
    // Only an out-of-bounds value gets a write-back. A positive value is kept as it is, even above
    // the maximum (40 with bounds 5–30 writes 40), while zero or a negative value writes the
    // minimum, 5.
    if (judgement.outsideBounds) judgement.writeBack = value > 0 ? value : minSpacing;
    return judgement;
}

SpacingBoxJudgement JudgeSpacingOnKeyRelease(long double value, long double minSpacing,
                                             long double maxSpacing) {
    // Unlike the leave check, this never writes back, so values typed along the way are only
    // flagged.
    return Judge(value, minSpacing, maxSpacing);
}

}  // namespace dorvek
