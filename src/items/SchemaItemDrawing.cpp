// SchemaItem: what the editor draws around an item's body (the selection frame, the
// resize handles, the crosses on free ports), the cursor over an item, and the
// layout the in-place title editor takes from it.
//
// The model draws the body; these marks are the editor's. The selection frame and
// the handles are measured in device pixels after the frame is mapped, so they keep
// their size at every zoom; the free-port crosses grow with the zoom.
#include <algorithm>
#include <array>
#include <vector>

#include "interfaces/ISchemaOwner.h"
#include "view/ViewScale.h"
#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "gdi/text_metrics.h"
#include "gdi/virtual_gdi.h"
#include "pelta/base_window.h"
#include "pelta/metrics.h"
#include "win/muldiv.h"
#include "win/system_colors.h"
#include "win/user.h"

#include "items/Cursors.h"
#include "items/PolarVector.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

// An 8 x 8 one-bit pattern, one byte a row, the most significant bit leftmost. Bit
// 1 takes the device's background colour, bit 0 its text colour.
using FramePattern = PatternRows;

// All four sides while the title is edited in place.
constexpr FramePattern kEditingPattern{0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};
constexpr FramePattern kTopBottomPattern{0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44};
constexpr FramePattern kLeftPattern{0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
constexpr FramePattern kRightPattern{0x55, 0x00, 0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00};

// The crosses on free ports.
constexpr COLORREF kFreePortColour = RGB(54, 131, 236);

tavo::Rect inflated(tavo::Rect rect, std::int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

bool rectangle(IVirtualGdi& gdi, pixan::_VDC dc, const tavo::Rect& r) {
    return gdi.rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// The four pattern brushes of the selection frame, made together and deleted
// together.
struct FrameBrushes {
    explicit FrameBrushes(IVirtualGdi& drawing)
        : gdi(drawing),
          editing(createPatternBrush(drawing, kEditingPattern)),
          topBottom(createPatternBrush(drawing, kTopBottomPattern)),
          left(createPatternBrush(drawing, kLeftPattern)),
          right(createPatternBrush(drawing, kRightPattern)) {}
    ~FrameBrushes() {
        for (pixan::HBRUSH brush : {editing, topBottom, left, right}) gdi.deleteObject(brush);
    }
    FrameBrushes(const FrameBrushes&) = delete;
    FrameBrushes& operator=(const FrameBrushes&) = delete;

    IVirtualGdi& gdi;
    const pixan::HBRUSH editing;
    const pixan::HBRUSH topBottom;
    const pixan::HBRUSH left;
    const pixan::HBRUSH right;
};

bool ownerIsReadOnly(const SchemaItem& item) {
    ItemHost* host = item.owner();
    ISchemaOwner* owner = host ? host->schemaOwner() : nullptr;
    return owner && owner->isReadOnly();
}

// Shows a cursor; one that did not load leaves the shown cursor as it is.
void showCursor(HCURSOR cursor) {
    if (cursor) SetCursor(cursor);
}

// The item's font as the title is drawn at this view: its height mapped to device
// pixels the way the model maps it when it draws the title (the drawing layer's
// default height when the font gives none).
tavo::Font titleFontAt(const tavo::Font& font, const ViewScale& scale) {
    tavo::Font realised = font;
    const std::int32_t height = font.height ? font.height : platform::FontMetrics::of(LOGFONT{}).height;
    realised.height = scale.lengthToDevice(height);
    return realised;
}

// A rotated decoration's editor: the rectangle keeps its size and axis-parallel
// sides; it moves so that its centre turns with the title area about the area's
// top-left corner.
tavo::Rect turnedWithTitleArea(const tavo::Rect& editor, const tavo::Rect& area, double angle) {
    PolarVector first(tavo::Point{editor.left, editor.top}, 1.0);
    PolarVector second(tavo::Point{editor.right, editor.bottom}, 1.0);
    first.rotateAbout(area.left, area.top, angle);
    second.rotateAbout(area.left, area.top, angle);
    const tavo::Point centre{(first.x + second.x) / 2, (first.y + second.y) / 2};
    first.rotateAbout(centre, -angle);
    return {first.x, first.y, first.x + editor.width(), first.y + editor.height()};
}

}  // namespace

// --- Selection overlay ---------------------------------------------------------------

void SchemaItem::drawOverlay(const ViewScale& scale, pixan::_VDC dc, const tavo::Rect&, bool lightHandles, bool) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (!gdi) return;
    const FrameBrushes brushes(*gdi);
    const bool readOnly = ownerIsReadOnly(*this);

    // The frame masks what is drawn (existing AND NOT brush): over a white window with
    // black text, the pattern's background bits darken the pixels under them and its
    // text bits leave them as they are, so the frame shows over any body.
    gdi->setBkColor(dc, owner_ ? owner_->getResolvedBackColor() : GetSysColor(COLOR_WINDOW));
    gdi->setTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const pixan::HGDIOBJ previousPen = gdi->selectObject(dc, gdi->getStockObject(NULL_PEN));
    gdi->setBkMode(dc, TRANSPARENT);
    const int previousMix = gdi->setROP2(dc, R2_MASKNOTPEN);

    // Without a pen a rectangle leaves out its right column and bottom row, hence
    // the one pixel added to each band.
    const std::int32_t m = getSelectionMargin();
    tavo::Rect frame{};
    getRect(frame);
    frame.normalize();
    scale.toDeviceRect(frame);
    const tavo::Rect f = inflated(frame, m);
    const bool editing = isEditingTitle();
    const pixan::HGDIOBJ previousBrush = gdi->selectObject(dc, editing ? brushes.editing : brushes.topBottom);
    rectangle(*gdi, dc, {f.left, f.top, f.right, f.top + m + 1});
    rectangle(*gdi, dc, {f.left, f.bottom - m, f.right, f.bottom + 1});
    if (!editing) gdi->selectObject(dc, brushes.left);
    rectangle(*gdi, dc, {f.left, f.top, f.left + m + 1, f.bottom});
    if (!editing) gdi->selectObject(dc, brushes.right);
    rectangle(*gdi, dc, {f.right - m, f.top, f.right + 1, f.bottom});
    gdi->setROP2(dc, previousMix);
    gdi->selectObject(dc, previousPen);

    // Light handles with a dark outline mark the current item and a read-only
    // control, which offers only the corners.
    const bool light = readOnly || lightHandles;
    const COLORREF fill = GetSysColor(light ? COLOR_WINDOW : COLOR_WINDOWTEXT);
    const COLORREF outline = GetSysColor(light ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    const pixan::HPEN handlePen = gdi->createPen(PS_SOLID, 0, outline);
    const pixan::HBRUSH handleBrush = gdi->createSolidBrush(fill);
    gdi->selectObject(dc, handlePen);
    gdi->selectObject(dc, handleBrush);
    const std::int32_t handleCount = readOnly ? 4 : 8;
    const std::int32_t mask = getHandleMask();
    for (std::int32_t handle = 0; handle < handleCount; ++handle) {
        if (!(mask & (1 << handle))) continue;
        tavo::Rect deviceFrame{};
        getRect(deviceFrame);
        scale.toDeviceRect(deviceFrame);
        tavo::Rect square{};
        rectangle(*gdi, dc, getHandleRect(handle, square, deviceFrame));
    }
    gdi->selectObject(dc, previousPen);
    gdi->selectObject(dc, previousBrush);
    gdi->deleteObject(handlePen);
    gdi->deleteObject(handleBrush);
}

// --- Free ports ------------------------------------------------------------------------

void SchemaItem::drawFreePorts(const ViewScale& scale, pixan::_VDC dc) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (!gdi) return;
    const pixan::HPEN pen = gdi->createPen(PS_SOLID, 1, scale.printBlack ? pelta::kPrintBlackColor : kFreePortColour);
    const pixan::HGDIOBJ previousPen = gdi->selectObject(dc, pen);
    // Only on the screen of an editable schema: a port a line can still take.
    if (!scale.printMode && !ownerIsReadOnly(*this)) {
        std::vector<AttachedLine> lines;
        collectOwnLines(lines);
        const std::int32_t arm = MulDiv(2, MulDiv(scale.zoomPercent, scale.deviceDpiX, 96), 100);
        for (std::int32_t port = kLeftPort; port <= kBottomPort; ++port) {
            const bool used =
                std::any_of(lines.begin(), lines.end(), [port](const AttachedLine& line) { return line.port == port; });
            if (used) continue;
            tavo::Point p{};
            getPortPoint(p, port, kNoReferencePoint, false);
            scale.toDevicePoint(p);
            // lineTo leaves out its last point, so each stroke runs one pixel further.
            gdi->moveToEx(dc, p.x - arm, p.y - arm, nullptr);
            gdi->lineTo(dc, p.x + arm + 1, p.y + arm + 1);
            gdi->moveToEx(dc, p.x + arm, p.y - arm, nullptr);
            gdi->lineTo(dc, p.x - arm - 1, p.y + arm + 1);
        }
    }
    gdi->selectObject(dc, previousPen);
    gdi->deleteObject(pen);
}

// --- Cursors ------------------------------------------------------------------------------

HCURSOR SchemaItem::getCursor(pixan::_VDC device, const tavo::Point& point) {
    const std::int32_t code = hitTest(device, point);
    if (code == kHitNothing) return HCURSOR{};
    // A read-only control moves nothing, but the cursor still says the item is there.
    if (ownerIsReadOnly(*this)) return loadStandardCursor(kMoveCursorId);
    const int id = cursorIdForHitCode(code);
    return id ? loadStandardCursor(id) : HCURSOR{};
}

// Without an owner there is no window to place the pointer in: the item leaves the
// cursor to others.
bool SchemaItem::updateCursor(pixan::_VDC device, WPARAM, LPARAM) {
    if (!owner_) return false;
    POINT pointer{};
    GetCursorPos(&pointer);
    if (pelta::BaseWindow* window = owner_->getWindow()) window->ScreenToClient(&pointer);
    tavo::Point point{pointer.x, pointer.y};
    owner_->clientToModelPoint(point);
    const bool touches = intersectsRect(device, tavo::Rect{point.x, point.y, point.x + 1, point.y + 1});

    // A read-only schema outside document mode follows hyperlinks.
    if (touches && !owner_->isDocumentMode() && ownerIsReadOnly(*this) && getHyperlink()) {
        showCursor(loadStandardCursor(kHyperlinkCursorId));
        return true;
    }
    if (owner_->isItemSelected(static_cast<std::uint32_t>(getId())) && hitTest(device, point) != kHitNothing) {
        showCursor(getCursor(device, point));
        return true;
    }
    if (touches) {
        showCursor(loadStandardCursor(kMoveCursorId));
        return true;
    }
    return false;
}

// --- Title editor layout -----------------------------------------------------------------

bool SchemaItem::getTitleEditLayout(TitleEditLayout& layout) {
    ViewScale scale;
    if (ISchemaOwner* owner = schemaOwner()) owner->getViewScale(scale);
    tavo::Rect area{};
    getPartRect(area, &scale);
    area.right -= 1;

    // The model places the text as it will draw it at this view.
    const pixan::_VDC device = owner_ ? owner_->getReferenceDevice() : pixan::_VDC{};
    tavo::Font font;
    getFont(font);
    const tavo::Font titleFont = titleFontAt(font, scale);
    tavo::Rect text{};
    if (auto model = itemModel()) {
        model->prepareTitleLayout(device, titleFont);
        model->layOutTitle(device, &scale, area, titleFont);
        model->getTitleRect(text, area);
    }

    // The editor spans the text (with room for the caret) over the area's height; an
    // empty text gets the whole area.
    tavo::Rect editor = text.width() == 0 ? area : tavo::Rect{text.left, area.top, text.right + 2, area.bottom};
    double angle = 0.0;
    if (getRotationAngle(angle)) editor = turnedWithTitleArea(editor, area, angle);

    getTitleText(layout.titleText);
    layout.titleRect = inflated(editor, 1);
    layout.horizontalAlignment = getHorizontalAlign();
    layout.verticalAlignment = getVAlign();
    layout.textColorValue = resolveColor(schemamodel::kTextColor);
    // A transparent item shows the control's background behind its title.
    layout.backColorValue = getTransparent() && owner_ ? owner_->getResolvedBackColor()
                                                      : resolveColor(schemamodel::kBackColor);
    layout.multiLine = true;
    layout.layoutMode = 1;
    layout.borderValue = 0;
    return true;
}

}  // namespace drafel
