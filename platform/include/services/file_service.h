// URL protocols and streams for URLs.
#pragma once

#include "com/unknown.h"

struct IFileService : IUnknown {
    static constexpr GUID iid = com::guid("3A6C2186-45C3-11D4-985D-008048DA1252");
};
