// The root interface of the component model.
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

struct IUnknown {
    static constexpr GUID iid = com::guid("00000000-0000-0000-C000-000000000046");
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    ~IUnknown() = default;
};

// The interface id of an interface type (its static `iid`).
template <class Interface>
constexpr const GUID& iidOf() {
    return Interface::iid;
}
