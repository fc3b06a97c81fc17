// LineItem: the rubber outline of a line while it is dragged, and the constrained,
// grid-snapped offset of a dragged segment.
//
// The outline is drawn with XOR, so that drawing it a second time takes it away
// again without saving the background. A dragged segment moves only across its
// direction and never so far that a neighbouring segment gets shorter than a
// usable minimum. A dragged end previews the shape the drop would lay, worked out
// on copies of the points, so the model is never touched.
//
// The press point comes in client pixels; everything the preview lays out is in
// model units, so the control's scroll position enters every conversion between
// the two.
#include <algorithm>
#include <vector>

#include "view/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/virtual_gdi.h"

#include "items/geometry/SegmentDrag.h"
#include "items/LineEndGrab.h"
#include "items/LineItem.h"
#include "items/geometry/EndDragLayout.h"
#include "items/geometry/LineGeometry.h"
#include "items/geometry/LineRepair.h"

namespace drafel {

namespace {

// How far across its direction a segment counts for the pointer.
constexpr std::int32_t kSegmentTolerance = 10;

tavo::Rect pixelRect(const tavo::Point& p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

void moveRect(tavo::Rect& r, const tavo::Point& by) {
    r = {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

bool isHorizontal(const tavo::Point& direction) { return direction.y == 0 && direction.x != 0; }

// Only the component across the segment moves it.
tavo::Point acrossSegment(const tavo::Point& offset, const tavo::Point& direction) {
    return isHorizontal(direction) ? tavo::Point{0, offset.y} : tavo::Point{offset.x, 0};
}

tavo::Point snapPoint(ItemHost& host, const tavo::Point& p) {
    if (!host.isGridEnabled()) return p;
    return {snapToStep(p.x, host.getGridStepX()), snapToStep(p.y, host.getGridStepY())};
}

// A square of half size `half` around the point, its far edges included.
tavo::Rect squareAround(const tavo::Point& p, std::int32_t half) {
    return {p.x - half, p.y - half, p.x + half + 1, p.y + half + 1};
}

// The dotted XOR pen and hollow brush of the outline, put back on destruction.
class OutlinePen {
  public:
    OutlinePen(IVirtualGdi& gdi, pixan::_VDC dc)
        : gdi_(gdi),
          dc_(dc),
          pen_(gdi.createPen(PS_DOT, 0, RGB(0, 0, 0))),
          previousPen_(gdi.selectObject(dc, pen_)),
          previousBrush_(gdi.selectObject(dc, gdi.getStockObject(HOLLOW_BRUSH))),
          previousMix_(gdi.setROP2(dc, R2_XORPEN)) {}
    ~OutlinePen() {
        gdi_.setROP2(dc_, previousMix_);
        gdi_.selectObject(dc_, previousBrush_);
        gdi_.selectObject(dc_, previousPen_);
        gdi_.deleteObject(pen_);
    }
    OutlinePen(const OutlinePen&) = delete;
    OutlinePen& operator=(const OutlinePen&) = delete;

    void polyline(const ViewScale& scale, const std::vector<tavo::Point>& points) {
        std::vector<POINT> device;
        device.reserve(points.size());
        for (const tavo::Point& p : points) {
            const tavo::Point d = scale.devicePoint(p);
            device.push_back({d.x, d.y});
        }
        if (device.size() >= 2) gdi_.polyline(dc_, device.data(), static_cast<int>(device.size()));
    }

  private:
    IVirtualGdi& gdi_;
    pixan::_VDC dc_;
    pixan::HPEN pen_;
    pixan::HGDIOBJ previousPen_;
    pixan::HGDIOBJ previousBrush_;
    int previousMix_;
};

}  // namespace

// The polyline that dropping the dragged end at `current` (moved there by `drag`
// from where it was) would give, with the port mark of the item under the pointer
// drawn on the device.
static std::vector<tavo::Point> endDragPreview(LineItem& self, bool beginDragged, const tavo::Point& current,
                                               const tavo::Point& drag, const ViewScale& scale, IVirtualGdi& gdi,
                                               pixan::_VDC device) {
    ItemHost& host = *self.owner();
    const std::vector<tavo::Point> line = self.points();
    const std::int32_t fixedEnd = beginDragged ? 1 : 0;
    const tavo::Point fixedReference = self.endReferencePoint(fixedEnd);
    const std::int32_t m = self.getSelectionMargin();
    const bool decorative = self.isDecorative();

    // The dragged end: on the port of the item under the pointer, else free.
    DragLineEnd dragged;
    tavo::InterfacePtr<ISchemaItem> target;
    std::int32_t port = host.hitTestItem(current, target, static_cast<std::uint32_t>(self.getId()), beginDragged ? 1 : 0);
    // A connection line never joins an item to itself.
    if (port != 0 && target && !decorative && target->getId() == self.getEndItemId(fixedEnd)) port = 0;
    if (!target) port = 0;
    std::optional<tavo::Point> portMark;
    if (port != 0) {
        target->getPortPoint(dragged.point, port, fixedReference, false);
        dragged.side = port == kSideTowards ? target->getSideTowards(fixedReference) : port;
        target->getRect(dragged.rect);
        portMark = dragged.point;
    } else {
        dragged.point = snapPoint(host, current);
        const tavo::Point fixedPoint = fixedEnd == 0 ? line.front() : line.back();
        dragged.side = draggedEndSide(scale.devicePoint(current) - scale.devicePoint(fixedPoint));
        const tavo::Point draggedFrom = beginDragged ? line.front() : line.back();
        dragged.rect = moveRectToPort(dragged.point, movedLineEndGrabMark(host, scale, draggedFrom, drag, m),
                                      dragged.side);
    }

    // The fixed end: on its item's port for this line, facing the dragged end, else
    // where it is.
    DragLineEnd fixed;
    tavo::InterfacePtr<ISchemaItem> fixedItem;
    if (self.getEndItemId(fixedEnd) != -1) fixedItem = host.findItemById(self.getEndItemId(fixedEnd));
    if (fixedItem) {
        fixed.side = fixedItem->getLinePortSide(self.getId(), fixedEnd == 0 ? 1 : 0, dragged.point);
        fixedItem->getPortPoint(fixed.point, fixed.side, dragged.point, false);
        fixedItem->getRect(fixed.rect);
    } else {
        fixed = freeFixedLineEnd(line, fixedEnd == 0, snapPoint(host, fixedEnd == 0 ? line.front() : line.back()), m);
    }

    // The shape the drop would lay, on a copy of the points and pins.
    LineShape shape{line, {}};
    self.getLineMarkers(shape.markers);
    const EndDragEnds ends{beginDragged ? dragged : fixed, beginDragged ? fixed : dragged, beginDragged, port != 0,
                           static_cast<bool>(fixedItem)};
    const std::vector<tavo::Point> preview = layOutDraggedLineEnd(shape, ends, decorative).shape.points;

    if (portMark) {
        if (port == kSideTowards) {
            tavo::Rect frame{};
            target->getRect(frame);
            scale.toDeviceRect(frame);
            RECT r{frame.left, frame.top, frame.right, frame.bottom};
            for (int i = 0; i < 4; ++i) {
                gdi.drawFocusRect(device, r);
                r = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
            }
        }
        tavo::Point s{4 * (m / 2), 0};
        scale.toDeviceSize(s);
        const tavo::Rect mark = squareAround(scale.devicePoint(*portMark), s.x / 5 + 1);
        const pixan::HBRUSH white = gdi.createSolidBrush(RGB(255, 255, 255));
        const pixan::HGDIOBJ previous = gdi.selectObject(device, white);
        gdi.patBlt(device, mark.left, mark.top, mark.width(), mark.height(), PATINVERT);
        gdi.selectObject(device, previous);
        gdi.deleteObject(white);
    }
    return preview;
}

void LineItem::drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                               const tavo::Rect& offset) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    ItemHost* host = owner();
    if (!gdi || !host) return;
    const std::vector<tavo::Point> line = points();
    if (line.size() < 2) return;
    setRedrawSuppressed(true);
    {
        OutlinePen outline(*gdi, device);
        tavo::Point press = position;
        host->clientToModelPoint(press);
        const tavo::Point drag{offset.left, offset.top};

        bool onEnd = false, onMovableSegment = false;
        tavo::Point direction;
        std::int32_t segment = 0;
        if (hitTestMovableSegment(press.x, press.y)) {
            // A segment moves across its direction only; the first one stays.
            if (lineTouchesRect(host->getReferenceDevice(), pixelRect(press), onEnd, direction, onMovableSegment,
                                segment, kSegmentTolerance)) {
                std::vector<tavo::Point> moved = line;
                const auto i = static_cast<std::size_t>(segment);
                LineMarker pinned{line[i], line[i + 1], segment};
                if (hasLineMarker(segment)) getLineMarker(pinned, segment);
                const tavo::Point by = clampSegmentOffset(line, segment, pinned.first, acrossSegment(drag, direction));
                tavo::Point first = pinned.first + by, second = pinned.second + by;
                if (host->isGridEnabled()) {
                    if (isHorizontal(direction)) first.y = second.y = snapToStep(first.y, host->getGridStepY());
                    else first.x = second.x = snapToStep(first.x, host->getGridStepX());
                }
                if (segment >= 1 && i + 1 < moved.size()) {
                    moved[i] = first;
                    moved[i + 1] = second;
                }
                outline.polyline(scale, moved);
            }
        } else {
            const std::int32_t m = getSelectionMargin();
            auto grabbed = [&](const tavo::Point& end) { return lineEndGrabArea(scale, end, m).contains(position); };
            const bool endDrag = grabbed(line.back()) || grabbed(line.front());
            const bool decorative = isDecorative();
            if (endDrag) {
                const bool beginDragged = !grabbed(line.back());
                tavo::Point current = position;
                std::int32_t dx = drag.x, dy = drag.y;
                host->modelToDeviceX(dx);
                host->modelToDeviceY(dy);
                current = {current.x + dx, current.y + dy};
                host->clientToModelPoint(current);
                outline.polyline(scale, endDragPreview(*this, beginDragged, current, drag, scale, *gdi, device));
            }
            // The whole line moves: a connection line shows its first segment only,
            // and one held by an item shows nothing.
            if (!endDrag && (decorative || (getEndItemId(0) == -1 && getEndItemId(1) == -1))) {
                std::vector<tavo::Point> moved =
                    decorative ? line : std::vector<tavo::Point>{line[0], line[1]};
                offsetPolyline(moved, drag);
                outline.polyline(scale, moved);
            }
        }
    }
    setRedrawSuppressed(false);
}

void LineItem::getSegmentDragRect(const tavo::Point& offset, const tavo::Point& grabPoint, std::int32_t,
                                  tavo::Rect& feedback, tavo::Rect& delta) {
    ItemHost* host = owner();
    bool onEnd = false, onMovableSegment = false;
    tavo::Point direction;
    std::int32_t segment = 0;
    const std::vector<tavo::Point> line = points();
    if (!host || !hitTestMovableSegment(grabPoint.x, grabPoint.y) ||
        !lineTouchesRect(host->getReferenceDevice(), pixelRect(grabPoint), onEnd, direction, onMovableSegment,
                         segment, kSegmentTolerance) ||
        segment < 0 || static_cast<std::size_t>(segment) + 1 >= line.size()) {
        moveRect(feedback, offset);
        delta = {0, 0, 0, offset.y};
        return;
    }
    LineMarker pinned{line[static_cast<std::size_t>(segment)], line[static_cast<std::size_t>(segment) + 1], segment};
    if (hasLineMarker(segment)) getLineMarker(pinned, segment);
    const tavo::Point by = clampSegmentOffset(line, segment, pinned.first, acrossSegment(offset, direction));
    const bool snap = host->isGridEnabled();
    moveRect(feedback, by);
    if (isHorizontal(direction)) {
        const std::int32_t y = pinned.first.y + by.y;
        delta = {0, 0, 0, snap ? snapToStep(y, host->getGridStepY()) : y};
    } else {
        const std::int32_t x = pinned.first.x + by.x;
        delta = {0, 0, snap ? snapToStep(x, host->getGridStepX()) : x, 0};
    }
}

}  // namespace drafel
