#pragma once
// Internal forces of one trial strain state: the stress-block boundary through (a, 0) and
// (0, c), the total steel area Ast, and what the section then carries. Works in the solver
// frame, where the compressed region lies towards the origin. No Qt types and no allocation:
// every list has a fixed capacity.
#include <array>
#include <optional>
#include <stdexcept>

#include "design/material_record.h"
#include "section/section_model.h"

namespace dorvek {

// The compressed part of the outline, vertices in order plus a closing copy of the first.
using CompressionPolygon = PointList<kMaxOutlinePoints>;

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
class StrainStateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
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

// The section as an evaluation reads it, in the solver frame.
struct StrainStateSection {
    const Outline& outline;  // closing copy in slot n + 1
    const BarList& bars;     // at least one bar
    long double xg = 0;      // centroid of the outline
    long double yg = 0;
    long double coverX = 0;  // Paspayix
    long double coverY = 0;  // Paspayiy
};

// Distance of (x, y) from the boundary s x + y - c = 0 (s = c / a), positive towards the
// origin. Throws StrainStateError when it cannot be computed (a = 0, overflow).
long double SignedDistance(long double x, long double y, long double a, long double c);

// t: the largest of 0 and the distances of the outline vertices 1 ... n.
long double BlockDepth(const Outline& outline, long double a, long double c);

// Fills `zone` with the part of the outline on the compressed side of the boundary.
void ClipCompressionZone(const Outline& outline, long double a, long double c,
                         CompressionPolygon& zone);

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

}  // namespace dorvek
