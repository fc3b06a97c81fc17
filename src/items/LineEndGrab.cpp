/*
 * Works out the device-pixel square in which a press takes hold of a line end, and builds on that
 * same square the mark that follows a dragged end, so both depend on one margin.
 */
#include "items/LineEndGrab.h"

#include "view/ViewScale.h"
#include "items/ItemHost.h"

namespace drafel {

tavo::Rect lineEndGrabArea(const ViewScale& scale, const tavo::Point& end, std::int32_t margin) {
    return scale.deviceRect({end.x - margin, end.y - margin, end.x + margin, end.y + margin});
}

tavo::Rect movedLineEndGrabMark(ItemHost& host, const ViewScale& scale, const tavo::Point& end,
                                const tavo::Point& drag, std::int32_t margin) {
    tavo::Point marks{4 * margin, 0};
    scale.toDeviceSize(marks);
    // With a margin of 5 at 100 %, 20 / 5 / 2 gives an inset of 2, so the 10-pixel area shrinks to
    // 6.
    const std::int32_t inset = (marks.x / 5) / 2;
    const tavo::Rect area = lineEndGrabArea(scale, end, margin);
    tavo::Point shift = drag;
    host.modelToDevicePoint(shift);
    tavo::Point scroll = host.getScrollPos();
    host.modelToDevicePoint(scroll);
    shift = shift + scroll;
    tavo::Rect mark{area.left + inset + shift.x, area.top + inset + shift.y, area.right - inset + shift.x,
                    area.bottom - inset + shift.y};
    host.deviceToModelRect(mark);
    return mark;
}

}  // namespace drafel
