// The log of a session as its user reads it: one line per event, `kind: text`.
#pragma once

#include <ostream>
#include <string>

namespace host {

class SessionLog {
  public:
    explicit SessionLog(std::ostream& out) : out_(out) {}
    void write(const std::string& kind, const std::string& text) {
        if (!closed_) out_ << kind << ": " << text << "\n";
    }
    // The session is over: what its teardown does is not written.
    void close() { closed_ = true; }

  private:
    std::ostream& out_;
    bool closed_ = false;
};

}  // namespace host
