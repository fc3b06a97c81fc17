// Pictures by resource URL and images at pixel sizes.
#pragma once

#include "com/unknown.h"

struct IPictureService : IUnknown {
    static constexpr GUID iid = com::guid("BF3FA556-B7B3-48CB-8408-53B9B9ACD045");
};
