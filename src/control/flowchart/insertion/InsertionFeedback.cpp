// What the paint shows of an insertion tool: the rectangle a shape tool spans, the
// line tool's line drawn out to the pointer, and the line tool's port mark.
#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/insertion/InsertionTools.h"
#include "foundation/Module.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

void InsertionTools::drawFeedback(pixan::_VDC device) {
    // Nothing to show before the pointer moved with the button down.
    if (!active_ || !lastPoint_ || !moduleVirtualGdi) return;
    if (kind_ == kLineKind) {
        auto line = tavo::queryInterface<ISchemaItem>(newLine_.get());
        if (!line) return;
        ViewScale scale;
        control_.owner().getViewScale(scale);
        tavo::Point end;
        newLine_->getEndPoint(end, 1);
        tavo::Point endOnScreen = end;
        control_.modelToClientPoint(endOnScreen);
        tavo::Point pointer = *lastPoint_;
        control_.clientToModelPoint(pointer);
        const tavo::Point shift{pointer.x - end.x, pointer.y - end.y};
        line->drawDragOutline(scale, device, endOnScreen, tavo::Rect{shift.x, shift.y, shift.x, shift.y});
        return;
    }

    tavo::Rect frame = spanned_;
    control_.modelToClientRect(frame);
    IVirtualGdi& gdi = *moduleVirtualGdi;
    const pixan::HPEN pen = gdi.createPenIndirect(LOGPEN{PS_DOT, POINT{0, 0}, RGB(0, 0, 0)});
    const pixan::HGDIOBJ brush = gdi.getStockObject(NULL_BRUSH);
    // XOR: drawing the same frame again takes it away.
    gdi.setROP2(device, R2_XORPEN);
    const pixan::HGDIOBJ oldBrush = gdi.selectObject(device, brush);
    const pixan::HGDIOBJ oldPen = gdi.selectObject(device, pen);
    gdi.rectangle(device, frame.left, frame.top, frame.right, frame.bottom);
    gdi.selectObject(device, oldBrush);
    gdi.selectObject(device, oldPen);
    gdi.deleteObject(pen);
    gdi.deleteObject(brush);
}

void InsertionTools::drawPortMark(pixan::_VDC device) {
    if (isLineToolActive()) portMark_.draw(device);
}

void InsertionTools::redrawFeedback(bool lineTool) {
    // A new line's feedback can run anywhere; a shape's is its rectangle.
    if (lineTool) {
        control_.redraw(0);
        return;
    }
    tavo::Rect shown = spanned_;
    control_.modelToClientRect(shown);
    control_.redrawRect(shown, false);
}

}  // namespace drafel
