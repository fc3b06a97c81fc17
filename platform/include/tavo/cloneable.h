// tavo::ICloneable: an object that makes an independent copy of itself.
#pragma once

#include "com/unknown.h"

namespace tavo {

struct ICloneable : IUnknown {
    static constexpr GUID iid = com::guid("099EDA64-C2A5-11D4-9438-004095E12FC7");
    // 3: a new object, as its IUnknown with the one reference the caller owns.
    virtual IUnknown* clone() = 0;
};

}  // namespace tavo
