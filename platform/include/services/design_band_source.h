// An object that names the command band the form designer shows while it is edited.
#pragma once

#include "com/unknown.h"

struct IDesignBandSource : IUnknown {
    static constexpr GUID iid = com::guid("E61B6C74-BAED-47D1-B009-3D64A67131E8");
    virtual void getDesignBand(IUnknown** band) = 0;  // 3: counted, or null
};
