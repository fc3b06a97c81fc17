// Session scripts: one action a line, `#` starts a comment. A script is parsed whole
// before anything runs, so that a bad line stops the run with its number and the
// reason before any action has taken effect.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// Modifier keys written after coordinates; they hold for that event.
enum SessionModifier : std::uint32_t { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

struct SessionAction {
    int line = 0;        // 1-based line of the script
    std::string name;    // the action word as written ("press", "answer", ...)
    std::vector<std::string> words;       // the arguments after the action word
    std::vector<std::int64_t> numbers;    // the numeric arguments, in order
    std::uint32_t modifiers = 0;          // shift, ctrl, alt
    std::uint32_t repeat = 0;             // keydown ... repeat N
    std::uint32_t virtualKey = 0;         // keydown, keyup, key
    std::string text;                     // type "..." (UTF-8), paths, names
};

class SessionError : public std::runtime_error {
  public:
    SessionError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// Parses a whole script; throws SessionError for the first line it cannot take.
std::vector<SessionAction> parseSession(const std::string& script);

// The virtual-key code of a key name ("Right", "F2", "A", "Delete", ...); 0 when unknown.
std::uint32_t virtualKeyOf(const std::string& name);

}  // namespace host
