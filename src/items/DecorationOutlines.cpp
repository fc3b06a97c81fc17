/*
 * Turns a shape's template into points in a rectangle. The constructor takes over the template,
 * and layout measures the design box, runs the anchor tables relative to the rectangle's corner,
 * mirrors, shifts and finally rotates. hitTestHandle and getBounds read the points that the last
 * layout left, so they give useful results only after it.
 */
#include "items/DecorationOutlines.h"

#include <algorithm>

#include "items/DecorationShapeTemplates.h"
#include "items/GeometryRounding.h"
#include "items/PolarVector.h"

namespace drafel {

namespace {

// The default source index -1 is held by no span, so records without sources are skipped wherever
// this is asked.
bool holds(std::size_t size, std::int32_t index) { return index >= 0 && std::size_t(index) < size; }

// The first point sets both corners; starting from a zero box instead would wrongly pull (0, 0)
// into the bounds.
void widen(std::optional<OutlineBounds>& bounds, const tavo::Point& p) {
    if (!bounds) {
        bounds = OutlineBounds{p.x, p.y, p.x, p.y};
        return;
    }
    bounds->minX = std::min(bounds->minX, p.x);
    bounds->minY = std::min(bounds->minY, p.y);
    bounds->maxX = std::max(bounds->maxX, p.x);
    bounds->maxY = std::max(bounds->maxY, p.y);
}

// The middle of a span, halved toward zero from its low end.
std::int64_t middle(std::int32_t low, std::int32_t high) { return low + (std::int64_t{high} - low) / 2; }

// Where a rule puts a design point, before rounding. Every expression keeps the
// order of its factors (W/DW first, then times tx), since the rounding of the
// halves depends on it.
struct Placed {
    double x;
    double y;
};

// The scale cancels out of the proportional and uniform rules and shows only in fixed offsets. At
// 200 percent with DW = 90 and a design x of 85, a right-anchored point lands at W - (180 - 170) =
// W - 10, against W - 5 at 100 percent.
Placed place(std::int32_t rule, const tavo::Point& design, const AnchorContext& c) {
    const double tx = double(design.x) * c.scalePercent / 100.0;
    const double ty = double(design.y) * c.scalePercent / 100.0;
    const double dw = double(c.designBox.cx) * c.scalePercent / 100.0;
    const double dh = double(c.designBox.cy) * c.scalePercent / 100.0;
    const double w = c.width, h = c.height;
    const double k = std::min(w / dw, h / dh);
    switch (rule) {
        case kAnchorProportional: return {w / dw * tx, h / dh * ty};
        case kAnchorUniform: return {k * tx, k * ty};
        case kAnchorUniformFromRight: return {w - k * (dw - tx), h / dh * ty};
        case kAnchorUniformFromLeft: return {k * tx, h / dh * ty};
        case kAnchorUniformFromTop: return {w / dw * tx, k * ty};
        case kAnchorUniformFromBottom: return {w / dw * tx, h - k * (dh - ty)};
        case kAnchorLimitedFromBottom: return {w / dw * tx, h - std::min(h / dh, dw / dh) * (dh - ty)};
        case kAnchorFixedTopLeft: return {tx, ty};
        case kAnchorFixedTopRight: return {w - (dw - tx), ty};
        case kAnchorFixedBottomLeft: return {tx, h - (dh - ty)};
        case kAnchorFixedBottomRight: return {w - (dw - tx), h - (dh - ty)};
        // An unknown rule gives the design point without scaling; keep and midpoint records are
        // dealt with in apply and do not get here.
        default: return {double(design.x), double(design.y)};
    }
}

}  // namespace

// Keep records count here like the others, since the rule is not looked at.
std::optional<OutlineBounds> AnchorTable::computeBounds(std::span<const tavo::Point> designPoints) const {
    std::optional<OutlineBounds> bounds;
    for (const AnchorRecord& r : records_)
        if (holds(designPoints.size(), r.point)) widen(bounds, designPoints[std::size_t(r.point)]);
    return bounds;
}

void AnchorTable::apply(std::span<const tavo::Point> designPoints, std::span<tavo::Point> points,
                        const AnchorContext& context) const {
    for (const AnchorRecord& r : records_) {
        if (r.code == kAnchorKeep || !holds(points.size(), r.point)) continue;
        tavo::Point& target = points[std::size_t(r.point)];
        if (r.code == kAnchorMidpoint) {
            // Sources are read from the points being laid out, so they must have been placed by an
            // earlier record or table; otherwise they are still (0, 0).
            if (!holds(points.size(), r.first) || !holds(points.size(), r.second)) continue;
            const tavo::Point& a = points[std::size_t(r.first)];
            const tavo::Point& b = points[std::size_t(r.second)];
            // Halves are cut toward zero here but rounded away from zero below: between 0 and 75 a
            // midpoint is 37, while a proportional point at half of 75 is 38.
            target = {saturateToInt32((std::int64_t{a.x} + b.x) / 2), saturateToInt32((std::int64_t{a.y} + b.y) / 2)};
            continue;
        }
        if (!holds(designPoints.size(), r.point)) continue;
        const Placed p = place(r.code, designPoints[std::size_t(r.point)], context);
        target = {roundHalfAwayFromZero(p.x), roundHalfAwayFromZero(p.y)};
    }
}

// Code 0 and unknown codes have no template and leave the outline empty. Points and handles are
// copied into fixed arrays and cut at their capacity, while tables and paths stay views of the
// template.
DecorationShapeOutline::DecorationShapeOutline(std::int32_t shape, std::int32_t mirror)
    : shape_(shape), mirror_(mirror) {
    const ShapeTemplate* t = findShapeTemplate(shape);
    if (!t) return;
    pointCount_ = std::min(t->designPoints.size(), kMaxPoints);
    std::copy_n(t->designPoints.begin(), pointCount_, designPoints_.begin());
    anchorTables_ = t->anchorTables;
    paths_ = t->paths;
    if (t->handles) {
        handleCount_ = std::min(t->handles->records().size(), kMaxHandles);
        std::copy_n(t->handles->records().begin(), handleCount_, handles_.begin());
    }
    extentTable_ = t->extent;
}

// Only the maxima are used, so designs must start at (0, 0). An extent table, where there is one,
// decides alone.
tavo::Size DecorationShapeOutline::findDesignBox() const {
    if (extentTable_) {
        const auto b = extentTable_->computeBounds(designPoints());
        return b ? tavo::Size{b->maxX, b->maxY} : tavo::Size{};
    }
    tavo::Size box{};
    for (const AnchorTable& table : anchorTables_) {
        if (const auto b = table.computeBounds(designPoints())) {
            box.cx = std::max(box.cx, b->maxX);
            box.cy = std::max(box.cy, b->maxY);
        }
    }
    return box;
}

void DecorationShapeOutline::layout(const tavo::Rect& rect, std::int32_t scalePercent) {
    centre_ = {saturateToInt32((std::int64_t{rect.left} + rect.right) / 2),
               saturateToInt32((std::int64_t{rect.top} + rect.bottom) / 2)};
    origin_ = {rect.left, rect.top};
    scale_ = scalePercent;
    designBox_ = findDesignBox();

    const std::span<tavo::Point> laid(points_.data(), pointCount_);
    // Clearing first keeps a point that no record places from retaining its position of the
    // previous layout.
    std::fill(laid.begin(), laid.end(), tavo::Point{});
    // A rectangle {10, 20, 110, 70} gives W = 99 and H = 49, so a point at (W, H) ends at (109,
    // 69) after the shift.
    const AnchorContext context{double(std::int64_t{rect.right} - rect.left - 1),
                                double(std::int64_t{rect.bottom} - rect.top - 1), designBox_, scale_};
    for (const AnchorTable& table : anchorTables_) table.apply(designPoints(), laid, context);

    // Mirroring works on the points' own span, before the shift; rotation needs the shift done,
    // since centre_ is in the rectangle's coordinates.
    mirrorPoints();
    for (tavo::Point& p : laid)
        p = {saturateToInt32(std::int64_t{p.x} + origin_.x), saturateToInt32(std::int64_t{p.y} + origin_.y)};
    if (angle_ != 0.0)
        for (tavo::Point& p : laid) p = rotatePoint(p, centre_, angle_);
}

void DecorationShapeOutline::mirrorPoints() {
    if (mirror_ == 0) return;
    const auto bounds = getBounds();
    if (!bounds) return;
    // Reflected about the middle of the points' span, halved toward zero: a span of
    // odd length comes out one unit toward the low end.
    const std::int64_t midX = middle(bounds->minX, bounds->maxX);
    const std::int64_t midY = middle(bounds->minY, bounds->maxY);
    // The middle was fixed before any point moves. For a span of 0 to 99 it is 49, so 0 goes to 98
    // and 99 to -1.
    for (tavo::Point& p : std::span<tavo::Point>(points_.data(), pointCount_)) {
        if (mirror_ & kMirrorHorizontal) p.x = saturateToInt32(2 * midX - p.x);
        if (mirror_ & kMirrorVertical) p.y = saturateToInt32(2 * midY - p.y);
    }
}

HandleHit DecorationShapeOutline::hitTestHandle(const tavo::Point& p) const {
    for (const AnchorRecord& h : handles()) {
        if (!holds(pointCount_, h.point)) continue;
        const tavo::Point& at = points_[std::size_t(h.point)];
        const std::int64_t dx = std::int64_t{p.x} - at.x, dy = std::int64_t{p.y} - at.y;
        // The square is half-open: a handle at x = 50 is hit from 47 to 52, not at 53. A stored
        // 137 comes back as code 9 with the flag, unless reserved is non-zero.
        if (-kHandleReach <= dx && dx < kHandleReach && -kHandleReach <= dy && dy < kHandleReach)
            return {h.handle & ~kFlaggedHandle, (h.handle & kFlaggedHandle) != 0 && h.reserved == 0};
    }
    return {};
}

// Bézier control points and points that no path uses count too, so the bounds can exceed the drawn
// curve.
std::optional<OutlineBounds> DecorationShapeOutline::getBounds() const {
    std::optional<OutlineBounds> bounds;
    for (const tavo::Point& p : points()) widen(bounds, p);
    return bounds;
}

}  // namespace drafel
