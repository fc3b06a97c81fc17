// What a session script drives: the window that takes its input, and the actions that
// only it can carry out (a control: modes, schemas, commands, outputs).
#pragma once

#include <string>

#include "SessionLog.h"
#include "SessionScript.h"
#include "pelta/base_window.h"

namespace host {

// What a `window` line asks for: the client size, the screen offset, and whether the
// session drives a plain test window instead of the flowchart control.
struct WindowRequest {
    int width = 0;
    int height = 0;
    int screenX = 100;
    int screenY = 50;
    bool plain = false;
};

class SessionTarget {
  public:
    virtual ~SessionTarget() = default;
    // Makes the window of `width` x `height` client pixels at the screen offset, and
    // makes it the window input goes to. Throws when the window cannot be made.
    virtual void createWindow(const WindowRequest& request) = 0;
    virtual pelta::BaseWindow* window() = 0;
    // Carries out an action the runner does not handle itself; false with the reason
    // when this target cannot.
    virtual bool perform(const SessionAction& action, SessionLog& log, std::string& reason) = 0;
    // A button is about to go down in the window (outside a modal loop): the target
    // may do what the window's surroundings do on a click first.
    virtual void beforePress() {}
    // A right click has been delivered (outside a modal loop): the target may log what
    // the platform would show then.
    virtual void afterRightClick() {}
};

}  // namespace host
