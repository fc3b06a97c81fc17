// The window library's measures: the logical DPI of the screen, its multiply-divide,
// the thickness of scrollers and the colour that printing uses for black strokes.
#pragma once

#include "pelta/api.h"
#include "win/gdi_types.h"

namespace pelta {

// The logical DPI of the screen the windows live on: 96 unless the host sets another.
PELTA_API int getContextDPI();
// Values below 1 are refused (the DPI stays).
PELTA_API void setContextDPI(int dpi);

// MulDiv: rounded half away from zero, -1 on a zero divisor or an overflow.
PELTA_API int TqMulDiv(int number, int numerator, int denominator);

// Thickness of a scroller: 17 pixels at 96 DPI, scaled with the context DPI.
PELTA_API int scrollerThickness();

// What printing draws in place of an item's stroke and outline colours.
inline constexpr COLORREF kPrintBlackColor = RGB(0, 0, 0);

}  // namespace pelta
