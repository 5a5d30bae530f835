#pragma once
// The texts of the "Max itrasyon" and "Tolerans" boxes: their choices and hints, and their
// reading into the solver's options at the start of every design.
#include <array>
#include <optional>
#include <string_view>

#include "design/solver_options.h"

namespace dorvek {

inline constexpr std::array<const char*, 9> kMaxIterationChoices = {
    "5", "10", "25", "50", "100", "150", "200", "250", "500"};
inline constexpr std::array<const char*, 12> kToleranceChoices = {
    "10", "5", "4", "3", "2", "1", "0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"};
inline constexpr const char* kMaxIterationsHint =
    "Bir kolonun hesabı için izin verilen iterasyon sayısının üst sınırı";
inline constexpr const char* kToleranceHint =
    "Denge denklemlerinin sağlanmasında istenen hassasiyet";

// An integer written with an optional sign and digits only, blanks and tabs around it.
std::optional<int> ReadIterationLimit(std::string_view text);
// A number written with "." (ParseNumber).
std::optional<long double> ReadTolerance(std::string_view text);

// Any text may be typed into the boxes; one that cannot be read gives no value.
SolverOptions ReadSolverOptions(std::string_view maxIterationsText, std::string_view toleranceText,
                                SolveMode mode);

}  // namespace dorvek
