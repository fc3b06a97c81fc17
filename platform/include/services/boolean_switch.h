// A process-wide on/off switch offered by a module's service class.
#pragma once

#include "com/unknown.h"

struct IBooleanSwitch : IUnknown {
    static constexpr GUID iid = com::guid("4991AB32-FAC2-49C9-A3D1-A7A122D0D67E");
    virtual bool getValue() = 0;            // 3
    virtual void setValue(bool value) = 0;  // 4
};
