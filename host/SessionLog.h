// The log of a session as its user reads it: one line per event, `kind: text`.
#pragma once

#include <ostream>
#include <string>

namespace host {

class SessionLog {
  public:
    explicit SessionLog(std::ostream& out) : out_(out) {}
    void write(const std::string& kind, const std::string& text) { out_ << kind << ": " << text << "\n"; }

  private:
    std::ostream& out_;
};

}  // namespace host
