// The registry of line drawing classes.
#pragma once

#include "com/unknown.h"

struct ILineClassRegistry : IUnknown {
    static constexpr GUID iid = com::guid("6B380ED0-E153-4EAA-AA0E-405F62996E6D");
};
