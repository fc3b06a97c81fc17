// The role of the service that keeps the format band's state of a control's
// selection: the control asks it to take the state again at its first paint and
// after select all.
#pragma once

namespace drafel {

class FormatStateHolder {
  public:
    virtual ~FormatStateHolder() = default;

    // Takes the state again from the selection.
    virtual void refreshFormatState() = 0;
    // Takes it again when it is stale (it starts so) and clears the mark; the
    // control's paint calls it.
    virtual void refreshFormatStateIfStale() = 0;
};

}  // namespace drafel
