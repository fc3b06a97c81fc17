// The registry of line drawing classes.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "services/line_class.h"

struct ILineClassRegistry : IUnknown {
    static constexpr GUID iid = com::guid("6B380ED0-E153-4EAA-AA0E-405F62996E6D");
    // Keeps a reference to `lineClass` under the class id its description gives.
    // A class registered again under the same id replaces the earlier one.
    // E_POINTER for null; the class's own code when it cannot describe itself.
    virtual HRESULT registerLineClass(ILineClass* lineClass) = 0;
    // *out gets a new reference to the class registered under `clsid`; E_FAIL (and
    // *out null) when there is none.
    virtual HRESULT findLineClass(const GUID& clsid, ILineClass** out) = 0;
    // The registered classes, in registration order, for listings.
    virtual std::uint32_t count() = 0;
    // *out gets a new reference to class `index`; E_INVALIDARG (and *out null) past the end.
    virtual HRESULT at(std::uint32_t index, ILineClass** out) = 0;
    // Drops the registry's reference to the class under `clsid` (a module's unload
    // step, before its code goes away); S_FALSE when there is none.
    virtual HRESULT revokeLineClass(const GUID& clsid) = 0;
};
