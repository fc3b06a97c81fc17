// The target of sessions about the host's own input path (`window W H plain`): a
// plain window that writes every input message it receives to the log, runs the
// platform's drag loop on a left press, and draws a frame with a mark at the last
// pointer position.
#pragma once

#include <memory>

#include "SessionTarget.h"
#include "pelta/window.h"

namespace host {

class TestWindow;

class TestWindowTarget : public SessionTarget {
  public:
    explicit TestWindowTarget(SessionLog& log);
    ~TestWindowTarget() override;

    void createWindow(const WindowRequest& request) override;
    pelta::BaseWindow* window() override;
    bool perform(const SessionAction& action, SessionLog& log, std::string& reason) override;

  private:
    SessionLog& log_;
    std::unique_ptr<TestWindow> window_;
};

}  // namespace host
