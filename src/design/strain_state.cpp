#include "design/strain_state.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "section/section_properties.h"

namespace dorvek {

namespace {

// Slope s = c / a of the boundary and the norm r = sqrt(s² + 1) of its normal; computed once
// per evaluation, with the same operations as SignedDistance. A distance is a numerator over
// r, and r is at least 1: the quotient has the sign of the numerator and is no larger.
struct Boundary {
    long double s = 0;
    long double r = 0;
    // The clipping tolerances in the working length unit.
    long double vertexTolerance = 0;
    long double cutTolerance = 0;
    // A numerator larger than this in size gives a quotient beyond both clipping tolerances.
    long double clearNumerator = 0;
};

inline Boundary MakeBoundary(long double a, long double c, long double millimetre = 1) {
    if (a == 0) throw StrainStateError(kDistanceErrorText);
    Boundary boundary;
    boundary.s = c / a;
    boundary.r = std::sqrt(boundary.s * boundary.s + 1);
    if (!std::isfinite(boundary.s) || !std::isfinite(boundary.r))
        throw StrainStateError(kDistanceErrorText);
    boundary.vertexTolerance = kCompressedVertexTolerance * millimetre;
    boundary.cutTolerance = kEdgeCutTolerance * millimetre;
    // Twice the tolerance leaves room for the rounding of the product and the quotient.
    boundary.clearNumerator = 2 * boundary.cutTolerance * boundary.r;
    return boundary;
}

inline long double DistanceNumerator(const Boundary& boundary, long double x, long double y,
                                     long double c) {
    return c - y - boundary.s * x;
}

// Not finite when it cannot be computed.
inline long double UncheckedDistance(const Boundary& boundary, long double x, long double y,
                                     long double c) {
    return DistanceNumerator(boundary, x, y, c) / boundary.r;
}

inline long double Distance(const Boundary& boundary, long double x, long double y, long double c) {
    const long double d = UncheckedDistance(boundary, x, y, c);
    if (!std::isfinite(d)) throw StrainStateError(kDistanceErrorText);
    return d;
}

inline int SignOf(long double value) {
    return (value > 0) - (value < 0);
}

long double BlockDepth(const Outline& outline, const Boundary& boundary, long double c) {
    long double largest = 0;
    for (int i = 0; i < outline.count; ++i) {
        const long double numerator = DistanceNumerator(boundary, outline[i].x, outline[i].y, c);
        if (!std::isfinite(numerator)) throw StrainStateError(kDistanceErrorText);
        if (numerator > largest) largest = numerator;
    }
    // Correctly rounded division by the same positive r is monotonic: the largest quotient is
    // the largest numerator's, and a vertex on the tension side cannot deepen the block.
    return largest > 0 ? largest / boundary.r : 0;
}

// Where a vertex lies for the clipping: the sign of its distance from the boundary and how
// the distance compares with the two tolerances.
struct VertexSide {
    int sign = 0;
    bool onBoundary = false;  // |distance| <= the compressed-vertex tolerance
    bool beyondCut = false;   // |distance| > the edge-cut tolerance
};

// The quick look works in double on values that are 0 or between 2^-400 and 2^400 in size:
// their products and sums neither overflow nor lose precision to underflow.
inline bool QuickLookTakes(long double value) {
    const long double size = std::fabs(value);
    return size == 0 || (size >= 0x1p-400L && size <= 0x1p400L);
}

inline VertexSide ClipSide(const Boundary& boundary, const Point& p, long double c) {
    const long double numerator = -(boundary.s * p.x + p.y - c);
    if (!std::isfinite(numerator)) throw StrainStateError(kDistanceErrorText);
    // Far from the boundary the outcome is known without the quotient.
    if (std::fabs(numerator) > boundary.clearNumerator) return {SignOf(numerator), false, true};
    const long double d = numerator / boundary.r;
    return {SignOf(d), std::fabs(d) <= boundary.vertexTolerance,
            std::fabs(d) > boundary.cutTolerance};
}

inline Line LineThrough(Point p, Point q) {
    return Line{q.y - p.y, p.x - q.x, q.x * p.y - q.y * p.x};
}

inline std::optional<Point> Intersection(const Line& first, const Line& second) {
    const long double det = second.a * first.b - first.a * second.b;
    if (std::fabs(det) < kParallelLinesLimit) return std::nullopt;
    return Point{(second.b * first.c - first.b * second.c) / det,
                 (first.a * second.c - second.a * first.c) / det};
}

inline long double NoCompressionDepth(long double coverX, long double coverY) {
    return (coverX < coverY ? coverX : coverY) / kCoverDivisorForNoCompression;
}

// A zone vertex that is a crossing of the boundary, not an outline vertex.
constexpr int kCrossing = -1;

// Fills `zone` with the part of the outline on the compressed side of the boundary and, when
// given, `origins` with the outline index of each zone vertex or kCrossing.
void ClipCompressionZone(const Outline& outline, const Boundary& boundary, long double c,
                         CompressionPolygon& zone, const OutlineCache* cache = nullptr,
                         int* origins = nullptr) {
    zone.Clear();
    const int n = outline.count;
    if (n == 0) return;
    const Line boundaryLine{boundary.s, 1, -c};
    // A vertex far from the boundary by a double-precision numerator is far by the exact one:
    // the two differ by less than 1e-15 of the sizes summed, and the margin is 1e-12 of them.
    const bool quickLook = cache != nullptr && cache->quickLook && QuickLookTakes(boundary.s) &&
                           QuickLookTakes(c) && QuickLookTakes(boundary.clearNumerator);
    const double sQuick = static_cast<double>(boundary.s);
    const double cQuick = static_cast<double>(c);
    const double clearQuick = static_cast<double>(boundary.clearNumerator);
    const auto side = [&](int j) {
        if (quickLook) {
            const double product = sQuick * cache->x[static_cast<std::size_t>(j)];
            const double y = cache->y[static_cast<std::size_t>(j)];
            const double numerator = -(product + y - cQuick);
            const double clear = clearQuick + 1e-12 * (std::fabs(product) + std::fabs(y) +
                                                       std::fabs(cQuick) + clearQuick);
            if (numerator > clear) return VertexSide{1, false, true};
            if (numerator < -clear) return VertexSide{-1, false, true};
        }
        return ClipSide(boundary, outline[j], c);
    };
    // Copied as bytes: an x87 store of each coordinate would cost more than the clipping.
    const auto append = [&zone, origins](const Point& p, int origin) {
        if (zone.Full()) throw StrainStateError(kCompressionPolygonFullText);
        if (origins != nullptr) origins[zone.count] = origin;
        std::memcpy(&zone[zone.count], &p, sizeof p);
        ++zone.count;
    };
    // The far end of one edge is the near end of the next: each vertex is measured once.
    const VertexSide first = side(0);
    VertexSide sideP = first;
    for (int i = 0; i < n; ++i) {
        const Point& p = outline[i];
        const Point& q = i + 1 < n ? outline[i + 1] : outline[0];
        const VertexSide sideQ = i + 1 < n ? side(i + 1) : first;
        if (sideP.sign >= 0 || sideP.onBoundary) append(p, i);
        if (sideP.sign != sideQ.sign && sideQ.beyondCut) {
            if (const auto crossing = Intersection(LineThrough(p, q), boundaryLine))
                append(*crossing, kCrossing);
        }
        sideP = sideQ;
    }
    zone.Close();
}

// Area and centroid of the zone, edge by edge as PolygonProperties adds them; an edge that is
// a whole outline edge adds its terms worked out beforehand, which are the same numbers.
AreaAndCentroid MeasureZone(const CompressionPolygon& zone, const int* origins, int outlineCount,
                            const OutlineCache& cache) {
    PolygonSums sums;
    const int n = zone.count;
    for (int k = 0; k < n; ++k) {
        const int next = k + 1 < n ? k + 1 : 0;
        const int i = origins[k];
        if (i != kCrossing && origins[next] == (i + 1 < outlineCount ? i + 1 : 0))
            sums.Add(cache.edges[static_cast<std::size_t>(i)]);
        else
            sums.AddEdge(zone[k], zone[next]);
    }
    return sums.Result();
}

}  // namespace

long double SignedDistance(long double x, long double y, long double a, long double c) {
    return Distance(MakeBoundary(a, c), x, y, c);
}

long double BlockDepth(const Outline& outline, long double a, long double c) {
    return BlockDepth(outline, MakeBoundary(a, c), c);
}

void ClipCompressionZone(const Outline& outline, long double a, long double c,
                         CompressionPolygon& zone, long double millimetre) {
    ClipCompressionZone(outline, MakeBoundary(a, c, millimetre), c, zone);
}

Line LineThroughPoints(Point p, Point q) {
    return LineThrough(p, q);
}

std::optional<Point> IntersectLines(const Line& first, const Line& second) {
    return Intersection(first, second);
}

void FillOutlineCache(const Outline& outline, OutlineCache& cache) {
    const int n = outline.count;
    cache.quickLook = true;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        cache.edges[at] = PolygonSums::TermsOf(outline[i], i + 1 < n ? outline[i + 1] : outline[0]);
        cache.x[at] = static_cast<double>(outline[i].x);
        cache.y[at] = static_cast<double>(outline[i].y);
        cache.quickLook =
            cache.quickLook && QuickLookTakes(outline[i].x) && QuickLookTakes(outline[i].y);
    }
}

bool HasCompressionZone(long double blockDepth, long double coverX, long double coverY) {
    return blockDepth > NoCompressionDepth(coverX, coverY);
}

StrainStateConstants MakeStrainStateConstants(const StrainStateSection& section,
                                              const MaterialRecord& material) {
    StrainStateConstants constants;
    if (section.bars.count > 0) constants.omega = 1.0L / section.bars.count;
    constants.tau = NoCompressionDepth(section.coverX, section.coverY);
    constants.ecu = material.ecu;
    constants.k1 = material.k1;
    constants.es = material.es;
    constants.fyd = material.fyd;
    constants.k3Fcd = material.k3 * material.fcd;
    return constants;
}

namespace {

inline long double BarStrain(long double d, long double t, const StrainStateConstants& k) {
    return k.ecu * (k.k1 * d / t + 1 - k.k1);
}

// Distance numerators of bars whose stress is certainly clipped: from `above` up to `limit`
// the stress is +fyd, from -limit up to `below` it is -fyd. Every step from a numerator to the
// stress (the quotients by r and t, the products with the positive k1, εcu and Es, the sums
// with constants) is a correctly rounded monotonic operation, so between two numerators the
// strain and the stress lie between theirs; the bounds are checked with the very operations
// of the exact path. Outside them, or when the checks fail, a bar takes the exact path.
struct YieldBounds {
    long double above = HUGE_VALL;
    long double below = -HUGE_VALL;
    long double limit = 0;
};

// Bars fewer than this are not worth the bounds' own divisions.
constexpr int kBarsForYieldBounds = 16;

YieldBounds MakeYieldBounds(const Boundary& boundary, long double t,
                            const StrainStateConstants& k) {
    YieldBounds bounds;
    if (!(t > 0 && k.k1 > 0 && k.ecu > 0 && k.es > 0 && k.fyd >= 0) || !std::isfinite(t) ||
        !std::isfinite(k.k1) || !std::isfinite(k.ecu) || !std::isfinite(k.es) ||
        !std::isfinite(k.fyd))
        return bounds;
    // The stress of a numerator, not finite when the exact path would throw.
    constexpr long double kNotFinite = std::numeric_limits<long double>::quiet_NaN();
    const auto stressAt = [&](long double numerator) {
        const long double d = numerator / boundary.r;
        if (!std::isfinite(d)) return kNotFinite;
        const long double strain = BarStrain(d, t, k);
        if (!std::isfinite(strain)) return kNotFinite;
        return k.es * strain;
    };
    // The numerators of the yield strains, moved outwards by a relative margin.
    const long double ratio = k.fyd / k.es / k.ecu;
    long double above = (ratio - 1 + k.k1) * t / k.k1 * boundary.r;
    long double below = (-ratio - 1 + k.k1) * t / k.k1 * boundary.r;
    above += std::fabs(above) * 1e-9L;
    below -= std::fabs(below) * 1e-9L;
    const long double limit = (std::fabs(above) + std::fabs(below)) * 0x1p40L;
    if (!std::isfinite(limit) || std::isnan(stressAt(limit)) || std::isnan(stressAt(-limit)))
        return bounds;
    bounds.limit = limit;
    if (const long double stress = stressAt(above); std::isfinite(stress) && stress > k.fyd)
        bounds.above = above;
    if (const long double stress = stressAt(below); std::isfinite(stress) && stress < -k.fyd)
        bounds.below = below;
    return bounds;
}

// One evaluation. With KeepBars the bar strains and stresses go into `kept`; every way out
// then leaves each bar with its values or with zeros. The bars that an early end does not
// reach are cleared then, not beforehand.
template <bool KeepBars>
bool Evaluate(const StrainStateSection& section, const StrainStateConstants& constants,
              long double a, long double c, StrainState* kept, long double& blockDepth,
              CompressionPolygon& compressionPolygon, StrainStateSums& sums, int& failure) {
    const BarList& bars = section.bars;
    const int barCount = bars.count;
    if (barCount == 0) throw StrainStateError(kStrainErrorText);
    const auto clearBarsFrom = [kept, barCount](int first) {
        if constexpr (KeepBars) {
            for (int i = first; i < barCount; ++i) {
                kept->strains[static_cast<std::size_t>(i)] = 0;
                kept->stresses[static_cast<std::size_t>(i)] = 0;
            }
        }
    };

    Boundary boundary;
    long double t = 0;
    try {
        boundary = MakeBoundary(a, c, section.millimetre);
        t = BlockDepth(section.outline, boundary, c);
    } catch (...) {
        clearBarsFrom(0);
        throw;
    }
    blockDepth = t;
    if (!(t > constants.tau)) {
        clearBarsFrom(0);
        ++failure;
        return false;
    }

    const long double es = constants.es;
    const long double fyd = constants.fyd;
    // A kept state shows every strain, so only a trial skips the exact path of yielded bars.
    YieldBounds yield;
    if (!KeepBars && barCount >= kBarsForYieldBounds)
        yield = MakeYieldBounds(boundary, t, constants);
    // The stresses first and their sums apart: each loop then keeps its values on the x87
    // stack, where one loop doing both spills the sums to memory.
    // A trial marks a yielded bar by the sign of its stress alone, sparing an x87 store.
    std::array<long double, kMaxBars> trialStresses;  // left uninitialised: written first
    std::array<signed char, kMaxBars> trialYield;
    long double* const stresses = KeepBars ? kept->stresses.data() : trialStresses.data();
    for (int i = 0; i < barCount; ++i) {
        const Point& bar = bars[i];
        const long double numerator = DistanceNumerator(boundary, bar.x, bar.y, c);
        if constexpr (!KeepBars) {
            if (numerator >= yield.above && numerator <= yield.limit) {
                trialYield[static_cast<std::size_t>(i)] = 1;
                continue;
            }
            if (numerator <= yield.below && numerator >= -yield.limit) {
                trialYield[static_cast<std::size_t>(i)] = -1;
                continue;
            }
            trialYield[static_cast<std::size_t>(i)] = 0;
        }
        const long double d = numerator / boundary.r;
        if (!std::isfinite(d)) {
            clearBarsFrom(i);
            throw StrainStateError(kDistanceErrorText);
        }
        const long double strain = BarStrain(d, t, constants);
        if (!std::isfinite(strain)) {
            clearBarsFrom(i);
            throw StrainStateError(kStrainErrorText);
        }
        long double stress = es * strain;
        if (std::fabs(stress) > fyd) stress = stress < 0 ? -fyd : fyd;
        if constexpr (KeepBars) kept->strains[static_cast<std::size_t>(i)] = strain;
        stresses[i] = stress;
    }
    long double sum = 0;
    long double sumX = 0;
    long double sumY = 0;
    for (int i = 0; i < barCount; ++i) {
        long double stress;
        if constexpr (KeepBars) {
            stress = stresses[i];
        } else {
            const signed char yielded = trialYield[static_cast<std::size_t>(i)];
            stress = yielded > 0 ? fyd : yielded < 0 ? -fyd : stresses[i];
        }
        sum += stress;
        sumY += (section.yg - bars[i].y) * stress;
        sumX += (section.xg - bars[i].x) * stress;
    }

    // Clipped first and measured apart: one loop doing both keeps its sums in memory.
    AreaAndCentroid zone;
    if (section.outlineCache != nullptr) {
        int origins[kMaxOutlinePoints];
        ClipCompressionZone(section.outline, boundary, c, compressionPolygon, section.outlineCache,
                            origins);
        zone =
            MeasureZone(compressionPolygon, origins, section.outline.count, *section.outlineCache);
    } else {
        ClipCompressionZone(section.outline, boundary, c, compressionPolygon);
        zone = PolygonProperties(compressionPolygon);
    }
    sums.concrete = constants.k3Fcd * zone.area;
    sums.armX = section.xg - zone.xg;
    sums.armY = section.yg - zone.yg;
    sums.omega = constants.omega;
    sums.stress = sum;
    sums.stressX = sumX;
    sums.stressY = sumY;
    return true;
}

}  // namespace

bool EvaluateStrainState(const StrainStateSection& section, const StrainStateConstants& constants,
                         long double a, long double c, StrainState& state, StrainStateSums& sums,
                         int& failure) {
    return Evaluate<true>(section, constants, a, c, &state, state.blockDepth,
                          state.compressionPolygon, sums, failure);
}

bool EvaluateTrial(const StrainStateSection& section, const StrainStateConstants& constants,
                   long double a, long double c, long double& blockDepth, CompressionPolygon& zone,
                   StrainStateSums& sums, int& failure) {
    return Evaluate<false>(section, constants, a, c, nullptr, blockDepth, zone, sums, failure);
}

bool StrainStateForces(const StrainStateSection& section, const MaterialRecord& material,
                       long double a, long double c, long double ast, StrainState& state,
                       Forces& forces, int& failure) {
    StrainStateSums sums;
    if (!EvaluateStrainState(section, MakeStrainStateConstants(section, material), a, c, state,
                             sums, failure))
        return false;
    forces = ForcesOf(sums, ast);
    return true;
}

LargestBarState LargestBarStrainAndStress(const StrainState& state, int barCount) {
    LargestBarState largest;
    for (int i = 0; i < barCount; ++i) {
        const long double e = state.strains[static_cast<std::size_t>(i)];
        const long double s = state.stresses[static_cast<std::size_t>(i)];
        if (std::fabs(e) > std::fabs(largest.strain)) largest.strain = e;
        if (std::fabs(s) > std::fabs(largest.stress)) largest.stress = s;
    }
    return largest;
}

}  // namespace dorvek
