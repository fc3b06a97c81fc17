// The registry of border drawing classes.
#pragma once

#include "com/unknown.h"

struct IBorderClassRegistry : IUnknown {
    static constexpr GUID iid = com::guid("A12D2134-9260-47A5-9F59-9E8EB91549AA");
};
