/*
 * Checks a vector that holds a point both as coordinates and as length and angle, and a free
 * function that turns one point about another. The tests feed in literal points and angles in
 * radians, then compare the integer point and the polar form with figures worked out by hand.
 * Turning by an angle works from the stored length, while turning about a centre refreshes the
 * polar form from the new point, so the two are pinned separately. The remaining cases fix the
 * rounding, the removal of whole turns and the clamping to 32-bit coordinates.
 */
#include "items/PolarVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry_test_support.h"

namespace {

using drafel::PolarVector;
using drafel::rotatePoint;
using tavo::Point;
constexpr double pi = std::numbers::pi;

struct PolarCase {
    Point point;
    double length;
    double angle;
};

TEST(PolarVectorTest, PolarFormLiesInOneTurnWithAxisPointsOnTheirDirection) {
    const double s = std::asin(0.8);  // the direction of (3, 4)
    // The last four rows put one 3-4-5 triangle in each quadrant. The fourth expects 2π - s where
    // a bare atan2 would give -s, and the origin expects angle 0 although its length is 0.
    const PolarCase cases[] = {
        {{5, 0}, 5, 0},
        {{0, 5}, 5, pi / 2},
        {{-5, 0}, 5, pi},
        {{0, -5}, 5, 3 * pi / 2},
        {{0, 0}, 0, 0},
        {{3, 4}, 5, s},
        {{-3, 4}, 5, pi - s},
        {{-3, -4}, 5, pi + s},
        {{3, -4}, 5, 2 * pi - s},
    };
    for (const PolarCase& c : cases) {
        PolarVector v;
        v.x = c.point.x;
        v.y = c.point.y;
        v.updatePolar();
        EXPECT_DOUBLE_EQ(v.length, c.length) << c.point;
        EXPECT_DOUBLE_EQ(v.angle, c.angle) << c.point;
        EXPECT_EQ(PolarVector(c.point).angle, v.angle) << "the constructor works the polar form out";
    }
}

struct TurnCase {
    Point start;
    double delta;
    Point expected;
};

TEST(PolarVectorTest, RotateByRoundsEachCoordinateAwayFromZeroBySignOfItsFactor) {
    // Half is added with the factor's sign and the sum truncated: at π/4, 7.07 + 0.5 = 7.57 gives
    // 7.
    const TurnCase cases[] = {
        {{10, 0}, pi / 2, {0, 10}},
        {{10, 0}, pi, {-10, 0}},
        {{10, 0}, 3 * pi / 2, {0, -10}},
        {{10, 0}, -pi / 2, {0, -10}},
        {{10, 0}, pi / 4, {7, 7}},
        {{10, 0}, 2 * pi / 3, {-5, 9}},  // -4.999… - 0.5 truncates to -5
        {{3, 4}, pi / 2, {-4, 3}},
        // cos(π/3) is a hair above 1/2 and cos(2π/3) a hair above -1/2: the halves
        // fall as the doubles do, not as exact halves would.
        {{1, 0}, pi / 3, {1, 1}},
        {{1, 0}, 2 * pi / 3, {0, 1}},
    };
    for (const TurnCase& c : cases) {
        PolarVector v(c.start);
        v.rotateBy(c.delta);
        EXPECT_EQ(v.point(), c.expected) << c.start << " by " << c.delta;
    }
}

TEST(PolarVectorTest, RotateByKeepsTheLengthAndTakesOffWholeTurnsRoundedFromHalfARadianBelow) {
    PolarVector v({10, 0});
    v.rotateBy(pi / 4);
    EXPECT_EQ(v.point(), (Point{7, 7}));
    // Measured again, (7, 7) would give about 9.90, and repeated turns would shrink the vector.
    EXPECT_DOUBLE_EQ(v.length, 10.0) << "the rounded point is not measured again";

    PolarVector nearTwoTurns({10, 0});
    nearTwoTurns.rotateBy(4 * pi - 0.2);  // 0.2 short of two turns counts as two
    EXPECT_NEAR(nearTwoTurns.angle, -0.2, 1e-12);
    EXPECT_EQ(nearTwoTurns.point(), (Point{10, -2}));

    PolarVector negative({10, 0});
    // One whole turn comes off the -2.5π and leaves -π/2; it is not lifted into 0 to 2π as
    // updatePolar would do.
    negative.rotateBy(-5 * pi / 2);
    EXPECT_DOUBLE_EQ(negative.angle, -pi / 2);
    EXPECT_EQ(negative.point(), (Point{0, -10}));

    PolarVector fullTurn({10, 0});
    fullTurn.rotateBy(2 * pi);
    EXPECT_EQ(fullTurn.angle, 0.0);
    EXPECT_EQ(fullTurn.point(), (Point{10, 0}));

    // The start angle π/2 brings the sum to 2π - 0.1. That is nearer a whole turn than the 0.2
    // above, but whole turns come off only once the angle has reached one.
    PolarVector justShort({0, 5});
    justShort.rotateBy(2 * pi - pi / 2 - 0.1);  // ends below a full turn: left alone
    EXPECT_DOUBLE_EQ(justShort.angle, 2 * pi - 0.1);
}

TEST(PolarVectorTest, RotateByUsesTheScaleOnTheLength) {
    PolarVector v({10, 0}, 1.5);
    v.rotateBy(pi / 2);
    EXPECT_EQ(v.point(), (Point{0, 15}));
    EXPECT_DOUBLE_EQ(v.length, 10.0);
}

TEST(PolarVectorTest, RotateAboutACentreLeavesBothFormsOfTheTurnedPoint) {
    PolarVector v({10, 0});
    v.rotateAbout(0, 0, pi);
    EXPECT_EQ(v.point(), (Point{-10, 0}));
    EXPECT_DOUBLE_EQ(v.length, 10.0);
    EXPECT_DOUBLE_EQ(v.angle, pi);

    // The offset from the centre is (5, 5); a quarter turn makes it (-5, 5), and adding the centre
    // gives (-15, -5).
    PolarVector around({-5, -5});
    around.rotateAbout(Point{-10, -10}, pi / 2);
    EXPECT_EQ(around.point(), (Point{-15, -5}));
    EXPECT_DOUBLE_EQ(around.length, std::sqrt(250.0)) << "polar form of the absolute point";
    EXPECT_DOUBLE_EQ(around.angle, pi + std::asin(5 / std::sqrt(250.0)));
}

TEST(PolarVectorTest, RotatePointTurnsAboutTheCentre) {
    // The offset (-50, -30) turns into (30, -50), and adding the centre gives (80, -20).
    EXPECT_EQ(rotatePoint({0, 0}, {50, 30}, pi / 2), (Point{80, -20}));
    EXPECT_EQ(rotatePoint({-111, -81}, {-60, -50}, pi), (Point{-9, -19}));
    EXPECT_EQ(rotatePoint({7, -3}, {7, -3}, 1.0), (Point{7, -3})) << "the centre stays";
    EXPECT_EQ(rotatePoint({12, 5}, {2, 5}, 0.0), (Point{12, 5}));
}

TEST(PolarVectorTest, SaturatesAtTheEndsOfTheCoordinateRange) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // The offset spans 2^32 - 1, more than 32 bits hold, and the exact result lies far below lo,
    // so x stops at lo.
    EXPECT_EQ(rotatePoint({hi, 0}, {lo, 0}, pi), (Point{lo, 0}));
    EXPECT_EQ(rotatePoint({hi, hi}, {0, 0}, pi / 4), (Point{0, hi})) << "the length is beyond the range";
}

}  // namespace
