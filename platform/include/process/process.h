// TIKO_Process: the platform's process object, with its class registry and its table
// of process-wide services.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orsa/string.h"
#include "com/class_factory.h"
#include "process/class_map.h"

#define TIKO_API __attribute__((visibility("default")))

// What the registry keeps of one registered class.
struct ClassRegistration {
    GUID clsid;
    std::vector<GUID> categories;
    std::uint32_t kind = kPlainClass;
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    GUID serviceId{};
    std::string moduleName;
    std::uint32_t cookie = 0;
};

class TIKO_API TIKO_Process {
  public:
    TIKO_Process();
    ~TIKO_Process();
    TIKO_Process(const TIKO_Process&) = delete;
    TIKO_Process& operator=(const TIKO_Process&) = delete;

    // The service with interface `iid`, not AddRef'd; null when the process offers none.
    void* getService(const GUID& iid);
    // Makes an object of class `clsid` asked for `iid`; false (and *out null) on failure.
    bool createObject(const GUID& clsid, const GUID& iid, void** out);
    // Makes an object of class `clsid` aggregated into `outer`; *inner gets its inner IUnknown.
    bool createAggregated(const GUID& clsid, IUnknown* outer, IUnknown** inner);
    // The classes registered under category (or interface) `iid`, in registration order.
    void findClasses(std::vector<GUID>& out, const GUID& iid) const;

    // Registry side, used by the registrar and by stand-in classes of the platform.
    std::uint32_t registerClass(const ClassRegistration& record, IClassFactory* factory);
    void revokeClass(std::uint32_t cookie);
    // Registers a process-wide service object under `iid` (the process keeps a reference).
    void registerService(const GUID& iid, IUnknown* service);
    void revokeService(const GUID& iid);
    // Every class registered now, in registration order.
    std::vector<ClassRegistration> registrations() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

namespace tavo {
// The process the current thread runs in; null before the host sets one.
TIKO_API TIKO_Process* current_process();
TIKO_API void set_current_process(TIKO_Process* process);
}  // namespace tavo
