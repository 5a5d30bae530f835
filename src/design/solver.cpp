#include "design/solver.h"

#include <cmath>

#include "common/number_text.h"

namespace dorvek {

namespace {

// Any arithmetic fault of the iteration, and options it cannot read; both end the solve as a
// failure (NewtonRaphsonError for the caller).
class ArithmeticFault : public DorvekError {
  public:
    ArithmeticFault() : DorvekError("arithmetic fault") {}
};
class UnreadableSolverOption : public DorvekError {
  public:
    using DorvekError::DorvekError;
};

inline long double Checked(long double value) {
    if (!std::isfinite(value)) throw ArithmeticFault();
    return value;
}

inline long double Quotient(long double numerator, long double step) {
    if (step == 0) throw ArithmeticFault();
    return Checked(numerator / step);
}

// Restores the working outline and bars from the saved copies when the solve ends.
class GeometryRestore {
  public:
    explicit GeometryRestore(SectionModel& section) : section_(section) {}
    ~GeometryRestore() {
        section_.outline.CopyUsed(section_.savedOutline);
        section_.bars.CopyUsed(section_.savedBars);
    }
    GeometryRestore(const GeometryRestore&) = delete;
    GeometryRestore& operator=(const GeometryRestore&) = delete;

  private:
    SectionModel& section_;
};

// Rule of Sarrus over the elements at(row, column).
template <typename Element>
long double DeterminantOf(const Element& at) {
    return at(0, 0) * at(1, 1) * at(2, 2) + at(0, 1) * at(1, 2) * at(2, 0) +
           at(0, 2) * at(1, 0) * at(2, 1) - at(0, 2) * at(1, 1) * at(2, 0) -
           at(0, 0) * at(1, 2) * at(2, 1) - at(0, 1) * at(1, 0) * at(2, 2);
}

long double Determinant(const long double m[3][3]) {
    return DeterminantOf([&](int row, int col) { return m[row][col]; });
}

// Determinant of m with the column Column replaced by r.
template <int Column>
long double DeterminantWithColumn(const long double m[3][3], const long double r[3]) {
    return DeterminantOf([&](int row, int col) { return col == Column ? r[row] : m[row][col]; });
}

}  // namespace

const std::vector<std::string>& IterationReport::Lines() const {
    if (solve_) {
        const Solve& r = *solve_;
        lines_ = {r.failed ? "YAKINSAMADI:" : "YAKINSADI:",
                  "Pas:=" + std::to_string(r.attempt) + " iTer=" + std::to_string(r.iterations),
                  "a=" + NumberText(r.a),
                  "c=" + NumberText(r.c),
                  "t=" + NumberText(r.blockDepth),
                  "Ast=" + NumberText(r.astMm2),
                  "Esi=" + NumberText(r.largest.strain),
                  "Gerilme=" + NumberText(r.largest.stress),
                  " ",
                  "Eps=" + NumberText(r.residualNorm)};
        solve_.reset();
    }
    return lines_;
}

Point NormaliseSection(Outline& polygon, BarList& bars, long double mxd, long double reversedMyd,
                       bool moveToOrigin) {
    const long double signY = mxd < 0 ? -1 : 1;
    const long double signX = reversedMyd < 0 ? -1 : 1;
    if (signX == 1 && signY == 1) return Point{};
    for (int i = 0; i < polygon.count; ++i) {
        polygon[i].x = polygon[i].x * signX;
        polygon[i].y = polygon[i].y * signY;
    }
    for (int i = 0; i < bars.count; ++i) {
        bars[i].x = bars[i].x * signX;
        bars[i].y = bars[i].y * signY;
    }
    // Edge walks rely on the closing copy, so it follows the mirrored first vertex.
    polygon.Close();
    if (!moveToOrigin) return Point{};

    long double minX = 1e100L;
    long double minY = 1e100L;
    long double maxX = -1e100L;
    long double maxY = -1e100L;
    for (int i = 0; i < polygon.count; ++i) {
        if (polygon[i].x < minX) minX = polygon[i].x;
        if (polygon[i].x > maxX) maxX = polygon[i].x;
        if (polygon[i].y < minY) minY = polygon[i].y;
        if (polygon[i].y > maxY) maxY = polygon[i].y;
    }
    if (minX != 0 || minY != 0) {
        for (int i = 0; i < polygon.count; ++i) {
            polygon[i].x -= minX;
            polygon[i].y -= minY;
        }
        for (int i = 0; i < bars.count; ++i) {
            bars[i].x -= minX;
            bars[i].y -= minY;
        }
        polygon.Close();
    }
    return Point{minX, minY};
}

namespace {
// What the iteration of one solve leaves besides the strain state of its last evaluation.
struct SolveIteration {
    long double a = 0;
    long double c = 0;
    long double ast = 0;
    long double residualNorm = 0;
    long double lastDepth = 0;
    Forces reached;
    int iterations = 0;
    int failure = 0;
    int evaluations = 0;
    bool internalError = false;
};

// The damped iteration of one solve: what it leaves, and the strain state of its last
// evaluation in `state`.
SolveIteration Iterate(const SectionModel& section, const MaterialRecord& material,
                       const SolveContext& context, const SolverOptions& options,
                       long double startA, long double startC, long double startAst,
                       SolverState& state) {
    long double a = startA;
    long double c = startC;
    long double ast = startAst;
    int i = 0;
    long double residualNorm = 0;
    long double lastDepth = 0;
    Forces reached;
    bool internalError = false;
    int failure = 0;
    state.evaluations = 0;

    try {
        if (!options.maxIterations) throw UnreadableSolverOption("Max itrasyon");
        if (!options.tolerance) throw UnreadableSolverOption("Tolerans");
        const int maxIterations = *options.maxIterations;
        const long double tolerance = *options.tolerance;
        const long double nd = std::fabs(context.nd);
        const long double mxd = std::fabs(context.mxd);
        const long double myd = std::fabs(context.myd);
        const long double forceToN = context.forceToN;
        const long double momentToNmm = context.forceToN * context.lengthToMm;
        // Moves of a and c beyond these are damped.
        const long double largeMoveA = context.width / 100;
        const long double largeMoveC = context.depth / 100;
        long double u = context.width / 200;
        long double v = context.depth / 200;
        long double w = 0.01L * context.area / 200;
        failure = 0;
        i = 1;

        // The outline stays put through the solve.
        OutlineCache& outlineCache = state.workspace.outline;
        FillOutlineCache(section.outline, outlineCache);
        const StrainStateSection view{
            section.outline, section.bars,           context.xg,   context.yg, context.coverX,
            context.coverY,  1 / context.lengthToMm, &outlineCache};
        const StrainStateConstants constants = MakeStrainStateConstants(view, material);
        // False when the trial had no compression zone (the indicator is then set).
        const auto evaluate = [&](long double trialA, long double trialC, StrainStateSums& sums) {
            EvaluateStrainState(view, constants, trialA, trialC, state.strain, sums, failure);
            lastDepth = state.strain.blockDepth;
            ++state.evaluations;
            return failure == 0;
        };
        // The trials of the forward differences leave the iterate's state in place; their zones
        // go to the workspace.
        CompressionPolygon& trialZone = state.workspace.trialZone;

        for (;;) {
            if (a <= 0 || c <= 0) {
                failure = 1;
                break;
            }
            StrainStateSums baseSums;
            if (!evaluate(a, c, baseSums)) break;
            const long double baseDepth = lastDepth;
            const Forces base = ForcesOf(baseSums, ast);
            reached = base;
            long double r[3] = {base.n - nd, base.mx - mxd, base.my - myd};
            residualNorm = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
            // The tolerance holds in N and N.mm, so that a column converges alike in every unit.
            const long double rN = r[0] * forceToN;
            const long double rMx = r[1] * momentToNmm;
            const long double rMy = r[2] * momentToNmm;

            if (std::sqrt(rN * rN + rMx * rMx + rMy * rMy) <= tolerance) {
                if (ast > 0) break;
                // The concrete alone carries the triple.
                for (int bar = 0; bar < section.bars.count; ++bar) {
                    state.strain.strains[static_cast<std::size_t>(bar)] = 0;
                    state.strain.stresses[static_cast<std::size_t>(bar)] = 0;
                }
                CompressionPolygon& zone = state.strain.compressionPolygon;
                if (nd > 0) {
                    a = 100000 * context.width;
                    c = 100000 * context.depth;
                    zone.CopyUsed(section.outline);
                    zone.Close();
                } else {
                    zone.Clear();
                }
                break;
            }

            // Forward differences; from the second iteration on the steps are the last move.
            long double jacobian[3][3];
            const long double trials[3][3] = {{a + u, c, ast}, {a, c + v, ast}, {a, c, ast + w}};
            const long double steps[3] = {u, v, w};
            const auto differences = [&](int column, const Forces& moved) {
                jacobian[0][column] = Quotient(moved.n - base.n, steps[column]);
                jacobian[1][column] = Quotient(moved.mx - base.mx, steps[column]);
                jacobian[2][column] = Quotient(moved.my - base.my, steps[column]);
            };
            // A trial that ends the solve leaves the state of its own evaluation, as when every
            // trial is evaluated into the state: the trials up to it are evaluated so again.
            const auto leaveStateOfTrial = [&](int lastColumn) {
                int ignored = 0;
                StrainStateSums sums;
                for (int column = 0; column <= lastColumn; ++column)
                    EvaluateStrainState(view, constants, trials[column][0], trials[column][1],
                                        state.strain, sums, ignored);
            };
            bool zoneLost = false;
            for (int column = 0; column < 2; ++column) {
                StrainStateSums sums;
                long double depth = 0;
                bool hasZone = false;
                try {
                    hasZone = EvaluateTrial(view, constants, trials[column][0], trials[column][1],
                                            depth, trialZone, sums, failure);
                    if (hasZone) {
                        lastDepth = depth;
                        ++state.evaluations;
                        differences(column, ForcesOf(sums, trials[column][2]));
                    }
                } catch (...) {
                    leaveStateOfTrial(column);
                    throw;
                }
                if (!hasZone) {
                    leaveStateOfTrial(column);
                    lastDepth = state.strain.blockDepth;
                    ++state.evaluations;
                    zoneLost = true;
                    break;
                }
            }
            if (zoneLost) break;
            // The third trial keeps a and c: its zone and bar stresses are the iterate's.
            lastDepth = baseDepth;
            ++state.evaluations;
            differences(2, ForcesOf(baseSums, trials[2][2]));

            for (int row = 0; row < 3; ++row) {
                long double scale = 1e-400L;
                for (int column = 0; column < 3; ++column)
                    if (std::fabs(jacobian[row][column]) > scale)
                        scale = std::fabs(jacobian[row][column]);
                if (std::fabs(r[row]) > scale) scale = std::fabs(r[row]);
                for (int column = 0; column < 3; ++column) jacobian[row][column] /= scale;
                r[row] /= scale;
            }

            const long double det = Checked(Determinant(jacobian));
            if (std::fabs(det) < 1e-400L) {
                failure = 1;
                break;
            }
            const long double deltaA = Checked(DeterminantWithColumn<0>(jacobian, r) / det);
            const long double deltaC = Checked(DeterminantWithColumn<1>(jacobian, r) / det);
            const long double deltaAst = Checked(DeterminantWithColumn<2>(jacobian, r) / det);

            u = deltaA;
            v = deltaC;
            w = deltaAst;
            // Only large decreases of the intercepts are damped.
            if (deltaA > largeMoveA || deltaC > largeMoveC) {
                u = u / 10;
                v = v / 10;
                w = w / 10;
            }
            a = a - u;
            c = c - v;
            ast = ast - w;

            ++i;
            if (i > maxIterations) break;
        }
        if (i > maxIterations) failure = 1;
    } catch (...) {
        failure = 1;
        internalError = true;
    }
    return {a,       c, ast,     residualNorm,      lastDepth,
            reached, i, failure, state.evaluations, internalError};
}

}  // namespace

void SolveFromStart(SectionModel& section, const MaterialRecord& material,
                    const SolveContext& context, const SolverOptions& options, long double startA,
                    long double startC, long double startAst, int& failure, SolverState& state,
                    SolveFinish& finish) {
    const SolveIteration iteration =
        Iterate(section, material, context, options, startA, startC, startAst, state);
    long double ast = iteration.ast;
    const long double a = iteration.a;
    const long double c = iteration.c;
    const int i = iteration.iterations;
    const long double residualNorm = iteration.residualNorm;
    const long double lastDepth = iteration.lastDepth;
    const bool internalError = iteration.internalError;
    failure = iteration.failure;

    GeometryRestore restore(section);
    if (failure != 0 || ast < 0) ast = 0;
    const long double astMm2 = ast * (context.lengthToMm * context.lengthToMm);

    state.a = a;
    state.c = c;
    state.ast = ast;
    state.astMm2 = astMm2;
    state.blockDepth = lastDepth;
    state.residualNorm = residualNorm;
    state.iterations = i;
    state.attempt = context.attempt;
    // The strains and stresses of the report are those the solve leaves.
    state.memo.SetSolve({failure != 0, i, context.attempt, residualNorm, lastDepth, astMm2, c, a,
                         LargestBarStrainAndStress(state.strain, section.bars.count)});

    SolveOutcome outcome;
    outcome.failed = failure != 0;
    outcome.internalError = internalError;
    outcome.astMm2 = astMm2;
    outcome.rowAst = RoundHalfEven(astMm2);
    outcome.a = a;
    outcome.c = c;
    outcome.ast = ast;
    outcome.reached = iteration.reached;
    outcome.residualNorm = residualNorm;
    outcome.iterations = i;
    outcome.attempt = context.attempt;
    outcome.mode = options.mode;
    if (failure != 0) state.resultText.assign(1, '?');  // not = "?": a false -Wrestrict of GCC 12
    finish.OnFinished(outcome);
    // The report and the result text show the same area.
    if (failure == 0 && options.mode == SolveMode::kReturnText)
        state.resultText = NumberText(astMm2);

    if (internalError) throw NewtonRaphsonError();
}

}  // namespace dorvek
