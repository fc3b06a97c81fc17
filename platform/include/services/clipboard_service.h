// The clipboard contents as a data object.
#pragma once

#include "com/unknown.h"

struct IClipboardService : IUnknown {
    static constexpr GUID iid = com::guid("6FB9F475-F6B5-4E54-8390-B31E985D67B2");
};
