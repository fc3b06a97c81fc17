// The control's window messages: its message map in front of the base's hook, the
// loss of the mouse capture, the window's attach, pinch zoom and the print notice.
#include "FlowchartControl/FlowchartControl.h"

namespace drafel {

BOOL FlowchartControl::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result, DWORD mapId) {
    return ControlBase::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
}
void FlowchartControl::onAttachedHWND(bool attached) { pelta::Window::onAttachedHWND(attached); }
void FlowchartControl::queryGestureConfig(const POINT& p, pelta::GestureConfig& c) { ControlBase::queryGestureConfig(p, c); }
bool FlowchartControl::onGesture(pelta::IGesture* g) { return pelta::Window::onGesture(g); }

}  // namespace drafel
