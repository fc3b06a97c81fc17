// Small fills the control's drawing shares: a colour darkened for lines drawn on
// the back colour, a rectangle filled with a brush, and the dashed one-pixel strips
// of the extent border and the page boundaries.
#pragma once

#include "pixan/handles.h"
#include "tavo/geometry.h"
#include "win/gdi_types.h"

namespace drafel {

// Each of red, green and blue lowered by percent × 255 / 100 (integer division),
// kept within 0..255; a negative percent lightens.
COLORREF darkenColor(COLORREF colour, int percent);

// Fills the rectangle with the brush (PATCOPY) and selects the device's previous
// brush back.
void patFillRect(pixan::_VDC device, const tavo::Rect& rect, pixan::HBRUSH brush);

// Fills the rectangle with a monochrome pattern brush whose pattern starts at the
// rectangle's top-left corner: its 0 bits in `lineColour`, its 1 bits in `backColour`.
// The device's brush, brush origin and colours are put back afterwards, so the fill
// leaves no trace on the drawing that follows.
void fillPatternRect(pixan::_VDC device, const tavo::Rect& rect, pixan::HBRUSH patternBrush, COLORREF lineColour,
                     COLORREF backColour);

}  // namespace drafel
