// The log of a session as its user reads it: one line per event, `kind: text`. It
// also keeps every line and the pictures the session wrote, in order, for the page
// of the round.
#pragma once

#include <ostream>
#include <string>

#include "SessionRecord.h"

namespace host {

class SessionLog {
  public:
    explicit SessionLog(std::ostream& out) : out_(out) {}
    void write(const std::string& kind, const std::string& text) {
        if (closed_) return;
        out_ << kind << ": " << text << "\n";
        record_.addLine(kind + ": " + text);
    }
    // A picture (a path as the session named it) written after the lines so far.
    void notePicture(const std::string& path) { record_.addPicture(path); }
    const SessionRecord& record() const { return record_; }
    // The session is over: what its teardown does is not written.
    void close() { closed_ = true; }

  private:
    std::ostream& out_;
    SessionRecord record_;
    bool closed_ = false;
};

}  // namespace host
