// The catalog of the stand-in's own services and classes. Each service or class file
// registers itself with a static object; a process made by createStandardProcess
// offers all of them.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "com/object.h"
#include "process/process.h"

namespace platform {

// A process-wide service: `make` returns a new object holding one reference.
struct TIKO_API ServiceRegistration {
    ServiceRegistration(const GUID& iid, IUnknown* (*make)());
};

// A class of the platform made by class id.
struct TIKO_API PlatformClassRegistration {
    PlatformClassRegistration(const GUID& clsid, com::CreatorFunction creator, std::initializer_list<GUID> categories = {},
                              const char* name = "");
};

// A process with every service and class of the catalog; it becomes the current
// process unless `makeCurrent` is false.
TIKO_API std::unique_ptr<TIKO_Process> createStandardProcess(bool makeCurrent = true);

// Name of a platform class by id ("" when unknown), for listings.
TIKO_API const char* platformClassName(const GUID& clsid);

}  // namespace platform
