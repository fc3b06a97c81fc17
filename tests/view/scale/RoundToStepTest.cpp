/*
 * Runs roundToStep over tables of value, step, mode and expected multiple. One parameterized body
 * serves three suites, one per rounding mode, so a new case needs only a new row. The steps are
 * positive throughout, while values take both signs, since the modes differ in how they treat
 * negative numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "view/RoundToStep.h"

namespace drafel::test {
namespace {

// Rows are filled by position, and value, step and expected share a type, so swapped numbers would
// still compile.
struct RoundCase {
    std::int32_t value;
    std::int32_t step;
    RoundMode mode;
    std::int32_t expected;
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of RoundCase.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << "roundToStep(" << c.value << ", " << c.step << ", " << static_cast<int>(c.mode) << ")";
}

class RoundToStepTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToStepTest, GivesTheExpectedMultiple) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(roundToStep(c.value, c.step, c.mode), c.expected);
}

// Exact halves go away from zero: 15 gives 20 and -15 gives -20. With step 2000000000, 900000000
// lies below the half and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Nearest, RoundToStepTest,
    ::testing::Values(RoundCase{14, 10, RoundMode::Nearest, 10}, RoundCase{15, 10, RoundMode::Nearest, 20},
                      RoundCase{-15, 10, RoundMode::Nearest, -20}, RoundCase{-14, 10, RoundMode::Nearest, -10},
                      RoundCase{0, 10, RoundMode::Nearest, 0}, RoundCase{-10, 10, RoundMode::Nearest, -10},
                      RoundCase{5, 10, RoundMode::Nearest, 10}, RoundCase{-5, 10, RoundMode::Nearest, -10},
                      RoundCase{-4, 10, RoundMode::Nearest, 0}, RoundCase{26, 10, RoundMode::Nearest, 30},
                      // Odd step: no exact halves.
                      RoundCase{4, 3, RoundMode::Nearest, 3}, RoundCase{5, 3, RoundMode::Nearest, 6},
                      RoundCase{-4, 3, RoundMode::Nearest, -3}, RoundCase{-5, 3, RoundMode::Nearest, -6},
                      RoundCase{7, 1, RoundMode::Nearest, 7},
                      // Twice the remainder is past the 32-bit range here.
                      RoundCase{1500000000, 2000000000, RoundMode::Nearest, 2000000000},
                      RoundCase{-1500000000, 2000000000, RoundMode::Nearest, -2000000000},
                      RoundCase{900000000, 2000000000, RoundMode::Nearest, 0}));

// The remainder is dropped on either side of zero, so 19 and -19 mirror each other.
INSTANTIATE_TEST_SUITE_P(
    TowardZero, RoundToStepTest,
    ::testing::Values(RoundCase{19, 10, RoundMode::TowardZero, 10}, RoundCase{-19, 10, RoundMode::TowardZero, -10},
                      RoundCase{20, 10, RoundMode::TowardZero, 20}, RoundCase{-20, 10, RoundMode::TowardZero, -20},
                      RoundCase{9, 10, RoundMode::TowardZero, 0}, RoundCase{-9, 10, RoundMode::TowardZero, 0}));

// Exact multiples stay, negative ones too. Otherwise one step is added to the truncated multiple,
// which is no mathematical ceiling: -5 with step 4 truncates to -4 and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Up, RoundToStepTest,
    ::testing::Values(RoundCase{11, 10, RoundMode::Up, 20}, RoundCase{20, 10, RoundMode::Up, 20},
                      RoundCase{0, 10, RoundMode::Up, 0}, RoundCase{8, 4, RoundMode::Up, 8},
                      RoundCase{-8, 4, RoundMode::Up, -8},
                      // Negative values: the multiple nearer zero plus one step.
                      RoundCase{-5, 4, RoundMode::Up, 0}, RoundCase{-11, 10, RoundMode::Up, 0},
                      RoundCase{-21, 10, RoundMode::Up, -10}));

}  // namespace
}  // namespace drafel::test
