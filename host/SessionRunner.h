// Runs a parsed session script against a target: input goes through the platform's
// input queue, answers into the user-interface service's script, time through the
// virtual clock; the log streams as it happens.
#pragma once

#include <exception>
#include <vector>

#include "SessionLog.h"
#include "SessionScript.h"
#include "SessionTarget.h"

namespace host {

class SessionRunner {
  public:
    SessionRunner(SessionTarget& target, SessionLog& log) : target_(target), log_(log) {}
    // Runs every action; throws SessionError for the first one that cannot be carried out.
    void run(const std::vector<SessionAction>& actions);

  private:
    // A modal loop started by one line (the drag loop of a press) takes its events from
    // the lines after it: they run from inside the loop and only queue their input.
    bool feedModalLoop();
    void deliverUnlessFeeding();
    void perform(const SessionAction& action);
    void performChecked(const SessionAction& action);
    void pointer(const SessionAction& action);
    void keys(const SessionAction& action);
    void requireWindow(const SessionAction& action) const;

    SessionTarget& target_;
    SessionLog& log_;
    int dpi_ = 96;
    const std::vector<SessionAction>* actions_ = nullptr;
    std::size_t next_ = 0;
    bool feeding_ = false;
    std::exception_ptr failure_;  // a line that failed inside a modal loop
};

}  // namespace host
