/*
 * Computes the point lists for drawing decorations and route points inside a frame. A decoration
 * starts as a fixed design in a 1000 x 1000 box, which is picked by shape code, mirrored, scaled
 * to the frame, turned about its centre and rounded once at the end. Route points skip the design
 * box and are laid out directly from the frame's edges in whole numbers. The functions share no
 * state, and their results depend only on the arguments.
 */
#include "shape_outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "schemamodel/records.h"

namespace schemamodel {

namespace {

using Design = std::vector<std::vector<tavo::Point>>;

Design closedBox() { return {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}}; }

Design ellipse() {
    std::vector<tavo::Point> ring;
    constexpr int kSteps = 32;
    // The loop includes both 0 and 32, so the ring has 33 points and its last one, (1000, 500),
    // repeats the first and closes it.
    for (int i = 0; i <= kSteps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kSteps;
        ring.push_back({std::int32_t(std::lround(500 + 500 * std::cos(a))),
                        std::int32_t(std::lround(500 + 500 * std::sin(a)))});
    }
    return {ring};
}

Design document() {
    std::vector<tavo::Point> page{{0, 0}, {1000, 0}, {1000, 850}};
    constexpr int kSteps = 16;
    // The wave swings 100 around height 850: at i = 4 the point is (750, 950), at i = 12 it is
    // (250, 750), and at i = 16 it is (0, 850). Step 0 is the corner already in the list.
    for (int i = 1; i <= kSteps; ++i) {  // one wave along the bottom edge, right to left
        const double f = double(i) / kSteps;
        page.push_back({std::int32_t(std::lround(1000 * (1 - f))),
                        std::int32_t(std::lround(850 + 100 * std::sin(2 * std::numbers::pi * f)))});
    }
    page.push_back({0, 0});
    return {page};
}

// Swaps the axes of every point (an arrow left-right becomes one up-down).
Design transposed(Design d) {
    for (auto& line : d)
        for (auto& p : line) std::swap(p.x, p.y);
    return d;
}

Design mirroredX(Design d) {
    for (auto& line : d)
        for (auto& p : line) p.x = 1000 - p.x;
    return d;
}

Design mirroredY(Design d) {
    for (auto& line : d)
        for (auto& p : line) p.y = 1000 - p.y;
    return d;
}

Design designOf(std::int32_t shape) {
    // Closed shapes repeat their first point at the end. Lines meant to stay open, such as the
    // brackets and the fold of the page, do not.
    const Design arrowRight{{{0, 250}, {600, 250}, {600, 0}, {1000, 500}, {600, 1000}, {600, 750}, {0, 750}, {0, 250}}};
    const Design arrowUp{{{250, 1000}, {250, 400}, {0, 400}, {500, 0}, {1000, 400}, {750, 400}, {750, 1000}, {250, 1000}}};
    const Design arrowBoth{{{0, 500}, {250, 0}, {250, 250}, {750, 250}, {750, 0}, {1000, 500}, {750, 1000}, {750, 750},
                            {250, 750}, {250, 1000}, {0, 500}}};
    switch (shape) {
        case 1:  // file: a page with a folded corner
            return {{{0, 0}, {714, 0}, {1000, 222}, {1000, 1000}, {0, 1000}, {0, 0}}, {{714, 0}, {714, 222}, {1000, 222}}};
        case 2:  // folder: a body with a tab
            return {{{0, 150}, {1000, 150}, {1000, 1000}, {0, 1000}, {0, 150}}, {{0, 150}, {0, 0}, {400, 0}, {480, 150}}};
        case 3: return arrowRight;
        // Mirroring moves the tip from (1000, 500) to (0, 500), so one table serves both
        // directions.
        case 4: return mirroredX(arrowRight);
        case 5: return arrowUp;
        case 6: return mirroredY(arrowUp);
        case 7: return arrowBoth;
        // Swapping the axes puts the tips at (500, 0) and (500, 1000).
        case 8: return transposed(arrowBoth);
        case 9:  // brackets on the left and right edges
            return {{{60, 0}, {0, 0}, {0, 1000}, {60, 1000}}, {{940, 0}, {1000, 0}, {1000, 1000}, {940, 1000}}};
        case 10: return document();
        case 12:  // brackets on the top and bottom edges
            return {{{0, 60}, {0, 0}, {1000, 0}, {1000, 60}}, {{0, 940}, {0, 1000}, {1000, 1000}, {1000, 940}}};
        case 13: return ellipse();
        default: return closedBox();  // 0 the frame, 11 the block
    }
}

}  // namespace

std::vector<Polyline> decorationOutline(std::int32_t shape, std::int32_t option, double angle, const tavo::Rect& frame) {
    // The edges are widened to double before subtracting, so frames with far-apart edges do not
    // overflow 32 bits.
    const double w = double(frame.right) - frame.left, h = double(frame.bottom) - frame.top;
    const double cx = frame.left + w / 2, cy = frame.top + h / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<Polyline> result;
    for (const auto& line : designOf(shape)) {
        Polyline laid;
        for (auto p : line) {
            // Mirroring happens in the design box, before the turn, so it does not change the
            // direction of the angle. Both bits together amount to a half turn.
            if (option & 1) p.x = 1000 - p.x;
            if (option & 2) p.y = 1000 - p.y;
            // The point is taken relative to the centre because the rotation below turns about the
            // origin.
            const double x = frame.left + w * p.x / 1000 - cx, y = frame.top + h * p.y / 1000 - cy;
            // The angle is in radians. In a frame of 200 x 100 at (0, 0), the design point (1000,
            // 500) lies 100 right of the centre (100, 50). A quarter turn takes it to (100, 150),
            // so a turned outline can reach outside its frame.
            laid.push_back({std::int32_t(std::lround(cx + x * c - y * s)), std::int32_t(std::lround(cy + x * s + y * c))});
        }
        result.push_back(std::move(laid));
    }
    return result;
}

// Unlike the closed decorations, these polygons do not repeat their first corner; whoever draws
// them has to join the last corner to the first.
Polyline routePointOutline(std::int32_t kind, const tavo::Rect& frame) {
    const std::int32_t l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    // Halves are cut to whole units: a width of 101 puts cx at l + 50.
    const std::int32_t w = r - l, h = b - t, cx = l + w / 2, cy = t + h / 2;
    switch (kind) {
        case kEntryPoint: return {{l, t}, {r - w / 4, t}, {r, cy}, {r - w / 4, b}, {l, b}};
        case kEndPoint: return {{l, t}, {r, t}, {r, b}, {l, b}, {l + w / 4, cy}};
        case kConditionPoint: return {{cx, t}, {r, cy}, {cx, b}, {l, cy}};
        case kActionPoint: {
            // The cut is taken from the shorter side and used in both directions, which keeps the
            // corners at 45 degrees. A 200 x 80 frame gives 10.
            const std::int32_t k = std::min(w, h) / 8;
            return {{l + k, t}, {r - k, t}, {r, t + k}, {r, b - k}, {r - k, b}, {l + k, b}, {l, b - k}, {l, t + k}};
        }
        // Cut corners at the top only: the transition bands span the whole width at the
        // bottom.
        case kSwitchPoint: {
            const std::int32_t k = std::min(w, h) / 6;
            return {{l + k, t}, {r - k, t}, {r, t + k}, {r, b}, {l, b}, {l, t + k}};
        }
        // A quarter of the width is taken off each end of the top, so a 200 wide frame has a top
        // edge of 100.
        case kBranchingPoint: return {{l + w / 4, t}, {r - w / 4, t}, {r, b}, {l, b}};
        case kGatheringPoint: return {{l, t}, {r, t}, {r - w / 4, b}, {l + w / 4, b}};
        case kProcessingPoint: return {{l + w / 5, t}, {r, t}, {r - w / 5, b}, {l, b}};
        // The sub-process point has no case of its own and lands here; its bars come from
        // routePointInnerLines.
        default: return {{l, t}, {r, t}, {r, b}, {l, b}};
    }
}

std::vector<Polyline> routePointInnerLines(std::int32_t kind, const tavo::Rect& frame, bool bandVisible,
                                           std::int32_t bandHeight) {
    std::vector<Polyline> lines;
    const std::int32_t w = frame.right - frame.left;
    // The bars stand a tenth of the width in from each side, 20 units for a width of 200. Below a
    // width of 10 they fall on the edges.
    if (kind == kSubprocessPoint) {
        lines.push_back({{frame.left + w / 10, frame.top}, {frame.left + w / 10, frame.bottom}});
        lines.push_back({{frame.right - w / 10, frame.top}, {frame.right - w / 10, frame.bottom}});
    }
    // The band has to end strictly inside the frame, otherwise its line would lie on or past an
    // edge: a frame 80 high takes heights 1 to 79. The kind is not tested, so the caller decides
    // through `bandVisible`.
    if (bandVisible && bandHeight > 0 && bandHeight < frame.bottom - frame.top)
        lines.push_back({{frame.left, frame.top + bandHeight}, {frame.right, frame.top + bandHeight}});
    return lines;
}

}  // namespace schemamodel
