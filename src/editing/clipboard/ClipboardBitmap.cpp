// The picture a copy puts on the clipboard: the schema drawn at zoom 100 into a
// bitmap of the selection's bounds, unselected items inside them included; with
// nothing selected, of the whole items' extent.
#include "editing/clipboard/ClipboardService.h"

#include "foundation/Module.h"
#include "gdi/virtual_gdi.h"
#include "interfaces/ILineItem.h"
#include "items/ItemHost.h"
#include "pelta/memory_device.h"

namespace drafel {

namespace {

tavo::Rect boundsOf(ISchemaItem* item) {
    tavo::Rect bounds{};
    if (auto line = tavo::queryInterface<ILineItem>(item))
        line->getLineBounds(bounds);
    else
        item->getBoundingRect(bounds);
    return bounds;
}

}  // namespace

tavo::Rect ClipboardService::bitmapBounds() {
    ViewScale scale = context_.viewScale();
    scale.zoomPercent = 100;
    const auto& selected = context_.selection();
    if (selected.empty()) {
        tavo::Size extent{};
        context_.owner().getItemsExtent(extent);
        const tavo::Size size = scale.deviceSize(extent);
        return {0, 0, size.cx, size.cy};
    }
    // The bounds start from the first selected item's, so that items anywhere give
    // their own corner.
    tavo::Rect bounds = boundsOf(selected.front().get());
    for (const auto& item : selected) {
        const tavo::Rect next = boundsOf(item.get());
        bounds = {std::min(bounds.left, next.left), std::min(bounds.top, next.top), std::max(bounds.right, next.right),
                  std::max(bounds.bottom, next.bottom)};
    }
    const tavo::Size topLeft = scale.deviceSize({bounds.left, bounds.top});
    const tavo::Size bottomRight = scale.deviceSize({bounds.right, bounds.bottom});
    return {topLeft.cx, topLeft.cy, bottomRight.cx, bottomRight.cy};
}

HBITMAP ClipboardService::selectionBitmap() {
    if (!moduleVirtualGdi) return {};
    IVirtualGdi& gdi = *moduleVirtualGdi;
    ViewScale scale = context_.viewScale();
    scale.zoomPercent = 100;
    tavo::Size extent{};
    context_.owner().getItemsExtent(extent);
    const tavo::Size size = scale.deviceSize(extent);
    const tavo::Rect whole{0, 0, size.cx, size.cy};
    const tavo::Rect bounds = bitmapBounds();

    pelta::MemDcWrapper memory;
    if (!memory.prepare(bounds.right - bounds.left, bounds.bottom - bounds.top)) return {};
    const pixan::_VDC dc = memory.dc();
    // The bounds' top-left corner falls on the bitmap's top-left pixel.
    gdi.setViewportOrgEx(dc, -bounds.left, -bounds.top, nullptr);
    // The whole schema is laid out, but only the part the bitmap shows is painted:
    // painting the whole extent (its grid above all) would cost in proportion to the
    // schema's size, not to the picture's.
    const pixan::HBRUSH background = gdi.createSolidBrush(context_.itemHost().getResolvedBackColor());
    gdi.fillRect(dc, RECT{bounds.left, bounds.top, bounds.right, bounds.bottom}, background);
    gdi.deleteObject(background);
    context_.owner().drawAtFullScale(dc, whole, bounds);
    return pelta::VBITMAP_2_HBITMAP(pixan::HBITMAP(gdi.getCurrentObject(dc, OBJ_BITMAP)));
}

}  // namespace drafel
