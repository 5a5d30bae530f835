/*
 * Builds the capacity surface of a reinforced section and answers questions on it: the forces (N,
 * Mx, My) of a strain plane, the plane with a given N at a given angle, the capacity ratio of a
 * triple and the smallest steel area that carries it. The constructor moves the outline and bars
 * to the centroid and precomputes the shoelace edge terms and the bar sums. Project caches one
 * angle's projection, which EvaluateProjected, ClipProjected and SolveShare read, so Project must
 * run for the wanted angle before them. SolveShare narrows λ at that angle, warm-started by
 * lastShare_. RefineCrossing and LineCrossings narrow θ on top of it, Ratio turns crossings into a
 * moment ratio, and CapacityRatio and MinimumSteelArea search a load factor or Ast while reusing
 * one crossing bracket between calls.
 */
#include "design/capacity_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "section/section_properties.h"

namespace dorvek {

namespace {

// Sentinel for the projection's extremes and for unbounded ratios, depths and factors.
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;
// Angles of the sweep that brackets the crossings of a slice's contour with a line.
constexpr int kSweepAngles = 36;
// Half the bracket about a crossing in which the next search on a nearby slice looks first.
constexpr long double kHintHalfWidth = 0.03L;
// Half the bracket about the last share found in which a share is looked for first.
constexpr long double kShareGuessWidth = 0.01L;
// The smallest area is sought where the ratio reaches this, so that a fresh inside test of the
// triple, whose crossing is refined from another bracket, still finds it inside.
constexpr long double kRatioMargin = 1 + 1e-9L;

// One end of a bracket: the argument, the function's value there and what came with it.
template <typename Payload>
struct End {
    long double x = 0;
    long double f = 0;
    Payload payload{};
};

// Narrows a bracket of a sign change of f (a.f and b.f of opposite signs) by the Illinois
// variant of regula falsi, with bisection where the interpolation leaves the bracket. f(x,
// payload) returns the value. Ends when the bracket is narrower than xTolerance or a value is
// within fTolerance of 0; then both ends are that point.
template <typename Payload, typename Function>
void NarrowBracket(End<Payload>& a, End<Payload>& b, Function&& f, long double xTolerance,
                   long double fTolerance, int maxIterations) {
    // The interpolation uses these weights, not a.f and b.f, so that an end kept twice in a row
    // can have its weight halved without changing the value stored with it.
    long double weightA = a.f;
    long double weightB = b.f;
    // Which end the last step replaced: 1 for b, -1 for a, 0 before the first step.
    int side = 0;
    for (int i = 0; i < maxIterations && std::fabs(b.x - a.x) > xTolerance; ++i) {
        // Where the chord through (a.x, weightA) and (b.x, weightB) crosses zero; e.g. a.x = 0,
        // weightA = -1, b.x = 1, weightB = 3 gives x = (0·3 − 1·(−1)) / 4 = 0.25.
        long double x = (a.x * weightB - b.x * weightA) / (weightB - weightA);
        const long double low = std::min(a.x, b.x), high = std::max(a.x, b.x);
        // Equal weights give a NaN or an infinite x, which fails the test and falls back to the
        // midpoint.
        if (!(x > low && x < high)) x = a.x + (b.x - a.x) / 2;
        // The bracket is down to adjacent representable values, so no strictly inner point
        // remains.
        if (!(x > low && x < high)) break;
        End<Payload> c;
        c.x = x;
        c.f = f(x, c.payload);
        if (std::fabs(c.f) <= fTolerance) {
            a = b = c;
            return;
        }
        // The new point replaces the end of the same sign, so the two ends keep opposite signs.
        if ((c.f < 0) == (b.f < 0)) {
            b = c;
            weightB = c.f;
            // b replaced twice running: halving a's weight pulls the next chord point toward a, so
            // a stalled end still moves.
            if (side == 1) weightA /= 2;
            side = 1;
        } else {
            a = c;
            weightA = c.f;
            if (side == -1) weightB /= 2;
            side = -1;
        }
    }
}

// Terms of one shoelace edge: the sum of cross over a closed polygon is twice its signed area, and
// the sums of crossX and crossY are six times its first moments. E.g. p = (1, 0), q = (0, 1) gives
// cross 1, crossX 1, crossY 1.
OutlineEdge OutlineEdgeTerms(Point p, Point q) {
    const long double cross = p.x * q.y - q.x * p.y;
    return {cross, (p.x + q.x) * cross, (p.y + q.y) * cross};
}

// Sums of the shoelace formula over a polygon given point by point.
struct Shoelace {
    long double a2 = 0;  // twice the signed area
    long double sx = 0;  // six times the signed first moment ∫x dA
    long double sy = 0;
    // Whether a point has been added; the first one is only remembered, because edges start with
    // the second.
    bool any = false;
    Point first, previous;

    void Add(Point p) {
        if (!any) {
            first = previous = p;
            any = true;
            return;
        }
        Edge(previous, p);
        previous = p;
    }
    void Close() {
        if (any) Edge(previous, first);
    }
    void Edge(Point p, Point q) { AddEdge(OutlineEdgeTerms(p, q)); }
    // The edge from the last point to q, whose terms are known.
    void AddEdge(const OutlineEdge& edge, Point q) {
        // The caller's edge terms must be those of the edge from previous to q; they are not
        // checked.
        AddEdge(edge);
        previous = q;
    }
    void AddEdge(const OutlineEdge& edge) {
        a2 += edge.cross;
        sx += edge.crossX;
        sy += edge.crossY;
    }
};

// Each of N, Mx and My times the factor; used both for load scaling and for steel at a uniform
// stress.
Forces Scaled(const Forces& f, long double factor) {
    return {f.n * factor, f.mx * factor, f.my * factor};
}

}  // namespace

CapacitySurface::CapacitySurface(const Outline& outline, const BarList& bars,
                                 const MaterialRecord& material) {
    // A NaN or infinite area fails the test below as well as a zero or negative one.
    const AreaAndCentroid properties = PolygonProperties(outline);
    if (!(properties.area > 0) || !std::isfinite(properties.area))
        throw CapacityError(kMeaninglessSectionText);
    area_ = properties.area;
    centroid_ = {properties.xg, properties.yg};
    Shoelace whole;
    for (const Point& p : outline) {
        // Moments are taken about the centroid, so vertices and bars are stored relative to it.
        vertices_.push_back({p.x - centroid_.x, p.y - centroid_.y});
        whole.Add(vertices_.back());
        // size_ scales the moment tolerances of the crossing searches and of the interaction
        // curve.
        size_ = std::max(size_, std::hypot(vertices_.back().x, vertices_.back().y));
    }
    whole.Close();
    // Sign of the outline's winding; EvaluateProjected multiplies it into the compressed zone's
    // area and moments, so a clockwise outline still gives compression as positive N.
    orientation_ = whole.a2 < 0 ? -1 : 1;
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        edges_.push_back(
            OutlineEdgeTerms(vertices_[i], vertices_[i + 1 < vertices_.size() ? i + 1 : 0]));
    for (const Point& p : bars) bars_.push_back({p.x - centroid_.x, p.y - centroid_.y});
    // Each bar carries Ast / number of bars; with 4 bars ω = 0.25.
    if (!bars_.empty()) omega_ = 1.0L / static_cast<long double>(bars_.size());
    for (const Point& p : bars_) {
        // With coordinates relative to the centroid, Mx = Σ F (Yg − y) becomes Σ F (−y) per unit
        // stress.
        barSums_.mx -= omega_ * p.y;
        barSums_.my -= omega_ * p.x;
    }
    // ω times the count: 1 with any bars, 0 without, so Ast alone scales the steel force.
    barSums_.n = omega_ * static_cast<long double>(bars_.size());

    k3Fcd_ = material.k3 * material.fcd;
    ecu_ = material.ecu;
    k1_ = material.k1;
    es_ = material.es;
    fyd_ = material.fyd;
    // Bars at εcu take Es εcu, capped in magnitude at fyd with its sign kept.
    compressedStress_ = es_ * ecu_;
    if (std::fabs(compressedStress_) > fyd_)
        compressedStress_ = compressedStress_ < 0 ? -fyd_ : fyd_;
    // Scratch lists sized once here and overwritten by each Project.
    vertexP_.resize(vertices_.size());
    barP_.resize(bars_.size());
    barDepth_.resize(bars_.size());
}

Forces CapacitySurface::PureCompression(long double ast) const {
    // Uniform stress over the whole outline has no moment about its centroid, so only the bars add
    // moments.
    return {k3Fcd_ * area_ + ast * compressedStress_ * barSums_.n,
            ast * compressedStress_ * barSums_.mx, ast * compressedStress_ * barSums_.my};
}

// Every bar yields in tension and the concrete carries nothing.
Forces CapacitySurface::PureTension(long double ast) const {
    return {-ast * fyd_ * barSums_.n, -ast * fyd_ * barSums_.mx, -ast * fyd_ * barSums_.my};
}

void CapacitySurface::Project(long double angle) {
    // Exact equality of the angle is the cache key; any other angle recomputes every projection.
    if (projected_ && angle == projectedAngle_) return;
    const long double ux = std::cos(angle), uy = std::sin(angle);
    // Start from infinities so the first vertex sets both extremes.
    pMax_ = -kInfinity;
    pMin_ = kInfinity;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const long double p = ux * vertices_[i].x + uy * vertices_[i].y;
        vertexP_[i] = p;
        pMax_ = std::max(pMax_, p);
        pMin_ = std::min(pMin_, p);
    }
    h_ = pMax_ - pMin_;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        barP_[i] = ux * bars_[i].x + uy * bars_[i].y;
        // Distance of each bar behind the most compressed vertex along u.
        barDepth_[i] = pMax_ - barP_[i];
    }
    projected_ = true;
    projectedAngle_ = angle;
}

// The outline clipped to the stress block of the projected plane with 0 < λ < 1 and a block
// shallower than the section: the kept side is p ≥ pMax − k1 h λ / (1 − λ).
template <typename Emit>
void CapacitySurface::ClipProjected(long double share, Emit&& emit) const {
    // Clips against one half-plane: a kept vertex is emitted, and each edge whose ends lie on
    // opposite sides also emits its point at p0.
    const long double p0 = ClipDepth(share);
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const bool keepP = vertexP_[i] >= p0, keepQ = vertexP_[j] >= p0;
        if (keepP) emit(vertices_[i]);
        if (keepP != keepQ) emit(EdgeAtDepth(i, j, p0));
    }
}

long double CapacitySurface::ClipDepth(long double share) const {
    // With pMax = 0.3, k1 = 0.8, h = 0.6 and λ = 0.5: 0.3 − 0.8·0.6·0.5 / 0.5 = −0.18. λ = 1
    // divides by zero, so callers keep λ below the covering threshold.
    return pMax_ - k1_ * h_ * share / (1 - share);
}

Point CapacitySurface::EdgeAtDepth(std::size_t i, std::size_t j, long double p0) const {
    // One end on each side: pQ − pP cannot vanish, and the fraction lies in [0, 1].
    const long double pP = vertexP_[i], pQ = vertexP_[j];
    // E.g. pP = −0.3, pQ = 0.1, p0 = −0.2: f = 0.1 / 0.4 = 0.25 of the way from P to Q.
    const long double f = (p0 - pP) / (pQ - pP);
    const Point& P = vertices_[i];
    const Point& Q = vertices_[j];
    return {P.x + f * (Q.x - P.x), P.y + f * (Q.y - P.y)};
}

namespace {
// The whole section lies in the block once its depth k1 xn reaches h: k1 λ ≥ 1 − λ.
inline bool BlockCoversSection(long double share, long double k1) {
    // From k1 h λ / (1 − λ) ≥ h; with k1 = 0.8 the block covers the section from λ = 1 / 1.8 ≈
    // 0.556.
    return share >= 1 || k1 * share >= 1 - share;
}
}  // namespace

PlaneForces CapacitySurface::EvaluateProjected(long double share) {
    PlaneForces out;
    const long double hl = h_ * share;
    // λ ≤ 0, NaN or a zero height: no concrete, every bar yielded in tension.
    if (!(share > 0) || !(hl > 0)) {
        out.steelPerArea = Scaled(barSums_, -fyd_);
        return out;
    }
    if (BlockCoversSection(share, k1_)) {
        // The whole outline at k3 fcd: its moments about its own centroid vanish.
        out.concrete.n = k3Fcd_ * area_;
    } else {
        // The points of ClipProjected, in its order; an edge between two kept vertices adds the
        // terms computed with the surface.
        const long double p0 = ClipDepth(share);
        const std::size_t n = vertices_.size();
        Shoelace zone;
        bool keptBefore = false;
        // keptBefore means edge i − 1 → i lay wholly in the block, so the zone's last point is
        // vertex i − 1 and edges_[i − 1] can be reused. It is false at i = 0, so i − 1 is never
        // read there.
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = i + 1 < n ? i + 1 : 0;
            const bool keepP = vertexP_[i] >= p0, keepQ = vertexP_[j] >= p0;
            if (keepP) {
                if (keptBefore)
                    zone.AddEdge(edges_[i - 1], vertices_[i]);
                else
                    zone.Add(vertices_[i]);
            }
            if (keepP != keepQ) zone.Add(EdgeAtDepth(i, j, p0));
            keptBefore = keepP && keepQ;
        }
        // The closing edge back to the first point is computed fresh, not taken from edges_.
        zone.Close();
        out.concrete.n = k3Fcd_ * orientation_ * zone.a2 / 2;
        // Mx = −k3 fcd ∫y dA over the zone, about the centroid; the shoelace sum sy is six times
        // ∫y dA.
        out.concrete.mx = -k3Fcd_ * orientation_ * zone.sy / 6;
        out.concrete.my = -k3Fcd_ * orientation_ * zone.sx / 6;
    }
    // λ = 1: uniform strain εcu, so every bar is at the capped compressed stress.
    if (share >= 1) {
        out.steelPerArea = Scaled(barSums_, compressedStress_);
        return out;
    }
    // σ = Es εcu q / (h λ) with q = h λ − (pMax − p)(1 − λ), limited to ±fyd; the quotient is
    // taken only where it is known to lie within ±fyd.
    const long double rest = 1 - share;
    const long double esEcu = es_ * ecu_;
    const long double yieldLimit = fyd_ * hl;
    long double sum = 0, sumX = 0, sumY = 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        // s is Es times the bar's strain times hλ. E.g. h = 0.5, λ = 0.5, depth 0.4: hλ = 0.25, q
        // = 0.25 − 0.4·0.5 = 0.05, so the strain is 0.2 εcu.
        const long double s = esEcu * (hl - barDepth_[i] * rest);
        // Comparing s with fyd hλ decides yielding without a division; hλ > 0 is known here.
        const long double stress = std::fabs(s) >= yieldLimit ? (s < 0 ? -fyd_ : fyd_) : s / hl;
        sum += stress;
        // Each bar adds −y σ to Mx and −x σ to My, as in barSums_.
        sumY -= bars_[i].y * stress;
        sumX -= bars_[i].x * stress;
    }
    // Scaled by ω, these are the bar forces for a total area of 1.
    out.steelPerArea = {omega_ * sum, omega_ * sumY, omega_ * sumX};
    return out;
}

PlaneForces CapacitySurface::Evaluate(const StrainPlane& plane) {
    Project(plane.angle);
    return EvaluateProjected(plane.share);
}

long double CapacitySurface::NeutralAxisDepth(const StrainPlane& plane) {
    Project(plane.angle);
    if (!(plane.share > 0)) return 0;
    if (plane.share >= 1) return kInfinity;
    // E.g. h = 0.6 and λ = 0.25: 0.15 / 0.75 = 0.2.
    return h_ * plane.share / (1 - plane.share);
}

bool CapacitySurface::FillStrainState(const StrainPlane& plane, StrainState& state) {
    Project(plane.angle);
    const long double share = plane.share;
    const long double xn = NeutralAxisDepth(plane);
    // k1 xn; infinite at λ = 1 when k1 is positive.
    state.blockDepth = k1_ * xn;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        // Defaults serve λ ≥ 1, where the strain stays εcu and only the stress is computed below.
        long double strain = ecu_;
        long double stress = -fyd_;
        if (!(share > 0) || !(h_ * share > 0)) {
            strain = es_ > 0 ? -fyd_ / es_ : 0;  // pure tension: every bar at its yield strain
        } else {
            // Same strain law as EvaluateProjected, written with the bar's depth pMax − p.
            if (share < 1) strain = ecu_ * (1 - (pMax_ - barP_[i]) * (1 - share) / (h_ * share));
            stress = es_ * strain;
            if (std::fabs(stress) > fyd_) stress = stress < 0 ? -fyd_ : fyd_;
        }
        state.strains[i] = strain;
        state.stresses[i] = stress;
    }
    // The bar results are filled even when the polygon does not fit.
    return FillZone(plane, state.compressionPolygon);
}

bool CapacitySurface::FillZone(const StrainPlane& plane, CompressionPolygon& zone) {
    Project(plane.angle);
    const long double share = plane.share;
    zone.Clear();
    bool fits = true;
    const auto add = [&](Point p) {
        // Add runs before the && so every point is still offered after one fails; fits stays false
        // once any fails.
        fits = zone.Add(Point{p.x + centroid_.x, p.y + centroid_.y}) && fits;
    };
    // Pure tension leaves the polygon empty.
    if (share > 0 && h_ * share > 0) {
        if (BlockCoversSection(share, k1_)) {
            for (const Point& p : vertices_) add(p);
        } else {
            ClipProjected(share, add);
        }
    }
    zone.Close();
    return fits;
}

// Reads the projection last set by Project. Since N does not decrease with λ, f below is negative
// at λ = 0 and positive at λ = 1 after the end tests.
std::optional<SurfacePoint> CapacitySurface::SolveShare(long double n, long double ast) {
    const Forces low = PureTension(ast);
    const Forces high = PureCompression(ast);
    // Fails for a NaN n as well as one outside the range.
    if (!(n >= low.n && n <= high.n)) return std::nullopt;
    if (n == low.n) return SurfacePoint{{projectedAngle_, 0}, low};
    if (n == high.n) return SurfacePoint{{projectedAngle_, 1}, high};
    const auto f = [&](long double share, Forces& forces) {
        forces = EvaluateProjected(share).At(ast);
        return forces.n - n;
    };
    End<Forces> a{0, low.n - n, low};
    End<Forces> b{1, high.n - n, high};
    // A neighbouring angle's share usually brackets this one closely.
    if (lastShare_ > kShareGuessWidth && lastShare_ < 1 - kShareGuessWidth) {
        // Tests λ 0.01 below the last root: a positive value puts the root below it, which becomes
        // b while a stays at 0.
        End<Forces> below{lastShare_ - kShareGuessWidth};
        below.f = f(below.x, below.payload);
        if (below.f > 0) {
            b = below;
        } else {
            a = below;
            End<Forces> above{lastShare_ + kShareGuessWidth};
            above.f = f(above.x, above.payload);
            (above.f < 0 ? a : b) = above;
        }
    }
    // x is narrowed to 1e-19 and N to 1e-16 of the full N range.
    if (a.f != 0 && b.f != 0) NarrowBracket(a, b, f, 1e-19L, 1e-16L * (high.n - low.n), 200);
    // The end with the smaller residual in N gives the reported plane and forces.
    const End<Forces>& best = std::fabs(a.f) <= std::fabs(b.f) ? a : b;
    // Warm start for the next angle's search.
    lastShare_ = best.x;
    return SurfacePoint{{projectedAngle_, best.x}, best.payload};
}

std::optional<SurfacePoint> CapacitySurface::PlaneWithAxialForce(long double angle, long double n,
                                                                 long double ast) {
    Project(angle);
    return SolveShare(n, ast);
}

Forces CapacitySurface::CentreAt(long double n, long double ast) const {
    const Forces low = PureTension(ast);
    const Forces high = PureCompression(ast);
    const long double range = high.n - low.n;
    // A zero range occurs only for a degenerate section and steel; then the centre is the tension
    // point.
    if (!(range > 0)) return low;
    // E.g. Nmin = −100, Nmax = 900, n = 400: s = 0.5, halfway between the two end moments.
    const long double s = (n - low.n) / range;
    return {n, low.mx + s * (high.mx - low.mx), low.my + s * (high.my - low.my)};
}

std::optional<CapacitySurface::Crossing> CapacitySurface::RefineCrossing(
    long double n, long double ast, long double wx, long double wy, long double w0,
    long double thetaA, long double gA, const Forces& fA, long double thetaB, long double gB,
    const Forces& fB) {
    using Payload = Forces;
    End<Payload> a{thetaA, gA, fA};
    End<Payload> b{thetaB, gB, fB};
    const Forces low = PureTension(ast), high = PureCompression(ast);
    // A tolerance on w·m − w0, in moment units scaled by the N range, the section's size and |w|.
    const long double tolerance = 1e-14L * (high.n - low.n) * size_ * std::hypot(wx, wy);
    bool solved = true;
    if (a.f != 0 && b.f != 0) {
        NarrowBracket(
            a, b,
            [&](long double theta, Forces& forces) {
                // Each θ re-projects and re-solves λ, which overwrites the cached projection and
                // lastShare_.
                Project(theta);
                const auto point = SolveShare(n, ast);
                if (!point) {
                    solved = false;
                    // Returning 0 meets the value tolerance, so NarrowBracket collapses and stops
                    // at once.
                    return 0.0L;
                }
                forces = point->forces;
                return wx * forces.mx + wy * forces.my - w0;
            },
            1e-13L, tolerance, 100);
    }
    if (!solved) return std::nullopt;
    // The chord between the two ends meets the line exactly; on a bracket this narrow it is
    // the contour itself.
    long double s = 0;
    // g is linear in the moments, so the point at s on the chord between the two ends' moments
    // satisfies w·m = w0 exactly; e.g. a.f = −2, b.f = 6 gives s = 0.25.
    if (a.f != b.f) s = a.f / (a.f - b.f);
    // A zero at b, including both ends collapsed onto one zero, takes b's moments.
    if (b.f == 0) s = 1;
    Crossing crossing;
    const long double theta = a.x + s * (b.x - a.x);
    // The next search on a nearby slice starts within ±0.03 rad of this θ.
    crossing.thetaLow = theta - kHintHalfWidth;
    crossing.thetaHigh = theta + kHintHalfWidth;
    Project(theta);
    const auto point = SolveShare(n, ast);
    if (!point) return std::nullopt;
    crossing.point.plane = point->plane;
    // N is set to n exactly, and the moments come from the chord, not from the re-solved plane.
    crossing.point.forces = {n, a.payload.mx + s * (b.payload.mx - a.payload.mx),
                             a.payload.my + s * (b.payload.my - a.payload.my)};
    return crossing;
}

std::vector<CapacitySurface::Crossing> CapacitySurface::LineCrossings(
    long double n, long double ast, long double wx, long double wy, long double w0,
    const Crossing* hint, long double dx, long double dy) {
    // A zero direction asks for every crossing of the line; a nonzero one keeps those ahead of the
    // centre along (dx, dy).
    const bool ray = dx != 0 || dy != 0;
    const Forces centre = CentreAt(n, ast);
    const auto along = [&](const Forces& f) {
        return (f.mx - centre.mx) * dx + (f.my - centre.my) * dy;
    };
    const auto sample = [&](long double theta, Forces& forces) {
        Project(theta);
        const auto point = SolveShare(n, ast);
        if (!point) return false;
        forces = point->forces;
        return true;
    };
    const auto g = [&](const Forces& f) { return wx * f.mx + wy * f.my - w0; };

    std::vector<Crossing> found;
    // Around the last crossing first, in widening brackets; then the sweep of the whole circle.
    if (hint != nullptr) {
        const long double middle = (hint->thetaLow + hint->thetaHigh) / 2;
        // Brackets of half-width 0.03, 0.15 and 0.6 rad; a wider one is tried only when the
        // narrower shows no sign change.
        for (long double half : {kHintHalfWidth, 5 * kHintHalfWidth, 20 * kHintHalfWidth}) {
            Forces fa, fb;
            if (!sample(middle - half, fa) || !sample(middle + half, fb)) break;
            const long double ga = g(fa), gb = g(fb);
            if ((ga < 0) == (gb < 0) && ga != 0 && gb != 0) continue;
            const auto crossing =
                RefineCrossing(n, ast, wx, wy, w0, middle - half, ga, fa, middle + half, gb, fb);
            if (crossing && (!ray || along(crossing->point.forces) > 0)) {
                found.push_back(*crossing);
                // The hint yields at most one crossing and skips the sweep.
                return found;
            }
            // A sign change that did not refine to a crossing ahead of the centre falls through to
            // the sweep.
            break;
        }
    }

    struct Sample {
        long double theta;
        long double g;
        Forces forces;
    };
    Sample samples[kSweepAngles + 1];
    for (int k = 0; k < kSweepAngles; ++k) {
        Sample& s = samples[k];
        // 36 angles, 10° apart, from 0.
        s.theta = kTwoPi * k / kSweepAngles;
        // An n outside the range fails at every angle; found is still empty here.
        if (!sample(s.theta, s.forces)) return found;
        s.g = g(s.forces);
    }
    // A copy of the first sample at 2π closes the last interval, 350° to 360°.
    samples[kSweepAngles] = samples[0];
    samples[kSweepAngles].theta = kTwoPi;
    for (int k = 0; k < kSweepAngles; ++k) {
        const Sample& p = samples[k];
        const Sample& q = samples[k + 1];
        const bool exact = p.g == 0;
        // An interval that ends on an exact zero is skipped, so that zero is taken once, as the
        // start of the next interval.
        if (!exact && (q.g == 0 || (p.g < 0) == (q.g < 0))) continue;
        // For a ray, an interval whose two ends both lie behind the centre is not refined.
        if (ray && !(along(p.forces) > 0 || along(q.forces) > 0)) continue;
        const auto crossing =
            exact ? std::optional<Crossing>(Crossing{{{p.theta, 0}, p.forces}, p.theta, q.theta})
                  : RefineCrossing(n, ast, wx, wy, w0, p.theta, p.g, p.forces, q.theta, q.g,
                                   q.forces);
        if (!crossing) continue;
        if (exact) {
            Project(p.theta);
            // The plane is solved again at the sampled angle, and the interval is kept as the hint
            // bracket.
            if (const auto point = SolveShare(n, ast)) found.push_back({*point, p.theta, q.theta});
            continue;
        }
        // A refined crossing can still lie behind the centre even when one end was ahead.
        if (ray && !(along(crossing->point.forces) > 0)) continue;
        found.push_back(*crossing);
    }
    return found;
}

MomentRatio CapacitySurface::Ratio(const Forces& triple, long double ast,
                                   std::optional<Crossing>* bracket) {
    MomentRatio result;
    const long double n = triple.n;
    const Forces low = PureTension(ast), high = PureCompression(ast);
    // Empty slice: ratio 0 and no hit.
    if (!(n >= low.n && n <= high.n)) return result;
    const Forces centre = CentreAt(n, ast);
    const long double dx = triple.mx - centre.mx, dy = triple.my - centre.my;
    const long double dd = dx * dx + dy * dy;
    if (!(dd > 0)) {
        result.ratio = kInfinity;
        return result;
    }
    // At either end the slice is one point, the centre.
    if (n == low.n || n == high.n) return result;
    // w is d turned by 90°, so w·m = w0 is the line through the centre along d. For d = (3, 4), w
    // = (−4, 3) and w·d = 0.
    const long double wx = -dy, wy = dx;
    const long double w0 = wx * centre.mx + wy * centre.my;
    // The previous call's crossing, if any, seeds the search.
    const Crossing* hint = bracket != nullptr && *bracket ? &**bracket : nullptr;
    const auto crossings = LineCrossings(n, ast, wx, wy, w0, hint, dx, dy);
    long double best = -kInfinity;
    for (const Crossing& crossing : crossings) {
        const Forces& f = crossing.point.forces;
        const long double along = (f.mx - centre.mx) * dx + (f.my - centre.my) * dy;
        // The farthest crossing along d bounds the ray from the centre.
        if (along > best) {
            best = along;
            result.hit = crossing.point;
            if (bracket != nullptr) *bracket = crossing;
        }
    }
    // along / dd is t where the crossing's component along d equals centre + t d; e.g. d = (3, 4),
    // dd = 25, along 50 gives 2.
    if (result.hit) result.ratio = std::max(best, 0.0L) / dd;
    return result;
}

MomentRatio CapacitySurface::RatioInMomentPlane(const Forces& triple, long double ast) {
    return Ratio(triple, ast, nullptr);
}

bool CapacitySurface::Inside(const Forces& triple, long double ast) {
    return RatioInMomentPlane(triple, ast).ratio >= 1;
}

long double CapacitySurface::CapacityRatio(const Forces& triple, long double ast) {
    std::optional<Crossing> bracket;
    // Load factor r is inside when r times the triple lies inside; the bracket carries the
    // crossing from one factor to the next.
    const auto inside = [&](long double r) {
        return Ratio(Scaled(triple, r), ast, &bracket).ratio >= 1;
    };
    // A zero triple has no direction, so only whether the origin is inside matters.
    if (triple.n == 0 && triple.mx == 0 && triple.my == 0) return inside(0) ? kInfinity : 0;
    long double lo = 0, hi = 1;
    if (inside(1)) {
        lo = 1;
        hi = 2;
        // Doubles the upper bound while it is still inside; 64 doublings without leaving count as
        // unbounded.
        for (int i = 0; inside(hi); ++i) {
            if (i == 64) return kInfinity;
            lo = hi;
            hi *= 2;
        }
    } else if (!inside(0)) {
        return 0;
    }
    // Bisects to a width of 1e-12 of hi, at most 80 times, and returns lo, the largest factor
    // found inside.
    for (int i = 0; i < 80 && hi - lo > 1e-12L * hi; ++i) {
        const long double mid = lo + (hi - lo) / 2;
        (inside(mid) ? lo : hi) = mid;
    }
    return lo;
}

MinimumSteel CapacitySurface::MinimumSteelArea(const Forces& triple, long double largestAst) {
    MinimumSteel result;
    std::optional<Crossing> bracket;
    const auto ratioAt = [&](long double ast) { return Ratio(triple, ast, &bracket); };
    // Records the area and, when the ray met the surface, the governing plane, its forces, depth
    // and compression polygon.
    const auto finish = [&](long double ast, const MomentRatio& ratio) {
        result.found = true;
        result.ast = ast;
        if (ratio.hit) {
            result.plane = ratio.hit->plane;
            result.reached = ratio.hit->forces;
            result.neutralAxisDepth = NeutralAxisDepth(*result.plane);
            FillZone(*result.plane, result.zone);
        }
        return result;
    };

    const auto value = [](const MomentRatio& ratio) {
        // An area that makes the moments the centre is inside; 1 keeps the interpolation finite.
        return std::isfinite(ratio.ratio) ? ratio.ratio - kRatioMargin : 1.0L;
    };
    MomentRatio at = ratioAt(0);
    // The concrete alone carries the triple.
    if (at.ratio >= 1) return finish(0, at);
    if (!(largestAst > 0)) return result;

    // Below these areas N lies outside [Nmin, Nmax] and the slice is empty.
    long double lowest = 0;
    // N ≤ Nmax needs Ast ≥ (N − k3 fcd Ac) / (σc ω n), with σc the compressed bar stress and ω n
    // the bar sum.
    if (compressedStress_ > 0 && barSums_.n > 0)
        lowest = std::max(lowest, (triple.n - k3Fcd_ * area_) / (compressedStress_ * barSums_.n));
    // N ≥ Nmin needs Ast ≥ −N / (fyd ω n); e.g. N = −200, fyd = 400, sum 1 gives 0.5.
    if (fyd_ > 0 && barSums_.n > 0) lowest = std::max(lowest, -triple.n / (fyd_ * barSums_.n));
    if (lowest > largestAst) return result;
    End<MomentRatio> a{0, value(at), at};
    if (lowest > 0) {
        MomentRatio atLowest = ratioAt(lowest);
        if (atLowest.ratio >= 1) return finish(lowest, atLowest);
        a = {lowest, value(atLowest), atLowest};
    }
    // From 1 % of the section beyond the lowest area, doubling the step until the triple is
    // inside: nearby areas keep the crossing near its last bracket.
    End<MomentRatio> b;
    // E.g. with a section area of 0.1, steps of 0.001, 0.002, 0.004 and so on, each from the
    // previous b, capped at largestAst.
    for (long double step = 0.01L * area_;; step *= 2) {
        b.x = std::min(a.x + step, largestAst);
        b.payload = ratioAt(b.x);
        b.f = value(b.payload);
        if (b.f >= 0) break;
        // The largest area still leaves the triple outside: not found.
        if (b.x >= largestAst) return result;
        a = b;
    }
    // The ratio grows with the area; the smallest area is where it reaches 1.
    NarrowBracket(
        a, b,
        [&](long double ast, MomentRatio& ratio) {
            ratio = ratioAt(ast);
            return value(ratio);
        },
        1e-10L * largestAst, 0, 200);
    // The end whose ratio meets the margin, so the reported area does carry the triple.
    const End<MomentRatio>& inside = a.f >= 0 ? a : b;
    return finish(inside.x, inside.payload);
}

std::vector<Forces> CapacitySurface::Contour(long double n, long double ast, int count) {
    std::vector<Forces> points;
    for (int k = 0; k < count; ++k) {
        // Any angle without a plane at n, which happens when n is out of range, empties the whole
        // contour.
        const auto point = PlaneWithAxialForce(kTwoPi * k / count, n, ast);
        if (!point) return {};
        points.push_back(point->forces);
    }
    return points;
}

std::vector<Forces> CapacitySurface::InteractionCurve(long double ast, MomentAxis axis,
                                                      int levels) {
    std::vector<Forces> up, down;
    if (levels < 2) return up;
    const Forces low = PureTension(ast), high = PureCompression(ast);
    const bool xAxis = axis == MomentAxis::kX;
    // The line w·m = 0 is My = 0 for kX and Mx = 0 for kY.
    const long double wx = xAxis ? 0 : 1, wy = xAxis ? 1 : 0;
    const auto moment = [xAxis](const Forces& f) { return xAxis ? f.mx : f.my; };
    const auto other = [xAxis](const Forces& f) { return xAxis ? f.my : f.mx; };
    // The tension and compression points join the curve only when their other moment is this close
    // to zero.
    const long double onPlane = 1e-12L * (high.n - low.n) * size_;
    if (std::fabs(other(low)) <= onPlane) up.push_back(low);
    for (int j = 1; j + 1 < levels; ++j) {
        // Interior levels only; e.g. 5 levels from −100 to 900 give 150, 400 and 650.
        const long double n = low.n + (high.n - low.n) * j / (levels - 1);
        const auto crossings = LineCrossings(n, ast, wx, wy, 0, nullptr, 0, 0);
        if (crossings.empty()) continue;
        auto [smallest, largest] = std::minmax_element(
            crossings.begin(), crossings.end(), [&](const Crossing& p, const Crossing& q) {
                return moment(p.point.forces) < moment(q.point.forces);
            });
        up.push_back(largest->point.forces);
        // A single crossing goes to the upper branch only.
        if (smallest != largest) down.push_back(smallest->point.forces);
    }
    if (std::fabs(other(high)) <= onPlane) up.push_back(high);
    // The lower branch is appended reversed, so the points run up one side and down the other.
    up.insert(up.end(), down.rbegin(), down.rend());
    return up;
}

}  // namespace dorvek
