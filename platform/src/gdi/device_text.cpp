/*
 * Draws text in a rectangle through the process's GDI when its colour is a plain ARGB one, and
 * translates text options into DT_ flags.
 */
#include "gdi/device_text.h"

#include "gdi/recording_gdi.h"

namespace platform {

UINT textFormatOf(const TextOptions& options) {
    UINT format = 0;
    // Other alignment values set no bit, which means left and, below, top.
    if (options.horizontalAlignment == 1) format |= DT_CENTER;
    else if (options.horizontalAlignment == 2) format |= DT_RIGHT;
    if (options.verticalAlignment == 1) format |= DT_VCENTER;
    else if (options.verticalAlignment == 2) format |= DT_BOTTOM;
    if (options.singleLine) format |= DT_SINGLELINE;
    if (options.noPrefix) format |= DT_NOPREFIX;
    if (options.wordBreak) format |= DT_WORDBREAK;
    return format;
}

bool drawTextInRect(pixan::_VDC dc, const char16_t* text, int length, const RECT& rect, const ColorSource& colour,
                    const TextOptions& options) {
    const auto* argb = dynamic_cast<const ArgbColorSource*>(&colour);
    // False tells the caller that nothing was drawn.
    if (!argb) return false;
    // Fully transparent text counts as drawn.
    if (argb->alpha() == 0) return true;
    IVirtualGdi& gdi = processGdi();
    const COLORREF previousColour = gdi.setTextColor(dc, argb->deviceColour());
    const int previousMode = gdi.setBkMode(dc, TRANSPARENT);
    // drawText takes a mutable rectangle, so it gets a copy.
    RECT place = rect;
    gdi.drawText(dc, text, length, &place, textFormatOf(options));
    // Puts back the context's mode and colour for later drawing.
    gdi.setBkMode(dc, previousMode);
    gdi.setTextColor(dc, previousColour);
    return true;
}

}  // namespace platform
