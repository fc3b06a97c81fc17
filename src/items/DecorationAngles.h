// Rotation angles of decorations, in radians: snapping to the eight compass
// directions, the comparison of two angles, and whether an angle counts as a
// rotation at all.
#pragma once

#include <optional>

namespace drafel {

// The nearest multiple of π/4 when the angle lies within 5 degrees of one, with the
// angle's sign; the angle unchanged otherwise. From a full turn on, whole turns are
// taken off the magnitude first, their count rounded up from half a radian below
// the next turn: 4π − 0.05 becomes −0.05 and snaps to 0, while 2π − 0.05, short of
// a full turn, is left as it is.
double snapAngle(double angle);

// Whether the two angles, snapped, have magnitudes less than half a degree apart;
// an angle and its negative count as equal.
bool anglesNearlyEqual(double a, double b);

// The angle to report as the rotation of a decoration: none when, after taking off
// whole turns above the first, it lies within half a degree of 0; otherwise the
// angle as given (not reduced). Exactly one full turn is a rotation.
std::optional<double> significantRotation(double angle);

}  // namespace drafel
