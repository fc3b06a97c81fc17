// RoutePointItem: the ports lines attach to and which line end each may take, the
// side facing a point, what becomes of the attached lines when the frame changes or
// the point is removed, the drag outline and the hint areas.
#include <array>
#include <vector>

#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ISchemaOwner.h"
#include "items/SidePorts.h"
#include "routepoints/RoutePointItem.h"
#include "view/ViewScale.h"

namespace drafel {

namespace {

constexpr std::uint32_t kNoLine = ~std::uint32_t{0};

// How far from its handle square a side takes a line end.
constexpr std::int32_t kConnectionReach = 20;
constexpr std::int32_t kDecorativeReach = 10;

// The side facing the given one.
std::int32_t oppositeSide(std::int32_t side) {
    switch (side) {
        case kLeftPort: return kRightPort;
        case kTopPort: return kBottomPort;
        case kRightPort: return kLeftPort;
        default: return kTopPort;
    }
}

// Clears the flag when the scope ends, however it ends.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) {}
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// A port is an entry or an exit for connection lines, never both, and never the port
// where the same line's other end sits; a connection's begin moves only between the
// ports of the point it starts from. Decorative lines attach anywhere else.
std::int32_t RoutePointItem::hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) {
    const FlagScope clearing(attachingDecorativeLine_);
    ItemHost* host = owner();
    if (host)
        if (auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(lineId)).get()))
            attachingDecorativeLine_ = line->isDecorative();
    if (!attachingDecorativeLine_ && endFlag == kLineBeginEnd && getPointKind() != kBranchingPointKind &&
        getLinePortSide(static_cast<std::int32_t>(lineId), kLineBeginEnd, kNoReferencePoint) == kNoPort)
        return kNoPort;

    const std::int32_t reach = attachingDecorativeLine_ ? kDecorativeReach : kConnectionReach;
    // The other direction of the same port: a begin refuses ports that take ends.
    const std::int32_t otherDirection = endFlag == kLineEndEnd ? kLineBeginEnd : kLineEndEnd;
    tavo::Rect frame{};
    getRect(frame);
    return sidePortAt(frame, point, getSelectionMargin(), reach, [&](std::int32_t port) {
        if (isPortTakenByOtherEnd(port, lineId, endFlag)) return true;
        return port != kFacingPort && !attachingDecorativeLine_ && isPortUsedByConnection(port, otherDirection);
    });
}

bool RoutePointItem::isPortUsedByConnection(std::int32_t port, std::int32_t endFlag) {
    ItemHost* host = owner();
    if (!host) return false;
    std::vector<AttachedLine> records;
    collectOwnLines(records);
    for (const AttachedLine& record : records) {
        if (record.port != port || record.endFlag != endFlag) continue;
        auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(record.lineId)).get());
        if (line && !line->isDecorative()) return true;
    }
    return false;
}

bool RoutePointItem::isPortUsed(std::int32_t port) {
    std::vector<AttachedLine> records;
    collectOwnLines(records);
    for (const AttachedLine& record : records)
        if (record.port == port) return true;
    return false;
}

// A side that takes no lines gives way to the two sides across it, then to the
// opposite side, which is not asked.
std::int32_t RoutePointItem::getSideTowards(const tavo::Point& point) {
    const std::int32_t preferred = SchemaItem::getSideTowards(point);
    if (isPortAvailable(preferred)) return preferred;
    const bool horizontal = preferred == kLeftPort || preferred == kRightPort;
    const std::array<std::int32_t, 2> across =
        horizontal ? std::array<std::int32_t, 2>{kTopPort, kBottomPort} : std::array<std::int32_t, 2>{kLeftPort, kRightPort};
    for (const std::int32_t side : across)
        if (isPortAvailable(side)) return side;
    return oppositeSide(preferred);
}

void RoutePointItem::setRect(const tavo::Rect& rect) {
    ItemHost* host = owner();
    tavo::Rect frame{};
    if (host) {
        getRect(frame);
        host->markLinesInRect(frame);
    }
    auto model = itemModel();
    if (model) model->setRect(rect);
    applyOutlineRect(outlineRectFor(rect));
    if (!model || !host) return;
    noteChanged();
    markAttachedLinesForUpdate();
    getRect(frame);
    host->markLinesInRect(frame);
}

// Connections that leave the point go with it; those that arrive go only when their
// begin is free as well. Decorative lines are only freed.
void RoutePointItem::detachLines() {
    ItemHost* host = owner();
    if (!host) return;
    tavo::Rect frame{};
    getRect(frame);
    host->markLinesInRect(frame);
    const std::int32_t id = getId();
    std::vector<AttachedLine> records;
    collectOwnLines(records);
    for (const AttachedLine& record : records) {
        if (record.lineId == kNoLine) continue;
        const auto lineId = static_cast<std::int32_t>(record.lineId);
        auto line = tavo::queryInterface<ILineItem>(host->findItemById(lineId).get());
        if (!line) continue;
        line->detachItem(id);
        if (line->isDecorative()) continue;
        if (record.endFlag == kLineBeginEnd || line->getEndItemId(0) == -1) host->removeItemById(lineId);
    }
}

// Drawn twice in XOR mode, the outline is gone again. The model lays the outline out
// for the dragged frame, and its own outline is put back at once.
void RoutePointItem::drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point&,
                                     const tavo::Rect& offset) {
    std::vector<tavo::Point> kept;
    getOutline(kept);
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (kept.empty() || !gdi) return;
    pixan::HGDIOBJ pen = createPen(PS_DOT, 0, RGB(0, 0, 0));
    pixan::HGDIOBJ oldBrush = gdi->selectObject(device, gdi->getStockObject(NULL_BRUSH));
    pixan::HGDIOBJ oldPen = gdi->selectObject(device, pen);
    gdi->setROP2(device, R2_XORPEN);

    tavo::Rect frame{};
    getRect(frame);
    frame = outlineRectFor(frame);
    frame = {frame.left + offset.left, frame.top + offset.top, frame.right + offset.right,
             frame.bottom + offset.bottom};
    scale.toDeviceRect(frame);
    applyOutlineRect(frame);
    std::vector<tavo::Point> dragged;
    getOutline(dragged);
    setOutline(kept);
    std::vector<POINT> corners;
    for (const tavo::Point& corner : dragged) corners.push_back({corner.x, corner.y});
    if (!corners.empty()) gdi->polygon(device, corners.data(), static_cast<int>(corners.size()));

    gdi->selectObject(device, oldBrush);
    gdi->selectObject(device, oldPen);
    gdi->deleteObject(pen);
}

// The action point shows its second text above its band and its presentation text
// over the band; every other kind one area with the presentation text.
void RoutePointItem::collectToolTipAreas(std::vector<ToolTipArea>& areas) {
    ViewScale scale;
    if (ISchemaOwner* owner = schemaOwner()) owner->getViewScale(scale);
    tavo::Rect frame{};
    getRect(frame);
    scale.toDeviceRect(frame);
    if (getPointKind() == kActionPointKind) {
        tavo::Rect part{};
        getPartRect(part, &scale);
        ToolTipArea above;
        above.rect = {frame.left, frame.top, frame.right, part.top - 1};
        getSecondText(above.text);
        areas.push_back(std::move(above));
        ToolTipArea band;
        band.rect = part;
        getPresentationText(band.text);
        areas.push_back(std::move(band));
        return;
    }
    ToolTipArea area;
    area.rect = frame;
    getPresentationText(area.text);
    areas.push_back(std::move(area));
}

}  // namespace drafel
