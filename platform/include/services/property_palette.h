// The properties window.
#pragma once

#include "com/unknown.h"

struct IPropertyPalette : IUnknown {
    static constexpr GUID iid = com::guid("944F4464-B9FF-11D4-9436-004095E12FC7");
};
