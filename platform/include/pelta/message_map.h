// A message map that a window class fills: entries for one message or a range of
// messages, tried in the order they were added. A handler gets the handled flag set
// to TRUE and returns the result; when it leaves the flag set the message is handled
// with that result, when it clears it the later entries are tried.
#pragma once

#include <functional>
#include <vector>

#include "pelta/base_window.h"

namespace pelta {

class PELTA_API MessageMap {
  public:
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)>;

    void add(UINT message, Handler handler) { addRange(message, message, std::move(handler)); }
    void addRange(UINT first, UINT last, Handler handler);
    bool empty() const { return entries_.empty(); }
    // TRUE with `result` when an entry handled the message.
    BOOL process(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

  private:
    struct Entry {
        UINT first;
        UINT last;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace pelta
