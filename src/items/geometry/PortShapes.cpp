/*
 * Joins two ports with a polyline of corner points. connectPortsOrthogonally picks a shape from
 * the two sides and the delta, hands the ports and their directions to a ShapeBuilder, and puts
 * the ports around the middle points it collected. The builder's shape methods start from the stub
 * ends and ask the geometry functions at the end whether a leg runs through an item, how much room
 * lies between the items and where a detour passes. A builder serves one line and one shape call,
 * because points are only ever appended to its list.
 */
#include "items/geometry/PortShapes.h"

#include <algorithm>
#include <cstdlib>

#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

bool isHorizontalDirection(const tavo::Point& d) { return d.x != 0; }

std::int32_t sign(std::int32_t v) { return (v > 0) - (v < 0); }

tavo::Point absolute(const tavo::Point& d) { return {std::abs(d.x), std::abs(d.y)}; }

// p + d × length, per component.
tavo::Point along(const tavo::Point& p, const tavo::Point& d, std::int32_t length) {
    return {p.x + d.x * length, p.y + d.y * length};
}

// p + d × gap / 2, per component: halfway into the space between two items.
tavo::Point halfwayAlong(const tavo::Point& p, const tavo::Point& d, std::int32_t gap) {
    // The product is formed before the halving, so opposite directions move equally far: a gap of
    // 5 gives 2 along +1 and −2 along −1.
    return {p.x + d.x * gap / 2, p.y + d.y * gap / 2};
}

// Lays one shape; `middle` collects the points between the two ports.
class ShapeBuilder {
  public:
    ShapeBuilder(const PortPair& ports, const tavo::Point& dA, const tavo::Point& dB)
        : p_(ports), dA_(dA), dB_(dB), a1_(along(ports.beginPort, dA, kPortStubLength)),
          b1_(along(ports.endPort, dB, kPortStubLength)) {}

    // In order from the begin port to the end port. A point may coincide with a port here;
    // connectPortsOrthogonally drops those.
    std::vector<tavo::Point> middle;

    // With a clear way, the leg runs level to the end stub and turns once: ports (0, 0) and (100,
    // 50) facing right give (120, 0), (120, 50). If the end item blocks it, the line turns off
    // halfway through the gap and passes beside that item.
    void sameSideAhead() {
        const tavo::Point& d = dB_;
        if (!legCrossesRect(d, p_.endRect, p_.beginPort, p_.endPort)) {
            add(cornerPoint(p_.beginPort, d, b1_), b1_);
            return;
        }
        const std::int32_t gap = rectGapAlong(d, p_.beginRect, p_.endRect);
        const tavo::Point m = halfwayAlong(p_.beginPort, d, gap);
        const tavo::Point c = detourPoint(m, d, p_.endRect, p_.endPort, p_.beginRect, 0, 1);
        add(m, c, cornerPoint(c, d, b1_), b1_);
    }

    // Mirror of sameSideAhead: here the begin item may block the end port's way, so the detour
    // goes around the begin item. With a gap of 0 there is no room to turn between the items, and
    // the simple form is taken even if the leg crosses.
    void sameSideBehind() {
        const tavo::Point& d = dB_;
        const std::int32_t gap = rectGapAlong(d, p_.beginRect, p_.endRect);
        if (!legCrossesRect(d, p_.beginRect, p_.endPort, p_.beginPort) || gap == 0) {
            add(a1_, cornerPoint(p_.endPort, d, a1_));
            return;
        }
        const tavo::Point m = halfwayAlong(p_.endPort, d, gap);
        const tavo::Point c = detourPoint(m, d, p_.beginRect, p_.beginPort, p_.endRect, 0, 1);
        add(a1_, cornerPoint(c, d, a1_), c, m);
    }

    // A step with its crossing in the middle of the gap: begin port (40, 20) facing right and a
    // gap of 60 put the crossing at x = 70.
    void facingApart() {
        const std::int32_t gap = rectGapAlong(dA_, p_.beginRect, p_.endRect);
        const tavo::Point mid = halfwayAlong(p_.beginPort, dA_, gap);
        add(mid, cornerPoint(p_.endPort, dA_, mid));
    }

    // Both stubs are kept and joined by a leg beside the end item. The gap across the begin
    // direction decides where: from 20 up the leg runs halfway between the items, so a gap of 30
    // gives a clearance of 15.
    void facingClose() {
        const tavo::Point across = isHorizontalDirection(dA_) ? tavo::Point(0, 1) : tavo::Point(1, 0);
        const std::int32_t gap = rectGapAlong(across, p_.beginRect, p_.endRect);
        // Too little room between the items: around the far side of the end item.
        const bool narrow = gap < kPortStubLength;
        const tavo::Point c =
            detourPoint(b1_, dB_, p_.endRect, p_.beginPort, p_.beginRect, narrow ? 0 : gap / 2, narrow ? 1 : -1);
        add(a1_, cornerPoint(c, dB_, a1_), c, b1_);
    }

    // Tried in order: a step through the gap when the end item blocks the straight leg, a single
    // corner when the end port looks towards the begin port's level, and otherwise a way around to
    // the end stub on the far side.
    void cornerAhead() {
        const std::int32_t gap = rectGapAlong(dA_, p_.beginRect, p_.endRect);
        const tavo::Point c0 = cornerPoint(p_.beginPort, dA_, p_.endPort);
        if (legCrossesRect(dA_, p_.endRect, p_.beginPort, c0)) {
            const tavo::Point mid = halfwayAlong(p_.beginPort, dA_, gap);
            add(mid, cornerPoint(mid, dB_, b1_), b1_);
        } else if (centreOutsideSpan(p_.endRect, p_.beginPort, p_.endPort, dB_)) {
            add(c0);
        } else {
            const tavo::Point c =
                detourPoint(b1_, dB_, p_.endRect, p_.beginPort, p_.beginRect, gap > 0 ? gap / 2 : 0, gap > 0 ? -1 : 1);
            add(cornerPoint(p_.beginPort, dA_, c), c, b1_);
        }
    }

    void cornerClose() {
        const tavo::Point absB = absolute(dB_);
        // Ports on a left or right edge can sit off the middle, while halfA below is measured from
        // the centre; taking alongB from the centre too keeps the two comparable.
        const tavo::Point centreA = p_.beginRect.center();
        // The signed distance on the end side's axis; from the begin item's centre
        // height when the begin port sits on a left or right edge off that height.
        std::int64_t alongB = dot(absB, p_.delta);
        // A port on the right edge has x = right − 1, not right.
        const bool onSideEdge = p_.beginPort.x == p_.beginRect.left || p_.beginPort.x == p_.beginRect.right - 1;
        if (onSideEdge && p_.beginPort.y != centreA.y)
            alongB = std::int64_t{absB.y} * (std::int64_t{p_.endPort.y} - centreA.y) +
                     std::int64_t{absB.x} * (std::int64_t{p_.endPort.x} - p_.beginPort.x);
        // With a begin side that has a direction, this sends the detour to the side the end port
        // faces. For dB = (0, −1), a delta.y of 30 gives sign 1 and one of −30 gives sign −1; both
        // products in detourPoint are 30, so both pass above.
        const std::int32_t detourSign = dot(p_.delta, dB_) < 0 ? 1 : -1;
        const std::int64_t halfA = std::int64_t{p_.beginRect.height() / 2} * absB.y + std::int64_t{p_.beginRect.width() / 2} * absB.x;
        const std::int64_t distance = std::llabs(alongB);

        if (centreOutsideSpan(p_.endRect, p_.beginPort, p_.endPort, dB_)) {
            add(a1_);
            tavo::Point c;
            // Enough room beyond the begin item's edge to cross halfway: halfA 20 and distance 80
            // give a clearance of 30. The condition keeps the half at 10 or more, so it is never
            // the 0 that detourPoint replaces by 20.
            if (distance >= halfA + kPortStubLength) {
                c = detourPoint(a1_, dA_, p_.beginRect, p_.endPort, p_.endRect,
                                static_cast<std::int32_t>((distance - halfA) / 2), -1);
            } else if (distance == 0) {
                // Level with the begin item's middle: out beyond the far side.
                const tavo::Point bFar = along(p_.endPort, dB_, static_cast<std::int32_t>(2 * halfA + kPortStubLength));
                add(cornerPoint(bFar, dA_, a1_), bFar);
                return;
            } else {
                c = detourPoint(a1_, dA_, p_.beginRect, p_.endPort, p_.endRect, 0, detourSign);
            }
            add(c, cornerPoint(c, dA_, p_.endPort));
            return;
        }
        const tavo::Point p1 = cornerPoint(p_.beginPort, dB_, p_.endPort);
        if (legCrossesRect(dB_, p_.endRect, p_.beginPort, p1)) {
            // Only the sign matters to detourPoint. Begin facing right at x = 0, with end port and
            // end centre at x = 10, gives (0 − 10) × 10 = −100: the right side, where the begin
            // port faces.
            const std::int64_t towards = dot(p_.endRect.center() - p_.beginPort, dA_);
            const tavo::Point c = detourPoint(b1_, dB_, p_.endRect, p_.beginPort, p_.beginRect, 0, towards);
            add(cornerPoint(c, dB_, p_.beginPort), c, b1_);
            return;
        }
        add(a1_);
        // The end port faces away, so the leg must run 20 past it: halfA 20 and distance 50 give a
        // clearance of 50 from the edge, 70 from the centre. Within halfA the clearance is just
        // 20.
        const tavo::Point c = detourPoint(a1_, dA_, p_.beginRect, p_.endPort, p_.endRect,
                                          static_cast<std::int32_t>(std::max<std::int64_t>(distance - halfA, 0) + kPortStubLength), -1);
        add(c, cornerPoint(c, dA_, p_.endPort));
    }

  private:
    template <typename... Points>
    void add(const Points&... points) {
        (middle.push_back(points), ...);
    }

    // Held by reference, so the pair must outlive the builder.
    const PortPair& p_;
    const tavo::Point dA_, dB_;
    const tavo::Point a1_, b1_;
};

}  // namespace

PortShape choosePortShape(std::int32_t beginSide, std::int32_t endSide, const tavo::Point& delta) {
    const std::int32_t a = normaliseSide(beginSide), b = normaliseSide(endSide);
    // The test uses the end side's direction; a delta of 0 along it counts as ahead.
    if (a == b) return dot(delta, sideDirection(endSide)) < 0 ? PortShape::SameSideBehind : PortShape::SameSideAhead;
    tavo::Point dA = sideDirection(beginSide);
    if ((a + b) % 2 == 0) return dot(delta, dA) >= kPortStubLength ? PortShape::FacingApart : PortShape::FacingClose;
    // A begin side without a direction faces the end port diagonally: delta (30, −40) gives (1,
    // −1) and a product of 70, hence CornerAhead.
    if (dA == tavo::Point{}) dA = {sign(delta.x), sign(delta.y)};
    return dot(delta, dA) >= kPortStubLength ? PortShape::CornerAhead : PortShape::CornerClose;
}

std::vector<tavo::Point> connectPortsOrthogonally(const PortPair& ports) {
    const PortShape shape = choosePortShape(ports.beginSide, ports.endSide, ports.delta);
    tavo::Point dA = sideDirection(ports.beginSide);
    const tavo::Point dB = sideDirection(ports.endSide);
    const bool perpendicular = shape == PortShape::CornerAhead || shape == PortShape::CornerClose;
    // Must match the substitution in choosePortShape, or the shape would be laid along another
    // direction than it was chosen for.
    if (perpendicular && dA == tavo::Point{}) dA = {sign(ports.delta.x), sign(ports.delta.y)};

    ShapeBuilder builder(ports, dA, dB);
    switch (shape) {
        case PortShape::SameSideAhead: builder.sameSideAhead(); break;
        case PortShape::SameSideBehind: builder.sameSideBehind(); break;
        case PortShape::FacingApart: builder.facingApart(); break;
        case PortShape::FacingClose: builder.facingClose(); break;
        case PortShape::CornerAhead: builder.cornerAhead(); break;
        case PortShape::CornerClose: builder.cornerClose(); break;
    }

    std::vector<tavo::Point> points;
    points.reserve(builder.middle.size() + 2);
    points.push_back(ports.beginPort);
    for (const auto& p : builder.middle)
        if (p != ports.beginPort && p != ports.endPort) points.push_back(p);
    points.push_back(ports.endPort);
    return points;
}

tavo::Point cornerPoint(const tavo::Point& p, const tavo::Point& d, const tavo::Point& q) {
    return {std::abs(d.x) * (q.x - p.x) + p.x, std::abs(d.y) * (q.y - p.y) + p.y};
}

bool legCrossesRect(const tavo::Point& d, const tavo::Rect& rect, const tavo::Point& p, const tavo::Point& q) {
    const tavo::Point centre = rect.center();
    const bool horizontal = isHorizontalDirection(d);
    const std::int32_t across = horizontal ? p.y : p.x;
    const std::int32_t acrossLo = horizontal ? rect.top : rect.left;
    const std::int32_t acrossHi = horizontal ? rect.bottom : rect.right;
    if (across < acrossLo || across > acrossHi) return false;
    const std::int64_t lo = std::min(horizontal ? p.x : p.y, horizontal ? q.x : q.y);
    const std::int64_t hi = std::max(horizontal ? p.x : p.y, horizontal ? q.x : q.y);
    const std::int64_t centreAlong = horizontal ? centre.x : centre.y;
    const std::int64_t sizeAlong = horizontal ? rect.width() : rect.height();
    // Compares the distance of the midpoints with the sum of the half lengths. The comparison is
    // strict, so touching is no crossing: a leg 0–100 and a rectangle 100–140 give 70 < 70, false.
    return std::llabs(centreAlong - (lo + hi) / 2) < (hi - lo) / 2 + sizeAlong / 2;
}

// The centres decide which edges face each other: spans 0–40 and 100–140 give 60, spans 0–40 and
// 30–70 give −10.
std::int32_t rectGapAlong(const tavo::Point& d, const tavo::Rect& r1, const tavo::Rect& r2) {
    const tavo::Point c1 = r1.center(), c2 = r2.center();
    if (isHorizontalDirection(d)) return c1.x >= c2.x ? r1.left - r2.right : r2.left - r1.right;
    return c1.y >= c2.y ? r1.top - r2.bottom : r2.top - r1.bottom;
}

bool centreOutsideSpan(const tavo::Rect& rect, const tavo::Point& p, const tavo::Point& q, const tavo::Point& d) {
    const tavo::Point axis = absolute(d);
    const tavo::Point c = rect.center();
    const std::int64_t span = dot(q - p, axis);
    // Works with twice the offset from the midpoint, so nothing is halved. For p = 0 and q = 100,
    // a centre at 50 gives 100 ≤ 0, inside; one at 100 gives 100 ≤ 100, outside. A span of 0 is
    // always outside.
    const std::int64_t offCentre = axis.x * (2 * std::int64_t{c.x} - p.x - q.x) + axis.y * (2 * std::int64_t{c.y} - p.y - q.y);
    return std::llabs(span) <= std::llabs(offCentre);
}

tavo::Point detourPoint(const tavo::Point& p, const tavo::Point& d, const tavo::Rect& rect, const tavo::Point& q,
                        const tavo::Rect& other, std::int32_t clearance, std::int64_t sign) {
    const std::int32_t g = clearance == 0 ? kPortStubLength : clearance;
    if (!isHorizontalDirection(d)) {
        const tavo::Point leftPoint{rect.left - g, p.y}, rightPoint{rect.right + g, p.y};
        const std::int64_t s = (std::int64_t{q.x} - p.x) * sign;
        if (s >= 1) return leftPoint;
        if (s < 0) return rightPoint;
        return other.center().x - q.x > 0 ? leftPoint : rightPoint;
    }
    const tavo::Point topPoint{p.x, rect.top - g}, bottomPoint{p.x, rect.bottom + g};
    const std::int64_t s = (std::int64_t{q.y} - p.y) * sign;
    if (s >= 1) return topPoint;
    if (s < 0) return bottomPoint;
    return other.center().y - q.y >= 1 ? topPoint : bottomPoint;
}

}  // namespace drafel
