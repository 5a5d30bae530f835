#pragma once
// C25/30 and B420C as design values in N and mm, for the tests and benchmarks of the numeric
// kernels that need no project.
#include "design/material_record.h"

namespace dorvek::testing {

inline MaterialRecord C25B420InNmm() {
    MaterialRecord material;
    material.fck = 25;
    material.fcd = 25 / 1.5L;
    material.ecu = 0.003L;
    material.k1 = 0.85L;
    material.k3 = 0.85L;
    material.fyk = 420;
    material.fyd = 420 / 1.15L;
    material.es = 200000;
    return material;
}

}  // namespace dorvek::testing
