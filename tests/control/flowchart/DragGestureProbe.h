// Sets up a drag that no report of the loop would leave behind in a test: a running
// drag whose last report put the pointer at a given point, with none of the
// auto-scroll a report makes at the edge of a window that is not shown.
#pragma once

#include "control/flowchart/drag/DragGesture.h"

namespace drafel {

struct DragGestureProbe {
    // After beginDragState: the loop runs, its outlines are on the screen and the
    // pointer was last reported at `current` (client pixels).
    static void reportedAt(DragGesture& drag, const tavo::Point& current) {
        drag.dragAlive_ = true;
        drag.dragging_ = true;
        drag.dragCurrentPoint_ = current;
    }
};

}  // namespace drafel
