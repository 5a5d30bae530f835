#pragma once
// Solves worked out ahead on a second thread and taken over by the thread of a design run when
// the same solve comes. A solve is taken over only when its inputs are the same bit for bit,
// and only when working it out left every value it hands on written by itself, so a solve
// taken over leaves exactly what working it out again would.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "design/solver.h"

namespace dorvek {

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

// The inputs of a solve as bytes: the outline and the bars in use, the material, the problem,
// the options and the start point.
std::vector<unsigned char> SolveInputBytes(const SectionModel& section,
                                           const MaterialRecord& material,
                                           const SolveContext& context,
                                           const SolverOptions& options, long double startA,
                                           long double startC, long double startAst);

// A solve worked out ahead: its inputs, its iteration and the strain state it left for the
// bars in use.
struct SolveAhead {
    std::vector<unsigned char> inputs;
    SolveIteration iteration;
    std::vector<long double> strains;
    std::vector<long double> stresses;
    std::vector<Point> zone;  // the compression polygon's points and its closing slot
    int zoneCount = 0;
    long double blockDepth = 0;
};

// Marks the strain state so that what a solve leaves unwritten can be told apart.
void MarkUnwritten(StrainState& strain, int barCount);
// The solve's record when the solve wrote every value it hands on; nothing otherwise.
std::optional<SolveAhead> CaptureSolve(std::vector<unsigned char> inputs,
                                       const SolveIteration& iteration, const StrainState& strain,
                                       int barCount);
// Puts what the solve left into the strain state of the run's thread.
void ApplySolve(const SolveAhead& solve, StrainState& strain);

// The solves of a run's columns (numbered from 1) shared by the run's thread and one thread
// ahead of it. The run's thread claims each column it reaches unless the thread ahead has it;
// the thread ahead claims columns at least two past the run's, so that the two share the work,
// and at most kMostAhead past it, waiting for the run to move on.
class SolveStore {
  public:
    // How many columns past the run's the thread ahead may work: a bound on the solves kept.
    static constexpr int kMostAhead = 32;

    explicit SolveStore(int columns);
    SolveStore(const SolveStore&) = delete;
    SolveStore& operator=(const SolveStore&) = delete;

    // The run's thread.
    void BeginColumn(int column);
    // The column's solves are no longer needed.
    void EndColumn(int column);
    // True when the thread ahead has or had the column: only then can Find give a solve.
    bool TakenAhead(int column) const;
    // The solve of the run's current column with these inputs, waiting while the thread ahead
    // still works on the column; nullptr when there is none. Valid until EndColumn.
    const SolveAhead* Find(int column, const std::vector<unsigned char>& inputs);
    int Reused() const;

    // The thread ahead.
    std::optional<int> ClaimAhead();
    void Keep(int column, SolveAhead solve);
    void Done(int column);
    // Ends the work ahead: ClaimAhead answers nothing from now on, a waiting one included.
    void Stop();

  private:
    enum class Claim : unsigned char { kFree, kAhead, kAheadDone, kRun };
    std::size_t Slot(int column) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Claim> claims_;
    std::vector<std::vector<SolveAhead>> solves_;
    int current_ = 0;
    int nextFree_ = 1;
    bool stopped_ = false;
    int reused_ = 0;
};

// Where the solves of the calling thread go or come from while it is bound; the solver looks
// here before it iterates.
struct SolveBinding {
    SolveStore* store = nullptr;
    int column = 0;
    bool ahead = false;  // the thread ahead: solves are kept, not taken
};
const SolveBinding& CurrentSolveBinding();

// Binds the calling thread for a scope.
class BindSolves {
  public:
    BindSolves(SolveStore* store, int column, bool ahead);
    ~BindSolves();
    BindSolves(const BindSolves&) = delete;
    BindSolves& operator=(const BindSolves&) = delete;

  private:
    SolveBinding previous_;
};

}  // namespace dorvek
