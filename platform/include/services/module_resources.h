// What a module tells the platform about its own resources.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"

struct IModuleResources : IUnknown {
    static constexpr GUID iid = com::guid("364F0971-70A0-47DD-AF6D-B094A7F63AFB");
    // Empties `names` and lists the module's names.
    virtual void listModuleNames(std::vector<orsa::BasicString>& names) = 0;
    // The module's content object of the help library (ownership passes), or null.
    virtual void moduleResourceLocation(IUnknown** content, std::int32_t section) = 0;
};
