// An integer point together with its polar form, for turning points about a centre.
// Rotated coordinates are rounded half away from zero, so a quarter turn of an
// integer point lands on integers again.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"

namespace drafel {

struct PolarVector {
    std::int32_t x = 0;
    std::int32_t y = 0;
    double length = 0.0;  // distance from the origin
    double angle = 0.0;   // radians, from the positive x axis toward the positive y axis
    double scale = 1.0;   // applies to the length when the Cartesian form is recomputed

    PolarVector() = default;
    // The point with its polar form already worked out.
    explicit PolarVector(const tavo::Point& p, double lengthScale = 1.0);

    tavo::Point point() const { return {x, y}; }

    // Recomputes length and angle from x and y; the angle lies in [0, 2π), and the
    // zero vector has angle 0.
    void updatePolar();
    // Adds delta to the angle and recomputes x and y from the polar form; the
    // length keeps its value. A stored angle of a full turn or more is brought
    // back by whole turns (it may end slightly below 0).
    void rotateBy(double delta);
    // Turns the point about the centre; both forms are up to date afterwards.
    void rotateAbout(std::int32_t centreX, std::int32_t centreY, double delta);
    void rotateAbout(const tavo::Point& centre, double delta);
};

// `p` turned by `angle` radians about `centre` (positive angles turn from +x toward +y).
tavo::Point rotatePoint(const tavo::Point& p, const tavo::Point& centre, double angle);

}  // namespace drafel
