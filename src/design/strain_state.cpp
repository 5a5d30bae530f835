#include "design/strain_state.h"

#include <cmath>

#include "section/section_properties.h"

namespace dorvek {

namespace {

// Slope s = c / a of the boundary and the norm r = sqrt(s² + 1) of its normal; computed once
// per evaluation, with the same operations as SignedDistance.
struct Boundary {
    long double s = 0;
    long double r = 0;
};

Boundary MakeBoundary(long double a, long double c) {
    if (a == 0) throw StrainStateError(kDistanceErrorText);
    Boundary boundary;
    boundary.s = c / a;
    boundary.r = std::sqrt(boundary.s * boundary.s + 1);
    if (!std::isfinite(boundary.s) || !std::isfinite(boundary.r))
        throw StrainStateError(kDistanceErrorText);
    return boundary;
}

long double Distance(const Boundary& boundary, long double x, long double y, long double c) {
    const long double d = (c - y - boundary.s * x) / boundary.r;
    if (!std::isfinite(d)) throw StrainStateError(kDistanceErrorText);
    return d;
}

int SignOf(long double value) {
    return (value > 0) - (value < 0);
}

long double BlockDepth(const Outline& outline, const Boundary& boundary, long double c) {
    long double t = 0;
    for (int i = 0; i < outline.count; ++i) {
        const long double d = Distance(boundary, outline[i].x, outline[i].y, c);
        if (d > t) t = d;
    }
    return t;
}

// Distance of a vertex from the boundary as the clipping measures it.
long double ClipDistance(const Boundary& boundary, Point p, long double c) {
    const long double d = -(boundary.s * p.x + p.y - c) / boundary.r;
    if (!std::isfinite(d)) throw StrainStateError(kDistanceErrorText);
    return d;
}

void ClipCompressionZone(const Outline& outline, const Boundary& boundary, long double c,
                         CompressionPolygon& zone) {
    zone.Clear();
    const int n = outline.count;
    if (n == 0) return;
    const Line boundaryLine{boundary.s, 1, -c};
    const auto append = [&zone](Point p) {
        if (!zone.Add(p)) throw StrainStateError(kCompressionPolygonFullText);
    };
    // The far end of one edge is the near end of the next: each distance is computed once.
    const long double firstDistance = ClipDistance(boundary, outline[0], c);
    long double dP = firstDistance;
    for (int i = 0; i < n; ++i) {
        const Point p = outline[i];
        const Point q = i + 1 < n ? outline[i + 1] : outline[0];
        const long double dQ = i + 1 < n ? ClipDistance(boundary, q, c) : firstDistance;
        if (SignOf(dP) >= 0 || std::fabs(dP) <= kCompressedVertexTolerance) append(p);
        if (SignOf(dP) != SignOf(dQ) && std::fabs(dQ) > kEdgeCutTolerance) {
            if (const auto crossing = IntersectLines(LineThroughPoints(p, q), boundaryLine))
                append(*crossing);
        }
        dP = dQ;
    }
    zone.Close();
}

}  // namespace

long double SignedDistance(long double x, long double y, long double a, long double c) {
    return Distance(MakeBoundary(a, c), x, y, c);
}

long double BlockDepth(const Outline& outline, long double a, long double c) {
    return BlockDepth(outline, MakeBoundary(a, c), c);
}

void ClipCompressionZone(const Outline& outline, long double a, long double c,
                         CompressionPolygon& zone) {
    ClipCompressionZone(outline, MakeBoundary(a, c), c, zone);
}

Line LineThroughPoints(Point p, Point q) {
    return Line{q.y - p.y, p.x - q.x, q.x * p.y - q.y * p.x};
}

std::optional<Point> IntersectLines(const Line& first, const Line& second) {
    const long double det = second.a * first.b - first.a * second.b;
    if (std::fabs(det) < kParallelLinesLimit) return std::nullopt;
    return Point{(second.b * first.c - first.b * second.c) / det,
                 (first.a * second.c - second.a * first.c) / det};
}

bool HasCompressionZone(long double blockDepth, long double coverX, long double coverY) {
    const long double tau = (coverX < coverY ? coverX : coverY) / kCoverDivisorForNoCompression;
    return blockDepth > tau;
}

bool StrainStateForces(const StrainStateSection& section, const MaterialRecord& material,
                       long double a, long double c, long double ast, StrainState& state,
                       Forces& forces, int& failure) {
    const BarList& bars = section.bars;
    const int barCount = bars.count;
    for (int i = 0; i < barCount; ++i) {
        state.strains[static_cast<std::size_t>(i)] = 0;
        state.stresses[static_cast<std::size_t>(i)] = 0;
    }
    if (barCount == 0) throw StrainStateError(kStrainErrorText);
    const long double omega = 1.0L / barCount;

    const Boundary boundary = MakeBoundary(a, c);
    const long double t = BlockDepth(section.outline, boundary, c);
    state.blockDepth = t;
    if (!HasCompressionZone(t, section.coverX, section.coverY)) {
        ++failure;
        return false;
    }

    const long double ecu = material.ecu;
    const long double k1 = material.k1;
    const long double es = material.es;
    const long double fyd = material.fyd;
    long double sum = 0;
    long double sumX = 0;
    long double sumY = 0;
    for (int i = 0; i < barCount; ++i) {
        const Point bar = bars[i];
        const long double d = Distance(boundary, bar.x, bar.y, c);
        const long double strain = ecu * (k1 * d / t + 1 - k1);
        if (!std::isfinite(strain)) throw StrainStateError(kStrainErrorText);
        long double stress = es * strain;
        if (std::fabs(stress) > fyd) stress = stress < 0 ? -fyd : fyd;
        state.strains[static_cast<std::size_t>(i)] = strain;
        state.stresses[static_cast<std::size_t>(i)] = stress;
        sum += stress;
        sumY += (section.yg - bar.y) * stress;
        sumX += (section.xg - bar.x) * stress;
    }

    ClipCompressionZone(section.outline, boundary, c, state.compressionPolygon);
    const AreaAndCentroid zone = PolygonProperties(state.compressionPolygon);
    const long double zoneArea = zone.area;
    const long double zoneX = zone.xg;
    const long double zoneY = zone.yg;

    const long double k3 = material.k3;
    const long double fcd = material.fcd;
    forces.n = k3 * fcd * zoneArea + ast * omega * sum;
    forces.mx = k3 * fcd * zoneArea * (section.yg - zoneY) + omega * ast * sumY;
    forces.my = k3 * fcd * zoneArea * (section.xg - zoneX) + omega * ast * sumX;
    return true;
}

}  // namespace dorvek
