// The process's windows by handle. Handles are given in increasing order and never
// reused, so a stale handle of a destroyed window finds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "pelta/base_window.h"

namespace pelta {

class PELTA_API WindowRegistry {
  public:
    static WindowRegistry& instance();

    // The live window of a handle; null for any other.
    BaseWindow* find(HWND window) const;
    // Live windows, oldest first.
    std::vector<BaseWindow*> windows() const;
    // Children of `parent` (null: the windows without a parent), bottom of the z-order first.
    std::vector<BaseWindow*> children(HWND parent) const;
    // The deepest visible window whose rectangle holds the screen point; among siblings
    // the one on top. Children are clipped to their parents.
    BaseWindow* windowFromPoint(POINT screenPoint) const;

  private:
    friend class BaseWindow;
    HWND add(BaseWindow* window);
    void remove(HWND window);
    std::uint64_t nextZOrder() { return ++zCounter_; }
    BaseWindow* deepestAt(HWND parent, POINT screenPoint) const;

    std::map<std::uint32_t, BaseWindow*> windows_;
    std::uint32_t nextId_ = 0x1000;  // clear of the special handles (HWND_BOTTOM is 1)
    std::uint64_t zCounter_ = 0;
};

// The live window of a handle, or null.
PELTA_API BaseWindow* fromHandle(HWND window);

}  // namespace pelta
