// The platform's default output mode.
#pragma once

#include "com/unknown.h"

struct IOutputModeSetting : IUnknown {
    static constexpr GUID iid = com::guid("2EEEAE1D-D63C-4177-A68B-9EAB2F7FE6BA");
};
