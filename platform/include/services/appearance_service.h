// The appearance service: interface variant, compatibility version, default styles.
#pragma once

#include "com/unknown.h"

struct IAppearanceService : IUnknown {
    static constexpr GUID iid = com::guid("C09E12F6-7FC0-4840-8B69-B16DDE91E2EC");
};
