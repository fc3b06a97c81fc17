/*
 * Makes the session's target when its window line arrives and passes the later calls on to it.
 * Until then an action fails with a reason, window gives null, and the mouse hooks do nothing.
 */
#include "HostTarget.h"

#include <utility>

#include "ControlTarget.h"
#include "TestWindowTarget.h"

namespace host {

HostTarget::HostTarget(SessionLog& log, TIKO_Process& process, std::filesystem::path inputFolder)
    : log_(log), process_(process), inputFolder_(std::move(inputFolder)) {}

HostTarget::~HostTarget() = default;

void HostTarget::createWindow(const WindowRequest& request) {
    // A further window line replaces the target; the new one is constructed before the old is
    // destroyed. The folder is copied, not moved, to be there again.
    if (request.plain)
        made_ = std::make_unique<TestWindowTarget>(log_);
    else
        made_ = std::make_unique<ControlTarget>(log_, process_, inputFolder_);
    made_->createWindow(request);
}

pelta::BaseWindow* HostTarget::window() { return made_ ? made_->window() : nullptr; }

bool HostTarget::perform(const SessionAction& action, SessionLog& log, std::string& reason) {
    if (!made_) {
        reason = "\"" + action.name + "\" needs a window first (window W H)";
        return false;
    }
    return made_->perform(action, log, reason);
}

void HostTarget::beforePress() {
    if (made_) made_->beforePress();
}

void HostTarget::afterRightClick() {
    if (made_) made_->afterRightClick();
}

}  // namespace host
