// The mouse gestures of the control.
#include "FlowchartControl/FlowchartControl.h"

namespace drafel {

// None of these mouse entry points changes the control's state: the bool ones answer false and the
// LRESULT ones return 0. The wheel handler also writes its flag, marking the message as not
// handled, while the two button handlers leave the flag as the caller set it.
LRESULT FlowchartControl::onLButtonDown(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
LRESULT FlowchartControl::onRButtonDown(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
bool FlowchartControl::onLButtonDown(WPARAM, LPARAM) { return false; }
bool FlowchartControl::onMouseMove(WPARAM, LPARAM) { return false; }
bool FlowchartControl::onLButtonUp(WPARAM, LPARAM) { return false; }
bool FlowchartControl::onLButtonDblClk(WPARAM, LPARAM) { return false; }
LRESULT FlowchartControl::onMouseWheel(UINT, WPARAM, LPARAM, BOOL& handled) { handled = FALSE; return 0; }
void FlowchartControl::assignNextTabIndex(std::int32_t) {}
bool FlowchartControl::setItemTabIndex(ISchemaItem*, std::int32_t) { return false; }
bool FlowchartControl::runDragLoop(const tavo::Point&, std::int32_t, std::int32_t, ISchemaItem*) { return false; }

}  // namespace drafel
