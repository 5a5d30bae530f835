#pragma once
// Options of one solve as numbers; the caller reads them from the texts of the column window's
// boxes (solver_option_texts.h).
#include <optional>

namespace dorvek {

enum class SolveMode : int {
    kReturnText = 0,  // after a success the area goes into the result text
    kDraw = 1,        // after a success the compression zone is drawn
};

struct SolverOptions {
    // "Max itrasyon" and "Tolerans" (absolute, in the working units). No value stands for a
    // text that could not be read: the solve then ends as after an error inside the iteration.
    std::optional<int> maxIterations = 100;
    std::optional<long double> tolerance = 0.1L;
    SolveMode mode = SolveMode::kDraw;
};

}  // namespace dorvek
