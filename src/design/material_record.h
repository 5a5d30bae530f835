#pragma once
// Design values of the current column's concrete and steel, in the working units.
#include <string>

namespace dorvek {

struct MaterialRecord {
    long double fck = 0;  // working stress unit
    long double fcd = 0;
    long double ecu = 0;  // dimensionless
    long double gmc = 0;
    long double k1 = 0;
    long double k3 = 0;
    long double fyk = 0;
    long double fyd = 0;
    long double es = 0;
    std::string forceUnit;  // working units at the time of loading
    std::string lengthUnit;
};

}  // namespace dorvek
