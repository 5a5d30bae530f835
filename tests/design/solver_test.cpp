#include "design/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace dorvek;

namespace {

// Records what the finish step hands over, and the outline it sees at that moment.
struct FinishRecorder : SolveFinish {
    std::vector<SolveOutcome> outcomes;
    std::vector<Point> firstVertexSeen;
    const SectionModel* section = nullptr;
    void OnFinished(const SolveOutcome& outcome) override {
        outcomes.push_back(outcome);
        if (section) firstVertexSeen.push_back(section->outline[0]);
    }
};

// The 300 × 500 column with four corner bars, concrete fcd = 25 / 1.5, steel fyd = 420 / 1.15,
// prepared as the design of one triple prepares it: saved copies, then the solver frame.
// `scale` is the working length unit in mm (1: N and mm, 10: N and cm).
struct ColumnSolve {
    std::unique_ptr<SectionModel> section = std::make_unique<SectionModel>();
    std::unique_ptr<SolverState> state = std::make_unique<SolverState>();
    std::unique_ptr<Outline> normalisedOutline = std::make_unique<Outline>();
    std::unique_ptr<BarList> normalisedBars = std::make_unique<BarList>();
    MaterialRecord material;
    SolveContext context;
    SolverOptions options;
    FinishRecorder finish;
    int failure = 0;

    ColumnSolve(long double nd, long double mxd, long double myd, long double scale = 1) {
        const long double b = 300 / scale;
        const long double d = 500 / scale;
        const long double cover = 40 / scale;
        for (Point p : {Point{0, 0}, Point{0, d}, Point{b, d}, Point{b, 0}})
            section->outline.Add(p);
        section->outline.Close();
        for (Point p : {Point{cover, cover}, Point{cover, d - cover}, Point{b - cover, d - cover},
                        Point{b - cover, cover}})
            section->bars.Add(p);
        section->savedOutline = section->outline;
        section->savedBars = section->bars;

        const long double stressFactor = scale * scale;  // N/mm² to N per working length²
        material.fcd = 25 / 1.5L * stressFactor;
        material.k1 = 0.85L;
        material.k3 = 0.85L;
        material.ecu = 0.003L;
        material.es = 200000 * stressFactor;
        material.fyd = 420 / 1.15L * stressFactor;

        context.nd = nd;
        context.mxd = mxd / scale;
        context.myd = -myd / scale;
        context.width = b;
        context.depth = d;
        context.area = b * d;
        context.xg = b / 2;  // the rectangle's centroid stays in the middle after a mirror
        context.yg = d / 2;
        context.coverX = cover;
        context.coverY = cover;
        context.lengthToMm = scale;
        finish.section = section.get();

        NormaliseSection(section->outline, section->bars, context.mxd, context.myd, true);
        *normalisedOutline = section->outline;
        *normalisedBars = section->bars;
    }

    void Solve(long double a, long double c, long double ast) {
        SolveFromStart(*section, material, context, options, a, c, ast, failure, *state, finish);
    }

    // Forces of (a, c, Ast) evaluated afresh on the solver frame.
    Forces Evaluate(long double a, long double c, long double ast) {
        auto scratch = std::make_unique<StrainState>();
        Forces forces;
        int noZone = 0;
        const StrainStateSection view{*normalisedOutline, *normalisedBars, context.xg,
                                      context.yg,         context.coverX,  context.coverY};
        EXPECT_TRUE(StrainStateForces(view, material, a, c, ast, *scratch, forces, noZone));
        return forces;
    }

    bool GeometryRestored() const {
        for (int i = 0; i <= section->savedOutline.count; ++i)
            if (!(section->outline[i] == section->savedOutline[i])) return false;
        for (int i = 0; i < section->savedBars.count; ++i)
            if (!(section->bars[i] == section->savedBars[i])) return false;
        return section->outline.count == section->savedOutline.count &&
               section->bars.count == section->savedBars.count;
    }
};

}  // namespace

TEST(SolveFromStart, WorkedColumnFromTheFirstStartPoint) {
    const struct {
        const char* units;
        long double scale;
    } cases[] = {{"N, mm", 1}, {"N, cm", 10}};
    for (const auto& units : cases) {
        SCOPED_TRACE(units.units);
        ColumnSolve solve(1000000, 150000000, 90000000, units.scale);
        solve.options.mode = SolveMode::kReturnText;
        solve.Solve(300 / units.scale, 500 / units.scale, 1500 / (units.scale * units.scale));

        EXPECT_EQ(solve.failure, 0);
        ASSERT_EQ(solve.finish.outcomes.size(), 1u);
        const SolveOutcome& outcome = solve.finish.outcomes[0];
        EXPECT_FALSE(outcome.failed);
        EXPECT_NEAR(outcome.astMm2, 1735.2L, 0.05L);
        EXPECT_EQ(outcome.rowAst, 1735);
        EXPECT_NEAR(outcome.a * units.scale, 271.9L, 0.05L);
        EXPECT_NEAR(outcome.c * units.scale, 492.1L, 0.05L);
        EXPECT_EQ(solve.state->memo[0], "YAKINSADI:");
        EXPECT_EQ(solve.state->memo[5], "Ast=" + solve.state->resultText);
        EXPECT_NE(solve.state->resultText, "?");

        // The finish step saw the solver frame (mirrored in X); the geometry is restored after.
        EXPECT_EQ(solve.finish.firstVertexSeen[0], (Point{300 / units.scale, 0}));
        EXPECT_TRUE(solve.GeometryRestored());

        // The returned state carries the triple.
        const Forces forces = solve.Evaluate(outcome.a, outcome.c, outcome.ast);
        const long double residual =
            std::hypot(forces.n - 1000000, forces.mx - 150000000 / units.scale,
                       forces.my - 90000000 / units.scale);
        EXPECT_LE(residual, 0.1L);
        EXPECT_NEAR(outcome.reached.n, forces.n, 1e-6L);
    }
}

TEST(SolveFromStart, EverySolvedStateCarriesItsTriple) {
    // Triples of each sign pattern, solved from the start points of the first attempts.
    const struct {
        long double nd, mxd, myd;
    } triples[] = {
        {1000000, 150000000, 90000000}, {1000000, -150000000, 90000000},
        {500000, 80000000, -120000000}, {2500000, -40000000, -30000000},
        {200000, 200000000, 10000000},
    };
    const long double starts[][2] = {{300, 500}, {500, 300}, {150, 250}, {30, 50}};
    int solved = 0;
    for (const auto& triple : triples) {
        for (const auto& start : starts) {
            SCOPED_TRACE(testing::Message() << triple.nd << " " << triple.mxd << " " << triple.myd
                                            << " from " << start[0] << " " << start[1]);
            ColumnSolve solve(triple.nd, triple.mxd, triple.myd);
            solve.Solve(start[0], start[1], 1500);
            EXPECT_TRUE(solve.GeometryRestored());
            if (solve.failure != 0) continue;
            ++solved;
            const SolveOutcome& outcome = solve.finish.outcomes.at(0);
            ASSERT_GT(outcome.ast, 0);
            const Forces forces = solve.Evaluate(outcome.a, outcome.c, outcome.ast);
            EXPECT_LE(std::hypot(forces.n - std::fabs(triple.nd), forces.mx - std::fabs(triple.mxd),
                                 forces.my - std::fabs(triple.myd)),
                      0.1L);
        }
    }
    EXPECT_GE(solved, 10);
}

TEST(SolveFromStart, TripleCarriedWithoutSteel) {
    // The forces of the state (300, 500) with Ast = -100: the solve converges with Ast <= 0.
    ColumnSolve probe(1, 1, -1);
    const Forces withoutSteel = probe.Evaluate(300, 500, -100);

    ColumnSolve solve(withoutSteel.n, withoutSteel.mx, -withoutSteel.my);
    solve.options.mode = SolveMode::kReturnText;
    solve.Solve(300, 500, 1500);
    EXPECT_EQ(solve.failure, 0);
    const SolveOutcome& outcome = solve.finish.outcomes.at(0);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.rowAst, 0);
    EXPECT_EQ(outcome.astMm2, 0);
    EXPECT_EQ(solve.state->resultText, "0");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(solve.state->strain.strains[i], 0);
        EXPECT_EQ(solve.state->strain.stresses[i], 0);
    }
    EXPECT_EQ(solve.state->memo[2], "a=30000000");
    EXPECT_EQ(solve.state->memo[3], "c=50000000");
    EXPECT_EQ(solve.state->memo[6], "Esi=0");
    // The whole section is the compression zone.
    const CompressionPolygon& zone = solve.state->strain.compressionPolygon;
    ASSERT_EQ(zone.count, 4);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(zone[i], (*solve.normalisedOutline)[i]) << i;
}

TEST(SolveFromStart, IterationLimitIsReported) {
    ColumnSolve solve(1000000, 150000000, 90000000);
    solve.options.maxIterations = 5;
    solve.Solve(300, 500, 1500);
    EXPECT_EQ(solve.failure, 1);
    const std::vector<std::string>& memo = solve.state->memo;
    ASSERT_EQ(memo.size(), 10u);
    EXPECT_EQ(memo[0], "YAKINSAMADI:");
    EXPECT_EQ(memo[1], "Pas:=1 iTer=6");
    EXPECT_EQ(memo[5], "Ast=0");
    EXPECT_EQ(memo[8], " ");
    EXPECT_EQ(memo[9].rfind("Eps=", 0), 0u);
    EXPECT_EQ(solve.state->resultText, "?");
    const SolveOutcome& outcome = solve.finish.outcomes.at(0);
    EXPECT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.internalError);
    EXPECT_EQ(outcome.rowAst, 0);
    EXPECT_EQ(solve.state->evaluations, 20);
    EXPECT_TRUE(solve.GeometryRestored());
}

TEST(SolveFromStart, StartWithZeroInterceptFailsWithoutEvaluating) {
    ColumnSolve solve(1000000, 150000000, 90000000);
    solve.context.attempt = 7;
    solve.Solve(0, 500, 1500);
    EXPECT_EQ(solve.failure, 1);
    EXPECT_EQ(solve.state->evaluations, 0);
    EXPECT_EQ(solve.state->memo[0], "YAKINSAMADI:");
    EXPECT_EQ(solve.state->memo[1], "Pas:=7 iTer=1");
    EXPECT_EQ(solve.state->memo[4], "t=0");
    EXPECT_EQ(solve.state->memo[9], "Eps=0");
    EXPECT_EQ(solve.finish.outcomes.size(), 1u);
    EXPECT_TRUE(solve.GeometryRestored());
}

TEST(SolveFromStart, UnreadableOptionsEndWithTheInternalError) {
    // An option without a value is a box text that could not be read.
    const struct {
        std::optional<int> maxIterations;
        std::optional<long double> tolerance;
    } cases[] = {{100, std::nullopt}, {std::nullopt, 0.1L}, {std::nullopt, std::nullopt}};
    for (const auto& options : cases) {
        SCOPED_TRACE(testing::Message() << options.maxIterations.has_value() << " / "
                                        << options.tolerance.has_value());
        ColumnSolve solve(1000000, 150000000, 90000000);
        solve.options.maxIterations = options.maxIterations;
        solve.options.tolerance = options.tolerance;
        solve.failure = 3;
        try {
            solve.Solve(300, 500, 1500);
            ADD_FAILURE() << "no error";
        } catch (const NewtonRaphsonError& error) {
            EXPECT_STREQ(error.what(), "Internal error, Newton_Raphson iterasyonu cevap vermiyor");
        }
        EXPECT_EQ(solve.failure, 1);
        // The finish step ran before the error: Ast 0 for the row, report, restored geometry.
        ASSERT_EQ(solve.finish.outcomes.size(), 1u);
        EXPECT_TRUE(solve.finish.outcomes[0].failed);
        EXPECT_TRUE(solve.finish.outcomes[0].internalError);
        EXPECT_EQ(solve.finish.outcomes[0].rowAst, 0);
        EXPECT_EQ(solve.state->memo[0], "YAKINSAMADI:");
        EXPECT_EQ(solve.state->memo[1], "Pas:=1 iTer=0") << "no iteration began";
        EXPECT_EQ(solve.state->evaluations, 0);
        EXPECT_EQ(solve.state->resultText, "?");
        EXPECT_TRUE(solve.GeometryRestored());
    }
}

TEST(SolveFromStart, OnlyLargeDecreasesOfTheInterceptsAreDamped) {
    // One iteration from each start; the move is compared with the undamped Newton step of
    // the same forward differences, solved here by elimination.
    const struct {
        long double a, c;
        bool damped;
    } cases[] = {{300, 500, true}, {600, 1000, true}, {30, 50, false}};
    for (const auto& start : cases) {
        SCOPED_TRACE(testing::Message() << start.a << " " << start.c);
        ColumnSolve solve(1000000, 150000000, 90000000);
        const long double ast = 1500;
        const Forces base = solve.Evaluate(start.a, start.c, ast);
        const long double steps[3] = {300.0L / 200, 500.0L / 200, 0.01L * 150000 / 200};
        const Forces moved[3] = {solve.Evaluate(start.a + steps[0], start.c, ast),
                                 solve.Evaluate(start.a, start.c + steps[1], ast),
                                 solve.Evaluate(start.a, start.c, ast + steps[2])};
        long double m[3][4];
        for (int col = 0; col < 3; ++col) {
            m[0][col] = (moved[col].n - base.n) / steps[col];
            m[1][col] = (moved[col].mx - base.mx) / steps[col];
            m[2][col] = (moved[col].my - base.my) / steps[col];
        }
        m[0][3] = base.n - 1000000;
        m[1][3] = base.mx - 150000000;
        m[2][3] = base.my - 90000000;
        for (int p = 0; p < 3; ++p) {
            int pivot = p;
            for (int row = p + 1; row < 3; ++row)
                if (std::fabs(m[row][p]) > std::fabs(m[pivot][p])) pivot = row;
            for (int col = 0; col < 4; ++col) std::swap(m[p][col], m[pivot][col]);
            for (int row = p + 1; row < 3; ++row) {
                const long double f = m[row][p] / m[p][p];
                for (int col = p; col < 4; ++col) m[row][col] -= f * m[p][col];
            }
        }
        long double delta[3];
        for (int row = 2; row >= 0; --row) {
            long double sum = m[row][3];
            for (int col = row + 1; col < 3; ++col) sum -= m[row][col] * delta[col];
            delta[row] = sum / m[row][row];
        }
        ASSERT_EQ(delta[0] > 3 || delta[1] > 5, start.damped);

        solve.options.maxIterations = 1;
        solve.Solve(start.a, start.c, ast);
        const long double factor = start.damped ? 10 : 1;
        EXPECT_NEAR(solve.state->a, start.a - delta[0] / factor, 1e-9L * std::fabs(delta[0]));
        EXPECT_NEAR(solve.state->c, start.c - delta[1] / factor, 1e-9L * std::fabs(delta[1]));
    }
}

TEST(NormaliseSection, MirrorsForTheSignsOfTheMomentsAndMovesToTheOrigin) {
    // An L: the leg along X is 400 long, the one along Y 500 high; one bar near the top left.
    const struct {
        long double mxd, reversedMyd;
        Point bar, shift;
    } cases[] = {
        {50, 30, {40, 460}, {0, 0}},         {0, 0, {40, 460}, {0, 0}},
        {-50, 30, {40, 40}, {0, -500}},      {50, -30, {360, 460}, {-400, 0}},
        {-50, -30, {360, 40}, {-400, -500}},
    };
    for (const auto& signs : cases) {
        SCOPED_TRACE(testing::Message() << signs.mxd << " " << signs.reversedMyd);
        auto outline = std::make_unique<Outline>();
        auto bars = std::make_unique<BarList>();
        for (Point p : {Point{0, 0}, Point{0, 500}, Point{200, 500}, Point{200, 200},
                        Point{400, 200}, Point{400, 0}})
            outline->Add(p);
        outline->Close();
        bars->Add({40, 460});

        const Point shift = NormaliseSection(*outline, *bars, signs.mxd, signs.reversedMyd, true);
        EXPECT_EQ(shift, signs.shift);
        EXPECT_EQ((*bars)[0], signs.bar);
        long double minX = 1e9L, minY = 1e9L, maxX = -1e9L, maxY = -1e9L;
        for (const Point& p : *outline) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
        EXPECT_EQ(minX, 0);
        EXPECT_EQ(minY, 0);
        EXPECT_EQ(maxX, 400);
        EXPECT_EQ(maxY, 500);
        EXPECT_EQ((*outline)[outline->count], (*outline)[0]);
    }

    // Without the shift flag (mapping a polygon back for the drawing) only the mirror applies.
    auto polygon = std::make_unique<Outline>();
    auto bars = std::make_unique<BarList>();
    for (Point p : {Point{0, 0}, Point{100, 0}, Point{0, 50}}) polygon->Add(p);
    polygon->Close();
    EXPECT_EQ(NormaliseSection(*polygon, *bars, -1, -1, false), (Point{0, 0}));
    EXPECT_EQ((*polygon)[1], (Point{-100, 0}));
    EXPECT_EQ((*polygon)[2], (Point{0, -50}));
}

// ---- a solve leaves nothing of the one before it

namespace {
// Everything a solve leaves in the state and hands to the finish step, as comparable values.
struct SolveTrace {
    std::vector<long double> values;
    std::vector<std::string> memo;
    std::string resultText;
    int failure = 0;
    bool operator==(const SolveTrace&) const = default;
};

SolveTrace TraceOf(const ColumnSolve& solve) {
    const SolverState& s = *solve.state;
    SolveTrace trace{{s.a, s.c, s.ast, s.astMm2, s.blockDepth, s.residualNorm, s.strain.blockDepth},
                     s.memo.Lines(),
                     s.resultText,
                     solve.failure};
    trace.values.push_back(s.iterations);
    trace.values.push_back(s.evaluations);
    for (int bar = 0; bar < solve.section->bars.count; ++bar) {
        trace.values.push_back(s.strain.strains[static_cast<std::size_t>(bar)]);
        trace.values.push_back(s.strain.stresses[static_cast<std::size_t>(bar)]);
    }
    const CompressionPolygon& zone = s.strain.compressionPolygon;
    trace.values.push_back(zone.count);
    for (int i = 0; i <= zone.count; ++i) {
        trace.values.push_back(zone[i].x);
        trace.values.push_back(zone[i].y);
    }
    for (const SolveOutcome& o : solve.finish.outcomes)
        for (long double v : {o.astMm2, o.rowAst, o.a, o.c, o.ast, o.reached.n, o.reached.mx,
                              o.reached.my, o.residualNorm})
            trace.values.push_back(v);
    return trace;
}

}  // namespace

// A solver's state serves column after column: what an earlier solve left in it, its zone and
// the trial zone kept with it included, changes nothing of the next solve.
TEST(SolveFromStart, SolveLeavesWhatAFreshStateGivesWhateverItHeldBefore) {
    ColumnSolve fresh(1000000, 150000000, 90000000);
    fresh.options.mode = SolveMode::kReturnText;
    fresh.Solve(300, 500, 1500);
    ASSERT_EQ(fresh.failure, 0);

    ColumnSolve run(1000000, 150000000, 90000000);
    run.options.mode = SolveMode::kReturnText;
    // Another column solved on the same state first, then the state's values spoilt.
    {
        ColumnSolve other(600000, 90000000, 150000000);
        other.options.mode = SolveMode::kReturnText;
        other.state = std::move(run.state);
        other.Solve(300, 500, 1500);
        run.state = std::move(other.state);
    }
    run.state->strain.strains.fill(7);
    run.state->strain.compressionPolygon.count = 3;
    run.state->memo.clear();
    run.Solve(300, 500, 1500);
    EXPECT_EQ(TraceOf(run), TraceOf(fresh));
    EXPECT_TRUE(run.GeometryRestored());
}
