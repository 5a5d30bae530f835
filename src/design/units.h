#pragma once
// Units of a project: the factors between force and length units, the working unit labels,
// the rounding of shown values and the working copies of the project limits.
// Unit texts are UTF-8 and compared exactly ("kN" is not "KN").
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/dorvek_error.h"
#include "store/project_limits.h"

namespace dorvek {

// A unit text found in neither factor table. No factor is ever assumed for it.
class UnknownUnitError : public DorvekError {
  public:
    UnknownUnitError(std::string_view kind, std::string_view unit);
    const std::string& Unit() const { return unit_; }

  private:
    std::string unit_;
};

// Force units of the factor table, in its order; the project offers the first four.
inline constexpr std::string_view kForceUnits[] = {"tf", "kgf", "N", "kN", "MN", "GN"};
inline constexpr std::string_view kLengthUnits[] = {"m", "cm", "mm"};

// Gravity is taken as 10 m/s²: 1 kgf = 10 N, 1 tf = 10 kN.
long double ConvertForce(long double value, std::string_view from, std::string_view to);
long double ConvertLength(long double value, std::string_view from, std::string_view to);
// Square of the length factor.
long double ConvertArea(long double value, std::string_view from, std::string_view to);
// Force factor divided by the square of the length factor.
long double ConvertStress(long double value, std::string_view fromForce, std::string_view toForce,
                          std::string_view fromLength, std::string_view toLength);
// Force factor times length factor.
long double ConvertMoment(long double value, std::string_view fromForce, std::string_view toForce,
                          std::string_view fromLength, std::string_view toLength);

// Built-in limits of theory mode, in the stored units.
StoredLimits TheoryLimits();

// A project works in theory mode when its folder's own name, in Turkish lower case, holds
// "teorik".
bool IsTheoryMode(const QString& projectFolder);

// The working units of the column window: labels, display precision and the working limits.
struct WorkingUnits {
    std::string forceUnit;     // also the force label, e.g. "kN"
    std::string lengthUnit;    // also the length label, e.g. "m"
    std::string areaLabel;     // "m²"
    std::string inertiaLabel;  // "m4"
    std::string stressLabel;   // "kN/m²"
    std::string momentLabel;   // "kN.m"

    // Shown value = round(x × p) / p, one factor p per kind of quantity. A label without a
    // factor ("MN", "GN") gives 0: its values are shown unrounded.
    long double lengthPrecision = 0;
    long double forcePrecision = 0;
    long double areaPrecision = 0;
    long double inertiaPrecision = 0;
    long double stressPrecision = 0;
    long double momentPrecision = 0;

    ColumnLimits limits;

    // Rebuilds the labels and the precision factors from the two working unit texts
    // (AnaVeriler KuvvetbirimiKOL and UzunlukbirimiKOL). Never fails.
    void RefreshUnitTexts(std::string_view force, std::string_view length);

    // Fills the working limits: the built-in ones in theory mode, the stored ones otherwise,
    // converted from cm to the working length unit. Throws UnknownUnitError for an unknown
    // length unit, leaving the previous limits.
    void LoadColumnLimits(const StoredLimits& stored, std::string_view length,
                          const QString& projectFolder);

    // x rounded to the precision of its kind: "U" length, "K" force, "A" area, "I" inertia,
    // "G" stress, "M" moment (UTF-8, Turkish upper case taken first). Any other kind, or a
    // kind whose label has no factor, gives x.
    long double RoundForDisplay(std::string_view kind, long double x) const;
};

}  // namespace dorvek
