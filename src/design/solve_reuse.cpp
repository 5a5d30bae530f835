#include "design/solve_reuse.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace dorvek {

namespace {
// The bytes of a long double that hold its value (the rest is padding of no fixed content).
constexpr std::size_t kRealBytes =
    std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

class InputBytes {
  public:
    void Add(long double value) { Append(&value, kRealBytes); }
    void Add(int value) { Append(&value, sizeof value); }
    void Add(const Point& point) {
        Add(point.x);
        Add(point.y);
    }
    // The points in use and the closing slot after them, as a copy of the list takes them.
    template <typename List>
    void AddUsed(const List& list) {
        Add(list.count);
        const int last = std::clamp(list.count, 0, static_cast<int>(list.points.size()) - 1);
        for (int i = 0; i <= last; ++i) Add(list[i]);
    }
    std::vector<unsigned char> Take() { return std::move(bytes_); }

  private:
    void Append(const void* from, std::size_t size) {
        const auto* first = static_cast<const unsigned char*>(from);
        bytes_.insert(bytes_.end(), first, first + size);
    }
    std::vector<unsigned char> bytes_;
};

// A quiet NaN with a payload of its own: no evaluation produces it, and a copy keeps it.
long double Unwritten() {
    long double value = std::numeric_limits<long double>::quiet_NaN();
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    bytes[0] ^= 0x5a;
    bytes[1] ^= 0xa5;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool IsUnwritten(long double value) {
    static const long double marker = Unwritten();
    return std::memcmp(&value, &marker, kRealBytes) == 0;
}

constexpr int kUnwrittenZone = -1;
}  // namespace

std::vector<unsigned char> SolveInputBytes(const SectionModel& section,
                                           const MaterialRecord& material,
                                           const SolveContext& context,
                                           const SolverOptions& options, long double startA,
                                           long double startC, long double startAst) {
    InputBytes bytes;
    bytes.AddUsed(section.outline);
    bytes.AddUsed(section.bars);
    for (long double value : {material.fck, material.fcd, material.ecu, material.gmc, material.k1,
                              material.k3, material.fyk, material.fyd, material.es})
        bytes.Add(value);
    for (long double value : {context.nd, context.mxd, context.myd, context.width, context.depth,
                              context.area, context.xg, context.yg, context.coverX, context.coverY,
                              context.lengthToMm, context.forceToN})
        bytes.Add(value);
    bytes.Add(context.attempt);
    bytes.Add(options.maxIterations ? 1 : 0);
    bytes.Add(options.maxIterations.value_or(0));
    bytes.Add(options.tolerance ? 1 : 0);
    bytes.Add(options.tolerance.value_or(0));
    bytes.Add(static_cast<int>(options.mode));
    bytes.Add(startA);
    bytes.Add(startC);
    bytes.Add(startAst);
    return bytes.Take();
}

void MarkUnwritten(StrainState& strain, int barCount) {
    const long double marker = Unwritten();
    std::fill_n(strain.strains.begin(), barCount, marker);
    std::fill_n(strain.stresses.begin(), barCount, marker);
    strain.compressionPolygon.count = kUnwrittenZone;
    strain.blockDepth = marker;
}

std::optional<SolveAhead> CaptureSolve(std::vector<unsigned char> inputs,
                                       const SolveIteration& iteration, const StrainState& strain,
                                       int barCount) {
    const auto unwritten = [](long double value) { return IsUnwritten(value); };
    const auto strains = strain.strains.begin();
    const auto stresses = strain.stresses.begin();
    if (strain.compressionPolygon.count == kUnwrittenZone || IsUnwritten(strain.blockDepth) ||
        std::any_of(strains, strains + barCount, unwritten) ||
        std::any_of(stresses, stresses + barCount, unwritten))
        return std::nullopt;
    SolveAhead solve;
    solve.inputs = std::move(inputs);
    solve.iteration = iteration;
    solve.strains.assign(strains, strains + barCount);
    solve.stresses.assign(stresses, stresses + barCount);
    const CompressionPolygon& zone = strain.compressionPolygon;
    const int last = std::clamp(zone.count, 0, static_cast<int>(zone.points.size()) - 1);
    solve.zone.assign(zone.points.begin(), zone.points.begin() + last + 1);
    solve.zoneCount = zone.count;
    solve.blockDepth = strain.blockDepth;
    return solve;
}

void ApplySolve(const SolveAhead& solve, StrainState& strain) {
    std::copy(solve.strains.begin(), solve.strains.end(), strain.strains.begin());
    std::copy(solve.stresses.begin(), solve.stresses.end(), strain.stresses.begin());
    std::copy(solve.zone.begin(), solve.zone.end(), strain.compressionPolygon.points.begin());
    strain.compressionPolygon.count = solve.zoneCount;
    strain.blockDepth = solve.blockDepth;
}

// ---------------------------------------------------------------------------------- store

SolveStore::SolveStore(int columns)
    : claims_(static_cast<std::size_t>(std::max(columns, 0)), Claim::kFree),
      solves_(claims_.size()) {}

std::size_t SolveStore::Slot(int column) const {
    return static_cast<std::size_t>(column - 1);
}

void SolveStore::BeginColumn(int column) {
    {
        const std::lock_guard lock(mutex_);
        current_ = column;
        if (column >= 1 && Slot(column) < claims_.size() && claims_[Slot(column)] == Claim::kFree)
            claims_[Slot(column)] = Claim::kRun;
    }
    changed_.notify_all();
}

void SolveStore::EndColumn(int column) {
    const std::lock_guard lock(mutex_);
    if (column < 1 || Slot(column) >= claims_.size()) return;
    // The thread ahead may still work on a column the run left early; it drops it when done.
    if (claims_[Slot(column)] != Claim::kAhead) solves_[Slot(column)] = {};
}

bool SolveStore::TakenAhead(int column) const {
    const std::lock_guard lock(mutex_);
    if (column < 1 || Slot(column) >= claims_.size()) return false;
    const Claim claim = claims_[Slot(column)];
    return claim == Claim::kAhead || claim == Claim::kAheadDone;
}

const SolveAhead* SolveStore::Find(int column, const std::vector<unsigned char>& inputs) {
    std::unique_lock lock(mutex_);
    if (column < 1 || Slot(column) >= claims_.size()) return nullptr;
    changed_.wait(lock, [&] { return claims_[Slot(column)] != Claim::kAhead; });
    for (const SolveAhead& solve : solves_[Slot(column)])
        if (solve.inputs == inputs) {
            ++reused_;
            return &solve;
        }
    return nullptr;
}

int SolveStore::Reused() const {
    const std::lock_guard lock(mutex_);
    return reused_;
}

std::optional<int> SolveStore::ClaimAhead() {
    std::unique_lock lock(mutex_);
    int column = 0;
    // The solves kept stay within a bounded number of columns past the run's.
    changed_.wait(lock, [&] {
        column = std::max(nextFree_, current_ + 2);
        while (Slot(column) < claims_.size() && claims_[Slot(column)] != Claim::kFree) ++column;
        return stopped_ || Slot(column) >= claims_.size() || column <= current_ + kMostAhead;
    });
    if (stopped_ || Slot(column) >= claims_.size()) return std::nullopt;
    claims_[Slot(column)] = Claim::kAhead;
    nextFree_ = column + 1;
    return column;
}

void SolveStore::Keep(int column, SolveAhead solve) {
    const std::lock_guard lock(mutex_);
    solves_[Slot(column)].push_back(std::move(solve));
}

void SolveStore::Done(int column) {
    {
        const std::lock_guard lock(mutex_);
        claims_[Slot(column)] = Claim::kAheadDone;
        if (column < current_) solves_[Slot(column)] = {};
    }
    changed_.notify_all();
}

void SolveStore::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

// ---------------------------------------------------------------------------------- binding

namespace {
thread_local SolveBinding binding;
}

const SolveBinding& CurrentSolveBinding() {
    return binding;
}

BindSolves::BindSolves(SolveStore* store, int column, bool ahead) : previous_(binding) {
    binding = {store, column, ahead};
}

BindSolves::~BindSolves() {
    binding = previous_;
}

}  // namespace dorvek
