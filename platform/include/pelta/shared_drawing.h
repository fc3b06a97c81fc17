// Drawing helpers of the window library: shared solid brushes by colour, the frame
// that marks the bounds of a transparent control without a border, and the size of a
// text as drawText would draw it.
#pragma once

#include "pelta/base_window.h"
#include "pixan/handles.h"
#include "win/gdi_types.h"

namespace pelta {

// A solid brush of the colour, shared by all who ask for the same colour; each call
// must be matched by releaseSolidBrush with the same colour. The brush is deleted when
// the last holder lets go.
PELTA_API pixan::HBRUSH getSolidBrush(COLORREF colour);
PELTA_API void releaseSolidBrush(COLORREF colour);
// How many holders the brush of a colour has (0 when there is none).
PELTA_API int solidBrushHolders(COLORREF colour);

// A dotted one-pixel frame just inside `rect`, black on a light back colour and white
// on a dark one; `highlighted` draws it solid.
PELTA_API void drawControlBounds(pixan::_VDC dc, const RECT& rect, COLORREF backColour, bool highlighted);

// The size of `text` (`length` units, -1: up to the NUL) as drawText with `format`
// would lay it out in the device's selected font, on a rectangle wide enough for
// every line (so nothing wraps or is cut short). False when the device refuses.
PELTA_API bool TqGetDrawTextExtent(pixan::_VDC dc, const char16_t* text, int length, SIZE& size, UINT format);

}  // namespace pelta
