/*
 * Forwards each panning request straight to the flowchart control and keeps no state of its own.
 */
#include "control/flowchart/panning/ControlPanningHost.h"

#include "control/flowchart/FlowchartControl.h"

namespace drafel {

pelta::Window& ControlPanningHost::window() { return control_; }

ScrollRanges ControlPanningHost::scrollRanges() {
    ScrollRanges r;
    control_.computeScrollRanges(r.posX, r.pageEndX, r.rangeX, r.posY, r.pageEndY, r.rangeY);
    return r;
}

tavo::Point ControlPanningHost::scrollPosition() { return control_.scrollPos; }

// Stores the point as given; Panning::tick clamps it beforehand and moves the scroll bars
// afterwards.
void ControlPanningHost::setScrollPosition(const tavo::Point& position) { control_.scrollPos = position; }

void ControlPanningHost::redraw() { control_.redraw(0); }

}  // namespace drafel
