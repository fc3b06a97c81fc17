/*
 * Finds the port under the pointer and marks it, either as a small inverted square or as a frame
 * around the whole item. Showing hit-tests, stores the geometry and requests a repaint; drawing
 * only reads that stored state, so nothing appears until a hit has set it.
 */
#include "control/flowchart/insertion/LinePortMark.h"

#include "control/flowchart/FlowchartControl.h"
#include "foundation/Module.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

namespace {

// Half the square's side follows the zoom: this many model units per selection
// margin step, divided by kSquareDivisor once in device pixels.
constexpr std::int32_t kDefaultSelectionMargin = 5;
constexpr std::int32_t kSquareDivisor = 5;
// The frame around a whole item, pixels.
constexpr std::int32_t kItemFrameThickness = 4;

}  // namespace

void LinePortMark::showAt(const tavo::Point& clientPoint, ISchemaItem* line) {
    tavo::Point model = clientPoint;
    control_.clientToModelPoint(model);
    const std::int32_t lineId = line ? line->getId() : -1;
    tavo::InterfacePtr<ISchemaItem> target;
    const std::int32_t code = control_.hitTestItem(model, target, static_cast<std::uint32_t>(lineId), kLineBeginEnd);

    // The old mark goes first, so a miss below leaves nothing shown.
    hide();
    code_ = code;
    if (code == kNoPort || !target) return;

    if (code == kPortHitWholeItem) {
        // Kept in model units and converted at each paint, whereas the port square is stored in
        // client pixels.
        target->getRect(itemRect_);
    } else {
        tavo::Point port{};
        target->getPortPoint(port, code, tavo::Point{0, 0}, false);
        control_.modelToClientPoint(port);
        const std::int32_t margin = line ? line->getSelectionMargin() : kDefaultSelectionMargin;
        // Integer steps: margin 5 gives 2 * 4 = 8 model units; if that maps to 8 pixels, d is 1
        // and the square is 5 pixels wide.
        std::int32_t width = (margin / 2) * 4;
        control_.modelToDeviceX(width);
        const std::int32_t d = width / kSquareDivisor;
        // The square around the port, one pixel wider on each side.
        square_ = {port.x - d - 1, port.y - d - 1, port.x + 1 + d + 1, port.y + 1 + d + 1};
    }
    control_.redraw(0);
    shown_ = true;
}

void LinePortMark::hide() {
    if (!shown_) return;
    control_.redraw(0);
    shown_ = false;
}

void LinePortMark::draw(pixan::_VDC device) const {
    if (!shown_ || !moduleVirtualGdi) return;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    if (code_ == kPortHitWholeItem) {
        tavo::Rect frame = itemRect_;
        control_.modelToClientRect(frame);
        // Nested one-pixel outlines, each a pixel further out, build the thick frame.
        for (std::int32_t i = 0; i < kItemFrameThickness; ++i)
            gdi.drawFocusRect(device, RECT{frame.left - i, frame.top - i, frame.right + i, frame.bottom + i});
        return;
    }
    const pixan::HBRUSH brush = gdi.createBrushIndirect(LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0});
    const pixan::HGDIOBJ oldBrush = gdi.selectObject(device, brush);
    // PATINVERT with a white brush inverts the pixels underneath.
    gdi.patBlt(device, square_.left, square_.top, square_.width(), square_.height(), PATINVERT);
    // The brush must be deselected before it is deleted.
    gdi.selectObject(device, oldBrush);
    gdi.deleteObject(brush);
}

}  // namespace drafel
