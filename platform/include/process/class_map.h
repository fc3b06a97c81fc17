// The static registration record of one component class and its companions.
#pragma once

#include <cstdint>

#include "com/object.h"

// One pair of a class's category map; a map ends with {0, nullptr}.
struct CategoryMapEntry {
    std::uint32_t flag;  // 1: the class implements the category
    const GUID* category;
};

// A script type's two names; the list ends with a null pointer.
struct ScriptNames {
    const char16_t* english;
    const char16_t* russian;
    const char16_t* end;
};

enum ClassKind : std::uint32_t {
    kPlainClass = 0,
    kScriptType = 1,   // getNames is set
    kServiceClass = 2  // serviceId is set
};

struct ClassMapEntry {
    const GUID* clsid;
    HRESULT (*updateRegistry)(bool registering);
    HRESULT (*getClassObject)(com::CreatorFunction creator, const GUID& iid, void** out);
    com::CreatorFunction createInstance;
    IUnknown* classFactory;
    std::uint32_t registerCookie;
    const char16_t* (*getObjectDescription)();
    const CategoryMapEntry* (*getCategoryMap)();
    void (*objectMain)(bool starting);
    std::uint32_t kind;
    const ScriptNames* (*getNames)();
    const GUID* serviceId;
    const char* moduleName;
    ClassMapEntry* next;
};
