// The line tool's mark of the port its line would start at, which painting draws on
// the screen while the tool hovers over an item.
#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

namespace {

// The line tool's frame around a whole item, pixels.
constexpr std::int32_t kItemFrameThickness = 4;

}  // namespace

// The line tool's mark of where its line would start: a thick frame around a whole
// item, or an inverted square on one port.
void FlowchartControl::drawDragFrame(pixan::_VDC device) {
    if (!insertionMode || insertionKind != kLineKind || !portFeedbackShown || !moduleVirtualGdi) return;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    if (portFeedbackCode == kPortHitWholeItem) {
        // The frame is kept in model units: it is drawn where the item is shown now.
        tavo::Rect frame = portTargetRect;
        modelToClientRect(frame);
        for (std::int32_t i = 0; i < kItemFrameThickness; ++i) {
            gdi.drawFocusRect(device, RECT{frame.left - i, frame.top - i, frame.right + i, frame.bottom + i});
        }
        return;
    }
    const pixan::HBRUSH brush = gdi.createBrushIndirect(LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0});
    const pixan::HGDIOBJ oldBrush = gdi.selectObject(device, brush);
    gdi.patBlt(device, portFeedbackRect.left, portFeedbackRect.top, portFeedbackRect.width(),
               portFeedbackRect.height(), PATINVERT);
    gdi.selectObject(device, oldBrush);
    gdi.deleteObject(brush);
}

}  // namespace drafel
