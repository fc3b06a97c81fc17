// The interface of a line item, and the records of its ends. Whether an item is a
// line is told by asking it for ILineItem. Operations stand in slot order after
// IUnknown's three. Ends are numbered 0 for the begin and 1 for the end.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "tavo/geometry.h"

namespace drafel {

struct ISchemaItem;

// Where one end of a line is attached: the item (-1 free) and its port.
struct LineEndLink {
    std::int32_t itemId = -1;
    std::int32_t port = 0;
    friend constexpr bool operator==(const LineEndLink&, const LineEndLink&) = default;
};

// One end of a line named together with its item and port; isBegin 1 names the
// begin end, 0 the end end.
struct LineEndTarget {
    std::int32_t itemId = -1;
    std::int32_t port = 0;
    std::int32_t isBegin = 0;
    friend constexpr bool operator==(const LineEndTarget&, const LineEndTarget&) = default;
};

struct ILineItem : IUnknown {
    static constexpr GUID iid = com::guid("5D84444E-BC7E-42B8-8AE7-B5862F370DD9");

    // 3: lays the polyline again after an end changed.
    virtual void repairPoints() = 0;
    // 4: every end attached to that item becomes free.
    virtual void detachItem(std::int32_t itemId) = 0;
    // 5: the item of end 0 or 1.
    virtual void setEndItem(std::int32_t end, std::int32_t itemId) = 0;
    // 6: which end (0, 1; 2 none) lies under the point; the 1 x 1 rectangle at that
    // end, empty for none.
    virtual tavo::Rect hitTestEnd(const tavo::Point& point, std::int32_t& end) = 0;
    // 7: the item at end 0 or 1, -1 when the end is free.
    virtual std::int32_t getEndItemId(std::int32_t end) = 0;
    // 8: the first (0) or last (1) polyline point; returns `point`.
    virtual tavo::Point& getEndPoint(tavo::Point& point, std::int32_t end) = 0;
    // 9: attaches a free end to the offered item when it reaches it.
    virtual bool attachFreeEndToItem(ISchemaItem* item) = 0;
    // 10, 11
    virtual void attachEnd(const LineEndTarget& target) = 0;
    virtual void detachEnd(const LineEndTarget& target) = 0;
    // 12 to 15: the ends' links; the getters fill and return `link`.
    virtual LineEndLink& getBeginLink(LineEndLink& link) = 0;
    virtual LineEndLink& getEndLink(LineEndLink& link) = 0;
    virtual void setBeginLink(const LineEndLink& link) = 0;
    virtual void setEndLink(const LineEndLink& link) = 0;
    // 16: how far the point lies from the line.
    virtual std::int32_t distanceToPoint(const tavo::Point& point) = 0;
    // 17, 18: 0 the label on the first segment, 1 in the middle of the line.
    virtual std::int32_t getTextLocation() = 0;
    virtual void setTextLocation(std::int32_t location) = 0;
    // 19: the model point lies on a movable segment of the selected line.
    virtual bool hitTestMovableSegment(std::int32_t x, std::int32_t y) = 0;
    // 20: the constrained delta of a segment drag; moves `feedback` by it.
    virtual void getSegmentDragRect(const tavo::Point& offset, const tavo::Point& grabPoint, std::int32_t unused,
                                    tavo::Rect& feedback, tavo::Rect& delta) = 0;
    // 21, 22
    virtual bool isDecorative() = 0;
    virtual void setDecorative(bool decorative) = 0;
    // 23: moves every point and pinned segment.
    virtual void offsetPoints(const tavo::Point& delta) = 0;
    // 24
    virtual void clearLineMarkers() = 0;
    // 25
    virtual void setPoints(const std::vector<tavo::Point>& points) = 0;
    // 26 to 29: 0 none, 1 filled, 2 unfilled.
    virtual std::int32_t getBeginArrow() = 0;
    virtual void setBeginArrow(std::int32_t arrow) = 0;
    virtual std::int32_t getEndArrow() = 0;
    virtual void setEndArrow(std::int32_t arrow) = 0;
    // 30: the drawn line's bounds; unchanged without a model.
    virtual void getLineBounds(tavo::Rect& bounds) = 0;
};

}  // namespace drafel
