// Registration and display of command bands.
#pragma once

#include "com/unknown.h"

struct IBandManager : IUnknown {
    static constexpr GUID iid = com::guid("8F885821-D353-11D3-8A57-008048DA06DF");
};
