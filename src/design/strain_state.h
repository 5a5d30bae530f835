#pragma once
// Internal forces of one trial strain state: the stress-block boundary through (a, 0) and
// (0, c), the total steel area Ast, and what the section then carries. Works in the solver
// frame, where the compressed region lies towards the origin. No Qt types and no allocation:
// every list has a fixed capacity.
#include <array>
#include <optional>
#include <stdexcept>

#include "common/dorvek_error.h"
#include "design/material_record.h"
#include "section/section_model.h"
#include "section/section_properties.h"

namespace dorvek {

// The compressed part of the outline, vertices in order plus a closing copy of the first.
using CompressionPolygon = PointList<kMaxOutlinePoints>;

// The clipping tolerances are lengths in millimetres, taken into the working length unit, so
// that a section is clipped alike in every unit.
// A vertex this far on the tension side of the boundary still counts as compressed.
inline constexpr long double kCompressedVertexTolerance = 1e-6L;
// An edge is cut at the boundary only when its far end lies farther than this beyond it.
inline constexpr long double kEdgeCutTolerance = 1e-4L;
// Lines closer to parallel than this have no intersection.
inline constexpr long double kParallelLinesLimit = 1e-100L;
// A block no deeper than the smaller cover divided by this is no compression zone.
inline constexpr long double kCoverDivisorForNoCompression = 10000;

// An arithmetic fault inside an evaluation (a distance or a strain that cannot be computed,
// a full compression polygon). The solver replaces it with its own error.
class StrainStateError : public DorvekError {
  public:
    using DorvekError::DorvekError;
};

inline constexpr const char* kDistanceErrorText =
    "Internal error: Kesit noktasının tarafsız eksene uzaklığı hesaplanamadı!";
inline constexpr const char* kStrainErrorText = "Internal error: Esi hesaplanamadı";
inline constexpr const char* kCompressionPolygonFullText =
    "Internal error: Basınç bölgesi 500 köşeden fazla";

// A x + B y + C = 0.
struct Line {
    long double a = 0;
    long double b = 0;
    long double c = 0;
};

struct Forces {
    long double n = 0;   // compression positive
    long double mx = 0;  // sum of F (Yg - y)
    long double my = 0;  // sum of F (Xg - x)
};

// What one evaluation leaves behind: read by the iteration report and the drawing.
struct StrainState {
    std::array<long double, kMaxBars> strains{};   // compression positive
    std::array<long double, kMaxBars> stresses{};  // compression positive
    CompressionPolygon compressionPolygon;         // count excludes the closing copy
    long double blockDepth = 0;                    // t
};

// The strain and the stress of largest size among the first barCount bars, with their signs:
// the "Esi=" and "Gerilme=" of the iteration report.
struct LargestBarState {
    long double strain = 0;
    long double stress = 0;
};
LargestBarState LargestBarStrainAndStress(const StrainState& state, int barCount);

// What a solve works out once about its outline for all its evaluations: what each edge
// i → i + 1 (the last one back to vertex 0) adds to the measure of a compression zone that
// keeps the edge whole, and the vertices in double for a first quick look at their sides.
struct OutlineCache {
    std::array<PolygonSums::EdgeTerms, kMaxOutlinePoints> edges;
    std::array<double, kMaxOutlinePoints> x;
    std::array<double, kMaxOutlinePoints> y;
    bool quickLook = false;  // every coordinate is 0 or of a size the quick look takes
};
void FillOutlineCache(const Outline& outline, OutlineCache& cache);

// The section as an evaluation reads it, in the solver frame.
struct StrainStateSection {
    const Outline& outline;  // closing copy in slot n + 1
    const BarList& bars;     // at least one bar
    long double xg = 0;      // centroid of the outline
    long double yg = 0;
    long double coverX = 0;      // Paspayix
    long double coverY = 0;      // Paspayiy
    long double millimetre = 1;  // 1 mm in the working length unit
    // Filled for this very outline, else null.
    const OutlineCache* outlineCache = nullptr;
};

// Distance of (x, y) from the boundary s x + y - c = 0 (s = c / a), positive towards the
// origin. Throws StrainStateError when it cannot be computed (a = 0, overflow).
long double SignedDistance(long double x, long double y, long double a, long double c);

// t: the largest of 0 and the distances of the outline vertices 1 ... n.
long double BlockDepth(const Outline& outline, long double a, long double c);

// Fills `zone` with the part of the outline on the compressed side of the boundary;
// `millimetre` is 1 mm in the unit of the outline.
void ClipCompressionZone(const Outline& outline, long double a, long double c,
                         CompressionPolygon& zone, long double millimetre = 1);

Line LineThroughPoints(Point p, Point q);

// Nothing when the lines are parallel (|det| < 1e-100).
std::optional<Point> IntersectLines(const Line& first, const Line& second);

// False when a block of depth t is too shallow to be a compression zone.
bool HasCompressionZone(long double blockDepth, long double coverX, long double coverY);

// Evaluates the trial (a, c, Ast): fills `forces`, the bar strains and stresses, t and the
// compression polygon of `state`. A trial without compression zone adds one to `failure`,
// leaves `forces` unchanged and returns false. Throws StrainStateError on an arithmetic fault.
bool StrainStateForces(const StrainStateSection& section, const MaterialRecord& material,
                       long double a, long double c, long double ast, StrainState& state,
                       Forces& forces, int& failure);

// What every evaluation on one section and material reads, worked out once for many.
struct StrainStateConstants {
    long double omega = 0;  // share of one bar in Ast: 1 / number of bars (0 without bars)
    long double tau = 0;    // deepest block that is no compression zone
    long double ecu = 0;
    long double k1 = 0;
    long double es = 0;
    long double fyd = 0;
    long double k3Fcd = 0;  // k3 fcd
};

StrainStateConstants MakeStrainStateConstants(const StrainStateSection& section,
                                              const MaterialRecord& material);

// The part of an evaluation that Ast does not change. ForcesOf gives the forces of any Ast
// from it with the very operations of StrainStateForces, so that a trial moving Ast alone
// need not be evaluated again. Filled by an evaluation that finds a compression zone; left
// uninitialised before, as it is made once per trial.
struct StrainStateSums {
    long double concrete;  // k3 fcd times the area of the compression zone
    long double armX;      // Xg and Yg minus the centroid of the compression zone
    long double armY;
    long double omega;
    long double stress;   // sum of the bar stresses
    long double stressX;  // sum of (Xg - x) times the bar stress
    long double stressY;  // sum of (Yg - y) times the bar stress
};

// StrainStateForces without Ast: fills `state` and `sums` as it does, with the same failures.
bool EvaluateStrainState(const StrainStateSection& section, const StrainStateConstants& constants,
                         long double a, long double c, StrainState& state, StrainStateSums& sums,
                         int& failure);

// EvaluateStrainState for a trial whose state is not kept: the bar strains and stresses are
// not written, t goes into `blockDepth` and the compression polygon into `zone`. When it
// returns false or throws, EvaluateStrainState of the same trial gives the state it leaves.
bool EvaluateTrial(const StrainStateSection& section, const StrainStateConstants& constants,
                   long double a, long double c, long double& blockDepth, CompressionPolygon& zone,
                   StrainStateSums& sums, int& failure);

inline Forces ForcesOf(const StrainStateSums& sums, long double ast) {
    Forces forces;
    forces.n = sums.concrete + ast * sums.omega * sums.stress;
    forces.mx = sums.concrete * sums.armY + sums.omega * ast * sums.stressY;
    forces.my = sums.concrete * sums.armX + sums.omega * ast * sums.stressX;
    return forces;
}

}  // namespace dorvek
