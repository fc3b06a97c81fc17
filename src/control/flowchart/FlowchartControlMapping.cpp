// The control's own window mapping: model units to device and client pixels by the
// cached screen DPI, the zoom in force and the scroll position.
#include "control/flowchart/FlowchartControl.h"

#include "control/base/ScreenDpi.h"

namespace drafel {

// The mapping is built afresh on every call from the current zoom and scroll members, so a
// conversion made right after either changes already follows the new value. onGesture depends on
// this when it converts before and after setting the zoom.
WindowMapping FlowchartControl::windowMapping() const {
    return controlWindowMapping(zoomNumerator, zoomDenominator, scrollPos);
}

// These conversions overwrite their argument; a caller that still needs the model value must copy
// it first.
void FlowchartControl::modelToDeviceX(std::int32_t& x) { x = windowMapping().modelToDeviceX(x); }
void FlowchartControl::modelToDeviceY(std::int32_t& y) { y = windowMapping().modelToDeviceY(y); }
void FlowchartControl::modelToDevicePoint(tavo::Point& point) { point = windowMapping().modelToDevicePoint(point); }
void FlowchartControl::clientToModelPoint(tavo::Point& point) { point = windowMapping().clientToModelPoint(point); }
void FlowchartControl::deviceToModelX(std::int32_t& x) const { x = windowMapping().deviceToModelX(x); }
void FlowchartControl::deviceToModelY(std::int32_t& y) const { y = windowMapping().deviceToModelY(y); }
void FlowchartControl::deviceToModelPoint(tavo::Point& point) const {
    point = windowMapping().deviceToModelPoint(point);
}
void FlowchartControl::modelToDeviceRect(tavo::Rect& rect) const { rect = windowMapping().modelToDeviceRect(rect); }
// OwnerPart::getSchemaExtent passes the client area through here and then uses just the width and
// height, so where the converted rectangle starts has no effect there.
void FlowchartControl::deviceToModelRect(tavo::Rect& rect) { rect = windowMapping().deviceToModelRect(rect); }
void FlowchartControl::modelToClientPoint(tavo::Point& point) const {
    point = windowMapping().modelToClientPoint(point);
}
void FlowchartControl::modelToClientRect(tavo::Rect& rect) const { rect = windowMapping().modelToClientRect(rect); }
void FlowchartControl::clientToModelRect(tavo::Rect& rect) const { rect = windowMapping().clientToModelRect(rect); }

}  // namespace drafel
