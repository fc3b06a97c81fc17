// The line tool's mark of where its line would start, shown while the tool is chosen
// and no button is down: an inverted square on the port under the pointer, or a
// thick frame around an item that takes the line as a whole. The square is kept in
// client pixels; the frame in model units, so that it is drawn where the item is
// shown now.
#pragma once

#include <cstdint>

#include "pixan/handles.h"
#include "tavo/geometry.h"

namespace drafel {

class FlowchartControl;
struct ISchemaItem;

class LinePortMark {
  public:
    // Only the control's address is taken: the control makes the mark while it is built.
    explicit LinePortMark(FlowchartControl& control) noexcept : control_(control) {}
    LinePortMark(const LinePortMark&) = delete;
    LinePortMark& operator=(const LinePortMark&) = delete;

    // Marks what a line pressed at the client point would start on; the hit test
    // passes over `line` itself (the line being placed; may be null). A mark shown
    // before is taken away first; the window repaints for each change.
    void showAt(const tavo::Point& clientPoint, ISchemaItem* line);
    // Takes a shown mark away, repainting the window.
    void hide();
    // Draws a shown mark; nothing otherwise.
    void draw(pixan::_VDC device) const;

    bool isShown() const noexcept { return shown_; }
    // What lies under the pointer: a port 1 to 4, the whole item (kPortHitWholeItem)
    // or nothing (0).
    std::int32_t code() const noexcept { return code_; }
    // The square on a port, client pixels.
    const tavo::Rect& squareRect() const noexcept { return square_; }
    // The rectangle of a whole item, model units.
    const tavo::Rect& itemRect() const noexcept { return itemRect_; }

  private:
    FlowchartControl& control_;
    bool shown_ = false;
    std::int32_t code_ = 0;
    tavo::Rect square_{};
    tavo::Rect itemRect_{};
};

}  // namespace drafel
