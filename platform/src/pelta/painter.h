// Painting as a message loop does it when no input is waiting: every visible window
// with something to paint gets its WM_PAINT, oldest window first.
#pragma once

namespace pelta {

void paintPendingWindows();

}  // namespace pelta
