// What middle-button panning uses of the control it scrolls: its window (the capture,
// the pan timer, the pointer's place, the client area and the scroll bars are the
// window's), the scroll ranges and position, and the repaint. The control implements
// it; tests may give a fake.
#pragma once

#include "tavo/geometry.h"

#include "view/ScrollGeometry.h"

namespace pelta {
class Window;
}

namespace drafel {

class PanningHost {
  public:
    // The control's window.
    virtual pelta::Window& window() = 0;
    // The scroll bars of the schema's extent as the window now shows it, in model
    // units; taking them may bring the scroll position back into range.
    virtual ScrollRanges scrollRanges() = 0;
    // The scroll position: the model point shown at the client area's top-left.
    virtual tavo::Point scrollPosition() = 0;
    virtual void setScrollPosition(const tavo::Point& position) = 0;
    // Repaints the control's whole window.
    virtual void redraw() = 0;

  protected:
    ~PanningHost() = default;
};

}  // namespace drafel
