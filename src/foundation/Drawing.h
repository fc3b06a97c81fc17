// Pens, brushes and device contexts made through the module's drawing interface
// (drafel::moduleVirtualGdi).
#pragma once

#include <cstdint>

#include "gdi/virtual_gdi.h"

namespace drafel {

// A pen from a LOGPEN {style, {width, 0}, colour}; null when the module has no
// drawing interface yet or the pen cannot be made.
pixan::HPEN createPen(UINT style, std::int32_t width, COLORREF colour);
// A BS_SOLID brush of `colour`.
pixan::HBRUSH createSolidBrush(COLORREF colour);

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
