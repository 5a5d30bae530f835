#pragma once
// The capacity surface of a section: the internal forces (N, Mx, My) of every ultimate strain
// plane, with the stress block, the steel law and the bar areas by share of the strain state
// (Ast / number of bars, concrete area not reduced by the bars). On top of it: whether a triple
// lies inside the capacity, its capacity ratio, the smallest steel area that carries it, and the
// interaction curves. No Qt types.
//
// Frame and signs. The section is taken in whatever frame the caller gives (the design's solver
// frame, or the section as prepared). N is positive in compression; moments are taken about the
// centroid (Xg, Yg) of the outline: Mx = Σ F (Yg − y), My = Σ F (Xg − x), as in the strain
// state. So in the solver frame (mirrored and moved to the origin) the design triple is
// (Nd, |Mxd|, |Myd|); on the section as prepared, unmirrored, it is (Nd, Mxd, −Myd).
//
// Strain planes. A plane is an angle θ and a share λ in [0, 1]. Compression grows along the
// unit direction u = (cos θ, sin θ); with p = u·(x, y), pMax and pMin the largest and smallest p
// of the outline vertices and h = pMax − pMin, the most compressed vertex carries εcu and the
// neutral axis lies at the depth xn = h λ / (1 − λ) behind it: ε(p) = εcu (1 − (pMax − p) / xn).
// The stress block covers p ≥ pMax − k1 xn. λ = 1 is the whole section at the uniform strain εcu
// (the limit of the strain state for intercepts far away); λ = 0 is pure tension with every bar
// yielded and no concrete. N does not decrease as λ grows, at every angle.
//
// Searches. At a given N every angle has one plane with that N (bisection-safeguarded regula
// falsi on λ), so the slice of the surface at N is the closed contour θ → (Mx, My). Its centre is
// the point at N of the segment from the pure-tension to the pure-compression point, which lies
// inside a convex domain. A triple's moments are inside when the ray from the centre through them
// meets the contour no nearer than they are: the crossing is bracketed by a sweep of 36 angles
// (or around the last crossing) and refined on θ. This is exact for slices star-shaped about the
// centre, convex ones in particular; it follows the contour itself, shallow dents included, not
// its convex hull. A triple whose N lies outside [Nmin, Nmax] is outside (ratio 0). The smallest
// area steps up from the area below which N is out of range, then narrows the bracket on Ast.
//
// An object keeps scratch lists for its projections: one object per thread.
#include <optional>
#include <stdexcept>
#include <vector>

#include "design/material_record.h"
#include "design/strain_state.h"
#include "section/section_model.h"

namespace dorvek {

// A section the surface cannot be built on (an outline without area, too many points).
class CapacityError : public DorvekError {
  public:
    using DorvekError::DorvekError;
};

struct StrainPlane {
    long double angle = 0;  // θ in radians: compression grows along (cos θ, sin θ)
    long double share = 0;  // λ = xn / (xn + h): 0 pure tension, 1 uniform compression
};

// The forces of one plane: affine in the total steel area.
struct PlaneForces {
    Forces concrete;
    Forces steelPerArea;  // the bars' forces for Ast = 1
    Forces At(long double ast) const {
        return {concrete.n + ast * steelPerArea.n, concrete.mx + ast * steelPerArea.mx,
                concrete.my + ast * steelPerArea.my};
    }
};

// Where a ray or a line meets the surface.
struct SurfacePoint {
    StrainPlane plane;
    Forces forces;
};

// The capacity of a triple in the moment plane at its own N.
struct MomentRatio {
    // How far the moments may grow from the slice's centre, along the direction from the centre
    // to the triple's moments, before they leave the slice: ≥ 1 inside. 0 when N lies outside
    // [Nmin, Nmax] (the slice is empty); infinity when the moments are the centre itself.
    long double ratio = 0;
    std::optional<SurfacePoint> hit;  // the boundary point the ray meets
};

// The shoelace terms of an outline edge p → q: the cross product p × q, and it times p.x + q.x
// and p.y + q.y.
struct OutlineEdge {
    long double cross = 0, crossX = 0, crossY = 0;
};

struct MinimumSteel {
    bool found = false;   // false: not even the largest area carries the triple
    long double ast = 0;  // smallest area (working length unit squared); 0: no steel needed
    std::optional<StrainPlane> plane;  // governing plane; for ast = 0 the plane of the ray's hit
    Forces reached;                    // forces of `plane` with `ast` (the triple when ast > 0)
    long double neutralAxisDepth = 0;  // xn of `plane`; infinity for λ = 1
    CompressionPolygon zone;           // compression polygon of `plane`, in the caller's frame
};

enum class MomentAxis { kX, kY };

class CapacitySurface {
  public:
    // Vertices 1 … n of the outline (the closing copy is not read) and the bar centres; throws
    // CapacityError when the outline has no area.
    CapacitySurface(const Outline& outline, const BarList& bars, const MaterialRecord& material);

    long double Area() const { return area_; }
    Point Centroid() const { return centroid_; }

    // Forces of a plane; planes with λ outside [0, 1] are those of the nearer end.
    PlaneForces Evaluate(const StrainPlane& plane);
    Forces ForcesAt(const StrainPlane& plane, long double ast) { return Evaluate(plane).At(ast); }
    Forces PureCompression(long double ast) const;  // k3 fcd Ac + Ast min(Es εcu, fyd)
    Forces PureTension(long double ast) const;      // −Ast fyd

    long double NeutralAxisDepth(const StrainPlane& plane);  // xn; infinity for λ = 1
    // The plane's strains and stresses of every bar, t and the compression polygon, in the
    // caller's frame; false when the polygon exceeds its capacity.
    bool FillStrainState(const StrainPlane& plane, StrainState& state);

    // The plane at angle θ whose N equals n with the area ast; nothing when n lies outside
    // [Nmin, Nmax].
    std::optional<SurfacePoint> PlaneWithAxialForce(long double angle, long double n,
                                                    long double ast);

    MomentRatio RatioInMomentPlane(const Forces& triple, long double ast);
    bool Inside(const Forces& triple, long double ast);
    // The factor by which the triple may grow along its own direction from the origin before it
    // leaves the capacity: > 1 inside. Infinity when it never leaves; 0 when the triple is
    // outside and the origin itself lies outside the capacity.
    long double CapacityRatio(const Forces& triple, long double ast);

    // The smallest Ast in [0, largestAst] for which the triple lies inside the capacity (its
    // moment-plane ratio at least 1 + 1e-9, to within 1e-10 largestAst). With ast = 0 the triple
    // is strictly inside and the plane, if any, is where its ray leaves the concrete's surface.
    MinimumSteel MinimumSteelArea(const Forces& triple, long double largestAst);

    // The slice at N: `count` boundary points at angles 2π k / count; empty outside [Nmin, Nmax].
    std::vector<Forces> Contour(long double n, long double ast, int count);
    // The section of the surface by the plane My = 0 (kX: N–Mx) or Mx = 0 (kY: N–My) at `levels`
    // axial forces from Nmin to Nmax, as a closed loop: the branch of the larger moment upwards
    // in N, then the other branch downwards. The ends are included when they lie on the plane.
    std::vector<Forces> InteractionCurve(long double ast, MomentAxis axis, int levels);

  private:
    struct Crossing {
        SurfacePoint point;
        long double thetaLow = 0, thetaHigh = 0;  // the bracket it was refined in
    };

    void Project(long double angle);
    PlaneForces EvaluateProjected(long double share);
    template <typename Emit>
    void ClipProjected(long double share, Emit&& emit) const;
    long double ClipDepth(long double share) const;                         // p of the block's edge
    Point EdgeAtDepth(std::size_t i, std::size_t j, long double p0) const;  // edge i → j at p0
    std::optional<SurfacePoint> SolveShare(long double n, long double ast);
    bool FillZone(const StrainPlane& plane, CompressionPolygon& zone);
    Forces CentreAt(long double n, long double ast) const;
    // Points of the slice at n where w·m = w0, refined from a sweep (or from the hint bracket).
    std::vector<Crossing> LineCrossings(long double n, long double ast, long double wx,
                                        long double wy, long double w0, const Crossing* hint,
                                        long double dx, long double dy);
    std::optional<Crossing> RefineCrossing(long double n, long double ast, long double wx,
                                           long double wy, long double w0, long double thetaA,
                                           long double gA, const Forces& fA, long double thetaB,
                                           long double gB, const Forces& fB);
    MomentRatio Ratio(const Forces& triple, long double ast, std::optional<Crossing>* bracket);

    std::vector<Point> vertices_;     // relative to the centroid
    std::vector<OutlineEdge> edges_;  // edge i → i + 1 (the last to the first)
    std::vector<Point> bars_;         // relative to the centroid
    Point centroid_;
    long double area_ = 0;
    long double orientation_ = 1;  // sign of the outline's signed area
    long double omega_ = 0;        // 1 / number of bars; 0 without bars
    long double k3Fcd_ = 0, ecu_ = 0, k1_ = 0, es_ = 0, fyd_ = 0;
    long double compressedStress_ = 0;  // min(Es εcu, fyd) with its sign
    Forces barSums_;                    // ω times the number of bars, Σ(−y) and Σ(−x)
    long double size_ = 0;              // farthest vertex from the centroid, for tolerances

    // Projection of the current angle.
    bool projected_ = false;
    long double projectedAngle_ = 0;
    std::vector<long double> vertexP_, barP_;
    std::vector<long double> barDepth_;  // pMax − p of each bar
    long double pMax_ = 0, pMin_ = 0, h_ = 0;
    long double lastShare_ = 0;  // share of the last plane found by its axial force
};

}  // namespace dorvek
