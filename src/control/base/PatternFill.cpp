/*
 * Darkens colours and fills rectangles through the module's virtual GDI, which must exist before
 * either fill is called. Both fills select their brush, paint and then put the device's earlier
 * state back.
 */
#include "control/base/PatternFill.h"

#include <algorithm>

#include "foundation/Module.h"
#include "gdi/virtual_gdi.h"

namespace drafel {

COLORREF darkenColor(COLORREF colour, int percent) {
    // The step is an absolute amount, the same for each channel: 10 percent gives 2550 / 100 = 25,
    // so 200 becomes 175 and 20 stops at 0.
    const int step = percent * 255 / 100;
    const auto lowered = [step](int channel) { return static_cast<BYTE>(std::clamp(channel - step, 0, 255)); };
    return RGB(lowered(GetRValue(colour)), lowered(GetGValue(colour)), lowered(GetBValue(colour)));
}

void patFillRect(pixan::_VDC device, const tavo::Rect& rect, pixan::HBRUSH brush) {
    IVirtualGdi& gdi = *moduleVirtualGdi;
    const pixan::HGDIOBJ previous = gdi.selectObject(device, brush);
    gdi.patBlt(device, rect.left, rect.top, rect.width(), rect.height(), PATCOPY);
    gdi.selectObject(device, previous);
}

void fillPatternRect(pixan::_VDC device, const tavo::Rect& rect, pixan::HBRUSH patternBrush, COLORREF lineColour,
                     COLORREF backColour) {
    IVirtualGdi& gdi = *moduleVirtualGdi;
    POINT previousOrigin{};
    // Set before the brush is selected, because GDI applies a new origin to the next brush
    // selected.
    gdi.setBrushOrgEx(device, rect.left, rect.top, &previousOrigin);
    const pixan::HGDIOBJ previousBrush = gdi.selectObject(device, patternBrush);
    const COLORREF previousBack = gdi.setBkColor(device, backColour);
    const COLORREF previousText = gdi.setTextColor(device, lineColour);
    gdi.patBlt(device, rect.left, rect.top, rect.width(), rect.height(), PATCOPY);
    gdi.setTextColor(device, previousText);
    gdi.setBkColor(device, previousBack);
    gdi.selectObject(device, previousBrush);
    gdi.setBrushOrgEx(device, previousOrigin.x, previousOrigin.y, nullptr);
}

}  // namespace drafel
