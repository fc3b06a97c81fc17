/*
 * Fits a stored line to the present places of its ports, changing the LineShape in place.
 * relayConnection compares the line's two end points with the ports and chooses between laying it
 * anew, shifting it whole, moving an end segment or leaving it. A changed or kept shape is then
 * tested against the items and against itself, and a failed test leads to a fresh layout or back
 * to the previous shape. Markers refer to segments by index, so they must move or be cleared
 * together with the points. Lines with a free end take a separate path through portStub or
 * connectToFreeEnd.
 */
#include "items/geometry/LineRepair.h"

#include <cstdlib>

#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

// Whether a segment's component along its axis kept its direction and length > 0.
bool keepsDirection(std::int64_t before, std::int64_t after) { return before * after > 0; }

// Moves the end segment tip–knee of a polyline onto tip + delta: along its axis only
// the tip moves, across it the whole segment, stretching the segment knee–beyond.
// The marker of that neighbouring segment follows with its point at the knee.
// Answers whether a segment that changed length collapsed or turned round.
bool moveEndSegment(tavo::Point& tip, tavo::Point& knee, const tavo::Point& beyond, const tavo::Point& delta,
                    std::vector<LineMarker>& markers, std::int32_t neighbourIndex, bool markerAtSecond) {
    // tip and knee are references into the polyline and change below, while the direction test at
    // the end needs the old lengths.
    const tavo::Point oldTip = tip, oldKnee = knee;
    // An end segment of zero length counts as horizontal.
    const bool horizontal = knee.y == tip.y;
    if (!horizontal && knee.x != tip.x) return false;  // a diagonal end segment stays

    const std::int32_t alongMove = horizontal ? delta.x : delta.y;
    const std::int32_t acrossMove = horizontal ? delta.y : delta.x;
    auto alongOf = [horizontal](tavo::Point& p) -> std::int32_t& { return horizontal ? p.x : p.y; };
    auto acrossOf = [horizontal](tavo::Point& p) -> std::int32_t& { return horizontal ? p.y : p.x; };
    // The tip takes the whole delta, the knee only the part across the axis. Tip (100,50), knee
    // (60,50) and delta (5,10) give (105,60) and (60,60), so the segment stays horizontal.
    alongOf(tip) += alongMove;
    acrossOf(tip) += acrossMove;
    acrossOf(knee) += acrossMove;

    if (acrossMove != 0) {
        if (LineMarker* m = findLineMarker(markers, neighbourIndex)) {
            // The first match is moved as a copy and then written over every marker of that
            // segment, so that duplicates end up equal.
            LineMarker moved = *m;
            acrossOf(markerAtSecond ? moved.second : moved.first) += acrossMove;
            for (auto& other : markers)
                if (other.segmentIndex == neighbourIndex) other = moved;
        }
    }

    bool flipped = false;
    if (alongMove != 0) {
        // With tip x 100, knee x 60 and a move of -50, the difference goes from -40 to 10. The
        // product is negative, so the segment has turned round.
        tavo::Point a = oldKnee - oldTip, b = knee - tip;
        flipped |= !keepsDirection(alongOf(a), alongOf(b));
    }
    if (acrossMove != 0) {
        // A neighbour that runs straight on from the end segment has no extent across the axis.
        // Its product is 0 and it counts as flipped, since moving the knee would make it diagonal.
        tavo::Point a = beyond - oldKnee, b = beyond - knee;
        flipped |= !keepsDirection(acrossOf(a), acrossOf(b));
    }
    return flipped;
}

tavo::Rect pointRect(const tavo::Point& p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

}  // namespace

// The pointer leads into `markers` and holds only until that vector grows, shrinks or is replaced.
LineMarker* findLineMarker(std::vector<LineMarker>& markers, std::int32_t segmentIndex) {
    for (auto& m : markers)
        if (m.segmentIndex == segmentIndex) return &m;
    return nullptr;
}

void offsetLineShape(LineShape& shape, const tavo::Point& delta) {
    offsetPolyline(shape.points, delta);
    for (auto& m : shape.markers) {
        m.first = m.first + delta;
        m.second = m.second + delta;
    }
}

bool adjustEndSegments(LineShape& shape, const tavo::Point& firstPoint, const tavo::Point& beginPort,
                       const tavo::Point& lastPoint, const tavo::Point& endPort) {
    auto& p = shape.points;
    const std::size_t n = p.size();
    if (n < 3) return false;
    // relayConnection calls this with exactly one end moved. If both differ, only the begin is
    // handled.
    const bool beginMoved = firstPoint != beginPort, endMoved = lastPoint != endPort;
    bool flipped = false;
    // Of n points the last segment has index n - 2 and its neighbour n - 3, whose second point is
    // the knee. With 5 points that is segment 2, from p[2] to p[3].
    if (endMoved && !beginMoved)
        flipped |= moveEndSegment(p[n - 1], p[n - 2], p[n - 3], endPort - lastPoint, shape.markers,
                                  static_cast<std::int32_t>(n) - 3, true);
    // Segment 1 starts at the knee p[1], so here the marker's first point follows.
    if (beginMoved) flipped |= moveEndSegment(p[0], p[1], p[2], beginPort - firstPoint, shape.markers, 1, false);
    return flipped;
}

// False covers the outcomes in which the line was refused or a port moved without the line
// following.
bool relayRecordsEndItem(RelayOutcome outcome) {
    switch (outcome) {
        case RelayOutcome::LaidOut:
        case RelayOutcome::Kept:
        case RelayOutcome::Translated:
        case RelayOutcome::Adjusted: return true;
        default: return false;
    }
}

RelayOutcome relayConnection(LineShape& shape, const ConnectionRelay& relay, const RoutingObstacles& schema) {
    if (shape.points.size() < 2) return RelayOutcome::Refused;
    const PortPair& ports = relay.ports;

    auto layFromScratch = [&] {
        // The indices in the markers belong to the old points and mean nothing for the new ones.
        // With no markers left, the next relay lays the line from scratch again.
        shape.markers.clear();
        shape.points = layOutConnection(ports, relay.items, schema);
        return RelayOutcome::LaidOut;
    };
    // Reads the points at the time of the call, so the same test serves before and after they are
    // changed.
    auto touchesItems = [&] {
        return lineCrossesItems(shape.points, relay.items, schema) ||
               (relay.movingWithRect && endSegmentsRunAlongItems(shape.points, ports.beginRect, ports.endRect));
    };
    auto keepsFitting = [&](RelayOutcome kept) {
        return touchesItems() || polylineSelfIntersects(shape.points) ? layFromScratch() : kept;
    };

    // Must come before the empty test, which then sends a line with changed ends to a fresh
    // layout.
    if (relay.endsChanged) shape.markers.clear();
    if (shape.markers.empty()) return layFromScratch();

    // Copies, because the shape's own end points are overwritten before these are last used.
    const tavo::Point firstPoint = shape.points.front(), lastPoint = shape.points.back();
    const bool beginMoved = firstPoint != ports.beginPort, endMoved = lastPoint != ports.endPort;
    if (!beginMoved && !endMoved) return keepsFitting(RelayOutcome::Kept);
    if (beginMoved && endMoved) {
        // Equal differences mean one common move: ends (0,0) and (100,50) with ports (10,5) and
        // (110,55) both give (-10,-5), and the line shifts by (10,5).
        if (firstPoint - ports.beginPort != lastPoint - ports.endPort) return layFromScratch();
        offsetLineShape(shape, ports.beginPort - firstPoint);
        return keepsFitting(RelayOutcome::Translated);
    }
    // With two points there is no knee to move. adjustEndSegments would do nothing, and the line
    // would be reported as adjusted.
    if (shape.points.size() == 2) return RelayOutcome::TwoPointsKept;

    // Points and markers are both saved, since the adjustment changes both and may have to be
    // undone.
    const LineShape before = shape;
    const bool flipped = adjustEndSegments(shape, firstPoint, ports.beginPort, lastPoint, ports.endPort);
    if (flipped || polylineSelfIntersects(shape.points)) return layFromScratch();
    // Checked after the shape itself: a flipped or self-crossing line is laid anew, while a sound
    // one that touches an item goes back to how it was.
    if (touchesItems()) {
        shape = before;
        return RelayOutcome::PreviousKept;
    }
    return RelayOutcome::Adjusted;
}

std::vector<tavo::Point> portStub(const tavo::Point& port, std::int32_t side, bool attachedAtBegin) {
    const tavo::Point d = sideDirection(side);
    // Port (100,40) on the left side gives the tip (70,40). Sides 0 and 5 have no direction, so
    // both points then coincide.
    const tavo::Point tip{port.x + kFreeEndStubLength * d.x, port.y + kFreeEndStubLength * d.y};
    if (attachedAtBegin) return {port, tip};
    return {tip, port};
}

std::int32_t sideFacing(const tavo::Point& port, const tavo::Point& freePoint) {
    const tavo::Point v = port - freePoint;
    // The smaller component is set to 0 because directionSide answers none for a diagonal. Port
    // (100,40) and free point (20,10) give v = (80,30), hence right. When the points coincide the
    // result is none.
    return std::abs(v.x) > std::abs(v.y) ? directionSide(v.x, 0) : directionSide(0, v.y);
}

std::vector<tavo::Point> connectToFreeEnd(const tavo::Point& port, std::int32_t side, const tavo::Point& freePoint,
                                          bool attachedAtBegin) {
    const std::int32_t freeSide = sideFacing(port, freePoint);
    PortPair pair;
    pair.beginPort = attachedAtBegin ? port : freePoint;
    pair.endPort = attachedAtBegin ? freePoint : port;
    pair.beginSide = attachedAtBegin ? side : freeSide;
    pair.endSide = attachedAtBegin ? freeSide : side;
    // Runs from begin to end, so it has to follow the assignment of both ports.
    pair.delta = pair.endPort - pair.beginPort;
    pair.beginRect = pointRect(pair.beginPort);
    pair.endRect = pointRect(pair.endPort);
    return connectPortsOrthogonally(pair);
}

}  // namespace drafel
