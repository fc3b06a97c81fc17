// The grid search against a reference written as plainly as its rules read: waves
// of ordered maps keyed by x × 65536 + y, each cell's neighbours tried up, right,
// down, left, and a backtracking that keeps, pass by pass, the paths with the
// fewest turns. On seeded random scenes both must find the same route, so every
// tie-break of the search (the order of the cells, of the neighbours, of the kept
// paths) is pinned down.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <random>

#include "geometry_test_support.h"
#include "items/geometry/GridRouter.h"
#include "items/geometry/LineGeometry.h"

namespace geometry_test {
namespace {

using tavo::Point;
using tavo::Rect;

bool inside(const Rect& r, const Point& p) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; }

std::array<Point, 4> neighbours(const Point& p, std::int32_t step) {
    return {{{p.x, p.y - step}, {p.x + step, p.y}, {p.x, p.y + step}, {p.x - step, p.y}}};
}

std::int32_t turns(const Points& path) {
    std::int32_t count = 0;
    for (std::size_t k = 2; k < path.size(); ++k) {
        const Point &a = path[k - 2], &b = path[k - 1], &c = path[k];
        if (!(a.x == b.x && b.x == c.x) && !(a.y == b.y && b.y == c.y)) ++count;
    }
    return count;
}

std::optional<Points> referenceGridPath(const Point& start, const Point& goal, std::int32_t step, const Rect& area,
                                        const std::vector<Rect>& obstacles) {
    using Wave = std::map<std::int32_t, Point>;
    auto key = [](const Point& p) { return p.x * 65536 + p.y; };
    auto reachesGoal = [&](const Point& c) {
        const float dx = static_cast<float>(c.x - goal.x), dy = static_cast<float>(c.y - goal.y);
        return dx * dx + dy * dy <= static_cast<float>(step) * static_cast<float>(step);
    };
    auto blocked = [&](const Point& c) {
        return std::any_of(obstacles.begin(), obstacles.end(), [&](const Rect& r) { return inside(r, c); });
    };

    std::vector<Wave> waves{Wave{{key(start), start}}};
    std::optional<Point> reached;
    std::size_t last = 0;  // the wave from which the goal was reached
    for (;; ++last) {
        Wave next;
        for (const auto& [cellKey, cell] : waves[last]) {
            for (const Point& c : neighbours(cell, step)) {
                if (reachesGoal(c)) {
                    reached = c;
                    break;
                }
                if (!inside(area, c) || blocked(c)) continue;
                if ((last > 0 && waves[last - 1].count(key(c))) || next.count(key(c))) continue;
                next.emplace(key(c), c);
            }
            if (reached) break;
        }
        if (reached) break;
        if (next.empty()) return std::nullopt;
        waves.push_back(std::move(next));
    }

    std::vector<Points> paths{{*reached}};
    for (std::size_t wave = last; wave >= 1; --wave) {
        std::vector<Points> longer;
        for (const Points& path : paths)
            for (const Point& n : neighbours(path.back(), step))
                if (waves[wave].count(key(n))) {
                    longer.push_back(path);
                    longer.back().push_back(n);
                }
        std::int32_t fewest = INT_MAX;
        for (const Points& path : longer) fewest = std::min(fewest, turns(path));
        paths.clear();
        for (const Points& path : longer)
            if (turns(path) == fewest) paths.push_back(path);
    }
    Points path = paths.front();
    path.push_back(start);
    Points simplified;
    if (!drafel::simplifyPolyline(path, simplified)) return std::nullopt;
    drafel::alignPathStart(simplified, *reached, goal);
    std::reverse(simplified.begin(), simplified.end());
    return simplified;
}

TEST(GridPathReference, SeededRandomScenesGiveTheReferenceRoute) {
    std::mt19937 random(20240607);
    auto pick = [&](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
    };
    std::int32_t routed = 0, turning = 0;
    for (int scene = 0; scene < 400; ++scene) {
        const Rect area{0, 0, pick(60, 240), pick(60, 240)};
        const std::int32_t step = pick(3, 8);
        std::vector<Rect> obstacles;
        for (int k = pick(0, 6); k > 0; --k) {
            const std::int32_t x = pick(-20, area.right), y = pick(-20, area.bottom);
            obstacles.push_back({x, y, x + pick(4, 70), y + pick(4, 70)});
        }
        // Either end may lie in an obstacle or a little outside the area.
        const Point start{pick(-10, area.right + 10), pick(-10, area.bottom + 10)};
        const Point goal{pick(-10, area.right + 10), pick(-10, area.bottom + 10)};

        const auto expected = referenceGridPath(start, goal, step, area, obstacles);
        EXPECT_EQ(drafel::findGridPath(start, goal, step, area, obstacles), expected)
            << "scene " << scene << ": step " << step << " from " << testing::PrintToString(start) << " to "
            << testing::PrintToString(goal) << " in " << testing::PrintToString(area) << " around "
            << testing::PrintToString(obstacles);
        if (expected) ++routed;
        if (expected && expected->size() > 3) ++turning;
    }
    // The scenes are not all trivial: most find a route, many of them with turns.
    EXPECT_GT(routed, 200);
    EXPECT_GT(turning, 50);
}

}  // namespace
}  // namespace geometry_test
