/*
 * Runs one table through MulDiv and pelta::TqMulDiv, expecting equal answers from both, then
 * evaluates MulDiv at compile time. A zero divisor and a quotient outside int both give -1.
 */
#include <gtest/gtest.h>

#include <climits>

#include "pelta/metrics.h"
#include "win/muldiv.h"

namespace {

// Three inputs and the result. An expected -1 is ambiguous by itself: -1 * 1 / 2 rounds to it,
// while 1 * 1 / 0 reports failure with it.
struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int expected;
};

// Halves go away from zero whatever the signs; the product is worked out in 64 bits.
constexpr MulDivCase kCases[] = {
    {10, 3, 2, 15},
    {5, 1, 2, 3},     // 2.5
    {3, 1, 2, 2},     // 1.5
    {1, 1, 2, 1},     // 0.5
    {-5, 1, 2, -3},   // -2.5
    {5, -1, 2, -3},
    {5, 1, -2, -3},
    {-5, -1, 2, 3},
    {-5, 1, -2, 3},
    {-1, 1, 2, -1},   // -0.5
    {7, 1, 3, 2},     // 2.33
    {8, 1, 3, 3},     // 2.67
    {-8, 1, 3, -3},
    {-7, 1, 3, -2},
    {0, 5, 7, 0},
    {100, 9600, 9600, 100},
    {333, 144, 96, 500},   // 499.5
    {-333, 144, 96, -500},
    {1, 1, 0, -1},          // zero divisor
    {0, 0, 0, -1},
    {65536, 65536, 4, 1073741824},   // the 32-bit product would overflow
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {INT_MAX, 2, 2, INT_MAX},
    {65536, 65536, 1, -1},   // the result does not fit
    {65536, 65536, 2, -1},   // 2^31
    {INT_MIN, -1, 1, -1},
};

TEST(MulDiv, RoundsHalfAwayFromZeroWithWideProduct) {
    for (const MulDivCase& c : kCases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
        EXPECT_EQ(pelta::TqMulDiv(c.number, c.numerator, c.denominator), c.expected);
    }
}

TEST(MulDiv, IsUsableInConstantExpressions) {
    // These are checked while compiling, so a MulDiv that stops being constexpr breaks the build
    // instead of failing a test.
    static_assert(MulDiv(5, 1, 2) == 3);
    static_assert(MulDiv(-5, 1, 2) == -3);
    static_assert(MulDiv(1, 2, 0) == -1);
}

}  // namespace
