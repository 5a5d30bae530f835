#pragma once
// Newton–Raphson search for the stress-block intercepts a, c and the steel area Ast whose
// internal forces equal the design triple, from one start point. The section is first put
// into the solver frame by NormaliseSection; every solve ends with the working geometry
// restored from the saved copies.
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/dorvek_error.h"
#include "design/material_record.h"
#include "design/solver_options.h"
#include "design/strain_state.h"
#include "section/section_model.h"

namespace dorvek {

inline constexpr const char* kNewtonRaphsonErrorText =
    "Internal error, Newton_Raphson iterasyonu cevap vermiyor";

// Replaces any error raised inside the iteration; the finish step has run when it is thrown.
class NewtonRaphsonError : public DorvekError {
  public:
    NewtonRaphsonError() : DorvekError(kNewtonRaphsonErrorText) {}
};

// The iteration report shown in the window's memo and by the batch command's details: lines
// given as they are, or the ten lines of a solve, kept as numbers and written out only when
// read.
class IterationReport {
  public:
    struct Solve {
        bool failed = true;
        int iterations = 0;
        int attempt = 0;
        long double residualNorm = 0;
        long double blockDepth = 0;
        long double astMm2 = 0;
        long double c = 0;
        long double a = 0;
        LargestBarState largest;
    };

    IterationReport() = default;
    IterationReport(std::initializer_list<std::string> lines) : lines_(lines) {}
    IterationReport& operator=(std::vector<std::string> lines) {
        lines_ = std::move(lines);
        solve_.reset();
        return *this;
    }
    void clear() {
        lines_.clear();
        solve_.reset();
    }
    void SetSolve(const Solve& solve) {
        lines_.clear();
        solve_ = solve;
    }

    const std::vector<std::string>& Lines() const;
    operator const std::vector<std::string>&() const { return Lines(); }
    std::vector<std::string>::const_iterator begin() const { return Lines().begin(); }
    std::vector<std::string>::const_iterator end() const { return Lines().end(); }
    const std::string& operator[](std::size_t i) const { return Lines()[i]; }
    const std::string& at(std::size_t i) const { return Lines().at(i); }
    std::size_t size() const { return Lines().size(); }
    bool empty() const { return !solve_ && lines_.empty(); }

  private:
    mutable std::vector<std::string> lines_;
    mutable std::optional<Solve> solve_;  // lines not yet written
};

// What the solves leave for the report, the drawing and its hints.
struct SolverState {
    StrainState strain;  // bar strains and stresses, compression polygon, t of the last evaluation
    long double a = 0;   // intercepts and area of the last solve (working units)
    long double c = 0;
    long double ast = 0;           // 0 after a failure or a negative area
    long double astMm2 = 0;        // ast in mm², unrounded
    long double blockDepth = 0;    // t of the last evaluation of the last solve, 0 if none
    long double residualNorm = 0;  // norm of the last residual of the last solve, 0 if none
    int iterations = 0;            // "iTer": 0 when the options could not be read
    int attempt = 0;               // "Pas"
    int evaluations = 0;           // evaluations of the last solve
    long double shiftX = 0;        // shifts of the solver frame, set by the caller for the drawing
    long double shiftY = 0;
    // "?" after a failed solve; after a success in mode 0 the general text of Ast in mm² (set
    // after OnFinished); otherwise left as the caller set it.
    std::string resultText = "?";
    IterationReport memo;  // iteration report, one UTF-8 line per entry
    // The iteration's working space, kept with the state so that the solves of a run do not
    // set up its 50 kB again each time: the outline's edge terms, filled by each solve for its
    // own outline, and the zones of the forward-difference trials, written before they are
    // read. Nothing in it passes from one solve to the next.
    struct Workspace {
        OutlineCache outline;
        CompressionPolygon trialZone;
    } workspace;
};

// The problem one solve works on; prepared by the caller for each attempt.
struct SolveContext {
    long double nd = 0;  // design triple in working units; myd with its sign reversed
    long double mxd = 0;
    long double myd = 0;
    long double width = 0;  // B and D of the column
    long double depth = 0;
    long double area = 0;  // Ac, Xg, Yg of the normalised outline
    long double xg = 0;
    long double yg = 0;
    long double coverX = 0;  // Paspayix, Paspayiy
    long double coverY = 0;
    long double lengthToMm = 1;  // length factor from the working length unit to mm
    long double forceToN = 1;    // force factor from the working force unit to N
    int attempt = 1;             // 1 ... 21
};

// Handed to the caller once per solve by the finish step, which runs in every case.
struct SolveOutcome {
    bool failed = true;          // the failure indicator is not 0
    bool internalError = false;  // NewtonRaphsonError is thrown after the report
    long double astMm2 = 0;      // required area in mm², unrounded; 0 when failed or negative
    long double rowAst = 0;      // astMm2 rounded half to even: the column's Ast
    long double a = 0;           // intercepts as reported (no-steel case: 100000 × B, D)
    long double c = 0;
    long double ast = 0;  // astMm2 in the working length unit squared
    Forces reached;       // forces (magnitudes, solver frame) of the last evaluation at an iterate:
                          // after a success with steel those of (a, c, ast); zero if none
    long double residualNorm = 0;
    int iterations = 0;
    int attempt = 0;
    SolveMode mode = SolveMode::kDraw;
};

// The caller's part of the finish step. OnFinished is called exactly once per solve, after the
// iteration report is in SolverState::memo and before the working geometry is restored (the
// outline and bars are still in the solver frame; the compression polygon and the bar lists of
// SolverState describe the last evaluated state or the no-steel state). The caller writes
// outcome.rowAst into the column's Ast; when !outcome.failed it then selects the bars for
// outcome.astMm2 and, in mode 1, draws the compression zone. The geometry is restored even if
// OnFinished throws.
class SolveFinish {
  public:
    virtual ~SolveFinish() = default;
    virtual void OnFinished(const SolveOutcome& outcome) = 0;
};

// Mirrors the vertices 1 ... n of `polygon` and the bars for the signs of the moments
// (X when reversedMyd < 0, Y when mxd < 0). With moveToOrigin, then moves the outline's
// smallest X and Y to 0. Returns the shifts subtracted, (0, 0) when nothing was moved.
Point NormaliseSection(Outline& polygon, BarList& bars, long double mxd, long double reversedMyd,
                       bool moveToOrigin);

// One damped Newton–Raphson solve from (startA, startC, startAst) on the normalised section.
// `failure` is 0 after a success. Throws NewtonRaphsonError (after the finish step) when an
// error is raised inside the iteration, options without a value included.
void SolveFromStart(SectionModel& section, const MaterialRecord& material,
                    const SolveContext& context, const SolverOptions& options, long double startA,
                    long double startC, long double startAst, int& failure, SolverState& state,
                    SolveFinish& finish);

}  // namespace dorvek
