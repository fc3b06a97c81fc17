// The rubber band's steps: its start, its tracking with the auto-scroll, its end in a
// selection by frame, and its cancel.
#include "control/flowchart/drag/RubberBand.h"

#include <algorithm>

#include "control/flowchart/FlowchartControl.h"
#include "pelta/input_state.h"
#include "win/user.h"
#include "win/virtual_keys.h"
#include "win/window_constants.h"

namespace drafel {
namespace {

tavo::Rect spannedBy(const tavo::Point& a, const tavo::Point& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

void RubberBand::beginRubberBand(const tavo::Point& client) {
    rubberBandStart_.set(client);
    rubberBandRect_ = tavo::Rect{};
    rubberBandShown_ = false;
}

void RubberBand::trackRubberBand(const tavo::Point& client) {
    if (!rubberBandStart_.present || GetKeyState(VK_LBUTTON) >= 0) return;
    FlowchartControl& control = control_;
    tavo::Rect frame = spannedBy(rubberBandStart_.point, client);
    if (frame == rubberBandRect_ || frame.width() == 0 || frame.height() == 0) return;
    if (!rubberBandRect_.isEmpty()) control.redrawRect(rubberBandRect_, false);

    tavo::Point step;
    bool outside = false;
    control.computeAutoScrollStep(step, client, outside);
    if (step != tavo::Point{0, 0}) {
        const tavo::Point before = control.scrollPos;
        control.scrollPos = control.windowMapping().scrolledByDeviceStep(step);
        // The band's origin stays on the content it was drawn from: it moves by what
        // the view really scrolled.
        tavo::Point moved{control.scrollPos.x - before.x, control.scrollPos.y - before.y};
        control.modelToDeviceX(moved.x);
        control.modelToDeviceY(moved.y);
        rubberBandStart_.point.x -= moved.x;
        rubberBandStart_.point.y -= moved.y;
        control.updateScrollBars();
        control.TqRedrawWindow(nullptr, pixan::HGDIOBJ{}, RDW_UPDATENOW);
        frame = spannedBy(rubberBandStart_.point, client);
    }
    showRubberBand(frame);
}

void RubberBand::showRubberBand(const tavo::Rect& frame) {
    control_.redrawRect(frame, false);
    rubberBandShown_ = true;
    rubberBandRect_ = frame;
}

bool RubberBand::endRubberBand(const tavo::Point& client) {
    if (!rubberBandStart_.present) {
        ReleaseCapture();
        return false;
    }
    const tavo::Rect frame = spannedBy(rubberBandStart_.point, client);
    // Forgotten before the capture goes, so that the capture's loss finds no band.
    forget();
    ReleaseCapture();
    if (frame.isEmpty()) return false;
    control_.selectItemsInRect(frame);
    return true;
}

void RubberBand::cancelRubberBand() {
    if (!rubberBandStart_.present) return;
    forget();
    if (pelta::get_capture() == &control_) ReleaseCapture();
}

void RubberBand::forget() {
    if (rubberBandShown_) {
        control_.redrawRect(rubberBandRect_, false);
        rubberBandShown_ = false;
    }
    rubberBandRect_ = tavo::Rect{};
    rubberBandStart_.clear();
}

}  // namespace drafel
