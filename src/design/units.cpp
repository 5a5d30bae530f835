/*
 * Converts values between the force and length units of two fixed factor tables, and keeps the
 * labels, display precision and limits of the column window. UnitIndex finds a unit's place in
 * kForceUnits or kLengthUnits and throws UnknownUnitError for any other text. Each Convert
 * function multiplies by one or two table factors; area and stress use the square of the length
 * factor. RefreshUnitTexts builds the labels from the two unit texts and looks up their precision
 * factors by label, which RoundForDisplay then uses. LoadColumnLimits converts the stored or
 * theory-mode limits from cm into the working length unit.
 */
#include "design/units.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/number_format.h"
#include "common/turkish_text.h"

namespace dorvek {

namespace {

// Row = source, column = target, both in the order of kForceUnits / kLengthUnits.
constexpr double kForceFactors[6][6] = {
    {1, 1000, 10000, 10, 0.01, 0.00001},
    {0.001, 1, 10, 0.01, 0.00001, 0.00000001},
    {0.0001, 0.1, 1, 0.001, 0.000001, 0.000000001},
    {0.1, 100, 1000, 1, 0.001, 0.000001},
    {100, 100000, 1000000, 1000, 1, 0.001},
    {100000, 100000000, 1000000000, 1000000, 1000, 1},
};

// Row = source, column = target in the order of kLengthUnits, as in the force table: m to cm is
// row 0, column 1, a factor of 100.
constexpr double kLengthFactors[3][3] = {
    {1, 100, 1000},
    {0.01, 1, 10},
    {0.001, 0.1, 1},
};

// A linear search by exact text, so "KN" or " kN" counts as unknown; the kind text goes only into
// the error message.
template <std::size_t N>
std::size_t UnitIndex(const std::string_view (&units)[N], std::string_view unit,
                      std::string_view kind) {
    for (std::size_t i = 0; i < N; ++i)
        if (units[i] == unit) return i;
    throw UnknownUnitError(kind, unit);
}

// Both lookups run before any indexing, so an unknown source or target throws before a factor is
// read; kN to N is row 3, column 2, a factor of 1000.
long double ForceFactor(std::string_view from, std::string_view to) {
    return kForceFactors[UnitIndex(kForceUnits, from, "kuvvet")]
                        [UnitIndex(kForceUnits, to, "kuvvet")];
}

long double LengthFactor(std::string_view from, std::string_view to) {
    return kLengthFactors[UnitIndex(kLengthUnits, from, "uzunluk")]
                         [UnitIndex(kLengthUnits, to, "uzunluk")];
}

struct LabelPrecision {
    std::string_view label;
    long double factor;
};

// The shown value is rounded to 1/factor of its unit: cm with 10 shows tenths of a centimetre.
constexpr LabelPrecision kLengthPrecision[] = {{"m", 1000}, {"cm", 10}, {"mm", 1}};
constexpr LabelPrecision kAreaPrecision[] = {{"m²", 1000000}, {"cm²", 100}, {"mm²", 10}};
constexpr LabelPrecision kInertiaPrecision[] = {{"m4", 10000000000}, {"cm4", 100}, {"mm4", 10000}};
constexpr LabelPrecision kForcePrecision[] = {{"tf", 100}, {"kgf", 0.1}, {"N", 0.01}, {"kN", 10}};
constexpr LabelPrecision kStressPrecision[] = {
    {"N/m²", 0.0001}, {"kN/m²", 0.1},     {"kgf/m²", 0.001}, {"tf/m²", 1},
    {"N/cm²", 1},     {"kN/cm²", 100},    {"kgf/cm²", 1},    {"tf/cm²", 1000},
    {"N/mm²", 100},   {"kN/mm²", 100000}, {"kgf/mm²", 1000}, {"tf/mm²", 1000000}};
constexpr LabelPrecision kMomentPrecision[] = {
    {"tf.m", 10},      {"kgf.m", 10000}, {"N.m", 100}, {"kN.m", 100000},
    {"tf.cm", 100000}, {"kgf.cm", 100},  {"N.cm", 10}, {"kN.cm", 10000},
    {"tf.mm", 10000},  {"kgf.mm", 10},   {"N.mm", 1},  {"kN.mm", 1000}};

// A label matching no entry gives 0, which RoundForDisplay reads as "show unrounded".
template <std::size_t N>
long double PrecisionOf(const LabelPrecision (&table)[N], std::string_view label) {
    for (const LabelPrecision& entry : table)
        if (entry.label == label) return entry.factor;
    return 0;
}

}  // namespace

UnknownUnitError::UnknownUnitError(std::string_view kind, std::string_view unit)
    : DorvekError("Bilinmeyen " + std::string(kind) + " birimi: \"" + std::string(unit) + "\""),
      unit_(unit) {}

long double ConvertForce(long double value, std::string_view from, std::string_view to) {
    return value * ForceFactor(from, to);
}

long double ConvertLength(long double value, std::string_view from, std::string_view to) {
    return value * LengthFactor(from, to);
}

long double ConvertArea(long double value, std::string_view from, std::string_view to) {
    const long double factor = LengthFactor(from, to);
    return value * (factor * factor);
}

// Example: kN/m² to kN/cm² has force factor 1 and length factor 0.01 squared, so 5000 becomes 5000
// × 1 / 0.0001 × … no: the m to cm factor is 100, so 5000 / 10000 = 0.5.
long double ConvertStress(long double value, std::string_view fromForce, std::string_view toForce,
                          std::string_view fromLength, std::string_view toLength) {
    const long double force = ForceFactor(fromForce, toForce);
    const long double length = LengthFactor(fromLength, toLength);
    return value * force / (length * length);
}

// Example: kN.m to N.mm multiplies by 1000 for the force and 1000 for the length, so 2.5 becomes 2
// 500 000.
long double ConvertMoment(long double value, std::string_view fromForce, std::string_view toForce,
                          std::string_view fromLength, std::string_view toLength) {
    return value * ForceFactor(fromForce, toForce) * LengthFactor(fromLength, toLength);
}

// Each ProjectLimit names, through a pointer to member, the StoredLimits field it fills, so every
// entry of kProjectLimits sets its own field to its theory value.
StoredLimits TheoryLimits() {
    StoredLimits t;
    for (const ProjectLimit& limit : kProjectLimits) t.*limit.stored = limit.theory;
    return t;
}

bool IsTheoryMode(const QString& projectFolder) {
    // Only the project folder's own name counts: a parent folder named after a course
    // ("teorik_odev/") must not switch every project in it.
    QString name = projectFolder;
    while (name.endsWith(u'/') || name.endsWith(u'\\')) name.chop(1);
    // lastIndexOf gives -1 when there is no separator, and +1 then keeps the whole text;
    // "ders/teorik_1/" becomes "teorik_1" once its trailing slash is chopped.
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    return TurkishLower(name).contains(QStringLiteral("teorik"));
}

// The labels are plain joins of the two texts: "kN" and "cm" give "cm²", "cm4", "kN/cm²" and
// "kN.cm".
void WorkingUnits::RefreshUnitTexts(std::string_view force, std::string_view length) {
    forceUnit = force;
    lengthUnit = length;
    areaLabel = lengthUnit + "²";
    inertiaLabel = lengthUnit + "4";
    stressLabel = forceUnit + "/" + areaLabel;
    momentLabel = forceUnit + "." + lengthUnit;

    // Each factor is found by its label, so a unit outside the tables ("MN") leaves its factors at
    // 0 rather than throwing; with kN and cm, the stress factor is 100 and the moment factor
    // 10000.
    lengthPrecision = PrecisionOf(kLengthPrecision, lengthUnit);
    areaPrecision = PrecisionOf(kAreaPrecision, areaLabel);
    inertiaPrecision = PrecisionOf(kInertiaPrecision, inertiaLabel);
    forcePrecision = PrecisionOf(kForcePrecision, forceUnit);
    stressPrecision = PrecisionOf(kStressPrecision, stressLabel);
    momentPrecision = PrecisionOf(kMomentPrecision, momentLabel);
}

void WorkingUnits::LoadColumnLimits(const StoredLimits& stored, std::string_view length,
                                    const QString& projectFolder) {
    const bool theory = IsTheoryMode(projectFolder);
    // In theory mode the stored limits are not read at all; the built-in values take their place.
    const StoredLimits& source = theory ? TheoryLimits() : stored;
    // The limits are built in a local copy and assigned only at the end, so an UnknownUnitError
    // from a conversion leaves the previous limits in place.
    ColumnLimits l;
    for (const ProjectLimit& limit : kProjectLimits) {
        const long double value = source.*limit.stored;
        switch (limit.kind) {
            case LimitKind::kRatio:
                l.*limit.working = value;
                break;
            case LimitKind::kLength:
            case LimitKind::kWholeLength:
                // Limits are stored in cm: a 2.5 cm limit becomes 0.025 when the unit is m (cm to
                // m factor 0.01).
                l.*limit.working = ConvertLength(value, "cm", length);
                break;
            case LimitKind::kArea:
                // Areas take the squared factor: 10 cm² in mm is 10 × 10² = 1000.
                l.*limit.working = ConvertArea(value, "cm", length);
                break;
        }
    }
    l.theoryMode = theory;
    l.lengthUnit = length;
    limits = l;
}

long double WorkingUnits::RoundForDisplay(std::string_view kind, long double x) const {
    const QString letter =
        TurkishUpper(QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())));
    long double p;
    if (letter == u"U")
        p = lengthPrecision;
    else if (letter == u"K")
        p = forcePrecision;
    else if (letter == u"A")
        p = areaPrecision;
    else if (letter == u"I")
        p = inertiaPrecision;
    else if (letter == u"G")
        p = stressPrecision;
    else if (letter == u"M")
        p = momentPrecision;
    else
        return x;
    // A 0 factor, from a label missing in its table, shows the value unrounded.
    if (p == 0) return x;
    // A factor below 1 is the reciprocal of a whole number; dividing by that number keeps
    // exact halves exact (1250 N at 0.01 is 12.5 hundreds, which goes to 12).
    if (p < 1) {
        const long double step = std::round(1 / p);
        return RoundHalfEven(x / step) * step;
    }
    // Factors of 1 and above round to 1/p of the unit: with cm and p = 10, 12.345 becomes
    // round(123.45) / 10 = 12.3.
    return RoundHalfEven(x * p) / p;
}

}  // namespace dorvek
