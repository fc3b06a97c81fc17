// Where the pointer takes hold of a line end while a line is dragged, and the small
// mark that follows the pointer when an end is dragged free.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"

namespace drafel {

class ItemHost;
struct ViewScale;

// The square around an end point within which a press grabs that end: `margin`
// model units on every side, in the device pixels of `scale`.
tavo::Rect lineEndGrabArea(const ViewScale& scale, const tavo::Point& end, std::int32_t margin);

// The grab area shrunk on every side by a tenth of four margins in device pixels (so
// 6 x 6 at 100 %), moved by the drag offset (model units) and taken back to model
// units through the control's mapping. The view scale subtracts the scroll position,
// so it is added again before the conversion: the mark lies around the dragged
// point wherever the view is scrolled.
tavo::Rect movedLineEndGrabMark(ItemHost& host, const ViewScale& scale, const tavo::Point& end,
                                const tavo::Point& drag, std::int32_t margin);

}  // namespace drafel
