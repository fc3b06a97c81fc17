// LineItem: the two ends — their items, their points, where they are taken to be
// when an item or the points are missing, and which one lies under a point.
#include "items/LineItem.h"

#include "items/geometry/LineGeometry.h"

namespace drafel {

std::int32_t LineItem::getEndItemId(std::int32_t end) {
    auto model = lineModel();
    if (!model) return -1;
    if (end == 0) {
        schemamodel::LineBeginAnchor anchor;
        return model->getBeginLink(anchor).itemId;
    }
    return model->getEndItemId();
}

// The begin keeps the branch it leaves by.
void LineItem::setEndItem(std::int32_t end, std::int32_t itemId) {
    auto model = lineModel();
    if (!model) return;
    if (end == 0) {
        schemamodel::LineBeginAnchor anchor;
        model->getBeginLink(anchor);
        anchor.itemId = itemId;
        model->setBeginLink(anchor);
    } else {
        model->setEndItemId(itemId);
    }
    noteChanged();
}

tavo::Point& LineItem::getEndPoint(tavo::Point& point, std::int32_t end) {
    point = lineEndPoint(points(), end).value_or(tavo::Point{});
    return point;
}

tavo::Rect LineItem::hitTestEnd(const tavo::Point& point, std::int32_t& end) {
    const std::vector<tavo::Point> polyline = points();
    end = hitTestLineEnd(polyline, point, getSelectionMargin());
    if (end == kNoLineEnd) return tavo::Rect{};
    const tavo::Point& at = end == 1 ? polyline.back() : polyline.front();
    return {at.x, at.y, at.x + 1, at.y + 1};
}

tavo::Point LineItem::endReferencePoint(std::int32_t end) {
    const std::int32_t which = end == 0 ? 0 : 1;
    return lineEndReference(ownerItemRect(getEndItemId(which)), points(), which,
                            which == 0 ? beginReference_ : endReference_)
        .value_or(tavo::Point{});
}

void LineItem::refreshEndReferencePoints() {
    beginReference_ = endReferencePoint(0);
    endReference_ = endReferencePoint(1);
}

void LineItem::saveEndLinks() {
    getBeginLink(savedBeginLink_);
    getEndLink(savedEndLink_);
    savedBeginPort_ = getBeginPort();
    savedEndPort_ = getEndPort();
}

}  // namespace drafel
