// DecorationItem: the dotted drag outline, the hit test of the shape's own handles
// and the report of the rotation.
#include "view/ViewScale.h"
#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "items/DecorationAngles.h"
#include "items/DecorationItem.h"
#include "items/DecorationOutlineDrawing.h"
#include "items/DecorationOutlines.h"

namespace drafel {

void DecorationItem::drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                                     const tavo::Rect& offset) {
    drawOutline(scale, device, position, offset, 0, 0);
}

// The outline of a rotated decoration is drawn unturned: the drag shows where the
// frame goes, and the model draws the turned body once it is there.
void DecorationItem::drawOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point&,
                                 const tavo::Rect& offset, std::int32_t, std::int32_t) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (!gdi) return;
    pixan::HGDIOBJ pen = createPen(PS_DOT, 0, RGB(0, 0, 0));
    pixan::HGDIOBJ brush = gdi->getStockObject(HOLLOW_BRUSH);
    gdi->setROP2(device, R2_XORPEN);  // drawn twice, the outline is gone again
    pixan::HGDIOBJ oldBrush = gdi->selectObject(device, brush);
    pixan::HGDIOBJ oldPen = gdi->selectObject(device, pen);

    tavo::Rect frame{};
    getRect(frame);
    frame = {frame.left + offset.left, frame.top + offset.top, frame.right + offset.right,
             frame.bottom + offset.bottom};
    scale.toDeviceRect(frame);
    if (const std::int32_t shape = getShape(); shape == kShapeNone) {
        gdi->rectangle(device, frame.left, frame.top, frame.right, frame.bottom);
    } else {
        DecorationShapeOutline outline(shape, getShapeOption());
        outline.layout(frame, 100);
        drawStrokedPaths(*gdi, device, outline);
    }

    gdi->selectObject(device, oldBrush);
    gdi->selectObject(device, oldPen);
    gdi->deleteObject(pen);
    gdi->deleteObject(brush);
}

bool DecorationItem::hitTestShapeHandle(const tavo::Point& point, std::int32_t& handle, bool& flag) {
    DecorationShapeOutline outline(getShape(), getShapeOption());
    outline.setAngle(getAngle());
    tavo::Rect frame{};
    getRect(frame);
    outline.layout(frame, 100);
    const HandleHit hit = outline.hitTestHandle(point);
    handle = hit.code;
    flag = hit.flagged;
    return true;
}

bool DecorationItem::getRotationAngle(double& angle) {
    const std::optional<double> rotation = significantRotation(getAngle());
    angle = rotation.value_or(0.0);
    return rotation.has_value();
}

}  // namespace drafel
