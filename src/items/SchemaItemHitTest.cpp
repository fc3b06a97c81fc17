// SchemaItem: hit tests, handles and the frame geometry they rest on.
//
// Every containment test is half-open (left <= x < right, top <= y < bottom): a
// point on the right or bottom edge of a frame lies outside it. The eight handle
// squares lie just outside the frame, touching it, and are tested before the body,
// so a handle wins over whatever the model says about the point.
#include <iterator>

#include "view/ViewScale.h"

#include "items/GeometryRounding.h"
#include "items/HandleSquares.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

enum class Edge { left, top, right, bottom };

// Where a handle square starts: an edge of the frame grown by the margin, stepped
// back by whole margins and, for the middle handles, centred along the side.
struct HandlePlacement {
    Edge xEdge;
    Edge yEdge;
    bool centreX;
    bool centreY;
    std::int32_t xStep;
    std::int32_t yStep;
    std::int32_t hitCode;
};

// Corners first, then the middles of top, right, bottom and left: on a frame
// narrower or lower than the margin the middle squares overlap the corners, and
// the corner, tested first, wins.
constexpr HandlePlacement kHandles[] = {
    {Edge::left, Edge::top, false, false, 0, 0, kHitTopLeft},
    {Edge::right, Edge::top, false, false, -1, 0, kHitTopRight},
    {Edge::right, Edge::bottom, false, false, -1, -1, kHitBottomRight},
    {Edge::left, Edge::bottom, false, false, 0, -1, kHitBottomLeft},
    {Edge::left, Edge::top, true, false, 0, 0, kHitTop},
    {Edge::right, Edge::top, false, true, -1, 0, kHitRight},
    {Edge::left, Edge::bottom, true, false, 0, -1, kHitBottom},
    {Edge::left, Edge::top, false, true, 0, 0, kHitLeft},
};
constexpr std::int32_t kHandleCount = static_cast<std::int32_t>(std::size(kHandles));

tavo::Rect inflated(tavo::Rect rect, std::int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// The item's frame; an item without a model leaves it empty at the origin.
tavo::Rect frameOf(SchemaItem& item) {
    tavo::Rect frame{};
    item.getRect(frame);
    return frame;
}

// The hit code of the first existing handle whose square holds the point, or 0.
std::int32_t hitHandle(SchemaItem& item, const tavo::Point& point) {
    const tavo::Rect frame = frameOf(item);
    const std::int32_t mask = item.getHandleMask();
    for (std::int32_t i = 0; i < kHandleCount; ++i) {
        if (!(mask & (1 << i))) continue;
        tavo::Rect square{};
        if (item.getHandleRect(i, square, frame).contains(point)) return kHandles[i].hitCode;
    }
    return kHitNothing;
}

// The point lies on the model's body: the 1 x 1 rectangle at it touches the body.
bool hitBody(SchemaItem& item, pixan::_VDC device, const tavo::Point& point) {
    return item.intersectsRect(device, tavo::Rect{point.x, point.y, point.x + 1, point.y + 1});
}

// A selected item also answers in the band of the selection margin around its
// frame, and inside its frame where the model has no body. Without an owner the
// item counts as not selected.
bool hitSelectedFrameZone(SchemaItem& item, const tavo::Point& point) {
    ItemHost* owner = item.owner();
    if (!owner || !owner->isItemSelected(static_cast<std::uint32_t>(item.getId()))) return false;
    return inflated(frameOf(item), item.getSelectionMargin()).contains(point);
}

}  // namespace

tavo::Rect handleSquare(std::int32_t handle, const tavo::Rect& frame, std::int32_t margin) {
    if (handle < 0 || handle >= kHandleCount) return {};
    const HandlePlacement& placement = kHandles[handle];
    tavo::Rect normal = frame;
    normal.normalize();
    const std::int64_t m = margin;
    const std::int64_t left = std::int64_t{normal.left} - m, top = std::int64_t{normal.top} - m;
    const std::int64_t right = std::int64_t{normal.right} + m, bottom = std::int64_t{normal.bottom} + m;
    const auto edge = [&](Edge e) { return e == Edge::left ? left : e == Edge::top ? top : e == Edge::right ? right : bottom; };
    const std::int64_t x = edge(placement.xEdge) + placement.xStep * m + (placement.centreX ? (right - left - m) / 2 : 0);
    const std::int64_t y = edge(placement.yEdge) + placement.yStep * m + (placement.centreY ? (bottom - top - m) / 2 : 0);
    return {saturateToInt32(x), saturateToInt32(y), saturateToInt32(x + m), saturateToInt32(y + m)};
}

void SchemaItem::getRect(tavo::Rect& rect) {
    if (auto model = itemModel()) model->getRect(rect);
}

bool SchemaItem::intersectsRect(pixan::_VDC device, const tavo::Rect& rect) {
    auto model = itemModel();
    return model && model->intersectsRect(device, rect);
}

void SchemaItem::getBoundsRect(tavo::Rect& rect) { getRect(rect); }

std::int32_t SchemaItem::getHandleMask() { return -1; }

tavo::Rect& SchemaItem::getHandleRect(std::int32_t handle, tavo::Rect& square, const tavo::Rect& frame) {
    if (handle < 0 || handle >= kHandleCount) return square;
    square = handleSquare(handle, frame, getSelectionMargin());
    return square;
}

bool SchemaItem::getFrameRect(tavo::Rect& rect) {
    getRect(rect);
    return true;
}

bool SchemaItem::setFrameRect(const tavo::Rect& rect) {
    setRect(rect);
    return true;
}

// The second argument is the view scale the caller draws with: the model answers
// its title area mapped by it.
tavo::Rect& SchemaItem::getPartRect(tavo::Rect& area, const ViewScale* scale) {
    if (auto model = itemModel()) {
        model->getPartRect(area, scale);
    } else {
        area = tavo::Rect{};
    }
    return area;
}

std::int32_t SchemaItem::hitTestEx(pixan::_VDC device, const tavo::Point& point, bool& flag) {
    flag = false;
    return hitTest(device, point);
}

std::int32_t SchemaItem::hitTest(pixan::_VDC device, const tavo::Point& point) {
    if (const std::int32_t handle = hitHandle(*this, point)) return handle;
    if (hitBody(*this, device, point)) return kHitBody;
    return hitSelectedFrameZone(*this, point) ? kHitBody : kHitNothing;
}

// The control asks this before it looks for the item under the mouse, so a point
// on the body itself is left to that search.
std::int32_t SchemaItem::hitTestFrame(pixan::_VDC device, const tavo::Point& point) {
    if (const std::int32_t handle = hitHandle(*this, point)) return handle;
    if (hitBody(*this, device, point)) return kHitNothing;
    return hitSelectedFrameZone(*this, point) ? kHitBody : kHitNothing;
}

// No normalisation and no minimum size: the control has applied its limits to
// the delta already.
void SchemaItem::resizeBy(const tavo::Point&, const tavo::Rect& delta) {
    tavo::Rect frame{};
    getRect(frame);
    frame.left += delta.left;
    frame.top += delta.top;
    frame.right += delta.right;
    frame.bottom += delta.bottom;
    setRect(frame);
}

void SchemaItem::getMinimumSize(tavo::Size& size) { size = tavo::Size{20, 20}; }

}  // namespace drafel
