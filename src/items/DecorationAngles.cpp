#include "items/DecorationAngles.h"

#include <cmath>
#include <numbers>

namespace drafel {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFullTurn = 2.0 * kPi;
constexpr double kSnapTolerance = kPi / 36.0;  // 5 degrees
constexpr double kHalfDegree = kPi / 360.0;

// Takes whole turns off a non-negative magnitude; the count of turns is rounded
// up from half a radian below the next turn, so the result may be slightly negative.
double withoutWholeTurns(double magnitude) {
    return magnitude - kFullTurn * std::trunc((magnitude + 0.5) / kFullTurn);
}

}  // namespace

double snapAngle(double angle) {
    const double sign = angle >= 0 ? 1.0 : -1.0;
    double m = std::abs(angle);
    if (m >= kFullTurn) m = withoutWholeTurns(m);
    for (int eighth = 0; eighth < 8; ++eighth) {
        const double v = eighth * kPi / 4.0;
        if (std::abs(m - v) <= kSnapTolerance) return sign * v;
    }
    return angle;
}

bool anglesNearlyEqual(double a, double b) {
    return std::abs(std::abs(snapAngle(a)) - std::abs(snapAngle(b))) < kHalfDegree;
}

std::optional<double> significantRotation(double angle) {
    double a = std::abs(angle);
    if (a > kFullTurn) a = withoutWholeTurns(a);
    if (std::abs(a) < kHalfDegree) return std::nullopt;
    return angle;
}

}  // namespace drafel
