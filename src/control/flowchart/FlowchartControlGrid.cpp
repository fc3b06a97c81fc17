// The grid of the schema shown now: its settings (kept by the schema's view
// properties, not by the control), snapping of moved, resized and inserted
// rectangles, the grid drawn under the items, the grid modes as palette choices,
// and the scroll bars and auto-scroll steps that follow the schema's extent.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "control/flowchart/FlowchartControl.h"

#include "view/GridSnap.h"
#include "control/base/PatternFill.h"
#include "view/ScrollGeometry.h"
#include "foundation/ComUtilities.h"
#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "foundation/PictureChoices.h"
#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "services/picture_service.h"
#include "win/user.h"
#include "win/virtual_keys.h"

namespace drafel {

namespace {

// What the grid is without a schema or view properties.
constexpr std::int32_t kDefaultGridStep = 4;

enum DrawGridMode : std::int32_t { kGridNone = 0, kGridPoints = 1, kGridChess = 2, kGridLines = 3 };

// The drawing mode of a rendering at full scale (0 is the screen; printing draws no grid).
constexpr std::int32_t kFullScaleRendering = 1;

// Grid lines are the back colour lowered by this many per cent.
constexpr int kGridLineDarkening = 10;

struct GridModeChoice {
    const char* textKey;
    const char16_t* picturePath;  // in the platform's resources ("tqres" URLs)
};
constexpr GridModeChoice kGridModeChoices[] = {
    {"IDS_PROP_DRAW_GRID_NONE", u"drafel/DrawGridNone.png"},
    {"IDS_PROP_DRAW_GRID_POINTS", u"drafel/DrawGridPoints.png"},
    {"IDS_PROP_DRAW_GRID_CHESS", u"drafel/DrawGridChess.png"},
    {"IDS_PROP_DRAW_GRID_LINES", u"drafel/DrawGridLines.png"},
};

// Every access takes its own reference, so that a schema replaced in between is
// never reached through a stale pointer.
tavo::InterfacePtr<IViewProperties> viewPropertiesOf(IGraphicalSchema* schema) {
    tavo::InterfacePtr<IViewProperties> properties;
    if (!schema) return properties;
    tavo::InterfacePtr<IUnknown> object;
    schema->getViewProperties(object.put());
    queryViewProperties(properties, object);
    return properties;
}

// A step below 1 is kept as entered but used as 1.
std::int32_t usableStep(std::int32_t step) { return std::max(step, 1); }

tavo::Rect toRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The device position of grid line `index`: index × step model units at the
// window's DPI and zoom, less the origin. Worked out in 64 bits, so that a large
// step entered by the user cannot overflow; a position beyond 32 bits is clamped.
std::int32_t gridLinePosition(std::int32_t index, std::int32_t step, std::int32_t dpi, std::int32_t zoom,
                              std::int32_t origin) {
    const std::int64_t model = std::int64_t{index} * step;
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(model, -limit, limit));
    return pelta::TqMulDiv(clamped, dpi * zoom, WindowMapping::kUnitScale) - origin;
}

}  // namespace

// --- settings ----------------------------------------------------------------------------------

std::int32_t FlowchartControl::getGridStepX() {
    tavo::Size step{kDefaultGridStep, kDefaultGridStep};
    if (auto properties = viewPropertiesOf(getCurrentSchema())) properties->getGridStep(step);
    return usableStep(step.cx);
}

std::int32_t FlowchartControl::getGridStepY() {
    tavo::Size step{kDefaultGridStep, kDefaultGridStep};
    if (auto properties = viewPropertiesOf(getCurrentSchema())) properties->getGridStep(step);
    return usableStep(step.cy);
}

void FlowchartControl::getGridStepSize(tavo::Size& step) {
    step = tavo::kEmptySize;
    if (auto properties = viewPropertiesOf(getCurrentSchema())) properties->getGridStep(step);
}

void FlowchartControl::setGridStepSize(const tavo::Size& step) {
    if (auto properties = viewPropertiesOf(getCurrentSchema())) properties->setGridStep(step);
}

bool FlowchartControl::isGridEnabled() {
    auto properties = viewPropertiesOf(getCurrentSchema());
    return properties ? properties->isGridEnabled() : true;
}

void FlowchartControl::setGridEnabled(bool enabled) {
    if (auto properties = viewPropertiesOf(getCurrentSchema())) properties->setGridEnabled(enabled);
}

std::int32_t FlowchartControl::getDrawGridMode() {
    auto properties = viewPropertiesOf(getCurrentSchema());
    return properties ? properties->getDrawGridMode() : kGridNone;
}

void FlowchartControl::setDrawGridMode(std::int32_t mode) {
    if (auto properties = viewPropertiesOf(getCurrentSchema())) properties->setDrawGridMode(mode);
}

// --- snapping -------------------------------------------------------------------------------------

void FlowchartControl::snapRectToGrid(const tavo::Rect& before, tavo::Rect& rect, bool snapLeft, bool snapTop,
                                      bool snapRight, bool snapBottom) {
    // Whole device pixels at the present zoom, snapped or not, so that what is kept is
    // what the screen showed.
    modelToDeviceRect(rect);
    deviceToModelRect(rect);

    bool snap = isGridEnabled();
    // Alt inverts snapping for this gesture, unless the drag loop reported Alt itself
    // or Shift is held with it.
    const bool shiftDown = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (!drag.dragAltToggled() && pelta::isAltPressed() && !shiftDown) snap = !snap;
    if (!snap) return;

    snapRectToSteps(before, rect, SnapEdges{snapLeft, snapTop, snapRight, snapBottom},
                    tavo::Size{getGridStepX(), getGridStepY()}, insertion.isActive());
}

void FlowchartControl::snapToGridByValue(const tavo::Rect& before, tavo::Rect& rect, bool snapLeft, bool snapTop,
                                         bool snapRight, bool snapBottom) {
    const tavo::Rect copy = before;
    snapRectToGrid(copy, rect, snapLeft, snapTop, snapRight, snapBottom);
}

// --- drawing ----------------------------------------------------------------------------------------

void FlowchartControl::drawGrid(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& paintRect,
                                const tavo::Rect& clipRect, std::int32_t drawingMode) {
    if (!moduleVirtualGdi || !isGridEnabled()) return;
    const std::int32_t mode = getDrawGridMode();
    if (mode == kGridNone) return;
    IVirtualGdi& gdi = *moduleVirtualGdi;

    const WindowMapping mapping = windowMapping();
    const tavo::Point scrollDev = mapping.modelToDevicePoint(scrollPos);
    // The clip area in unscrolled device pixels.
    const tavo::Rect r{clipRect.left + scrollDev.x, clipRect.top + scrollDev.y, clipRect.right + scrollDev.x,
                       clipRect.bottom + scrollDev.y};

    const std::int32_t stepX = getGridStepX();
    const std::int32_t stepY = getGridStepY();
    const tavo::Size ds = mapping.modelToDeviceSize({stepX, stepY});
    // A step finer than a device pixel (or a zoom of 0) has no grid to show.
    if (ds.cx <= 0 || ds.cy <= 0) return;

    pixan::HRGN savedClip = gdi.createRectRgnIndirect(RECT{0, 0, 0, 0});
    const int hadClip = gdi.getClipRgn(device, savedClip);
    gdi.intersectClipRect(device, clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);

    // Away from 96 DPI at 100 % the rounding of positions differs from the rounding of
    // the index range, so a few more columns and rows are taken at either side.
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    const std::int32_t zoom = mapping.zoomPercent;
    if (!(mapping.modelToDeviceSize({100, 100}) == tavo::Size{100, 100}) && zoom != 0) {
        tavo::Rect a = paintRect;
        deviceToModelRect(a);
        const tavo::Point s = scrollPos;
        cx = std::max(r.left / ds.cx - s.x / stepX, (a.right + s.x) / stepX - r.right / ds.cx) + (6400 / stepX) / zoom;
        cy = std::max(r.top / ds.cy - s.y / stepY, (a.bottom + s.y) / stepY - r.bottom / ds.cy) +
             (6400 / stepY) / zoom;
    }
    std::int32_t i0 = r.left / ds.cx - cx;
    std::int32_t i1 = r.right / ds.cx + 1 + cx;
    std::int32_t j0 = r.top / ds.cy - cy;
    std::int32_t j1 = r.bottom / ds.cy + 1 + cy;
    tavo::Point origin = scrollDev;
    if (drawingMode == kFullScaleRendering) {
        // A rendering starts its grid at the rendered rectangle's corner.
        i1 -= i0;
        j1 -= j0;
        i0 = j0 = 0;
        origin = scale.drawOrigin;
    }
    const auto xAt = [&](std::int32_t i) { return gridLinePosition(i, stepX, mapping.dpiX, zoom, origin.x); };
    const auto yAt = [&](std::int32_t j) { return gridLinePosition(j, stepY, mapping.dpiY, zoom, origin.y); };

    const COLORREF previousBk = gdi.setBkColor(device, RGB(0, 0, 0));
    if (mode == kGridLines) {
        pixan::HPEN pen = createPen(PS_SOLID, 1, darkenColor(getBackColorValue(), kGridLineDarkening));
        pixan::HGDIOBJ previousPen = gdi.selectObject(device, pen);
        const std::int32_t y0 = yAt(j0), y1 = yAt(j1);
        const std::int32_t x0 = xAt(i0), x1 = xAt(i1);
        for (std::int32_t i = i0; i < i1; ++i) {
            const POINT end{xAt(i), y1};
            gdi.moveToEx(device, end.x, y0, nullptr);
            gdi.polylineTo(device, &end, 1);
        }
        for (std::int32_t j = j0; j < j1; ++j) {
            const POINT end{x1, yAt(j)};
            gdi.moveToEx(device, x0, end.y, nullptr);
            gdi.polylineTo(device, &end, 1);
        }
        gdi.selectObject(device, previousPen);
        if (pen) gdi.deleteObject(pen);
    } else {
        // Points, chess and any mode this build does not know: one black pixel a point.
        // The rows' positions are worked out once for every column.
        std::vector<std::int32_t> rows;
        if (j1 > j0) rows.reserve(static_cast<std::size_t>(j1 - j0));
        for (std::int32_t j = j0; j < j1; ++j) rows.push_back(yAt(j));
        for (std::int32_t i = i0; i < i1; ++i) {
            const std::int32_t x = xAt(i);
            for (std::int32_t j = j0; j < j1; ++j) {
                if (mode == kGridChess && (i & 1) == (j & 1)) continue;
                const std::int32_t y = rows[static_cast<std::size_t>(j - j0)];
                const RECT dot{x, y, x + 1, y + 1};
                gdi.extTextOut(device, 0, 0, ETO_OPAQUE, &dot, nullptr, 0, nullptr);
            }
        }
    }

    // The device leaves with the clip it came with, or with none when it had none.
    gdi.selectClipRgn(device, hadClip == 1 ? savedClip : pixan::HRGN{});
    gdi.deleteObject(savedClip);
    gdi.setBkColor(device, previousBk);
}

// --- picture choices -----------------------------------------------------------------------------

void FlowchartControl::loadDrawGridPictures() {
    // Loaded once, even when some pictures are missing: their choices stay out.
    if (gridModePicturesLoaded) return;
    IPictureService* pictures = getPictureService();
    for (std::size_t i = 0; i < gridModePictures.size(); ++i) {
        tavo::InterfacePtr<IUnknown>& image = gridModePictures[i];
        image.reset();
        if (!pictures) continue;
        const tavo::TqPicture picture(tavo::URL(u"tqres", kGridModeChoices[i].picturePath));
        if (FAILED(pictures->getImage(image.put(), picture, 0, 100))) image.reset();
    }
    gridModePicturesLoaded = true;
}

void FlowchartControl::fillDrawGridChoices(IUnknown* editor) {
    loadDrawGridPictures();
    for (std::size_t i = 0; i < gridModePictures.size(); ++i)
        addPictureChoice(editor, tavo::Value(static_cast<double>(i)), loadModuleText(kGridModeChoices[i].textKey),
                         gridModePictures[i].get());
}

// --- scrolling ---------------------------------------------------------------------------------------

void FlowchartControl::computeScrollRanges(std::int32_t& posX, std::int32_t& pageEndX, std::int32_t& rangeX,
                                           std::int32_t& posY, std::int32_t& pageEndY, std::int32_t& rangeY) {
    RECT clientArea{};
    GetClientRect(&clientArea);
    RECT innerArea{};
    getClientRectWithoutScrollers(innerArea);
    tavo::Rect client = toRect(clientArea);
    tavo::Rect inner = toRect(innerArea);
    deviceToModelRect(client);
    deviceToModelRect(inner);
    tavo::Size extent{};
    ownerPart.getSchemaExtent(extent);

    const ScrollRanges ranges = scrollRangesFor(client, inner, extent, scrollPos);
    posX = ranges.posX;
    pageEndX = ranges.pageEndX;
    rangeX = ranges.rangeX;
    posY = ranges.posY;
    pageEndY = ranges.pageEndY;
    rangeY = ranges.rangeY;
}

void FlowchartControl::updateScrollBars() {
    ScrollRanges r;
    computeScrollRanges(r.posX, r.pageEndX, r.rangeX, r.posY, r.pageEndY, r.rangeY);
    setXYScrollPos(r.posX, r.pageEndX, r.rangeX, r.posY, r.pageEndY, r.rangeY, true);
    if (!showPageBreaks) return;
    // The page layout is prepared again for the next drawing once the items outgrow
    // the extent it was laid out for.
    tavo::Size extent{};
    ownerPart.getItemsExtent(extent);
    if (extent == itemsExtent) return;
    itemsExtent = extent;
    if (PrinterSetup* printer = printerSetup()) printer->releasePrinterDevice();
}

void FlowchartControl::computeAutoScrollStep(tavo::Point& step, const tavo::Point& clientPoint, bool& outside) {
    RECT innerArea{};
    getClientRectWithoutScrollers(innerArea);
    const AutoScrollStep tick =
        autoScrollStepAt(toRect(innerArea), windowMapping().modelToDevicePoint(scrollPos), clientPoint);
    step = tick.step;
    outside = tick.outside;
}

}  // namespace drafel
