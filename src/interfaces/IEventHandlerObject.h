// What a handler object bound to one of the control's script events answers when the
// control re-creates it from a stored state.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct IEventHandlerObject : IUnknown {
    static constexpr GUID iid = com::guid("7806C6F0-2EA6-4B16-B2D3-EC6FEF5309D5");

  protected:
    ~IEventHandlerObject() = default;
};

}  // namespace drafel
