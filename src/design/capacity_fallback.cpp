#include "design/capacity_fallback.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/number_text.h"

namespace dorvek {

namespace {

// The far intercept of a boundary parallel to an axis, as in the start points of the search.
constexpr long double kFar = 100000;
constexpr long double kPi = std::numbers::pi_v<long double>;
// Newton steps that bring the plane's forces onto the triple: the surface search stops a hair
// beyond the triple, which is far within the area's precision but not within an absolute
// tolerance in N·mm on large moments.
constexpr int kPolishIterations = 12;

long double Norm(const Forces& f) {
    return std::sqrt(f.n * f.n + f.mx * f.mx + f.my * f.my);
}

Forces Difference(const Forces& f, const Forces& g) {
    return {f.n - g.n, f.mx - g.mx, f.my - g.my};
}

// Solves m x = r by Gaussian elimination with scaled rows and partial pivoting; false when m is
// singular.
bool Solve3(long double m[3][3], long double r[3], long double x[3]) {
    for (int row = 0; row < 3; ++row) {
        long double scale = 0;
        for (int col = 0; col < 3; ++col) scale = std::max(scale, std::fabs(m[row][col]));
        if (!(scale > 0)) return false;
        for (int col = 0; col < 3; ++col) m[row][col] /= scale;
        r[row] /= scale;
    }
    int order[3] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        int pivot = k;
        for (int i = k + 1; i < 3; ++i)
            if (std::fabs(m[order[i]][k]) > std::fabs(m[order[pivot]][k])) pivot = i;
        std::swap(order[k], order[pivot]);
        const long double p = m[order[k]][k];
        if (!(std::fabs(p) > 1e-30L)) return false;
        for (int i = k + 1; i < 3; ++i) {
            const long double f = m[order[i]][k] / p;
            for (int col = k; col < 3; ++col) m[order[i]][col] -= f * m[order[k]][col];
            r[order[i]] -= f * r[order[k]];
        }
    }
    for (int k = 2; k >= 0; --k) {
        long double sum = r[order[k]];
        for (int col = k + 1; col < 3; ++col) sum -= m[order[k]][col] * x[col];
        x[k] = sum / m[order[k]][k];
    }
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

struct Iterate {
    StrainPlane plane;
    long double ast = 0;
    Forces residual;
    long double norm = 0;  // in N and N·mm
};

// Newton on (θ, λ, Ast) from the surface's answer; keeps the best iterate with λ inside (0, 1)
// and Ast > 0.
Iterate Polish(CapacitySurface& surface, const Forces& triple, Iterate best,
               long double momentScale, long double forceScale, long double target) {
    const auto measure = [&](Iterate& it) {
        it.residual = Difference(surface.ForcesAt(it.plane, it.ast), triple);
        const long double n = it.residual.n * forceScale;
        const long double mx = it.residual.mx * momentScale;
        const long double my = it.residual.my * momentScale;
        it.norm = std::sqrt(n * n + mx * mx + my * my);
    };
    measure(best);
    for (int i = 0; i < kPolishIterations && best.norm > target; ++i) {
        const StrainPlane& p = best.plane;
        const long double hTheta = 1e-7L;
        const long double hShare = 1e-7L * std::min(p.share, 1 - p.share);
        if (!(hShare > 0)) break;
        const Forces tp = surface.ForcesAt({p.angle + hTheta, p.share}, best.ast);
        const Forces tm = surface.ForcesAt({p.angle - hTheta, p.share}, best.ast);
        const Forces sp = surface.ForcesAt({p.angle, p.share + hShare}, best.ast);
        const Forces sm = surface.ForcesAt({p.angle, p.share - hShare}, best.ast);
        const Forces steel = surface.Evaluate(p).steelPerArea;
        long double m[3][3] = {
            {(tp.n - tm.n) / (2 * hTheta), (sp.n - sm.n) / (2 * hShare), steel.n},
            {(tp.mx - tm.mx) / (2 * hTheta), (sp.mx - sm.mx) / (2 * hShare), steel.mx},
            {(tp.my - tm.my) / (2 * hTheta), (sp.my - sm.my) / (2 * hShare), steel.my}};
        long double r[3] = {best.residual.n, best.residual.mx, best.residual.my};
        long double step[3];
        if (!Solve3(m, r, step)) break;
        bool improved = false;
        for (long double damping = 1; damping >= 1.0L / 64; damping /= 2) {
            Iterate next;
            next.plane = {p.angle - damping * step[0], p.share - damping * step[1]};
            next.ast = best.ast - damping * step[2];
            if (!(next.plane.share > 0 && next.plane.share < 1 && next.ast > 0)) continue;
            measure(next);
            if (next.norm < best.norm) {
                best = next;
                improved = true;
                break;
            }
        }
        if (!improved) break;
    }
    return best;
}

void WriteMemo(CapacityDesign& d, const StrainState& strain, int barCount, long double lengthToMm) {
    const LargestBarState largest = LargestBarStrainAndStress(strain, barCount);
    const auto depthText = [&](long double depth) {
        if (!std::isfinite(depth)) return std::string("∞");
        // To a thousandth of a millimetre, in the working length unit.
        return NumberText(std::round(depth * lengthToMm * 1000) / 1000 / lengthToMm);
    };
    std::string line = "Kapasite yöntemi: ";
    if (d.plane)
        line += "açı=" + NumberText(std::round(d.angleDegrees * 100) / 100) +
                "°, tarafsız eksen derinliği=" + depthText(d.neutralAxisDepth) + ", ";
    line += "Ast=" + NumberText(d.astMm2) + " mm²";
    d.memo = {line,
              "a=" + NumberText(d.a),
              "c=" + NumberText(d.c),
              "t=" + NumberText(std::isfinite(strain.blockDepth) ? strain.blockDepth : 0),
              "Esi=" + NumberText(largest.strain),
              "Gerilme=" + NumberText(largest.stress),
              " ",
              "Eps=" + NumberText(d.residualNorm)};
}

// Intercepts of the boundary of the plane's stress block with the axes of the outline's frame.
void Intercepts(const Outline& outline, const Point& centroid, const StrainPlane& plane,
                long double blockDepth, long double width, long double depth, CapacityDesign& d) {
    d.a = kFar * width;
    d.c = kFar * depth;
    if (!std::isfinite(blockDepth)) return;
    const long double ux = std::cos(plane.angle), uy = std::sin(plane.angle);
    long double pMax = -1e4000L;
    for (const Point& v : outline)
        pMax = std::max(pMax, ux * (v.x - centroid.x) + uy * (v.y - centroid.y));
    // The boundary: ux (x − Xg) + uy (y − Yg) = p0.
    const long double p0 = pMax - blockDepth;
    constexpr long double kParallel = 1e-12L;
    if (std::fabs(ux) > kParallel) d.a = centroid.x + (p0 + uy * centroid.y) / ux;
    if (std::fabs(uy) > kParallel) d.c = centroid.y + (p0 + ux * centroid.x) / uy;
}

// The plane's strain state into `strain`; filled aside first, so that a polygon too large for
// its list leaves the caller's state alone (false then).
bool FillAside(CapacitySurface& surface, const StrainPlane& plane, int barCount,
               StrainState& strain) {
    const auto aside = std::make_unique<StrainState>();
    StrainState& filled = *aside;
    if (!surface.FillStrainState(plane, filled)) return false;
    for (int i = 0; i < barCount; ++i) {
        strain.strains[static_cast<std::size_t>(i)] = filled.strains[static_cast<std::size_t>(i)];
        strain.stresses[static_cast<std::size_t>(i)] = filled.stresses[static_cast<std::size_t>(i)];
    }
    strain.compressionPolygon = filled.compressionPolygon;
    strain.blockDepth = filled.blockDepth;
    return true;
}

}  // namespace

CapacityDesign DesignByCapacity(const Outline& outline, const BarList& bars,
                                const MaterialRecord& material, const SolveContext& context,
                                long double tolerance, long double largestAst,
                                StrainState& strain) {
    CapacityDesign d;
    const Forces triple{context.nd, std::fabs(context.mxd), std::fabs(context.myd)};
    std::optional<CapacitySurface> made;
    try {
        made.emplace(outline, bars, material);
    } catch (const CapacityError&) {
        return d;
    }
    CapacitySurface& surface = *made;
    const MinimumSteel minimum = surface.MinimumSteelArea(triple, largestAst);
    if (!minimum.found) return d;
    if (minimum.ast > 0 && !minimum.plane) return d;

    const long double areaToMm2 = context.lengthToMm * context.lengthToMm;
    d.plane = minimum.plane;
    if (minimum.ast > 0) {
        Iterate start{*minimum.plane, minimum.ast, {}, 0};
        const Iterate best = Polish(surface, triple, start, context.forceToN * context.lengthToMm,
                                    context.forceToN, tolerance / 10);
        d.plane = best.plane;
        d.ast = best.ast;
        // The polish may end a hair below the area the search found carrying the triple, where
        // the triple lies just outside: the area kept is then the smallest one between that
        // carries it, never below.
        if (d.ast < minimum.ast && !surface.Inside(triple, d.ast)) {
            long double outside = d.ast, inside = minimum.ast;
            for (int i = 0; i < 64 && inside - outside > 1e-16L * inside; ++i) {
                const long double mid = outside + (inside - outside) / 2;
                (surface.Inside(triple, mid) ? inside : outside) = mid;
            }
            d.ast = inside;
        }
        d.reached = surface.ForcesAt(best.plane, d.ast);
        d.residualNorm =
            d.ast == best.ast ? Norm(best.residual) : Norm(Difference(d.reached, triple));
        if (!FillAside(surface, best.plane, bars.count, strain)) return d;
        Intercepts(outline, surface.Centroid(), best.plane, strain.blockDepth, context.width,
                   context.depth, d);
    } else if (minimum.plane && FillAside(surface, *minimum.plane, bars.count, strain)) {
        // The concrete alone carries the triple: the state shown is the ultimate plane where
        // the triple's ray leaves the plain concrete's capacity, a state that carries it.
        Intercepts(outline, surface.Centroid(), *minimum.plane, strain.blockDepth, context.width,
                   context.depth, d);
    } else {
        // Moments at the centre of the slice: no bar stresses, the whole section compressed.
        d.plane.reset();
        d.a = kFar * context.width;
        d.c = kFar * context.depth;
        for (int i = 0; i < bars.count; ++i) {
            strain.strains[static_cast<std::size_t>(i)] = 0;
            strain.stresses[static_cast<std::size_t>(i)] = 0;
        }
        CompressionPolygon& zone = strain.compressionPolygon;
        zone.Clear();
        if (context.nd > 0)
            for (const Point& p : outline) zone.Add(p);
        zone.Close();
        strain.blockDepth = 0;
    }
    d.found = true;
    d.astMm2 = d.ast * areaToMm2;
    if (d.plane) {
        long double degrees = std::fmod(d.plane->angle * 180 / kPi, 360.0L);
        if (degrees < 0) degrees += 360;
        d.angleDegrees = degrees;
        d.neutralAxisDepth = surface.NeutralAxisDepth(*d.plane);
    }
    WriteMemo(d, strain, bars.count, context.lengthToMm);
    return d;
}

bool FinishByCapacity(SectionModel& section, const MaterialRecord& material,
                      const SolveContext& context, const SolverOptions& options,
                      long double largestAst, SolverState& state, SolveFinish& finish) {
    struct Restore {
        SectionModel& s;
        ~Restore() {
            s.outline.CopyUsed(s.savedOutline);
            s.bars.CopyUsed(s.savedBars);
        }
    } restore{section};
    const CapacityDesign d =
        DesignByCapacity(section.outline, section.bars, material, context,
                         options.tolerance.value_or(0.1L), largestAst, state.strain);
    if (!d.found) return false;

    state.a = d.a;
    state.c = d.c;
    state.ast = d.ast;
    state.astMm2 = d.astMm2;
    state.blockDepth = state.strain.blockDepth;
    state.residualNorm = d.residualNorm;
    state.iterations = 0;
    state.attempt = 0;
    state.memo = d.memo;

    SolveOutcome outcome;
    outcome.failed = false;
    outcome.astMm2 = d.astMm2;
    outcome.rowAst = RoundHalfEven(d.astMm2);
    outcome.a = d.a;
    outcome.c = d.c;
    outcome.ast = d.ast;
    outcome.reached = d.reached;
    outcome.residualNorm = d.residualNorm;
    outcome.mode = options.mode;
    finish.OnFinished(outcome);
    if (options.mode == SolveMode::kReturnText) state.resultText = NumberText(d.astMm2);
    return true;
}

}  // namespace dorvek
