#pragma once
// The 26 column limits of AnaVeriler, described once: field name, kind, the value of a new
// project and the built-in value of theory mode, and where each stands in the stored limits and
// in their working copies. The schema, the template project, the reading of the row and the
// conversion to the working units all walk this table.
#include <array>
#include <string>

namespace dorvek {

// The column limits of AnaVeriler as stored: ratios, cm and cm².
struct StoredLimits {
    double MinRO = 0;
    double MaxRO = 0;
    double MinAc = 0;             // cm²
    double MaxDonatiaraligi = 0;  // whole cm
    double MinDonatiaraligi = 0;  // whole cm
    double MinPasPayi = 0;        // cm, and every minimum dimension below
    double MinBDikdortgen = 0;
    double MinDDikdortgen = 0;
    double MaxB_DoraniDikdortgen = 0;  // ratio
    double MindDAire = 0;
    double MindHalka = 0;
    double Mind1Halka = 0;
    double Minb1Litc = 0;
    double Minb2Litc = 0;
    double Minb3Litc = 0;
    double Minb4Litc = 0;
    double Minb5Litc = 0;
    double Mind1Litc = 0;
    double Mind2Litc = 0;
    double Mind3Litc = 0;
    double Minb1KUtu = 0;
    double Minb2KUtu = 0;
    double Minb3KUtu = 0;
    double Mind1KUtu = 0;
    double Mind2KUtu = 0;
    double Mind3KUtu = 0;
};

// The limits a column is checked against, in the working length unit (MinAc in its square);
// the three ratios unchanged.
struct ColumnLimits {
    long double MinRO = 0;
    long double MaxRO = 0;
    long double MinAc = 0;
    long double MaxDonatiaraligi = 0;
    long double MinDonatiaraligi = 0;
    long double MinPasPayi = 0;
    long double MinBDikdortgen = 0;
    long double MinDDikdortgen = 0;
    long double MaxB_DoraniDikdortgen = 0;
    long double MindDAire = 0;
    long double MindHalka = 0;
    long double Mind1Halka = 0;
    long double Minb1Litc = 0;
    long double Minb2Litc = 0;
    long double Minb3Litc = 0;
    long double Minb4Litc = 0;
    long double Minb5Litc = 0;
    long double Mind1Litc = 0;
    long double Mind2Litc = 0;
    long double Mind3Litc = 0;
    long double Minb1KUtu = 0;
    long double Minb2KUtu = 0;
    long double Minb3KUtu = 0;
    long double Mind1KUtu = 0;
    long double Mind2KUtu = 0;
    long double Mind3KUtu = 0;
    bool theoryMode = false;  // built-in limits, code checks skipped
    std::string lengthUnit;   // the working length unit the limits were converted to
};

enum class LimitKind {
    kRatio,        // a real, the same in every unit
    kLength,       // a real in cm
    kWholeLength,  // an integer field, in cm
    kArea,         // a real in cm²
};

struct ProjectLimit {
    const char* name;  // field of AnaVeriler
    LimitKind kind;
    double standard;  // a new project's value
    double theory;    // the built-in value of theory mode
    double StoredLimits::*stored;
    long double ColumnLimits::*working;
};

// In the field order of AnaVeriler.
inline constexpr std::array<ProjectLimit, 26> kProjectLimits = {{
    {"MinRO", LimitKind::kRatio, 0.01, 0, &StoredLimits::MinRO, &ColumnLimits::MinRO},
    {"MaxRO", LimitKind::kRatio, 0.04, 1, &StoredLimits::MaxRO, &ColumnLimits::MaxRO},
    {"MinAc", LimitKind::kArea, 750, 25, &StoredLimits::MinAc, &ColumnLimits::MinAc},
    {"MaxDonatiaraligi", LimitKind::kWholeLength, 20, 20, &StoredLimits::MaxDonatiaraligi,
     &ColumnLimits::MaxDonatiaraligi},
    {"MinDonatiaraligi", LimitKind::kWholeLength, 5, 2, &StoredLimits::MinDonatiaraligi,
     &ColumnLimits::MinDonatiaraligi},
    {"MinPasPayi", LimitKind::kLength, 4, 1, &StoredLimits::MinPasPayi, &ColumnLimits::MinPasPayi},
    {"MinBDikdortgen", LimitKind::kLength, 25, 5, &StoredLimits::MinBDikdortgen,
     &ColumnLimits::MinBDikdortgen},
    {"MinDDikdortgen", LimitKind::kLength, 25, 5, &StoredLimits::MinDDikdortgen,
     &ColumnLimits::MinDDikdortgen},
    {"MaxB_DoraniDikdortgen", LimitKind::kRatio, 7, 1, &StoredLimits::MaxB_DoraniDikdortgen,
     &ColumnLimits::MaxB_DoraniDikdortgen},
    {"MindDAire", LimitKind::kLength, 30, 5, &StoredLimits::MindDAire, &ColumnLimits::MindDAire},
    {"MindHalka", LimitKind::kLength, 44, 5, &StoredLimits::MindHalka, &ColumnLimits::MindHalka},
    {"Mind1Halka", LimitKind::kLength, 12, 2, &StoredLimits::Mind1Halka, &ColumnLimits::Mind1Halka},
    {"Minb1Litc", LimitKind::kLength, 0, 0, &StoredLimits::Minb1Litc, &ColumnLimits::Minb1Litc},
    {"Minb2Litc", LimitKind::kLength, 20, 5, &StoredLimits::Minb2Litc, &ColumnLimits::Minb2Litc},
    {"Minb3Litc", LimitKind::kLength, 0, 0, &StoredLimits::Minb3Litc, &ColumnLimits::Minb3Litc},
    {"Minb4Litc", LimitKind::kLength, 0, 0, &StoredLimits::Minb4Litc, &ColumnLimits::Minb4Litc},
    {"Minb5Litc", LimitKind::kLength, 0, 0, &StoredLimits::Minb5Litc, &ColumnLimits::Minb5Litc},
    {"Mind1Litc", LimitKind::kLength, 20, 5, &StoredLimits::Mind1Litc, &ColumnLimits::Mind1Litc},
    {"Mind2Litc", LimitKind::kLength, 20, 5, &StoredLimits::Mind2Litc, &ColumnLimits::Mind2Litc},
    {"Mind3Litc", LimitKind::kLength, 20, 5, &StoredLimits::Mind3Litc, &ColumnLimits::Mind3Litc},
    {"Minb1KUtu", LimitKind::kLength, 12, 5, &StoredLimits::Minb1KUtu, &ColumnLimits::Minb1KUtu},
    {"Minb2KUtu", LimitKind::kLength, 12, 5, &StoredLimits::Minb2KUtu, &ColumnLimits::Minb2KUtu},
    {"Minb3KUtu", LimitKind::kLength, 12, 5, &StoredLimits::Minb3KUtu, &ColumnLimits::Minb3KUtu},
    {"Mind1KUtu", LimitKind::kLength, 12, 5, &StoredLimits::Mind1KUtu, &ColumnLimits::Mind1KUtu},
    {"Mind2KUtu", LimitKind::kLength, 12, 5, &StoredLimits::Mind2KUtu, &ColumnLimits::Mind2KUtu},
    {"Mind3KUtu", LimitKind::kLength, 12, 5, &StoredLimits::Mind3KUtu, &ColumnLimits::Mind3KUtu},
}};

}  // namespace dorvek
