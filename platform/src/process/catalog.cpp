/*
 * Collects classes and services through the constructors of registration objects and builds a
 * process from the two lists. What is registered after createStandardProcess has run is not in
 * that process.
 */
#include "platform/catalog.h"

#include "com/class_factory.h"

namespace platform {
namespace {

struct ServiceItem {
    GUID iid;
    IUnknown* (*make)();
};
struct ClassItem {
    GUID clsid;
    com::CreatorFunction creator;
    std::vector<GUID> categories;
    const char* name;
};

// A local static is created on first use, so a registration object in another source file can add
// to it whatever the order of static initialisation.
std::vector<ServiceItem>& services() {
    static std::vector<ServiceItem> list;
    return list;
}
std::vector<ClassItem>& classes() {
    static std::vector<ClassItem> list;
    return list;
}

}  // namespace

ServiceRegistration::ServiceRegistration(const GUID& iid, IUnknown* (*make)()) { services().push_back({iid, make}); }

PlatformClassRegistration::PlatformClassRegistration(const GUID& clsid, com::CreatorFunction creator,
                                                     std::initializer_list<GUID> categories, const char* name) {
    classes().push_back({clsid, creator, categories, name});
}

std::unique_ptr<TIKO_Process> createStandardProcess(bool makeCurrent) {
    auto process = std::make_unique<TIKO_Process>();
    for (auto& c : classes()) {
        IClassFactory* factory = nullptr;
        // A class whose factory can't be had is left out, and the rest are still registered.
        if (FAILED(com::getClassObject(c.creator, IClassFactory::iid, reinterpret_cast<void**>(&factory)))) continue;
        ClassRegistration record;
        record.clsid = c.clsid;
        record.categories = c.categories;
        record.moduleName = "platform";
        process->registerClass(record, factory);
        factory->Release();
    }
    for (auto& s : services()) {
        IUnknown* service = s.make();
        process->registerService(s.iid, service);
        service->Release();
    }
    // Only a plain pointer is passed on; the caller owns the process and must keep it while it is
    // current.
    if (makeCurrent) tavo::set_current_process(process.get());
    return process;
}

const char* platformClassName(const GUID& clsid) {
    for (auto& c : classes())
        if (c.clsid == clsid) return c.name;
    return "";
}

}  // namespace platform
