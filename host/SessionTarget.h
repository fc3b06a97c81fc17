// What a session script drives: the window that takes its input, and the actions that
// only it can carry out (a control: modes, schemas, commands, outputs).
#pragma once

#include <string>

#include "SessionLog.h"
#include "SessionScript.h"
#include "pelta/base_window.h"

namespace host {

class SessionTarget {
  public:
    virtual ~SessionTarget() = default;
    // Makes the window of `width` x `height` client pixels with its client origin at the
    // screen point (x, y), and makes it the window input goes to.
    virtual void createWindow(int width, int height, int screenX, int screenY) = 0;
    virtual pelta::BaseWindow* window() = 0;
    // Carries out an action the runner does not handle itself; false with the reason
    // when this target cannot.
    virtual bool perform(const SessionAction& action, SessionLog& log, std::string& reason) = 0;
};

}  // namespace host
