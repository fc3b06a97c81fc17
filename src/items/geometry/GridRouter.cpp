#include "items/geometry/GridRouter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "items/geometry/GridSearch.h"
#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

struct GridOffset {
    std::int32_t di, dj;
};
// Up, right, down, left: the order decides among equally good paths.
constexpr GridOffset kNeighbours[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Wave cells packed so that ascending keys visit them by x, then y.
std::uint64_t packCell(std::int32_t i, std::int32_t j) {
    return (std::uint64_t(std::uint32_t(i) ^ 0x80000000u) << 32) | (std::uint32_t(j) ^ 0x80000000u);
}
std::int32_t cellI(std::uint64_t key) { return std::int32_t(std::uint32_t(key >> 32) ^ 0x80000000u); }
std::int32_t cellJ(std::uint64_t key) { return std::int32_t(std::uint32_t(key) ^ 0x80000000u); }

// What one search found: the path whose last leg moved onto the goal, and the grid
// path it came from, [goal cell, …, start], with the goal cell.
struct GridPathChoices {
    std::vector<tavo::Point> path;
    std::vector<tavo::Point> gridPath;
    tavo::Point goalCell;
};

// An orthogonal leg meets the half-open rectangle.
bool legMeetsRect(const tavo::Point& a, const tavo::Point& b, const tavo::Rect& r) {
    const std::int32_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const std::int32_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    return left < r.right && right >= r.left && top < r.bottom && bottom >= r.top;
}

// Whether one of the first two legs of [goal, …, start] runs inside an obstacle
// that holds neither the start nor the goal (those are the line's own ends).
bool firstLegsEnterObstacle(const std::vector<tavo::Point>& path, const std::vector<tavo::Rect>& obstacles) {
    if (path.size() < 2) return false;
    const tavo::Point &goal = path.front(), &start = path.back();
    for (std::size_t k = 0; k + 1 < path.size() && k < 2; ++k)
        for (const tavo::Rect& r : obstacles) {
            if (r.contains(start) || r.contains(goal)) continue;
            if (legMeetsRect(path[k], path[k + 1], r)) return true;
        }
    return false;
}

// One breadth-first search from `start` towards `goal`.
class GridPathSearch {
  public:
    GridPathSearch(const tavo::Point& start, const tavo::Point& goal, std::int32_t step, const tavo::Rect& area,
                   const std::vector<tavo::Rect>& obstacles)
        : start_(start), goal_(goal), step_(step), cells_(start, step, area, obstacles) {}
    GridPathSearch(const tavo::Point& start, const tavo::Point& goal, std::int32_t step, const tavo::Rect& area,
                   ObstacleQuery obstacles)
        : start_(start), goal_(goal), step_(step), cells_(start, step, area, std::move(obstacles)) {}

    std::optional<GridPathChoices> run() {
        if (!spreadWaves()) return std::nullopt;
        std::vector<tavo::Point> path = backtrack();
        path.push_back(start_);
        std::vector<tavo::Point> simplified;
        if (!simplifyPolyline(path, simplified)) return std::nullopt;
        GridPathChoices choices;
        choices.goalCell = pointOf(goalI_, goalJ_);
        choices.path = simplified;
        alignPathStart(choices.path, choices.goalCell, goal_);
        std::reverse(choices.path.begin(), choices.path.end());
        choices.gridPath = std::move(simplified);
        return choices;
    }

  private:
    tavo::Point pointOf(std::int32_t i, std::int32_t j) const {
        return {static_cast<std::int32_t>(start_.x + std::int64_t{step_} * i),
                static_cast<std::int32_t>(start_.y + std::int64_t{step_} * j)};
    }

    // The goal is reached at any grid point within one step of it, worked out in
    // single precision. Points farther off on either axis cannot pass, which the
    // integer test settles first.
    bool reachesGoalAt(std::int64_t x, std::int64_t y) const {
        const std::int64_t dx = x - goal_.x, dy = y - goal_.y;
        if (dx > step_ || dx < -step_ || dy > step_ || dy < -step_) return false;
        const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
        return fx * fx + fy * fy <= static_cast<float>(step_) * static_cast<float>(step_);
    }
    bool cellReachesGoal(std::int32_t i, std::int32_t j) const {
        return reachesGoalAt(start_.x + std::int64_t{step_} * i, start_.y + std::int64_t{step_} * j);
    }

    // A wave's cells, packed; `cells` only grows, `size` says how many are in use.
    struct Wave {
        std::vector<std::uint64_t> cells;
        std::size_t size = 0;
    };

    // The first neighbour, in the order of the cells by (x, y) and of the
    // neighbours, that reaches the goal; false when none does.
    bool findGoalCell(Wave& wave) {
        std::sort(wave.cells.begin(), wave.cells.begin() + static_cast<std::ptrdiff_t>(wave.size));
        for (std::size_t k = 0; k < wave.size; ++k)
            for (const auto& n : kNeighbours) {
                const std::int32_t ni = cellI(wave.cells[k]) + n.di, nj = cellJ(wave.cells[k]) + n.dj;
                if (cellReachesGoal(ni, nj)) {
                    goalI_ = ni;
                    goalJ_ = nj;
                    return true;
                }
            }
        return false;
    }

    // Spreads wave after wave until a neighbour reaches the goal; false when a wave
    // comes out empty. On a square grid a cell's neighbours lie in the waves before
    // and after its own, so "already reached" is the test against both.
    //
    // Which cells make up the next wave does not depend on the order in which the
    // cells of a wave are visited, and neither does whether one of them reaches the
    // goal; only which neighbour reaches it first does. So a wave is visited as it
    // came, and sorted only once it is known to reach the goal.
    bool spreadWaves() {
        Wave wave, next;
        wave.cells.push_back(packCell(0, 0));
        wave.size = 1;
        if (cells_.inArea(0, 0)) cells_.at(0, 0) = 0;
        for (std::int32_t w = 0;; ++w) {
            if (spreadWave(wave, w, next)) {
                goalWave_ = w;
                return findGoalCell(wave);
            }
            if (next.size == 0) return false;
            std::swap(wave, next);
        }
    }

    // Puts the cells first reached from wave w into `next`; true, leaving the rest,
    // as soon as a neighbour reaches the goal. A neighbour can reach the goal only
    // from a cell within two steps of it on both axes, and the goal ends the search,
    // so such a cell's neighbours are tested for it before any is entered. Entering
    // is written without a branch on whether the cell was free, which a breadth-first
    // front cannot predict.
    bool spreadWave(const Wave& wave, std::int32_t w, Wave& next) {
        if (next.cells.size() < 4 * wave.size) next.cells.resize(4 * wave.size);
        std::uint64_t* out = next.cells.data();
        std::size_t count = 0;
        const std::int64_t reach = 2 * std::int64_t{step_};
        for (std::size_t k = 0; k < wave.size; ++k) {
            const std::uint64_t key = wave.cells[k];
            const std::int32_t i = cellI(key), j = cellJ(key);
            const std::int64_t x = start_.x + std::int64_t{step_} * i, y = start_.y + std::int64_t{step_} * j;
            if (std::llabs(x - goal_.x) <= reach && std::llabs(y - goal_.y) <= reach) {
                for (const auto& n : kNeighbours)
                    if (reachesGoalAt(x + std::int64_t{step_} * n.di, y + std::int64_t{step_} * n.dj)) return true;
            }
            for (const auto& n : kNeighbours) {
                const std::int32_t ni = i + n.di, nj = j + n.dj;
                if (!cells_.inArea(ni, nj)) continue;
                std::int32_t& cell = cells_.at(ni, nj);
                const bool fresh = cell == GridCells::kFree;
                cell = fresh ? w + 1 : cell;
                out[count] = packCell(ni, nj);
                count += fresh ? 1 : 0;
            }
        }
        next.size = count;
        return false;
    }

    bool isTurn(const tavo::Point& a, const tavo::Point& b, const tavo::Point& c) const {
        return !(a.x == b.x && b.x == c.x) && !(a.y == b.y && b.y == c.y);
    }

    // Walks back from the goal cell through the waves, keeping at each wave only the
    // paths with the fewest turns so far, in neighbour order. Answers the first
    // survivor as [goal cell, …, a cell of wave 1].
    std::vector<tavo::Point> backtrack() {
        struct Node {
            tavo::Point cell;  // grid indices (i, j)
            std::int32_t parent;
            std::int32_t turns;
        };
        std::vector<Node> nodes{{{goalI_, goalJ_}, -1, 0}};
        std::vector<std::int32_t> paths{0}, extended;
        for (std::int32_t wave = goalWave_; wave >= 1; --wave) {
            extended.clear();
            std::int32_t fewest = std::numeric_limits<std::int32_t>::max();
            for (const std::int32_t tip : paths) {
                const Node last = nodes[tip];
                for (const auto& n : kNeighbours) {
                    const tavo::Point cell{last.cell.x + n.di, last.cell.y + n.dj};
                    if (!cells_.inArea(cell.x, cell.y) || cells_.value(cell.x, cell.y) != wave) continue;
                    const bool turn = last.parent >= 0 && isTurn(nodes[last.parent].cell, last.cell, cell);
                    const std::int32_t turns = last.turns + (turn ? 1 : 0);
                    if (turns > fewest) continue;  // can no longer be among the kept ones
                    fewest = turns;
                    nodes.push_back({cell, tip, turns});
                    extended.push_back(static_cast<std::int32_t>(nodes.size() - 1));
                }
            }
            paths.clear();
            for (const std::int32_t e : extended)
                if (nodes[e].turns == fewest) paths.push_back(e);
        }
        std::vector<tavo::Point> path;
        for (std::int32_t n = paths.front(); n >= 0; n = nodes[n].parent)
            path.push_back(pointOf(nodes[n].cell.x, nodes[n].cell.y));
        std::reverse(path.begin(), path.end());
        return path;
    }

    tavo::Point start_, goal_;
    std::int32_t step_;
    GridCells cells_;
    std::int32_t goalI_ = 0, goalJ_ = 0, goalWave_ = 0;
};

tavo::Rect growAlong(const tavo::Rect& r, const tavo::Point& d, std::int32_t k) {
    const std::int32_t gx = std::abs(d.x) * k, gy = std::abs(d.y) * k;
    return {r.left - gx, r.top - gy, r.right + gx, r.bottom + gy};
}

// How far the route points are grown for a search with this step: half a step and
// a unit.
std::int32_t obstacleGrowth(std::int32_t step) { return step / 2 + 1; }

tavo::Point out(const tavo::Point& port, const tavo::Point& d, std::int32_t k) {
    return {port.x + d.x * k, port.y + d.y * k};
}

}  // namespace

std::optional<std::vector<tavo::Point>> findGridPath(const tavo::Point& start, const tavo::Point& goal,
                                                     std::int32_t step, const tavo::Rect& area,
                                                     const std::vector<tavo::Rect>& obstacles) {
    if (step <= 0) return std::nullopt;
    auto choices = GridPathSearch(start, goal, step, area, obstacles).run();
    if (!choices) return std::nullopt;
    return std::move(choices->path);
}

tavo::Rect routingArea(tavo::Size schemaExtent) {
    auto fiveQuarters = [](std::int32_t v) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{v} * 5 / 4,
                                                                 std::numeric_limits<std::int32_t>::max()));
    };
    return {0, 0, fiveQuarters(schemaExtent.cx), fiveQuarters(schemaExtent.cy)};
}

std::vector<tavo::Rect> routingObstacleRects(const RoutingObstacles& schema, std::int32_t step) {
    std::vector<tavo::Rect> rects;
    schema.collectObstacleRects(rects, kNoItem, kNoItem, 0);
    for (auto& r : rects) r = inflateRect(r, obstacleGrowth(step));
    return rects;
}

std::optional<std::vector<tavo::Point>> findGridPath(const tavo::Point& start, const tavo::Point& goal,
                                                     std::int32_t step, const RoutingObstacles& schema) {
    return findGridPath(start, goal, step, routingArea(schema.schemaExtent()), routingObstacleRects(schema, step));
}

void alignPathStart(std::vector<tavo::Point>& path, const tavo::Point& from, const tavo::Point& to) {
    if (path.size() < 2) return;
    const tavo::Point d = to - from;
    const tavo::Point oldSecond = path[1];
    if (path[0].x == path[1].x) {
        path[0] = path[0] + d;
        path[1].x += d.x;
    } else if (path[0].y == path[1].y) {
        path[0] = path[0] + d;
        path[1].y += d.y;
    }
    if (path.size() == 2) path.push_back(oldSecond);
}

GridApproach chooseGridApproach(const PortPair& ports) {
    const tavo::Point dBegin = sideDirection(ports.beginSide), dEnd = sideDirection(ports.endSide);
    GridApproach a;
    a.offset = kApproachOffset;
    for (;;) {
        a.start = out(ports.beginPort, dBegin, a.offset);
        a.goal = out(ports.endPort, dEnd, a.offset);
        if (a.offset == 0) break;
        // An approach point inside the other item, grown along that item's port
        // axis, would start the search behind it: come closer to the ports.
        const bool goalBehindBegin = growAlong(ports.beginRect, dBegin, a.offset).contains(a.goal);
        const bool startBehindEnd = growAlong(ports.endRect, dEnd, a.offset).contains(a.start);
        if (!goalBehindBegin && !startBehindEnd) break;
        a.offset /= 2;
    }
    a.step = std::clamp(a.offset / 2, 4, 8);
    return a;
}

namespace {

// The closed bounds of a polyline's points.
tavo::Rect boundsOf(const std::vector<tavo::Point>& points) {
    tavo::Rect bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const tavo::Point& p : points)
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                  std::max(bounds.bottom, p.y)};
    return bounds;
}

// The route points as one search has them, grown for its step: all of them at once,
// or, from a schema that indexes them, those near an area as each test asks. Every
// test over them is a question of whether any obstacle meets something, which the
// obstacles far from it cannot answer, so both ways give the same answers.
class SearchObstacles {
  public:
    SearchObstacles(const RoutingObstacles& schema, std::int32_t step)
        : schema_(schema), grown_(obstacleGrowth(step)) {
        if (!schema.indexesRoutePoints()) all_ = routingObstacleRects(schema, step);
    }
    std::int32_t grown() const { return grown_; }
    // At least every obstacle whose rectangle meets the closed `area` grown by one.
    const std::vector<tavo::Rect>& near(const tavo::Rect& area) {
        if (all_) return *all_;
        schema_.collectObstacleRectsMeeting(found_, inflateRect(area, grown_ + 1), kNoItem, kNoItem, 0);
        for (tavo::Rect& r : found_) r = inflateRect(r, grown_);
        return found_;
    }
    std::optional<GridPathChoices> search(const GridApproach& approach) {
        const tavo::Rect area = routingArea(schema_.schemaExtent());
        if (all_) return GridPathSearch(approach.start, approach.goal, approach.step, area, *all_).run();
        ObstacleQuery query = [this](const tavo::Rect& span, std::vector<tavo::Rect>& out) { out = near(span); };
        return GridPathSearch(approach.start, approach.goal, approach.step, area, std::move(query)).run();
    }

  private:
    const RoutingObstacles& schema_;
    std::int32_t grown_;
    std::optional<std::vector<tavo::Rect>> all_;
    std::vector<tavo::Rect> found_;
};

// The grid path that keeps its last grid leg and steps from the goal cell onto the
// goal, [start, …, goal cell, corner, goal]: the corner lies on the goal's column or
// row, whichever keeps both new legs out of the obstacles; none when neither does
// or the goal lies on the grid.
std::optional<std::vector<tavo::Point>> stepOntoGoal(const GridPathChoices& found, const tavo::Point& goal,
                                                     SearchObstacles& obstacles) {
    const tavo::Point& cell = found.goalCell;
    if (cell == goal) return std::nullopt;
    for (const tavo::Point corner : {tavo::Point{goal.x, cell.y}, tavo::Point{cell.x, goal.y}}) {
        std::vector<tavo::Point> stepped{goal, corner};
        stepped.insert(stepped.end(), found.gridPath.begin(), found.gridPath.end());
        // Only the first two legs are tested, so only obstacles near them count.
        const std::vector<tavo::Point> tested(stepped.begin(),
                                              stepped.begin() + std::min<std::ptrdiff_t>(3, std::ssize(stepped)));
        if (firstLegsEnterObstacle(stepped, obstacles.near(boundsOf(tested)))) continue;
        std::vector<tavo::Point> simplified;
        if (!simplifyPolyline(stepped, simplified)) continue;
        std::reverse(simplified.begin(), simplified.end());
        return simplified;
    }
    return std::nullopt;
}

// The route from port to port through the grid path.
std::vector<tavo::Point> routeThrough(const PortPair& ports, const std::vector<tavo::Point>& path) {
    std::vector<tavo::Point> points;
    points.reserve(path.size() + 2);
    points.push_back(ports.beginPort);
    points.insert(points.end(), path.begin(), path.end());
    points.push_back(ports.endPort);
    // A first or last grid leg that runs back along the port's stub makes the
    // approach point a needless detour.
    if (points.size() >= 4) {
        if (segmentsOverlap(points[0], points[1], points[1], points[2])) points.erase(points.begin() + 1);
        const std::size_t n = points.size();
        if (n >= 3 && segmentsOverlap(points[n - 2], points[n - 1], points[n - 3], points[n - 2]))
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(n - 2));
    }
    std::vector<tavo::Point> simplified;
    simplifyPolyline(points, simplified);
    return simplified;
}

// Whether the route runs inside a route point other than the two its ports lie on;
// `obstacles` are the route points as the search had them. Only route points that
// meet the route's bounds are tested against its legs.
bool entersOtherRoutePoint(const std::vector<tavo::Point>& route, const PortPair& ports,
                           const RoutingObstacles& schema, SearchObstacles& obstacles) {
    if (route.empty()) return false;
    const tavo::Rect bounds = boundsOf(route);
    const std::int32_t grown = obstacles.grown();
    const std::vector<tavo::Rect>& near = obstacles.near(bounds);
    return std::any_of(near.begin(), near.end(), [&](const tavo::Rect& obstacle) {
        const tavo::Rect r = inflateRect(obstacle, -grown);
        if (r == ports.beginRect || r == ports.endRect) return false;
        const bool meets = bounds.left <= r.right && r.left <= bounds.right && bounds.top <= r.bottom &&
                           r.top <= bounds.bottom;
        return meets && schema.lineTouchesRect(route, r, 0);
    });
}

// The route points grown by the clearance, or only those that the polyline, with its
// touch tolerance, can meet when the schema indexes them: the tests over them ask
// whether any is touched.
void collectObstaclesNear(std::vector<tavo::Rect>& out, const std::vector<tavo::Point>& points,
                          const LineEndItems& items, const RoutingObstacles& schema) {
    if (!schema.indexesRoutePoints() || points.empty()) {
        schema.collectObstacleRects(out, items.beginItemId, items.endItemId, kRoutePointClearance);
        return;
    }
    schema.collectObstacleRectsMeeting(out, inflateRect(boundsOf(points), kLineTouchTolerance + 1), items.beginItemId,
                                       items.endItemId, kRoutePointClearance);
}

}  // namespace

std::optional<std::vector<tavo::Point>> rerouteLine(const PortPair& ports, const RoutingObstacles& schema) {
    const GridApproach approach = chooseGridApproach(ports);
    if (approach.step <= 0) return std::nullopt;
    SearchObstacles obstacles(schema, approach.step);
    const auto choices = obstacles.search(approach);
    if (!choices) return std::nullopt;
    std::vector<tavo::Point> route = routeThrough(ports, choices->path);
    // The last leg moved off the grid may run inside a route point the grid kept it
    // out of; the route that keeps the grid leg is taken then, when it stays out.
    if (entersOtherRoutePoint(route, ports, schema, obstacles)) {
        const auto keepingGridLeg = stepOntoGoal(*choices, approach.goal, obstacles);
        if (!keepingGridLeg) return route;
        std::vector<tavo::Point> kept = routeThrough(ports, *keepingGridLeg);
        if (!entersOtherRoutePoint(kept, ports, schema, obstacles)) return kept;
    }
    return route;
}

std::vector<tavo::Point> layOutConnection(const PortPair& ports, const LineEndItems& items,
                                          const RoutingObstacles& schema) {
    std::vector<tavo::Point> shape = connectPortsOrthogonally(ports);
    std::vector<tavo::Rect> obstacles;
    collectObstaclesNear(obstacles, shape, items, schema);
    obstacles.push_back(items.beginItemId != kNoItem ? inflateRect(ports.beginRect, -1) : ports.beginRect);
    obstacles.push_back(items.endItemId != kNoItem ? inflateRect(ports.endRect, -1) : ports.endRect);
    const bool blocked = std::any_of(obstacles.begin(), obstacles.end(), [&](const tavo::Rect& r) {
        return schema.lineTouchesRect(shape, r, kLineTouchTolerance);
    });
    if (blocked || polylineSelfIntersects(shape)) {
        if (auto routed = rerouteLine(ports, schema)) return std::move(*routed);
    }
    return shape;
}

bool lineCrossesItems(const std::vector<tavo::Point>& points, const LineEndItems& items,
                      const RoutingObstacles& schema) {
    std::vector<tavo::Rect> obstacles;
    collectObstaclesNear(obstacles, points, items, schema);
    return std::any_of(obstacles.begin(), obstacles.end(), [&](const tavo::Rect& r) {
        return schema.lineTouchesRect(points, r, kLineTouchTolerance);
    });
}

bool endSegmentsRunAlongItems(const std::vector<tavo::Point>& points, const std::optional<tavo::Rect>& beginRect,
                              const std::optional<tavo::Rect>& endRect) {
    if (points.size() < 2) return false;
    const std::size_t n = points.size();
    if (beginRect && segmentRunsAlongRectEdge(*beginRect, points[0], points[1])) return true;
    return endRect && segmentRunsAlongRectEdge(*endRect, points[n - 1], points[n - 2]);
}

}  // namespace drafel
