#pragma once
// Options of one solve as the column window's controls hold them: the iteration limit and the
// tolerance are the boxes' texts, read at the start of every solve.
#include <array>
#include <string>

namespace dorvek {

enum class SolveMode : int {
    kReturnText = 0,  // after a success the area goes into the result text
    kDraw = 1,        // after a success the compression zone is drawn
};

inline constexpr std::array<const char*, 9> kMaxIterationChoices = {
    "5", "10", "25", "50", "100", "150", "200", "250", "500"};
inline constexpr std::array<const char*, 12> kToleranceChoices = {
    "10", "5", "4", "3", "2", "1", "0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"};
inline constexpr const char* kMaxIterationsHint =
    "Bir kolonun hesabı için izin verilen iterasyon sayısının üst sınırı";
inline constexpr const char* kToleranceHint =
    "Denge denklemlerinin sağlanmasında istenen hassasiyet";

struct SolverOptions {
    std::string maxIterationsText = "100";  // "Max itrasyon": any text may be typed
    std::string toleranceText = "0.1";      // "Tolerans": absolute, in the working units
    SolveMode mode = SolveMode::kDraw;
};

}  // namespace dorvek
