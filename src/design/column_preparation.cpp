// Preparation of a column record: plan, dimensions raised to the project minima, the section
// built and measured, and the derived values written back into the record.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "common/number_format.h"
#include "design/design_steps.h"
#include "section/bar_layouts.h"
#include "section/outline_builders.h"
#include "section/section_properties.h"
#include "section/section_types.h"
#include "store/project_limits.h"

namespace dorvek {

namespace {
// Dimensions and limits reach the working unit through conversions that are exact only to the
// last digits, so a value equal to its limit in one unit may lie a hair below it in another.
// Such a value counts as equal: the comparison is relative and gives the same answer in every
// unit.
constexpr long double kRelativeTolerance = 1e-12L;

bool Below(long double value, long double limit) {
    return value < limit - kRelativeTolerance * std::fabs(limit);
}

void AtLeast(long double& value, long double limit) {
    if (Below(value, limit)) value = limit;
}

// Walls of a box or a flanged section: a wall not greater than 0 takes the limit, and when
// the three together stay below it, all three take it.
void RaiseThree(long double& first, long double& second, long double& third, long double limit) {
    for (long double* v : {&first, &second, &third})
        if (*v <= 0) *v = limit;
    if (Below(first + second + third, limit)) first = second = third = limit;
}

}  // namespace

int ResolvePlan(ColumnRecord& record) {
    record.plan = PlanForType(record.type.toStdString(), record.plan);
    return record.plan;
}

void RaiseToMinima(ColumnRecord& record, const ColumnLimits& m) {
    ColumnRecord& r = record;
    long double &b = r.b, &d = r.d, &b1 = r.b1, &b2 = r.b2, &b3 = r.b3, &b4 = r.b4, &b5 = r.b5,
                &d1 = r.d1, &d2 = r.d2, &d3 = r.d3, &px = r.coverX, &py = r.coverY;
    const QString& type = r.type;
    AtLeast(px, m.MinPasPayi);
    AtLeast(py, m.MinPasPayi);

    if (type == u"Dikdörtgen") {
        AtLeast(b, m.MinBDikdortgen);
        // With zero minima there is nothing to divide by: the zero section is refused by
        // the build instead of an infinite depth that the row cannot store.
        if (Below(d, m.MinDDikdortgen) || Below(b * d, m.MinAc)) {
            d = m.MinDDikdortgen;
            if (Below(b * d, m.MinAc) && d > 0) d = m.MinAc / d;
        }
    } else if (type == u"Çokgen") {
        AtLeast(b, m.MinBDikdortgen);
        if ((Below(d, m.MinDDikdortgen) || Below(b * d, m.MinAc)) && b > 0) d = m.MinAc / b;
    } else if (type == u"LITC") {
        if (b1 + b3 + b4 + b5 == 0) AtLeast(b2, m.MinBDikdortgen);
        RaiseThree(d1, d2, d3, m.MinDDikdortgen);
        AtLeast(b1, m.Minb1Litc);
        AtLeast(b2, m.Minb2Litc);
        AtLeast(b3, m.Minb3Litc);
        AtLeast(b4, m.Minb4Litc);
        AtLeast(b5, m.Minb5Litc);
        AtLeast(d1, m.Mind1Litc);
        AtLeast(d2, m.Mind2Litc);
        AtLeast(d3, m.Mind3Litc);
    } else if (type == u"Daire" || type == u"Sekizgen") {
        AtLeast(d, m.MindDAire);
        b = d;
    } else if (type == u"Halka") {
        AtLeast(d, m.MindHalka);
        AtLeast(d1, m.Mind1Halka);
        AtLeast(d, 2 * d1 + m.Mind1Halka);
        b = d;
    } else if (type == u"Kutu") {
        RaiseThree(b1, b2, b3, m.MinBDikdortgen);
        RaiseThree(d1, d2, d3, m.MinDDikdortgen);
        AtLeast(b1, m.Minb1KUtu);
        AtLeast(b2, m.Minb2KUtu);
        AtLeast(b3, m.Minb3KUtu);
        AtLeast(d1, m.Mind1KUtu);
        AtLeast(d2, m.Mind2KUtu);
        AtLeast(d3, m.Mind3KUtu);
        d = d1 + d2 + d3;
        b = b1 + b2 + b3;
    }
    for (long double* v : {&b, &d, &b1, &b2, &b3, &b4, &b5, &d1, &d2, &d3, &px, &py})
        *v = StoredReal(*v);
}

namespace {
// A builder's notice: its explanation into the record, its dialog, or the sound the next
// dialog plays.
void TakeNotices(ColumnRecord& record, SectionModel& model, DesignNotices& notices) {
    for (const Notice& notice : model.notices) {
        if (!notice.explanation.empty())
            record.explanation = QString::fromStdString(notice.explanation);
        if (!notice.text.empty())
            notices.push_back(DesignNotice::Message(QString::fromStdString(notice.text),
                                                    QString::fromStdString(notice.caption),
                                                    QString::fromStdString(notice.specification),
                                                    QString::fromStdString(notice.extraSound)));
        else if (!notice.extraSound.empty())
            notices.push_back(
                DesignNotice::PendingSound(QString::fromStdString(notice.extraSound)));
    }
    model.notices.clear();
}
}  // namespace

namespace {
// The largest length a column may hold, in mm: far beyond any column, far below any overflow.
constexpr long double kMaxLengthMm = 1e6L;
// A bar this close to the outline, relative to the section's size, lies on its edge.
constexpr long double kEdgeTolerance = 1e-4L;

QString NumberError(const char* field, long double value) {
    return u"HATA: "_qs + QLatin1String(field) + u" değeri geçersiz: "_qs + FormatGeneral(value);
}

bool InRange(long double value, long double largest) {
    return std::isfinite(value) && std::fabs(value) <= largest;
}

long double SegmentDistance(Point p, Point a, Point b) {
    const long double dx = b.x - a.x, dy = b.y - a.y;
    const long double length2 = dx * dx + dy * dy;
    long double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0L, 1.0L);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule; the closing copy of the first point ends the outline. The slit that joins
// an inner boundary to the outer one is walked twice and cancels. A point is inside or on the
// edge when any edge lies within the tolerance, else when it crosses an odd number of edges,
// whatever the order of the edges: so only the edges that can matter are looked at. An edge
// can only when the point lies in its box widened by the tolerance and a margin, and the
// outline's edges are sorted into bands of y once for all the bars.
class OutlineBands {
  public:
    // `points`: how many points will be tested. As many bands as points (at most one per edge)
    // keep both the entries of the edges and the edges looked at per point few.
    OutlineBands(const Outline& outline, long double tolerance, int points)
        : outline_(outline), tolerance_(tolerance) {
        long double scale = 0;
        for (const Point& p : outline) scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
        // The foot of the perpendicular that SegmentDistance computes lies in the edge's box up
        // to a few units in the last place of the coordinates (an underflow below the smallest
        // normal number at worst), and hypot is not below its larger argument by more than a
        // unit in the last place: beyond this widening the distance is surely above the
        // tolerance.
        widening_ =
            tolerance + 1e-9L * (tolerance + scale) + std::numeric_limits<long double>::min();
        const int n = outline.count;
        boxes_.resize(static_cast<std::size_t>(n));
        long double low = 0, high = 0;
        for (int i = 0; i < n; ++i) {
            const Point a = outline[i];
            const Point b = i + 1 < n ? outline[i + 1] : outline[0];
            Box& box = boxes_[static_cast<std::size_t>(i)];
            box = {std::min(a.x, b.x) - widening_,
                   std::max(a.x, b.x) + widening_,
                   std::min(a.y, b.y) - widening_,
                   std::max(a.y, b.y) + widening_,
                   0,
                   0};
            low = i == 0 ? box.yMin : std::min(low, box.yMin);
            high = i == 0 ? box.yMax : std::max(high, box.yMax);
        }
        bands_ = std::clamp(points, 1, std::max(n, 1));
        low_ = low;
        height_ = (high - low) / bands_;
        if (!(height_ > 0)) bands_ = 1;
        // Counting sort of the edges into every band their widened box reaches.
        starts_.assign(static_cast<std::size_t>(bands_) + 1, 0);
        for (Box& box : boxes_) {
            box.firstBand = Band(box.yMin);
            box.lastBand = Band(box.yMax);
            for (int k = box.firstBand; k <= box.lastBand; ++k)
                ++starts_[static_cast<std::size_t>(k) + 1];
        }
        for (int k = 0; k < bands_; ++k)
            starts_[static_cast<std::size_t>(k) + 1] += starts_[static_cast<std::size_t>(k)];
        edges_.resize(static_cast<std::size_t>(starts_.back()));
        std::vector<int>& next = fill_;
        next.assign(starts_.begin(), starts_.end() - 1);
        for (int i = 0; i < n; ++i) {
            const Box& box = boxes_[static_cast<std::size_t>(i)];
            for (int k = box.firstBand; k <= box.lastBand; ++k)
                edges_[static_cast<std::size_t>(next[static_cast<std::size_t>(k)]++)] = i;
        }
    }

    bool InsideOrOnEdge(Point p) const {
        const int n = outline_.count;
        const int k = Band(p.y);
        bool inside = false;
        for (int s = starts_[static_cast<std::size_t>(k)];
             s < starts_[static_cast<std::size_t>(k) + 1]; ++s) {
            const int i = edges_[static_cast<std::size_t>(s)];
            const Box& box = boxes_[static_cast<std::size_t>(i)];
            if (p.y < box.yMin || p.y > box.yMax) continue;
            const Point a = outline_[i];
            const Point b = i + 1 < n ? outline_[i + 1] : outline_[0];
            if (p.x >= box.xMin && p.x <= box.xMax && SegmentDistance(p, a, b) <= tolerance_)
                return true;
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        return inside;
    }

  private:
    struct Box {
        long double xMin, xMax, yMin, yMax;
        int firstBand, lastBand;
    };

    // The band of a y; monotonic in y (each step rounds correctly), so an edge entered in the
    // bands from that of its lowest to that of its highest widened y is found from every y
    // between.
    int Band(long double y) const {
        if (bands_ == 1) return 0;
        const long double q = (y - low_) / height_;
        if (!(q >= 0)) return 0;
        if (q >= bands_) return bands_ - 1;
        return static_cast<int>(q);
    }

    const Outline& outline_;
    long double tolerance_;
    long double widening_ = 0;
    long double low_ = 0, height_ = 0;
    int bands_ = 1;
    std::vector<Box> boxes_;
    std::vector<int> starts_, edges_, fill_;
};
}  // namespace

QString CheckColumnNumbers(const ColumnRecord& record, const MaterialRecord& material,
                           const WorkingUnits& units) {
    const long double longest = ConvertLength(kMaxLengthMm, "mm", units.lengthUnit);
    const std::pair<const char*, long double> lengths[] = {
        {"B", record.b},
        {"D", record.d},
        {"B1", record.b1},
        {"B2", record.b2},
        {"B3", record.b3},
        {"B4", record.b4},
        {"B5", record.b5},
        {"D1", record.d1},
        {"D2", record.d2},
        {"D3", record.d3},
        {"Paspayix", record.coverX},
        {"Paspayiy", record.coverY},
        {"Maxara_b", record.maxSpacingB},
        {"Maxara_d", record.maxSpacingD},
    };
    for (const auto& [field, value] : lengths)
        if (!InRange(value, longest)) return NumberError(field, value);
    for (const ProjectLimit& limit : kProjectLimits) {
        const long double value = units.limits.*limit.working;
        const long double largest = limit.kind == LimitKind::kArea    ? longest * longest
                                    : limit.kind == LimitKind::kRatio ? kMaxLengthMm
                                                                      : longest;
        if (!InRange(value, largest)) return NumberError(limit.name, value);
    }
    const std::tuple<const char*, long double, bool> materials[] = {
        {"Fck", material.fck, true},  {"Fcd", material.fcd, true}, {"Ecu", material.ecu, true},
        {"Gmc", material.gmc, false}, {"K1", material.k1, false},  {"K3", material.k3, false},
        {"Fyk", material.fyk, true},  {"Fyd", material.fyd, true}, {"Es", material.es, true},
    };
    for (const auto& [field, value, positive] : materials)
        if (!std::isfinite(value) || (positive && value <= 0)) return NumberError(field, value);
    return QString();
}

std::string CheckSectionCoordinates(const SectionModel& model, const WorkingUnits& units,
                                    bool barsInside) {
    const long double longest = ConvertLength(kMaxLengthMm, "mm", units.lengthUnit);
    const auto text = [&](long double v) {
        return FormatGeneral(units.RoundForDisplay("U", v)).toStdString();
    };
    for (const Point& p : model.outline)
        if (!InRange(p.x, longest) || !InRange(p.y, longest))
            return "HATA: KesitXY değeri geçersiz: " + text(p.x) + " " + text(p.y);
    for (const Point& p : model.bars)
        if (!InRange(p.x, longest) || !InRange(p.y, longest))
            return "HATA: DonatiXY değeri geçersiz: " + text(p.x) + " " + text(p.y);
    if (!barsInside || model.outline.count < 3) return std::string();
    long double minX = model.outline[0].x, maxX = minX, minY = model.outline[0].y, maxY = minY;
    for (const Point& p : model.outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const long double tolerance = kEdgeTolerance * std::max(maxX - minX, maxY - minY);
    const OutlineBands bands(model.outline, tolerance, model.bars.count);
    for (const Point& p : model.bars)
        if (!bands.InsideOrOnEdge(p))
            return "HATA:" + text(p.x) + " " + text(p.y) +
                   " koordinatlarındaki donatı kesit dışında.";
    return std::string();
}

std::vector<bool> RepeatedBars(const BarList& bars, long double closest) {
    const auto count = static_cast<std::size_t>(std::max(bars.count, 0));
    std::vector<bool> repeated(count, false);
    if (!(closest > 0)) return repeated;
    // The bars are sorted into vertical strips `closest` wide, and by y within a strip: a bar
    // closer than `closest` to another lies in the same strip or the next one, within
    // `closest` in y, so each bar meets only its few neighbours even on a dense grid.
    struct Entry {
        long double strip, y;
        int index;
    };
    std::vector<Entry> order;
    order.reserve(count);
    for (int i = 0; i < bars.count; ++i)
        order.push_back({std::floor(bars[i].x / closest), bars[i].y, i});
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.strip != b.strip) return a.strip < b.strip;
        if (a.y != b.y) return a.y < b.y;
        return a.index < b.index;
    });
    const auto meet = [&](const Entry& a, const Entry& b) {
        const Point& p = bars[a.index];
        const Point& q = bars[b.index];
        if (std::hypot(q.x - p.x, q.y - p.y) < closest)
            repeated[static_cast<std::size_t>(std::max(a.index, b.index))] = true;
    };
    std::size_t next = 0;  // the first entry of the strip after the current one
    for (std::size_t start = 0; start < order.size(); start = next) {
        next = start;
        while (next < order.size() && order[next].strip == order[start].strip) ++next;
        std::size_t end = next;  // the end of the neighbouring strip, when there is one
        if (next < order.size() && order[next].strip == order[start].strip + 1)
            while (end < order.size() && order[end].strip == order[next].strip) ++end;
        std::size_t neighbourFrom = next;
        for (std::size_t i = start; i < next; ++i) {
            const Entry& a = order[i];
            for (std::size_t j = i + 1; j < next && order[j].y - a.y < closest; ++j)
                meet(a, order[j]);
            while (neighbourFrom < end && order[neighbourFrom].y <= a.y - closest) ++neighbourFrom;
            for (std::size_t j = neighbourFrom; j < end && order[j].y - a.y < closest; ++j)
                meet(a, order[j]);
        }
    }
    return repeated;
}

int FirstRepeatedBar(const BarList& bars, long double closest) {
    const std::vector<bool> repeated = RepeatedBars(bars, closest);
    const auto found = std::find(repeated.begin(), repeated.end(), true);
    return found == repeated.end() ? -1 : static_cast<int>(found - repeated.begin());
}

DesignNotices BuildSection(ColumnRecord& record, SectionModel& model, const WorkingUnits& units,
                           bool areaInertia) {
    DesignNotices notices;
    model.currentPlan = record.plan;
    SectionDimensions dims;
    dims.b = record.b;
    dims.d = record.d;
    dims.b1 = record.b1;
    dims.b2 = record.b2;
    dims.b3 = record.b3;
    dims.b4 = record.b4;
    dims.b5 = record.b5;
    dims.d1 = record.d1;
    dims.d2 = record.d2;
    dims.d3 = record.d3;
    dims.maxSpacingB = record.maxSpacingB;
    dims.maxSpacingD = record.maxSpacingD;
    dims.px = record.coverX;
    dims.py = record.coverY;
    dims.millimetre = ConvertLength(1, "mm", units.lengthUnit);
    dims.barCount = record.barCount;
    dims.plan = model.currentPlan;
    dims.sectionType = record.type.toStdString();
    dims.outlineText = record.outlineText.toStdString();
    dims.barText = record.barText.toStdString();
    model.message.clear();
    model.notices.clear();
    model.inputError.clear();
    // Nothing of the previous column's section may reach this one: a layout that writes no
    // spacing, or a builder that stops, would otherwise leave the last column's spacing,
    // outline or bars in place.
    model.layoutMaxSpacingB.reset();
    model.outline.Clear();
    model.bars.Clear();

    const ColumnLimits& m = units.limits;
    BuildOptions options;
    options.lengthUnit = units.lengthUnit;
    options.polygonLimits = {m.MinBDikdortgen, m.MinDDikdortgen, m.MinAc, m.MinPasPayi,
                             ConvertLength(1, units.lengthUnit, "cm")};
    options.layOutBars = LayOutBars;
    options.addBarsBetween = AddBarsBetween;
    const SectionTexts texts = BuildOutline(model, dims, options);

    if (texts.outline != dims.outlineText)
        record.outlineText = QString::fromStdString(texts.outline);
    if (texts.bars != dims.barText) record.barText = QString::fromStdString(texts.bars);
    if (model.layoutMaxSpacingB) record.maxSpacingB = StoredReal(*model.layoutMaxSpacingB);
    TakeNotices(record, model, notices);
    const int plan = model.currentPlan;
    const auto clearGeneratedTexts = [&] {
        if (plan != kPlan401 && plan != kPlan403) record.outlineText.clear();
        if (plan != kPlan101 && plan != kPlan401 && plan != kPlan501) record.barText.clear();
    };
    if (model.outline.count > 0) model.inputError = CheckSectionCoordinates(model, units, false);
    if (model.outline.count == 0 || !model.inputError.empty()) {
        // The builder stopped before it made an outline, or a coordinate is out of range:
        // there is no section to measure, and the record keeps the dimensions it has.
        if (model.failure == 0) model.failure = 1;
        model.savedOutline.CopyUsed(model.outline);
        model.savedBars.CopyUsed(model.bars);
        model.width = model.depth = 0;
        model.properties = SectionProperties();
        clearGeneratedTexts();
        return notices;
    }

    const MoveResult moved = MoveSectionToOrigin(model, ConvertLength(1, "m", units.lengthUnit));
    if (moved.tooLarge) record.SetExplanationUnlessError(QString::fromStdString(moved.explanation));
    model.outline.Close();
    // Every plan's bars are checked against the outline, at the coordinates the drawing shows,
    // after the move: those the user placed, and those a layout put outside (plan 403 offsets
    // its corner bars outwards on an outline running the other way).
    model.inputError = CheckSectionCoordinates(model, units);
    model.savedOutline.CopyUsed(model.outline);
    model.savedBars.CopyUsed(model.bars);

    const AreaAndCentroid area = PolygonProperties(model.outline);
    model.properties.area = area.area;
    model.properties.xg = area.xg;
    model.properties.yg = area.yg;
    const SecondMomentsResult moments = SecondMoments(model, areaInertia);
    TakeNotices(record, model, notices);

    record.b = StoredReal(model.width);
    record.d = StoredReal(model.depth);
    record.area = StoredReal(area.area);
    record.xg = StoredReal(area.xg);
    record.yg = StoredReal(area.yg);
    if (moments.computed) {
        record.ix = StoredReal(moments.ix);
        record.iy = StoredReal(moments.iy);
        record.ixy = StoredReal(moments.ixy);
    }
    record.barCount = model.bars.count;
    clearGeneratedTexts();
    return notices;
}

DesignNotices CheckSectionArea(ColumnRecord& record, const ColumnLimits& m) {
    if (!Below(record.Area(), m.MinAc)) return {};
    record.SetExplanationUnlessError(QStringLiteral("UYARI: Kesit alanı en az Ac=") +
                                     FormatGeneral(m.MinAc));
    return {DesignNotice::PendingSound(QStringLiteral("YKesitYetersiz.wav")),
            DesignNotice::Message(record.explanation, "UYARI", u"TamamUyarı1"_qs)};
}

bool PrepareColumnRecord(ColumnRecord& record, SectionModel& model, const MaterialRecord& material,
                         const WorkingUnits& units, bool areaInertia, PreparationHost& host,
                         QString& inputError) {
    if (!host.LoadMaterials(record)) {
        host.Store(record);
        model.failure = 1;
        return true;
    }
    inputError.clear();
    const auto refuse = [&](const QString& error) {
        inputError = error;
        record.explanation = error;
        host.Store(record);
        model.failure = 1;
        return true;
    };
    if (const QString error = CheckColumnNumbers(record, material, units); !error.isEmpty())
        return refuse(error);
    model.currentPlan = ResolvePlan(record);
    RaiseToMinima(record, units.limits);
    host.Store(record);
    model.failure = 0;
    host.Tell(BuildSection(record, model, units, areaInertia), record);
    host.Store(record);
    if (!model.inputError.empty()) return refuse(QString::fromStdString(model.inputError));
    if (model.failure != 0) return true;
    host.Tell(CheckSectionArea(record, units.limits), record);
    host.Store(record);
    return false;
}

}  // namespace dorvek
