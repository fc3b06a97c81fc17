// LineItem: identity, the line model's data, end links, the frame forms, the
// renumbering after a copy, attaching free ends to an offered item, run state,
// deletion, the reroute command, pinned segments and the stored form.
#include "items/LineItem.h"

#include <algorithm>
#include <cstdlib>

#include "schemamodel/route_point_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/list_stream.h"

#include "pelta/shared_drawing.h"
#include "services/ui_service.h"
#include "tavo/text.h"

#include "interfaces/ISchemaOwner.h"
#include "view/ViewScale.h"
#include "interfaces/ClassIds.h"
#include "interfaces/CommandIds.h"
#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "foundation/PropertyDescriptorBuilder.h"
#include "foundation/ServiceGetters.h"
#include "items/RoutePointServices.h"
#include "items/VersionedItemState.h"
#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

// The smallest rectangle holding every point; none for no points.
std::optional<tavo::Rect> boundingBox(const std::vector<tavo::Point>& points) {
    // No points gives no box rather than a zero one, so getRect can leave its caller's rectangle
    // as it was.
    if (points.empty()) return std::nullopt;
    // Seeded from the first point, because a zero rectangle would pull the origin into the box.
    // The points (10,20) and (30,5) give {10,5,30,20}.
    tavo::Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const tavo::Point& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// A drag offset that carries only a vector.
tavo::Rect offsetRect(const tavo::Point& delta) { return {delta.x, delta.y, delta.x, delta.y}; }

// Allows one unit of difference on each axis separately: (10,10) and (11,9) are near, (10,10) and
// (12,10) are not.
bool isNear(const tavo::Point& a, const tavo::Point& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

// The comparisons are strict, so rectangles that merely share an edge do not overlap: {0,0,10,10}
// and {10,0,20,10} compare 10 < 10. A rectangle of zero width or height overlaps nothing.
bool overlaps(const tavo::Rect& a, const tavo::Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The tab-order badge as it is laid out over the top-left corner of the line's first
// segment: 16 device pixels high, as wide as the number plus 6 and at least 25.
constexpr UINT kBadgeTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr std::int32_t kBadgeHeight = 16;
constexpr std::int32_t kBadgeMinimumWidth = 25;
constexpr std::int32_t kBadgeTextPadding = 6;

// The width of the tab index in the item's own font at 100 %, measured on a screen
// context, as the badge's text is laid out.
std::int32_t badgeTextWidth(LineItem& line) {
    DisplayContext screen;
    IVirtualGdi* gdi = moduleVirtualGdi;
    // A width of 0 is a usable answer: tabOrderBadge then falls back to its minimum width.
    if (!gdi || !screen.get()) return 0;
    tavo::Font font;
    line.getFont(font);
    tavo::InterfacePtr<IUnknown> styleProvider;
    line.queryStyleProvider(styleProvider);
    IUIService* ui = getUIService();
    const pixan::HFONT handle =
        ui ? ui->createFontHandle(font, styleProvider.get(), 100, tavo::kInvalidTqStyleEntryId) : pixan::HFONT{};
    // The font that was selected before is kept so that it can be put back. Without a handle the
    // text is measured in whatever font the context already has.
    const pixan::HGDIOBJ previous = handle ? gdi->selectObject(screen.get(), handle) : pixan::HGDIOBJ{};
    const orsa::BasicString text = tavo::string_ito(line.getTabIndex(), 10);
    SIZE size{};
    if (!pelta::TqGetDrawTextExtent(screen.get(), text.c_str(), -1, size, kBadgeTextFormat)) size = {};
    // The old font goes back into the context before the handle is released, since GDI fonts must
    // not be deleted while selected. `ui` needs no test here, because a handle can only have come
    // from it.
    if (handle) {
        gdi->selectObject(screen.get(), previous);
        ui->releaseFontHandle(handle);
    }
    return size.cx;
}

}  // namespace

LineItem::LineItem() = default;

LineItem::~LineItem() = default;

const com::InterfaceEntry* LineItem::interfaceMap() {
    // The line's own interfaces stand before the chained map of SchemaItem. The category GUID is
    // tied to the ILineItem part, as it has no interface type of its own.
    static const com::InterfaceEntry map[] = {
        com::entry<LineItem, ILineItem>(),
        com::entry<LineItem, ILinePoints>(),
        com::entryAs<LineItem, ILineItem, kLineCategory>(),
        com::entry<LineItem, ILineEnds>(),
        com::chain<LineItem, SchemaItem>(),
        com::endOfMap()};
    return map;
}

const GUID& LineItem::getClassId() { return clsid::kLineItem; }

// --- the line model's data --------------------------------------------------------------

std::int32_t LineItem::getBeginPort() {
    // The accessors in this section fetch the model anew and cope with having none: those
    // returning a number answer 0, those filling an argument leave it as it was, and setters store
    // nothing.
    auto model = lineModel();
    return model ? model->getBeginPort() : 0;
}

void LineItem::setBeginPort(std::int32_t port) {
    // Does not call noteChanged. setBeginLink and attachEnd store the port and the link together
    // and then report the change once; a new caller has to do the same.
    if (auto model = lineModel()) model->setBeginPort(port);
}

std::int32_t LineItem::getEndPort() {
    auto model = lineModel();
    return model ? model->getEndPort() : 0;
}

void LineItem::setEndPort(std::int32_t port) {
    if (auto model = lineModel()) model->setEndPort(port);
}

void LineItem::getLineMarkers(std::vector<LineMarker>& markers) {
    if (auto model = lineModel()) model->getLineMarkers(markers);
}

void LineItem::setLineMarkers(const std::vector<LineMarker>& markers) {
    if (auto model = lineModel()) model->setLineMarkers(markers);
}

void LineItem::clearLineMarkers() { setLineMarkers({}); }

std::int32_t LineItem::getTextLocation() {
    auto model = lineModel();
    return model ? model->getTextLocation() : 0;
}

void LineItem::setTextLocation(std::int32_t location) {
    if (auto model = lineModel()) model->setTextLocation(location);
    noteChanged();
}

std::int32_t LineItem::getBeginArrow() {
    auto model = lineModel();
    return model ? model->getBeginArrow() : 0;
}

void LineItem::setBeginArrow(std::int32_t arrow) {
    if (auto model = lineModel()) model->setBeginArrow(arrow);
    noteChanged();
}

std::int32_t LineItem::getEndArrow() {
    auto model = lineModel();
    return model ? model->getEndArrow() : 0;
}

void LineItem::setEndArrow(std::int32_t arrow) {
    if (auto model = lineModel()) model->setEndArrow(arrow);
    noteChanged();
}

bool LineItem::isDecorative() {
    auto model = lineModel();
    return model && model->isDecorative();
}

void LineItem::setDecorative(bool decorative) {
    if (auto model = lineModel()) model->setDecorative(decorative);
    noteChanged();
}

void LineItem::getLineBounds(tavo::Rect& bounds) {
    if (auto model = lineModel()) model->getLineBounds(bounds);
}

void LineItem::getPoints(std::vector<tavo::Point>& points) {
    if (auto model = lineModel()) model->getPoints(points);
}

std::vector<tavo::Point> LineItem::points() {
    // The result is a copy, so edits to it reach the model only when stored again. It is empty
    // without a model, which is why callers test the size before they index it.
    std::vector<tavo::Point> polyline;
    getPoints(polyline);
    return polyline;
}

void LineItem::replacePoints(const std::vector<tavo::Point>& points) {
    if (auto model = lineModel()) model->setPoints(points);
    noteChanged();
}

void LineItem::setPointsAndRedraw(const std::vector<tavo::Point>& points) {
    replacePoints(points);
    // suppressRedraw_ holds back just the repaint; by now the points are stored and the change is
    // noted.
    if (!suppressRedraw_) redrawOwner();
}

void LineItem::appendPoint(const tavo::Point& point) {
    if (auto model = lineModel()) model->appendPoint(point);
    noteChanged();
}

void LineItem::getLineStyle(tavo::TqLine& style) {
    if (auto model = lineModel()) model->getLineStyle(style);
}

void LineItem::setLineStyle(const tavo::TqLine& style) {
    if (auto model = lineModel()) model->setLineStyle(style);
    noteChanged();
}

// --- what a line lacks -------------------------------------------------------------------

bool LineItem::getFrameRect(tavo::Rect&) { return false; }
bool LineItem::setFrameRect(const tavo::Rect&) { return false; }
std::int32_t LineItem::getPictureStretch() { return 0; }
void LineItem::setPictureStretch(std::int32_t) {}
void LineItem::getPicture(tavo::TqPicture&) {}
void LineItem::setPicture(const tavo::TqPicture&) {}
void LineItem::getPictureValue(tavo::TqPicture& picture) { getPicture(picture); }
void LineItem::setPictureValue(const tavo::TqPicture& picture) { setPicture(picture); }

tavo::Rect& LineItem::getPartRect(tavo::Rect& area, const ViewScale*) {
    area = tavo::Rect{};
    return area;
}

// attachEndToItem reads port 0 as "no port hit", so a line never offers a place for another line's
// end.
std::int32_t LineItem::hitTestPort(const tavo::Point&, std::uint32_t, std::int32_t) { return 0; }

tavo::Point& LineItem::getPortPoint(tavo::Point& point, std::int32_t, const tavo::Point&, bool) {
    point = tavo::Point{};
    return point;
}

std::int32_t LineItem::getLinePortSide(std::int32_t, std::int32_t, const tavo::Point&) { return 0; }
void LineItem::collectAttachedLineIds(IdSet&) {}
// A line has no lines attached to it, so its own box is the whole answer.
void LineItem::getBoundsWithLines(tavo::Rect& bounds) { getRect(bounds); }
void LineItem::getPanOffset(tavo::Point&) {}
void LineItem::drawFreePorts(const ViewScale&, pixan::_VDC) {}
bool LineItem::getHAlign(std::int32_t&) { return false; }
bool LineItem::setHAlign(std::int32_t) { return false; }
void LineItem::getEventDescriptor(std::int32_t, PropertyDescriptor&) {}

// --- end links ------------------------------------------------------------------------------

LineEndLink& LineItem::getBeginLink(LineEndLink& link) {
    // Cleared first, so that a line without a model hands back a default link and not the caller's
    // old contents.
    link = LineEndLink{};
    link.port = getBeginPort();
    schemamodel::LineBeginAnchor anchor;
    // The model's begin anchor also holds a branch index, which LineEndLink does not carry.
    // setBeginLink works it out again when a link is written back.
    if (auto model = lineModel()) link.itemId = model->getBeginLink(anchor).itemId;
    return link;
}

LineEndLink& LineItem::getEndLink(LineEndLink& link) {
    link = LineEndLink{};
    link.port = getEndPort();
    if (auto model = lineModel()) link.itemId = model->getEndItemId();
    return link;
}

void LineItem::setBeginLink(const LineEndLink& link) {
    setBeginPort(link.port);
    // Unlike the end link, which is a bare item id, the begin link also stores which branch of its
    // item the line leaves from.
    if (auto model = lineModel()) model->setBeginLink({link.itemId, beginBranchIndex(link.port, link.itemId)});
    noteChanged();
}

void LineItem::setEndLink(const LineEndLink& link) {
    setEndPort(link.port);
    if (auto model = lineModel()) model->setEndItemId(link.itemId);
    noteChanged();
}

void LineItem::attachEnd(const LineEndTarget& target) {
    auto model = lineModel();
    if (!model) return;
    // Exactly 1 means the begin end; whatever else the field holds is treated as the end end.
    if (target.isBegin == 1) {
        // The branch is worked out from the port as given, before it is stored.
        const std::int32_t branch = beginBranchIndex(target.port, target.itemId);
        setBeginPort(target.port);
        model->setBeginLink({target.itemId, branch});
    } else {
        setEndPort(target.port);
        model->setEndItemId(target.itemId);
    }
    noteChanged();
}

// The ports stay, so that an end dropped back on its item finds its old side.
void LineItem::detachEnd(const LineEndTarget& target) {
    auto model = lineModel();
    if (!model) return;
    // An item id of -1 marks a free end, the value that setRect, attachFreeEndToItem and
    // remapItemIds test for. The begin end's branch index is reset along with it.
    if (target.isBegin == 1) model->setBeginLink({-1, -1});
    else model->setEndItemId(-1);
    noteChanged();
}

// Looks the item up in the model's schema, not through the owner, so a switch point's branch can
// be found without an owner; a condition point does need one for its services. A lookup that fails
// at any step gives branch 0.
std::int32_t LineItem::beginBranchIndex(std::int32_t port, std::int32_t itemId) {
    auto model = itemModel();
    if (!model) return 0;
    tavo::InterfacePtr<IGraphicalSchema> schema;
    model->getSchema(schema.put());
    if (!schema) return 0;
    const std::int32_t index = schema->findElementIndex(itemId);
    tavo::InterfacePtr<IItemModel> element;
    if (index < 0 || !schema->getElement(element.put(), index) || !element) return 0;
    switch (element->getKind()) {
        case kConditionPointKind: {
            // The condition point keeps the port of each branch's line.
            RoutePointServices* services = owner() ? owner()->routePointServices() : nullptr;
            if (!services) return 0;
            tavo::InterfacePtr<IUnknown> view;
            element->getView(view.put());
            if (!view) return 0;
            // Branch 1 needs a match with the first value and none with the second. With stored
            // values 4 and 2, port 4 gives 1; with 4 and 4 it gives 0.
            return port == services->getFirstBranchLineId(view.get()) &&
                           port != services->getSecondBranchLineId(view.get())
                       ? 1
                       : 0;
        }
        // Ports from 6 upwards belong to the branches in pairs: 6 and 7 give 0, 8 and 9 give 1, 10
        // gives 2. Lower ports count as branch 0.
        case kSwitchPointKind: return port >= 6 ? (port - 6) / 2 : 0;
        default: return 0;
    }
}

// --- geometry -------------------------------------------------------------------------------

void LineItem::getRect(tavo::Rect& rect) {
    // Leaves `rect` untouched for a line without points, so callers here start from a zeroed
    // rectangle.
    if (auto box = boundingBox(points())) rect = *box;
}

void LineItem::getBoundsRect(tavo::Rect& rect) {
    const std::vector<tavo::Point> polyline = points();
    // Covers the first segment and not the whole line: (50,10), (20,10), (20,80) gives
    // {20,10,50,10}, where getRect gives {20,10,50,80}. tabOrderBadge relies on this to sit at the
    // first segment.
    if (polyline.size() < 2) {
        rect = tavo::Rect{};
        return;
    }
    rect = {polyline[0].x, polyline[0].y, polyline[1].x, polyline[1].y};
    // A segment may run leftwards or upwards, which would leave the edges swapped.
    rect.normalize();
}

void LineItem::offsetPoints(const tavo::Point& delta) {
    std::vector<tavo::Point> polyline = points();
    offsetPolyline(polyline, delta);
    // The qualifier picks between the two inherited setPoints; this one stores the points without
    // a redraw.
    LineItemPart::setPoints(polyline);
    std::vector<LineMarker> markers;
    getLineMarkers(markers);
    // Pinned segments hold coordinates of their own, so they must move by the same offset or they
    // would stay at the line's old place.
    for (LineMarker& marker : markers) {
        marker.first = marker.first + delta;
        marker.second = marker.second + delta;
    }
    setLineMarkers(markers);
}

void LineItem::replaceByTwoPoints(const tavo::Point& first, const tavo::Point& second) {
    // Emptied first because appendPoint adds to what is there. The model holds no points and then
    // one in between, and noteChanged runs at each of the three steps.
    LineItemPart::setPoints({});
    appendPoint(first);
    appendPoint(second);
}

void LineItem::dragOwnEnd(const tavo::Point& point, const tavo::Point& delta) {
    // The flag is up just for the length of this dragBy, which sets the move apart from drags
    // started elsewhere. A return added between the two assignments must lower it again.
    movingWithRect_ = true;
    dragBy(point, offsetRect(delta));
    movingWithRect_ = false;
}

// A decorative line keeps its shape: an unchanged size shifts it, a changed size drags its last
// point. Other lines, and decorative ones without points, become one straight segment along the
// longer side of `rect`.
void LineItem::setRect(const tavo::Rect& rect) {
    const std::vector<tavo::Point> polyline = points();
    if (isDecorative() && !polyline.empty()) {
        tavo::Rect old{};
        getRect(old);
        // The movement of the bottom-right corner serves both cases. From {10,10,50,40} to
        // {20,10,60,40} the size stays and the line shifts by (10,0); to {10,10,70,40} the last
        // point moves by (20,0).
        const tavo::Point delta{rect.right - old.right, rect.bottom - old.bottom};
        if (old.width() == rect.width() && old.height() == rect.height()) {
            // A line held by its begin item moves with that item, not by its frame.
            if (getEndItemId(0) == -1) offsetPoints(delta);
            return;
        }
        const tavo::Point newLast = polyline.back() + delta;
        // A resize that would take the last point to a negative coordinate is dropped whole, and
        // the line stays as it is.
        if (newLast.x < 0 || newLast.y < 0) return;
        // Refuses to let a two-point line collapse into a single point.
        if (polyline.size() == 2 && newLast == polyline.front()) return;
        dragOwnEnd(polyline.back(), delta);
        return;
    }
    // Called while the old points are still in the model, as in remapItemIds and executeCommand;
    // keep it ahead of the replacement.
    refreshEndReferencePoints();
    // Markers name segments by index in the old route, and the new line has just one segment.
    setLineMarkers({});
    // {0,0,100,30} is wider than high, so the line runs along the top from (0,0) to (100,0). A
    // square counts as vertical and uses the left side.
    const bool horizontal = std::abs(rect.bottom - rect.top) < std::abs(rect.right - rect.left);
    tavo::Point first{rect.left, rect.top};
    tavo::Point second = horizontal ? tavo::Point{rect.right, rect.top} : tavo::Point{rect.left, rect.bottom};
    // Kept in the old direction, so that the arrows stay at their ends.
    if (polyline.size() >= 2) {
        const tavo::Point& oldFirst = polyline.front();
        const tavo::Point& oldLast = polyline.back();
        if (horizontal ? oldFirst.x > oldLast.x : oldFirst.y > oldLast.y) std::swap(first, second);
    }
    replaceByTwoPoints(first, second);
}

bool LineItem::lineTouchesRect(pixan::_VDC device, const tavo::Rect& rect, bool& onEnd, tavo::Point& direction,
                               bool& onMovableSegment, std::int32_t& segmentIndex, std::int32_t tolerance) {
    // Clears the two flags only. This method never sets `direction` or `segmentIndex` itself, so a
    // true answer that comes from the badge does not make them meaningful.
    onEnd = false;
    onMovableSegment = false;
    auto model = lineModel();
    if (model && model->hitTestSegment(device, rect, onEnd, direction, onMovableSegment, segmentIndex, tolerance))
        return true;
    // While the user numbers the items, a click on the line's badge numbers the line.
    ItemHost* host = owner();
    return host && host->isTabOrderMode() && overlaps(tabOrderBadge(), rect);
}

tavo::Rect LineItem::tabOrderBadge() {
    ViewScale scale;
    if (ISchemaOwner* schema = schemaOwner()) schema->getViewScale(scale);
    // A text 7 pixels wide gives 13 and is raised to 25; one of 30 pixels gives 36.
    const std::int32_t width = std::max(badgeTextWidth(*this) + kBadgeTextPadding, kBadgeMinimumWidth);
    tavo::Rect bounds{};
    getBoundsRect(bounds);
    // The badge is sized in device pixels so that it keeps its size at any zoom, then taken back
    // to model units for the comparison with the hit rectangle.
    scale.toDeviceRect(bounds);
    tavo::Rect badge{bounds.left, bounds.top, bounds.left + width, bounds.top + kBadgeHeight};
    scale.toModelRect(badge);
    return badge;
}

bool LineItem::intersectsRect(pixan::_VDC device, const tavo::Rect& rect) {
    bool onEnd = false, onMovableSegment = false;
    tavo::Point direction;
    std::int32_t segmentIndex = 0;
    return lineTouchesRect(device, rect, onEnd, direction, onMovableSegment, segmentIndex, kRectTouchTolerance);
}

// The qualifier is needed: the bare name would find this member, which takes no argument, and hide
// the free function.
bool LineItem::polylineSelfIntersects() { return drafel::polylineSelfIntersects(points()); }

// --- attaching a free end to an offered item ------------------------------------------------

bool LineItem::attachEndToItem(ISchemaItem& item, bool begin, const std::vector<tavo::Point>& line) {
    // `line` must not be empty; attachFreeEndToItem makes sure of two points before it calls.
    const tavo::Point end = begin ? line.front() : line.back();
    const std::int32_t port = item.hitTestPort(end, static_cast<std::uint32_t>(getId()), begin ? 1 : 0);
    if (port == 0) return false;
    tavo::Point target;
    item.getPortPoint(target, port, endReferencePoint(begin ? 1 : 0), true);
    // A decorative end attaches only where it already touches the port.
    if (isDecorative() && !isNear(target, end)) return false;
    // Moves the end onto the port's point, so an end at (100,50) and a port at (104,50) give an
    // offset of (4,0). No link is stored here: true means that the drag was made, and
    // attachFreeEndToItem reads the end's item id again to see the outcome.
    dragOwnEnd(end, target - end);
    return true;
}

bool LineItem::attachFreeEndToItem(ISchemaItem* item) {
    if (!item || tavo::queryInterface<ILineItem>(item)) return false;
    if (getEndItemId(0) != -1 && getEndItemId(1) != -1) return false;
    if (points().size() < 2) return false;
    const std::int32_t itemId = item->getId();
    bool attached = false;
    // The begin end goes first, unless the other end already hangs on this item, since that would
    // join the item to itself.
    if (getEndItemId(0) == -1 && getEndItemId(1) != itemId) attached = attachEndToItem(*item, true, points());
    // Both ends never go to one item; an attached begin end still counts.
    if (getEndItemId(1) != -1 || getEndItemId(0) == itemId) return attached;
    // Read again because dragging the begin end may have changed the route, and with it the last
    // point.
    const std::vector<tavo::Point> line = points();
    if (line.size() < 2) return attached;
    // The call stands to the left of `||` so that the end is tried even when `attached` is already
    // true.
    return attachEndToItem(*item, false, line) || attached;
}

// --- renumbering after a copy ----------------------------------------------------------------

std::optional<tavo::Rect> LineItem::ownerItemRect(std::int32_t id) {
    ItemHost* host = owner();
    if (!host) return std::nullopt;
    auto item = host->findItemById(id);
    if (!item) return std::nullopt;
    tavo::Rect rect{};
    item->getRect(rect);
    return rect;
}

// `newIds` maps old ids to those of the copies, and an end whose item is not in it becomes free.
// With 5 mapped to 12, a line from 5 to 8 ends up with begin 12 and end -1. Decorative lines
// change their links but keep their points.
void LineItem::remapItemIds(const std::map<std::int32_t, std::int32_t>& newIds) {
    const bool decorative = isDecorative();
    // Remembered before setEndItem overwrites it, because the shift further down needs both the
    // old and the new begin item.
    const std::int32_t oldBegin = getEndItemId(0);
    std::int32_t newBegin = -1;
    if (oldBegin != -1) {
        auto found = newIds.find(oldBegin);
        if (found != newIds.end()) {
            newBegin = found->second;
            setEndItem(0, newBegin);
        } else {
            setEndItem(0, -1);
            // The copy keeps the segment at the end that came with it.
            const std::vector<tavo::Point> line = points();
            if (line.size() >= 2 && !decorative) {
                const tavo::Point a = line[line.size() - 2], b = line.back();
                refreshEndReferencePoints();
                replaceByTwoPoints(a, b);
            }
        }
    }
    const std::int32_t oldEnd = getEndItemId(1);
    if (oldEnd == -1) return;
    auto found = newIds.find(oldEnd);
    if (found != newIds.end()) {
        setEndItem(1, found->second);
        return;
    }
    setEndItem(1, -1);
    const std::vector<tavo::Point> line = points();
    if (line.size() < 2 || decorative) return;
    // The first segment goes where the copied begin item went.
    tavo::Point moved{};
    // The shift is the distance between the two items' centres: from (50,50) to (70,80) it is
    // (20,30), so a first segment (60,50) to (60,90) becomes (80,80) to (80,120). With a begin end
    // that is free or was not copied, the segment stays in place.
    if (oldBegin != -1 && newBegin != -1)
        moved = ownerItemRect(newBegin).value_or(tavo::Rect{}).center() -
                ownerItemRect(oldBegin).value_or(tavo::Rect{}).center();
    const tavo::Point a = line[0] + moved, b = line[1] + moved;
    refreshEndReferencePoints();
    replaceByTwoPoints(a, b);
}

// --- run state and deletion -------------------------------------------------------------------

std::int32_t LineItem::getRunState() {
    ItemHost* host = owner();
    if (!host) return 0;
    LineEndLink end;
    // The state shown is that of the route point at the line's end end. No owner, no item there or
    // an item that is no route point gives 0.
    auto item = host->findItemById(getEndLink(end).itemId);
    if (!item) return 0;
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    auto routePoint = tavo::queryInterface<IRoutePointModel>(model.get());
    if (!routePoint) return 0;
    switch (routePoint->getRunState()) {
        case 3: return 3;
        case 1:
        case 2: return 1;
        default: return 0;
    }
}

// A branching point must keep at least one way out.
bool LineItem::canBeDeleted() {
    ItemHost* host = owner();
    if (!host || isDecorative()) return true;
    const std::int32_t beginId = getEndItemId(0);
    auto begin = host->findItemById(beginId);
    RoutePointServices* services = host->routePointServices();
    // The rule holds for non-decorative lines that start at a branching point; a free begin end or
    // another kind of item allows deletion.
    if (!begin || !services || services->getPointKind(begin.get()) != kBranchingPointKind) return true;
    std::vector<std::uint32_t> outgoing;
    host->collectOutgoingConnections(beginId, outgoing);
    // With a single outgoing connection this line is the last way out and must stay; with two, one
    // remains after the deletion.
    return outgoing.size() != 1;
}

// --- the reroute command ---------------------------------------------------------------------

void LineItem::getCommandStates(std::vector<CommandState>& commands) {
    if (ISchemaOwner* schema = schemaOwner(); schema && schema->isReadOnly()) return;
    std::vector<LineMarker> markers;
    getLineMarkers(markers);
    const bool beginAttached = getEndItemId(0) != -1, endAttached = getEndItemId(1) != -1;
    // An ordinary line needs both ends attached and a pinned segment for the command to release. A
    // decorative one needs just one attached end and no pins.
    const bool offered = (!markers.empty() && beginAttached && endAttached) ||
                         (isDecorative() && (beginAttached || endAttached));
    if (!offered) return;
    commands.emplace_back(kCmdRerouteLine);
}

bool LineItem::executeCommand(const tavo::CompositeID& command) {
    if (!(command == kCmdRerouteLine)) return false;
    ItemHost* host = owner();
    // The snapshot has to come before the markers are cleared, or undo would bring back the line
    // without its pins.
    if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_REROUTE_LINE"));
    setLineMarkers({});
    // A decorative line with a free end also loses its old points, after the reference points were
    // refreshed from the line as it stood, so repairPoints does not start from the old route.
    if (isDecorative() && (getEndItemId(0) == -1 || getEndItemId(1) == -1)) {
        refreshEndReferencePoints();
        LineItemPart::setPoints({});
    }
    repairPoints();
    if (host) {
        host->redraw(0);
        host->updateCommandState();
    }
    return true;
}

// --- pinned segments -------------------------------------------------------------------------

bool LineItem::hasLineMarker(std::int32_t segmentIndex) {
    std::vector<LineMarker> markers;
    getLineMarkers(markers);
    return std::any_of(markers.begin(), markers.end(),
                       [&](const LineMarker& marker) { return marker.segmentIndex == segmentIndex; });
}

// Leaves `marker` as it was when the segment has no pin; hasLineMarker tells the two cases apart.
void LineItem::getLineMarker(LineMarker& marker, std::int32_t segmentIndex) {
    std::vector<LineMarker> markers;
    getLineMarkers(markers);
    for (const LineMarker& candidate : markers)
        if (candidate.segmentIndex == segmentIndex) {
            marker = candidate;
            return;
        }
}

// Moves the pin of an already pinned segment and adds none for an unpinned one; insertLineMarker
// does that.
void LineItem::replaceLineMarker(const LineMarker& marker) {
    std::vector<LineMarker> markers;
    getLineMarkers(markers);
    for (LineMarker& candidate : markers)
        if (candidate.segmentIndex == marker.segmentIndex) {
            candidate.first = marker.first;
            candidate.second = marker.second;
        }
    setLineMarkers(markers);
}

void LineItem::insertLineMarker(const LineMarker& marker) {
    std::vector<LineMarker> markers;
    getLineMarkers(markers);
    // Keeps the list ascending by segment index, provided it was so before: 2 put into 1, 3 gives
    // 1, 2, 3. An equal index lands behind the existing one, and getLineMarker would still find
    // the earlier entry.
    auto later = std::find_if(markers.begin(), markers.end(),
                              [&](const LineMarker& candidate) { return candidate.segmentIndex > marker.segmentIndex; });
    markers.insert(later, marker);
    setLineMarkers(markers);
}

// --- stored form -------------------------------------------------------------------------------
// The line keeps its data in its model; its own list only holds an empty inner list.

void LineItem::save(IListOutStreamHolder* writer) { saveVersionedItemState(writer->getStream(), std::nullopt); }

// The same reader serves route points whose writers put a version number after the
// inner list; it is read when there and never used.
void LineItem::load(IListInStreamHolder* reader) { loadVersionedItemState(reader->getStream()); }

}  // namespace drafel
