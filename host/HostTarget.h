// The target of a session run by schema-host: its `window` line makes the flowchart
// control, or, with `plain`, the plain test window that sessions about the host's own
// input path use. Every later line goes to the one made.
#pragma once

#include <filesystem>
#include <memory>

#include "SessionTarget.h"

class TIKO_Process;

namespace host {

class HostTarget : public SessionTarget {
  public:
    HostTarget(SessionLog& log, TIKO_Process& process, std::filesystem::path inputFolder);
    ~HostTarget() override;

    void createWindow(const WindowRequest& request) override;
    pelta::BaseWindow* window() override;
    bool perform(const SessionAction& action, SessionLog& log, std::string& reason) override;
    void beforePress() override;
    void afterRightClick() override;

  private:
    SessionLog& log_;
    TIKO_Process& process_;
    std::filesystem::path inputFolder_;
    std::unique_ptr<SessionTarget> made_;
};

}  // namespace host
