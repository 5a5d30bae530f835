#include "section/section_properties.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dorvek {

AreaAndCentroid PolygonProperties(std::span<const Point> points) {
    const std::size_t n = points.size();
    PolygonSums sums;
    for (std::size_t i = 0; i < n; ++i)
        sums.AddEdge(points[i], i + 1 < n ? points[i + 1] : points[0]);
    return sums.Result();
}

MoveResult MoveSectionToOrigin(SectionModel& model, long double lengthUnitsPerMetre) {
    Outline& outline = model.outline;
    MoveResult result;
    if (outline.count == 0) {
        // Nothing bounds the section: moving the bars by the empty box's sentinels would
        // throw them to 1e100.
        model.width = 0;
        model.depth = 0;
        return result;
    }
    long double xMin = 1e100L, yMin = 1e100L, xMax = -1e100L, yMax = -1e100L;
    for (const Point& p : outline) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    if (xMin != 0 || yMin != 0) {
        for (int i = 0; i < outline.count; ++i) {
            outline[i].x -= xMin;
            outline[i].y -= yMin;
        }
        outline.Close();
        for (int i = 0; i < model.bars.count; ++i) {
            model.bars[i].x -= xMin;
            model.bars[i].y -= yMin;
        }
    }
    model.width = std::fabs(xMax - xMin);
    model.depth = std::fabs(yMax - yMin);
    const long double largerSide = std::max(model.width, model.depth);
    if (lengthUnitsPerMetre > 0 && largerSide / lengthUnitsPerMetre > kLargestSectionSideMetres) {
        result.tooLarge = true;
        result.explanation = kSectionTooLargeText;
    }
    return result;
}

namespace {

// Sign of the turn a → b → c, 0 when c lies on the line ab within a relative tolerance, so
// that points meant to lie on an edge are not taken as crossing it by rounding.
int Turn(const Point& a, const Point& b, const Point& c) {
    const long double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const long double scale = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - a.x, c.y - a.y);
    if (std::fabs(cross) <= 1e-12L * scale) return 0;
    return cross > 0 ? 1 : -1;
}

bool EdgesCross(const Point& a, const Point& b, const Point& c, const Point& d) {
    const int c1 = Turn(a, b, c), c2 = Turn(a, b, d);
    if (c1 * c2 >= 0) return false;
    const int c3 = Turn(c, d, a), c4 = Turn(c, d, b);
    return c3 * c4 < 0;
}

// Neighbouring edges share a point and cannot cross inside both.
bool AreNeighbours(std::size_t i, std::size_t j, std::size_t n) {
    const std::size_t low = std::min(i, j), high = std::max(i, j);
    return high - low < 2 || (low == 0 && high == n - 1);
}

bool AnyTwoEdgesCross(std::span<const Point> points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if (!AreNeighbours(i, j, n) &&
                EdgesCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return true;
    return false;
}

// Coordinates whose differences and their products stay normal long doubles. In them a turn
// the tolerance lets through has the sign of the exact one, so two edges found crossing meet
// at a point inside both bounding boxes.
bool BoxesBoundCrossings(std::span<const Point> points) {
    const auto plain = [](long double v) {
        const long double size = std::fabs(v);
        return size == 0 || (size >= 1e-1000L && size <= 1e1000L);
    };
    return std::all_of(points.begin(), points.end(),
                       [&](const Point& p) { return plain(p.x) && plain(p.y); });
}

struct EdgeBox {
    long double xMin, xMax, yMin, yMax;
};

// An edge in the order of the sweep: the left end of its box, and its number.
struct SweepEntry {
    long double xMin;
    std::size_t edge;
};

}  // namespace

bool OutlineCrossesItself(std::span<const Point> points) {
    const std::size_t n = points.size();
    if (n < 4) return false;
    if (!BoxesBoundCrossings(points)) return AnyTwoEdgesCross(points);
    // Only edges whose bounding boxes overlap are tested: a sweep along x over the edges in the
    // order of their left ends (a ring outline has hundreds of edges, each near a few others).
    // Whether any two cross does not depend on the order they are met in.
    std::vector<EdgeBox> boxes(n);
    std::vector<SweepEntry> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        boxes[i] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
        order[i] = {boxes[i].xMin, i};
    }
    std::sort(order.begin(), order.end(),
              [](const SweepEntry& p, const SweepEntry& q) { return p.xMin < q.xMin; });
    for (std::size_t s = 0; s < n; ++s) {
        const EdgeBox& e = boxes[order[s].edge];
        for (std::size_t t = s + 1; t < n && order[t].xMin <= e.xMax; ++t) {
            const EdgeBox& f = boxes[order[t].edge];
            if (f.yMin > e.yMax || f.yMax < e.yMin ||
                AreNeighbours(order[s].edge, order[t].edge, n))
                continue;
            const std::size_t i = std::min(order[s].edge, order[t].edge);
            const std::size_t j = std::max(order[s].edge, order[t].edge);
            if (EdgesCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

SecondMomentsResult SecondMoments(SectionModel& model, bool areaInertiaChecked) {
    SecondMomentsResult result;
    if (!areaInertiaChecked) return result;
    result.computed = true;

    Outline& outline = model.outline;
    outline.Close();
    const long double xg = model.properties.xg, yg = model.properties.yg;
    long double s1 = 0, s2 = 0, s3 = 0;
    for (int i = 0; i < outline.count; ++i) {
        const long double a = outline[i].x - xg, c = outline[i + 1].x - xg;
        const long double d = outline[i].y - yg, f = outline[i + 1].y - yg;
        s1 += (f * f + d * d) * (c - a) * (f + d);
        s2 += (c * c + a * a) * (f - d) * (c + a);
        s3 += (c - a) * ((f + d) * (f + d) * (a + c) + 2 * a * d * d + 2 * c * f * f);
    }
    const long double sense = s1 >= 0 ? 1 : -1;
    SectionProperties& properties = model.properties;
    properties.ixg = sense * s1 / 12;
    properties.iyg = -sense * s2 / 12;
    properties.ixyg = sense * s3 / 24;

    const bool crosses =
        OutlineCrossesItself(std::span<const Point>(outline.begin(), outline.end()));
    if (!(properties.ixg > 0 && properties.iyg > 0) || crosses) {
        model.failure = 1;
        properties.ixg = properties.iyg = properties.ixyg = 0;
        model.notices.push_back(
            {kMeaninglessSectionText, "HATA", "TamamHata1", "", kMeaninglessSectionText});
        result.valid = false;
    }
    result.ix = properties.ixg;
    result.iy = properties.iyg;
    result.ixy = properties.ixyg;
    return result;
}

}  // namespace dorvek
