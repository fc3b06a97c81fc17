// LineItem: the rubber outline of a line while it is dragged, and the constrained,
// grid-snapped offset of a dragged segment.
//
// The outline is drawn with XOR, so that drawing it a second time takes it away
// again without saving the background. A dragged segment moves only across its
// direction and never so far that a neighbouring segment gets shorter than a
// usable minimum. Dragging an end is not previewed yet: that gesture draws
// nothing until the end preview is built.
#include <algorithm>
#include <vector>

#include "control/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/virtual_gdi.h"

#include "items/GeometryRounding.h"
#include "items/LineItem.h"
#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

// How far across its direction a segment counts for the pointer.
constexpr std::int32_t kSegmentTolerance = 10;
// The shortest a neighbour of a dragged segment may become.
constexpr std::int32_t kMinNeighbourLength = 11;

tavo::Rect pixelRect(const tavo::Point& p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

void moveRect(tavo::Rect& r, const tavo::Point& by) {
    r = {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

bool isHorizontal(const tavo::Point& direction) { return direction.y == 0 && direction.x != 0; }

// Only the component across the segment moves it.
tavo::Point acrossSegment(const tavo::Point& offset, const tavo::Point& direction) {
    return isHorizontal(direction) ? tavo::Point{0, offset.y} : tavo::Point{offset.x, 0};
}

// The nearest multiple of the step, halves away from zero; a step of 0 or less
// leaves the value.
std::int32_t snapToStep(std::int32_t value, std::int32_t step) {
    if (step <= 0) return value;
    return roundHalfAwayFromZero(static_cast<double>(value) / step) * step;
}

// Limits the moving component of `offset` so that the neighbour along `neighbour`
// (pointing from the segment to the neighbour's far end) keeps its minimum length;
// a neighbour already shorter pushes the segment back.
void keepNeighbour(tavo::Point& offset, const tavo::Point& neighbour) {
    if (dot(offset, neighbour) <= 0) return;
    if (offset.x > 0) offset.x = std::min(neighbour.x - kMinNeighbourLength, offset.x);
    else if (offset.x < 0) offset.x = -std::min(-neighbour.x - kMinNeighbourLength, -offset.x);
    else if (offset.y > 0) offset.y = std::min(neighbour.y - kMinNeighbourLength, offset.y);
    else if (offset.y < 0) offset.y = -std::min(-neighbour.y - kMinNeighbourLength, -offset.y);
}

// The drag of segment `index` (starting at `first`) of the polyline, limited: no
// coordinate below 0, and the neighbouring segments keep their minimum length.
tavo::Point clampSegmentOffset(const std::vector<tavo::Point>& points, std::int32_t index, const tavo::Point& first,
                               tavo::Point offset) {
    if (offset.x < 0) offset.x = std::max(offset.x, -first.x);
    else if (offset.x == 0 && offset.y < 0) offset.y = std::max(offset.y, -first.y);
    const auto n = static_cast<std::int32_t>(points.size());
    if (index > 0 && index + 2 < n) {
        const auto k = static_cast<std::size_t>(index);
        keepNeighbour(offset, points[k - 1] - points[k]);
        keepNeighbour(offset, points[k + 2] - points[k + 1]);
    }
    return offset;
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
            auto grabbed = [&](const tavo::Point& end) {
                const tavo::Rect area = scale.deviceRect({end.x - m, end.y - m, end.x + m, end.y + m});
                return position.x >= area.left && position.x < area.right && position.y >= area.top &&
                       position.y < area.bottom;
            };
            const bool endDrag = grabbed(line.back()) || grabbed(line.front());
            const bool decorative = isDecorative();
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
