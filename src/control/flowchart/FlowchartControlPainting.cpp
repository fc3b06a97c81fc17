// How the control draws itself: the window's paint, the two renderings at 100 %
// into another device (a picture at full scale, a printed page), and the one drawing
// routine behind all three, held under the drawing lock so that a paint never sees a
// half-replaced schema.
//
// The routine draws, bottom to top: the back colour and the grid, the item bodies in
// paint order, the selection marks, the tab-order badges, the extent border and the
// page boundaries, and last the feedback of a gesture in progress. Only items that
// touch the repaint rectangle grown by 8 model units are drawn, marked or badged: a
// selection frame reaches a few pixels beyond its item, so an item just outside the
// rectangle may still own pixels inside it. The item index gives the items that can
// touch it, in paint order, so that the rest are not visited.
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "control/flowchart/FlowchartControl.h"
#include "interfaces/InterfaceQueries.h"

#include "control/base/PatternFill.h"
#include "schemamodel/item_interfaces.h"
#include "control/base/WindowRects.h"
#include "foundation/Module.h"
#include "pelta/shared_drawing.h"

namespace drafel {

namespace {

using ItemList = std::vector<tavo::InterfacePtr<ISchemaItem>>;

// How far beyond the repaint rectangle an item may lie and still be drawn.
constexpr std::int32_t kPaintMargin = 8;
// The extent border is the back colour darkened by this many per cent.
constexpr int kExtentBorderDarkening = 40;
// Page boundaries are dark blue.
constexpr COLORREF kPageBoundaryColour = 0x800000;

tavo::Rect grownBy(const tavo::Rect& r, std::int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Tells the schema that drawing begins, and on every way out that it has ended, so
// the model's notices stay paired even when an item's drawing throws.
class DrawNotices {
  public:
    explicit DrawNotices(IGraphicalSchema* schema) : schema_(schema) {
        if (!schema_) return;
        schema_->enterDraw();
        schema_->prepareDraw();
    }
    ~DrawNotices() {
        if (!schema_) return;
        schema_->leaveDraw();
        schema_->finishDraw();
    }
    DrawNotices(const DrawNotices&) = delete;
    DrawNotices& operator=(const DrawNotices&) = delete;

  private:
    IGraphicalSchema* schema_;
};

// The zoom fields forced to 100 % for a rendering, and put back however it ends.
class ZoomAtFullScale {
  public:
    ZoomAtFullScale(std::int32_t& numerator, std::int32_t& denominator)
        : numerator_(numerator), denominator_(denominator), saved_(numerator, denominator) {
        numerator_ = 100;
        denominator_ = 100;
    }
    ~ZoomAtFullScale() {
        numerator_ = saved_.first;
        denominator_ = saved_.second;
    }
    ZoomAtFullScale(const ZoomAtFullScale&) = delete;
    ZoomAtFullScale& operator=(const ZoomAtFullScale&) = delete;

  private:
    std::int32_t& numerator_;
    std::int32_t& denominator_;
    std::pair<std::int32_t, std::int32_t> saved_;
};

}  // namespace

// --- entry points ----------------------------------------------------------------------------------

bool FlowchartControl::onPaint() {
    if (FormatStateHolder* format = formatStateHolder()) format->refreshFormatStateIfStale();
    const pelta::PaintInfo* paint = currentPaint();
    if (!paint) return true;
    tavo::Rect client{};
    getClientRect(client);
    ViewScale scale;
    ownerPart.getViewScale(scale);
    drawLocked(paint->dc, scale, client, toRect(paint->rcPaint), kDrawScreen, 2, 100);
    return true;
}

bool FlowchartControl::drawAtFullScale(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area) {
    const ZoomAtFullScale fullScale(zoomNumerator, zoomDenominator);
    ViewScale scale;
    ownerPart.getViewScale(scale);
    scale.noMarks = true;
    // Model point (0, 0) lands on the target's top-left corner, whatever the scroll.
    scale.useDrawOrigin = true;
    scale.drawOrigin = {-target.left, -target.top};
    drawLocked(device, scale, target, area, kDrawFullScale, 2, 100);
    return true;
}

bool FlowchartControl::drawForPrint(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area,
                                    std::int32_t passA, std::int32_t passB) {
    const ZoomAtFullScale fullScale(zoomNumerator, zoomDenominator);
    ViewScale scale;
    ownerPart.getViewScale(scale);
    scale.noMarks = true;
    drawLocked(device, scale, target, area, kDrawPrint, passA, passB);
    return true;
}

void OwnerPart::drawAtFullScale(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area) {
    control().drawAtFullScale(device, target, area);
}

bool FlowchartControl::drawLocked(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& controlRect,
                                  const tavo::Rect& areaRect, std::int32_t drawMode, std::int32_t passA,
                                  std::int32_t passB) {
    const tavo::InterfacePtr<tavo::IMutexImpl> lock(&drawingLock);
    const std::lock_guard<tavo::IMutexImpl> held(*lock);
    return drawSchema(device, scale, controlRect, areaRect, drawMode, passA, passB);
}

// --- the drawing routine ----------------------------------------------------------------------------

bool FlowchartControl::drawSchema(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& controlRect,
                                  const tavo::Rect& areaRect, std::int32_t drawMode, std::int32_t, std::int32_t) {
    if (!moduleVirtualGdi) return true;
    if (drawMode != kDrawPrint) ensureResources();
    const COLORREF back = getResolvedBackColor();

    if (drawMode != kDrawPrint) {
        if (!transparent) {
            const pixan::HBRUSH brush = pelta::getSolidBrush(back);
            patFillRect(device, controlRect, brush);
            pelta::releaseSolidBrush(back);
        }
        if (ownerPart.isFlowchartMode() || metadataObject) drawGrid(device, scale, controlRect, areaRect, drawMode);
    }

    const tavo::Rect modelClip = scale.modelRect(areaRect);
    // A transparent control without a border of its own shows where it lies only while
    // the form is being laid out.
    if (getMode() == 0 && drawMode != kDrawPrint && getBorderDescr().kind == 0 && transparent)
        pelta::drawControlBounds(device, toRECT(controlRect), back, false);

    if (!items.empty()) drawItems(device, scale, areaRect, modelClip, drawMode);

    if (drawMode == kDrawScreen) {
        IVirtualGdi& gdi = *moduleVirtualGdi;
        insertion.drawFeedback(device);
        // The mark is kept in model units (it doubles as the area the keyboard brings
        // into view), so it moves with the scroll position and the zoom.
        if (focusMarkShown) {
            tavo::Rect mark = focusMarkRect;
            modelToClientRect(mark);
            gdi.drawFocusRect(device, toRECT(mark));
        }
        if (rubberBand.rubberBandShown()) gdi.drawFocusRect(device, toRECT(rubberBand.rubberBandRect()));
        drag.drawDragFeedback(device);
        insertion.drawPortMark(device);
    }
    return true;
}

void FlowchartControl::drawItems(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& areaRect,
                                 const tavo::Rect& modelClip, std::int32_t drawMode) {
    const tavo::Rect reach = grownBy(modelClip, kPaintMargin);
    ItemList ordered;
    collectItemsInPaintOrderMeeting(reach, ordered);
    for (const auto& item : ordered) item->setOwner(this);
    const DrawNotices notices(getCurrentSchema());

    for (const auto& item : ordered) {
        auto model = modelOfItem(item.get());
        if (model && model->intersectsRect(device, reach)) model->draw(&scale, device, areaRect);
    }

    const pixan::_VDC reference = getReferenceDevice();
    const bool marks = drawMode != kDrawPrint && !scale.noMarks;
    if (marks) {
        const bool several = selection.size() != 1;
        const std::unordered_set<ISchemaItem*> selected = selectedItemSet();
        for (const auto& item : ordered) {
            if (selected.count(item.get()) == 0) continue;
            auto model = modelOfItem(item.get());
            if (!model || !model->intersectsRect(reference, reach)) continue;
            item->drawOverlay(scale, device, modelClip, item->getId() == currentItemId, several);
        }
    }
    if (marks && tabOrder.isOn()) {
        for (const auto& item : ordered) {
            if (!item->intersectsRect(reference, reach)) continue;
            item->drawTabIndexBadge(scale, device, modelClip, tabOrder.isNumbered(item->getId()));
        }
    }
    if (drawMode != kDrawScreen) return;
    if (showItemsExtent) drawItemsExtentBorder(device, scale);
    if (showPageBreaks) drawPageBoundaries(device, scale);
}

void FlowchartControl::drawItemsExtentBorder(pixan::_VDC device, const ViewScale& scale) {
    const COLORREF back = getResolvedBackColor();
    const COLORREF line = darkenColor(back, kExtentBorderDarkening);
    ownerPart.getItemsExtent(itemsExtent);
    const tavo::Rect extent = scale.deviceRect({0, 0, itemsExtent.cx, itemsExtent.cy});
    tavo::Rect client{};
    getClientRect(client);
    fillPatternRect(device, {extent.right, client.top, extent.right + 1, client.bottom}, line, back);
    fillPatternRect(device, {client.left, extent.bottom, client.right, extent.bottom + 1}, line, back);
}

// Without a printer there are no pages to show; only the page lines are left out, and
// the rest of the drawing (the schema's end notices, the screen feedback) goes on.
void FlowchartControl::drawPageBoundaries(pixan::_VDC device, const ViewScale& scale) {
    PrinterSetup* printer = printerSetup();
    if (!printer) return;
    if (!printer->printerDevice() && !printer->createPrinterDevice(orsa::BasicString())) return;
    const COLORREF back = getResolvedBackColor();
    const std::int32_t width = printer->pageRect().width();
    const std::int32_t height = printer->pageRect().height();
    const std::int32_t across = printer->printScale().pagesAcross;
    const std::int32_t down = printer->printScale().pagesDown;
    for (std::int32_t i = 1; i <= across; ++i) {
        tavo::Rect strip = scale.deviceRect({i * width - 1, 0, i * width, down * height});
        strip.left = strip.right - 1;
        fillPatternRect(device, strip, kPageBoundaryColour, back);
    }
    for (std::int32_t j = 1; j <= down; ++j) {
        tavo::Rect strip = scale.deviceRect({0, j * height - 1, across * width, j * height});
        strip.top = strip.bottom - 1;
        fillPatternRect(device, strip, kPageBoundaryColour, back);
    }
}

void FlowchartControl::fillPatternRect(pixan::_VDC device, const tavo::Rect& rect, COLORREF lineColour,
                                       COLORREF backColour) {
    drafel::fillPatternRect(device, rect, gridPatternBrush, lineColour, backColour);
}

// --- the view scale and the reference device ---------------------------------------------------------

void OwnerPart::getViewScale(ViewScale& scale) { control().windowMapping().fillViewScale(scale); }

pixan::_VDC FlowchartControl::getReferenceDevice() {
    if (!referenceDevice) referenceDevice = std::make_unique<DisplayContext>();
    return referenceDevice->get();
}

// --- colours and the format state -------------------------------------------------------------------

COLORREF FlowchartControl::getResolvedBackColor() { return getBackColorValue(); }

// The format bar's state is the format service's; without one there is none to take.
void FlowchartControl::refreshFormatState() {
    if (FormatStateHolder* format = formatStateHolder()) format->refreshFormatState();
}

}  // namespace drafel
