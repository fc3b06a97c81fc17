// The role of a service that keeps the control's find state: a mouse button that goes
// down on the control (the left one anywhere, the right one on an item) ends the
// current walk of matches, and the next find starts afresh.
#pragma once

namespace drafel {

class SearchResetTarget {
  public:
    virtual void resetSearch() = 0;

  protected:
    ~SearchResetTarget() = default;
};

}  // namespace drafel
