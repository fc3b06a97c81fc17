#include "control/flowchart/PressEventDeferral.h"

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ServiceGetters.h"
#include "services/ui_records.h"
#include "tavo/exception.h"

namespace drafel {

PressEventDeferral::PressEventDeferral(FlowchartControl& control) noexcept : control_(control) {
    control_.inMouseGesture = true;
}

bool PressEventDeferral::finish() {
    open_ = false;
    return control_.firePendingEvents();
}

PressEventDeferral::~PressEventDeferral() {
    if (!open_) return;
    // A destructor may run while an exception leaves the press: what a script handler
    // raises now is shown to the user, never thrown on.
    try {
        finish();
    } catch (const tavo::Exception& error) {
        if (IUIService* ui = getUIService()) ui->reportException(error, 0, true, 0, ExceptionReportOptions{});
    } catch (...) {
        // Nothing can be passed on from here; the press's own exception goes on.
    }
}

}  // namespace drafel
