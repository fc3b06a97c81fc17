// The registry of type presentations.
#pragma once

#include "com/unknown.h"

struct IClassPresentationRegistry : IUnknown {
    static constexpr GUID iid = com::guid("4CD40C05-627A-4C45-92A6-5BE0F2E3DC9F");
};
