// What happens to a line's points when its items move: a connection that the user
// has not shaped is laid again from scratch; a hand-shaped one (one with pinned
// segments) is translated whole or has only its end segments moved, so that its
// shape survives ordinary moves. A line with a free end becomes a stub out of its
// attached port or a port-to-port shape towards the free point.
//
// Everything here works on values; finding the items, their ports and sides, and
// recording the end item afterwards belong to the line item.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "items/LineRecords.h"
#include "items/geometry/GridRouter.h"
#include "items/geometry/PortShapes.h"
#include "items/geometry/RoutingObstacles.h"
#include "tavo/geometry.h"

namespace drafel {

// A line's polyline and its pinned segments, ordered by segment index.
struct LineShape {
    std::vector<tavo::Point> points;
    std::vector<LineMarker> markers;
    friend bool operator==(const LineShape&, const LineShape&) = default;
};

// The first marker of that segment, or none.
LineMarker* findLineMarker(std::vector<LineMarker>& markers, std::int32_t segmentIndex);
// Every point and both points of every marker moved by `delta`.
void offsetLineShape(LineShape& shape, const tavo::Point& delta);

// Moves the end segments of a hand-shaped line of three or more points onto moved
// ports. When only the end moved (lastPoint → endPort), the last point follows the
// move along the last segment's axis, and across that axis the last segment moves
// with it, so that the segment before it stretches; the marker of that segment
// takes the new position of its second point. The same at the begin when the begin
// moved. A diagonal end segment stays. Answers whether a segment that changed length
// now has zero length or points the other way (the shape no longer fits).
bool adjustEndSegments(LineShape& shape, const tavo::Point& firstPoint, const tavo::Point& beginPort,
                       const tavo::Point& lastPoint, const tavo::Point& endPort);

// A connection attached at both ends, as its items give it now.
struct ConnectionRelay {
    PortPair ports;  // the ports, their sides (resolved), the vector and the item rectangles
    LineEndItems items;
    // The end items or ports differ from those the line was last laid with: the
    // hand-made shape belonged to other ends.
    bool endsChanged = false;
    // The line moves one of its own ends with an item's rectangle: an end segment
    // running along its item's edge then counts as touching.
    bool movingWithRect = false;
};

enum class RelayOutcome {
    Refused,         // fewer than two points: nothing changed
    LaidOut,         // laid from scratch, markers cleared
    Kept,            // neither port moved and the shape still fits
    Translated,      // both ports moved by one vector: line and markers moved with them
    Adjusted,        // one port moved: its end segments followed
    PreviousKept,    // following one port would touch a route point: points and markers kept
    TwoPointsKept,   // one port of a two-point hand-shaped line moved: nothing changed
};
// Whether the line item records the end item afterwards (every outcome that laid or
// kept the line as fitting its ends).
bool relayRecordsEndItem(RelayOutcome outcome);

// The relayout of a connection attached at both ends.
RelayOutcome relayConnection(LineShape& shape, const ConnectionRelay& relay, const RoutingObstacles& schema);

// Length of the stub left out of a port when the line's other end is freed.
inline constexpr std::int32_t kFreeEndStubLength = 30;

// The stub out of `port` along `side`: [port, port + 30 × d] when the attached end is
// the begin, [port + 30 × d, port] when it is the end.
std::vector<tavo::Point> portStub(const tavo::Point& port, std::int32_t side, bool attachedAtBegin);

// The side a free end at `freePoint` takes so that it faces `port`: along the larger
// component of port − freePoint (the vertical one on a tie).
std::int32_t sideFacing(const tavo::Point& port, const tavo::Point& freePoint);

// The port-to-port shape between an attached end and a free point, each taken as a
// 1 × 1 rectangle, begin first.
std::vector<tavo::Point> connectToFreeEnd(const tavo::Point& port, std::int32_t side, const tavo::Point& freePoint,
                                          bool attachedAtBegin);

}  // namespace drafel
