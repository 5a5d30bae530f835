#include "design/solver_option_texts.h"

#include <gtest/gtest.h>

using namespace dorvek;

TEST(SolverOptionTexts, ReadAsTheBoxesHoldThem) {
    const struct {
        const char* maxIterations;
        const char* tolerance;
        std::optional<int> iterations;
        std::optional<long double> value;
    } cases[] = {
        {"100", "0.1", 100, 0.1L},
        {" 25\t", " 1e-3 ", 25, 0.001L},
        {"+5", "+2", 5, 2},
        {"-3", "-0.5", -3, -0.5L},
        {"1.5", "0,1", std::nullopt, std::nullopt},
        {"", "", std::nullopt, std::nullopt},
        {"+", ".", std::nullopt, std::nullopt},
        {"99999999999", "abc", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxIterations << " / " << c.tolerance);
        const SolverOptions options =
            ReadSolverOptions(c.maxIterations, c.tolerance, SolveMode::kReturnText);
        EXPECT_EQ(options.maxIterations, c.iterations);
        EXPECT_EQ(options.tolerance, c.value);
        EXPECT_EQ(options.mode, SolveMode::kReturnText);
    }
    // The defaults are the boxes' first texts read.
    const SolverOptions defaults;
    EXPECT_EQ(defaults.maxIterations, ReadIterationLimit("100"));
    EXPECT_EQ(defaults.tolerance, ReadTolerance("0.1"));
}
