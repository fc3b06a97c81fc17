#include "items/PolarVector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "items/GeometryRounding.h"

namespace drafel {

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;

// Cartesian coordinate from r·f, rounded away from zero by the sign of the
// trigonometric factor f.
std::int32_t coordinate(double r, double f) { return truncateToInt32(r * f + (f < 0 ? -0.5 : 0.5)); }

}  // namespace

PolarVector::PolarVector(const tavo::Point& p, double lengthScale) : x(p.x), y(p.y), scale(lengthScale) {
    updatePolar();
}

void PolarVector::updatePolar() {
    const double dx = x, dy = y;
    length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) {
        angle = 0.0;
        return;
    }
    // asin of the y share, placed in its quadrant; the points on the axes fall into
    // the quadrant whose bounds include them, so the angle stays in [0, 2π).
    const double s = std::asin(std::min(1.0, std::abs(dy) / length));
    if (x > 0 && y >= 0)
        angle = s;
    else if (x >= 0 && y < 0)
        angle = kFullTurn - s;
    else if (x < 0 && y < 0)
        angle = std::numbers::pi + s;
    else
        angle = std::numbers::pi - s;
}

void PolarVector::rotateBy(double delta) {
    angle += delta;
    if (std::abs(angle) >= kFullTurn) {
        const double turns = std::trunc((angle >= 0 ? angle + 0.5 : angle - 0.5) / kFullTurn);
        angle -= kFullTurn * turns;
    }
    const double r = scale * length;
    y = coordinate(r, std::sin(angle));
    x = coordinate(r, std::cos(angle));
}

void PolarVector::rotateAbout(std::int32_t centreX, std::int32_t centreY, double delta) {
    x = saturateToInt32(std::int64_t{x} - centreX);
    y = saturateToInt32(std::int64_t{y} - centreY);
    updatePolar();
    rotateBy(delta);
    x = saturateToInt32(std::int64_t{x} + centreX);
    y = saturateToInt32(std::int64_t{y} + centreY);
    updatePolar();
}

void PolarVector::rotateAbout(const tavo::Point& centre, double delta) { rotateAbout(centre.x, centre.y, delta); }

tavo::Point rotatePoint(const tavo::Point& p, const tavo::Point& centre, double angle) {
    PolarVector v(p);
    v.rotateAbout(centre, angle);
    return v.point();
}

}  // namespace drafel
