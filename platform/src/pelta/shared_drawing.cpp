/*
 * Shares one solid brush per colour between its users, and offers two drawing helpers for outlines
 * and text size. The brushes sit in a map with a holder count: getSolidBrush creates or reuses an
 * entry, and releaseSolidBrush deletes the brush with its last holder. Each successful get
 * therefore needs one release with the same colour.
 */
#include "pelta/shared_drawing.h"

#include <map>

#include "gdi/recording_gdi.h"

namespace pelta {
namespace {

struct SharedBrush {
    pixan::HBRUSH brush;
    int holders = 0;
};

std::map<COLORREF, SharedBrush>& sharedBrushes() {
    static std::map<COLORREF, SharedBrush> brushes;
    return brushes;
}

// Light colours get a black frame, dark ones a white one (perceived brightness).
COLORREF contrastTo(COLORREF colour) {
    // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 255 * 299 /
    // 1000 = 76 and so a white frame.
    const int brightness = (GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114) / 1000;
    return brightness >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

}  // namespace

pixan::HBRUSH getSolidBrush(COLORREF colour) {
    SharedBrush& shared = sharedBrushes()[colour];
    if (!shared.brush) shared.brush = platform::processGdi().createBrushIndirect(LOGBRUSH{BS_SOLID, colour, 0});
    if (!shared.brush) {
        // The lookup above has already inserted an entry, which must not stay behind without a
        // brush.
        sharedBrushes().erase(colour);
        return {};
    }
    ++shared.holders;
    return shared.brush;
}

void releaseSolidBrush(COLORREF colour) {
    auto& brushes = sharedBrushes();
    const auto found = brushes.find(colour);
    if (found == brushes.end()) return;
    if (--found->second.holders > 0) return;
    platform::processGdi().deleteObject(found->second.brush);
    brushes.erase(found);
}

int solidBrushHolders(COLORREF colour) {
    const auto& brushes = sharedBrushes();
    const auto found = brushes.find(colour);
    return found == brushes.end() ? 0 : found->second.holders;
}

void drawControlBounds(pixan::_VDC dc, const RECT& rect, COLORREF backColour, bool highlighted) {
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    auto& gdi = platform::processGdi();
    const pixan::HPEN pen =
        gdi.createPenIndirect(LOGPEN{highlighted ? PS_SOLID : PS_DOT, POINT{1, 0}, contrastTo(backColour)});
    const pixan::HGDIOBJ previous = gdi.selectObject(dc, pen);
    // Right and bottom lie outside the rectangle, so a width of 10 from 0 has its last column at
    // 9.
    const LONG right = rect.right - 1;
    const LONG bottom = rect.bottom - 1;
    gdi.moveToEx(dc, rect.left, rect.top, nullptr);
    gdi.lineTo(dc, right, rect.top);
    gdi.lineTo(dc, right, bottom);
    gdi.lineTo(dc, rect.left, bottom);
    gdi.lineTo(dc, rect.left, rect.top);
    // The pen has to leave the device context before it can be deleted.
    if (previous) gdi.selectObject(dc, previous);
    gdi.deleteObject(pen);
}

bool TqGetDrawTextExtent(pixan::_VDC dc, const char16_t* text, int length, SIZE& size, UINT format) {
    // Wide enough that no line wraps or gets an ellipsis; the string is never rewritten.
    constexpr LONG kUnbounded = 0x3FFFFFFF;
    RECT box{0, 0, kUnbounded, 0};
    const UINT measuring = (format & ~DT_MODIFYSTRING) | DT_CALCRECT;
    // A zero height is a failure only if there was text to measure; empty text succeeds.
    if (platform::processGdi().drawText(dc, text, length, &box, measuring) == 0 && text && *text && length != 0) {
        return false;
    }
    size = SIZE{box.right - box.left, box.bottom - box.top};
    return true;
}

}  // namespace pelta
