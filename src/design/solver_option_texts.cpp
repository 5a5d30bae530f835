#include "design/solver_option_texts.h"

#include <charconv>
#include <string>

#include "common/number_format.h"

namespace dorvek {

std::optional<int> ReadIterationLimit(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view digits = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (digits[0] == '+') digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<long double> ReadTolerance(std::string_view text) {
    return ParseNumber(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

SolverOptions ReadSolverOptions(std::string_view maxIterationsText, std::string_view toleranceText,
                                SolveMode mode) {
    return {ReadIterationLimit(maxIterationsText), ReadTolerance(toleranceText), mode};
}

}  // namespace dorvek
