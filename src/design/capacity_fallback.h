#pragma once
// The design of a triple by the capacity surface, for the triples on which every start point of
// the Newton–Raphson search failed: the smallest total steel area Ast ≥ 0 whose capacity holds
// the triple, its governing strain plane, and the results a converged solve leaves behind.
// Works in the solver frame, where the triple is (Nd, |Mxd|, |Myd|). No Qt types.
#include <optional>
#include <string>
#include <vector>

#include "design/capacity_surface.h"
#include "design/solver.h"

namespace dorvek {

struct CapacityDesign {
    bool found = false;   // false: not even the largest area carries the triple
    long double ast = 0;  // working length unit squared; 0: the concrete alone carries it
    long double astMm2 = 0;
    // The governing plane; for Ast = 0 the plane where the triple's ray leaves the concrete's
    // capacity, if any.
    std::optional<StrainPlane> plane;
    long double angleDegrees = 0;      // of the plane in the solver frame, in [0, 360)
    long double neutralAxisDepth = 0;  // working length unit; infinity for uniform compression
    // Intercepts of the stress-block boundary on the X and Y axes of the solver frame (negative
    // where the boundary lies beyond the quadrant the search reaches); 100000 × B or D where it
    // is parallel to that axis, and both so for Ast = 0 without a plane.
    long double a = 0;
    long double c = 0;
    Forces reached;                 // forces of the plane with Ast; zero for Ast = 0
    long double residualNorm = 0;   // of reached against the triple, working units; 0 for Ast = 0
    std::vector<std::string> memo;  // the iteration report of the capacity method
};

// Searches Ast in [0, largestAst] on the section (outline and bars in the solver frame) for the
// triple of `context`. When found, `strain` gets what a converged solve leaves: the bar strains
// and stresses and the compression polygon of the governing plane and its t (for Ast = 0 the
// plane where the triple's ray leaves the plain concrete's capacity; without one, the state of
// a solve without steel). `strain` is not touched otherwise. The plane's forces are brought to
// the triple within the tolerance (in N and N·mm) where the surface allows, at an area never
// below the one the search found carrying the triple.
CapacityDesign DesignByCapacity(const Outline& outline, const BarList& bars,
                                const MaterialRecord& material, const SolveContext& context,
                                long double tolerance, long double largestAst, StrainState& strain);

// The last resort of the design of a triple after the start points: the section is in the
// solver frame. When a design is found, writes the solver state and the report, calls the
// finish step as a converged solve does (OnFinished with a success), sets the result text in
// mode 0 and returns true; the working geometry is restored from the saved copies either way.
bool FinishByCapacity(SectionModel& section, const MaterialRecord& material,
                      const SolveContext& context, const SolverOptions& options,
                      long double largestAst, SolverState& state, SolveFinish& finish);

}  // namespace dorvek
