// Routing of connection lines around route points. A connection is first laid as
// its port-to-port shape; where that shape touches a route point or crosses itself,
// a breadth-first search on a square grid between two approach points just in front
// of the ports finds, among the shortest grid paths, one with the fewest turns.
//
// The search is exact in its tie-breaks: the cells of a wave are visited by
// ascending (x, y), x first, and each cell's neighbours in the order up, right,
// down, left; backtracking from the goal keeps the first of the paths with the
// fewest turns in the same neighbour order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "items/geometry/PortShapes.h"
#include "items/geometry/RoutingObstacles.h"
#include "tavo/geometry.h"

namespace drafel {

// The plain search: from `start` over the grid points start + step × (i, j) until a
// point within one step of `goal` (that point may lie in an obstacle or outside the
// area). Only points inside `area` and outside every rectangle of `obstacles` are
// entered; the start itself may lie anywhere. On success the simplified path runs
// from `start` to `goal`, its last leg moved onto the goal so that it stays
// orthogonal. None when no path exists or the one found has fewer than three points
// (the goal lay within one step of a neighbour of the start).
std::optional<std::vector<tavo::Point>> findGridPath(const tavo::Point& start, const tavo::Point& goal,
                                                     std::int32_t step, const tavo::Rect& area,
                                                     const std::vector<tavo::Rect>& obstacles);

// The search over a schema: the area runs from the origin to 5/4 of the schema's
// extent, and the obstacles are all route points grown by step / 2 + 1.
std::optional<std::vector<tavo::Point>> findGridPath(const tavo::Point& start, const tavo::Point& goal,
                                                     std::int32_t step, const RoutingObstacles& schema);

// The search area and the grown route points that findGridPath uses for a schema.
tavo::Rect routingArea(tavo::Size schemaExtent);
std::vector<tavo::Rect> routingObstacleRects(const RoutingObstacles& schema, std::int32_t step);

// Moves the first point of `path` from `from` onto `to` along with its first leg:
// a vertical leg moves its far end across by the x of the move, a horizontal one by
// the y. A path of two points keeps its old second point as a third, so that it
// stays connected and orthogonal.
void alignPathStart(std::vector<tavo::Point>& path, const tavo::Point& from, const tavo::Point& to);

// Where the grid search starts and ends: `offset` units out of each port (15, or
// 7, 3, 1, 0 when an approach point falls into the other item grown along the
// other port's axis), and the grid step that goes with it (7 for 15, else 4).
struct GridApproach {
    std::int32_t offset = 0;
    std::int32_t step = 0;
    tavo::Point start;
    tavo::Point goal;
};
inline constexpr std::int32_t kApproachOffset = 15;
GridApproach chooseGridApproach(const PortPair& ports);

// The grid route from port to port: [beginPort, …, endPort] with no point lying on a
// straight run through its neighbours, and without an approach point where the
// route's first or last grid leg runs back along the stub. None when the search
// finds no usable path.
std::optional<std::vector<tavo::Point>> rerouteLine(const PortPair& ports, const RoutingObstacles& schema);

// The items at the two ends of a line; kNoItem for an end without an item.
struct LineEndItems {
    std::int32_t beginItemId = kNoItem;
    std::int32_t endItemId = kNoItem;
};

// Margin by which other route points are grown when a line is tested against them,
// and the tolerance of that test.
inline constexpr std::int32_t kRoutePointClearance = 5;
inline constexpr std::int32_t kLineTouchTolerance = 1;

// The layout of a connection: its port-to-port shape, unless that touches a route
// point or one of the two item rectangles (each shrunk by 1 when it belongs to an
// item) or crosses itself; then the grid route, and the shape again when there is
// none.
std::vector<tavo::Point> layOutConnection(const PortPair& ports, const LineEndItems& items,
                                          const RoutingObstacles& schema);

// Whether the polyline touches a route point other than its end items grown by 5,
// or one of its end items shrunk by 1.
bool lineCrossesItems(const std::vector<tavo::Point>& points, const LineEndItems& items,
                      const RoutingObstacles& schema);
// The further test while a line moves one of its own ends with an item's rectangle:
// its first segment runs along an edge of the begin item, or its last segment
// (taken from the last point back) along an edge of the end item. An end without a
// rectangle is not tested.
bool endSegmentsRunAlongItems(const std::vector<tavo::Point>& points, const std::optional<tavo::Rect>& beginRect,
                              const std::optional<tavo::Rect>& endRect);

}  // namespace drafel
