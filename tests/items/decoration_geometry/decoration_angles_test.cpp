/*
 * Checks three angle helpers, in radians, against tables of cases: one snaps an angle to eighth
 * turns, one compares two angles after snapping, and one reports a rotation when it is large
 * enough to matter. Rows placed just inside and just outside a tolerance fix where the limit lies.
 * The tests loop over their tables and print the angle with a failure, which identifies the row.
 */
#include "items/DecorationAngles.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using drafel::anglesNearlyEqual;
using drafel::significantRotation;
using drafel::snapAngle;
constexpr double pi = std::numbers::pi;
// pi is 180 degrees, so pi / 36 is 5 degrees, about 0.0873: 0.05 is close enough to 0 to snap and
// 0.3 is not.
constexpr double fiveDegrees = pi / 36;
// About 0.00873, which lies between the rows 0.008 and 0.009 below.
constexpr double halfDegree = pi / 360;

struct SnapCase {
    double angle;
    double expected;
};

TEST(DecorationAnglesTest, SnapAngleSnapsWithinFiveDegreesOfAnEighthTurnKeepingTheSign) {
    const SnapCase cases[] = {
        {0.05, 0.0},
        {-0.8, -pi / 4},
        {6.25, 6.25},  // just below a full turn: nothing to snap to
        {pi / 2 + fiveDegrees - 1e-9, pi / 2},
        {pi / 2 + fiveDegrees + 1e-9, pi / 2 + fiveDegrees + 1e-9},
        {3 * pi / 4 - 0.05, 3 * pi / 4},
        {-3 * pi / 2 - 0.05, -3 * pi / 2},
        {7 * pi / 4 + 0.05, 7 * pi / 4},
        {0.3, 0.3},
        {2 * pi, 0.0},          // a full turn is taken off
        {2 * pi + 0.05, 0.0},
        {-(2 * pi + pi + 0.01), -pi},
        {4 * pi - 0.05, 0.0},   // two turns less 0.05 count as -0.05
        {4 * pi - 0.3, 4 * pi - 0.3},
    };
    // EXPECT_DOUBLE_EQ forgives a few units in the last place, far less than the 1e-9 by which the
    // boundary rows miss the limit.
    for (const SnapCase& c : cases) EXPECT_DOUBLE_EQ(snapAngle(c.angle), c.expected) << c.angle;
}

struct PairCase {
    double a;
    double b;
    bool equal;
};

TEST(DecorationAnglesTest, AnglesNearlyEqualComparesTheSnappedMagnitudes) {
    const PairCase cases[] = {
        {-pi / 6, pi / 6, true},
        {0.05, 0.0, true},
        {0.2, 0.21, false},
        {0.2, 0.2 + halfDegree - 1e-9, true},
        {0.2, 0.2 + halfDegree + 1e-9, false},
        {pi / 4 - 0.08, pi / 4 + 0.08, true},  // both snap
        {-pi / 2, 3 * pi / 2, false},
        {2 * pi + 0.3, 0.3, false},  // an angle that does not snap is compared as given
        {2 * pi + 0.05, 0.0, true},
        {2 * pi - 0.05, 0.0, false},  // short of a full turn, so not taken as 0
    };
    // Both orders are checked, since the result must not depend on which angle comes first.
    for (const PairCase& c : cases) {
        EXPECT_EQ(anglesNearlyEqual(c.a, c.b), c.equal) << c.a << " and " << c.b;
        EXPECT_EQ(anglesNearlyEqual(c.b, c.a), c.equal) << c.b << " and " << c.a;
    }
}

struct RotationCase {
    double angle;
    bool rotated;
};

TEST(DecorationAnglesTest, SignificantRotationIgnoresLessThanHalfADegreeAfterWholeTurns) {
    const RotationCase cases[] = {
        {0.0, false},
        {0.008, false},
        {-0.008, false},
        {0.009, true},
        {halfDegree - 1e-12, false},
        {halfDegree, true},
        {-1.0, true},
        {2 * pi + 0.001, false},
        {-(2 * pi + 0.001), false},
        {2 * pi, true},  // turns are taken off only above one full turn
        {2 * pi - 0.001, true},
        {4 * pi - 0.001, false},
    };
    for (const RotationCase& c : cases) {
        const std::optional<double> reported = significantRotation(c.angle);
        ASSERT_EQ(reported.has_value(), c.rotated) << c.angle;
        if (reported) {
            // Exact equality, because the value must pass through untouched: 2 * pi comes back as
            // 2 * pi, not as 0.
            EXPECT_EQ(*reported, c.angle) << "the angle as given, not reduced";
        }
    }
}

}  // namespace
