// Pens, brushes and device contexts made through the module's drawing interface
// (drafel::moduleVirtualGdi).
#pragma once

#include <array>
#include <cstdint>

#include "gdi/virtual_gdi.h"

namespace drafel {

// A pen from a LOGPEN {style, {width, 0}, colour}; null when the module has no
// drawing interface yet or the pen cannot be made.
pixan::HPEN createPen(UINT style, std::int32_t width, COLORREF colour);
// A BS_SOLID brush of `colour`.
pixan::HBRUSH createSolidBrush(COLORREF colour);

// The rows of an 8 x 8 monochrome pattern, top row first; bit 7 of a row is its
// leftmost pixel.
using PatternRows = std::array<std::uint8_t, 8>;

// A pattern brush of those rows made through `gdi` (the bitmap goes at once, as
// the brush keeps its own copy); null when the bitmap cannot be made.
pixan::HBRUSH createPatternBrush(IVirtualGdi& gdi, const PatternRows& rows);

// A device context on the screen, deleted with its holder.
class DisplayContext {
  public:
    DisplayContext();
    ~DisplayContext();
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    pixan::_VDC get() const { return dc_; }

  private:
    IVirtualGdi* gdi_;  // the interface that made the context deletes it
    pixan::_VDC dc_;
};

}  // namespace drafel
