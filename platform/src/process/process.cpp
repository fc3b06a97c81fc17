#include "process/process.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "com/class_factory.h"

namespace {

// The outer object around a module's service class, which can only be made aggregated:
// the process owns it and forwards every other interface to the inner object.
class ServiceOuter final : public IUnknown {
  public:
    static void* operator new(std::size_t size) { return memra_new(size); }
    static void operator delete(void* block, std::size_t size) noexcept { memra_delete_size(block, size); }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IUnknown::iid) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        if (!inner_) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return inner_->QueryInterface(iid, out);
    }
    ULONG AddRef() override { return ++count_; }
    ULONG Release() override {
        ULONG n = --count_;
        if (n == 0) {
            // Guard against the inner object touching the outer count while it dies.
            count_ = 1;
            if (IUnknown* inner = std::exchange(inner_, nullptr)) inner->Release();
            delete this;
        }
        return n;
    }
    IUnknown** innerSlot() { return &inner_; }

  private:
    virtual ~ServiceOuter() = default;
    std::atomic<ULONG> count_{1};
    IUnknown* inner_ = nullptr;
};

struct RegisteredClass {
    ClassRegistration record;
    IClassFactory* factory = nullptr;
};

struct Service {
    IUnknown* object = nullptr;  // counted
    void* asInterface = nullptr;  // the same object asked for the service's id
    std::uint32_t fromClassCookie = 0;
};

}  // namespace

struct TIKO_Process::State {
    std::vector<RegisteredClass> classes;
    std::map<GUID, Service> services;
    std::uint32_t nextCookie = 1;
    bool closing = false;

    // The factory of the first class registered with `clsid`, or null. Objects are
    // made far more often than classes come and go, so the lookup is a map, made
    // again after each change of the registry.
    IClassFactory* factoryOf(const GUID& clsid) {
        if (!factoriesCurrent) {
            factories.clear();
            for (auto& c : classes) factories.emplace(c.record.clsid, c.factory);  // the first one stays
            factoriesCurrent = true;
        }
        const auto it = factories.find(clsid);
        return it == factories.end() ? nullptr : it->second;
    }
    std::map<GUID, IClassFactory*> factories;
    bool factoriesCurrent = false;
};

TIKO_Process::TIKO_Process() : state_(std::make_unique<State>()) {}

TIKO_Process::~TIKO_Process() {
    // Each service leaves the table before it is released, so that whatever its
    // release sets off (an object it held going, and asking for services on its way)
    // finds only services that are still alive, and no new one is made.
    state_->closing = true;
    while (!state_->services.empty()) {
        const auto first = state_->services.begin();
        IUnknown* object = first->second.object;
        state_->services.erase(first);
        object->Release();
    }
    for (auto& c : state_->classes) c.factory->Release();
}

void* TIKO_Process::getService(const GUID& iid) {
    auto it = state_->services.find(iid);
    if (it != state_->services.end()) return it->second.asInterface;
    if (state_->closing) return nullptr;
    // A module's service class is made on first request, aggregated into an outer
    // object of the process.
    for (auto& c : state_->classes) {
        if (c.record.kind != kServiceClass || !(c.record.serviceId == iid)) continue;
        auto* outer = new ServiceOuter();
        if (FAILED(c.factory->CreateInstance(outer, IUnknown::iid, reinterpret_cast<void**>(outer->innerSlot())))) {
            outer->Release();
            return nullptr;
        }
        void* asInterface = nullptr;
        if (FAILED(outer->QueryInterface(iid, &asInterface))) {
            outer->Release();
            return nullptr;
        }
        static_cast<IUnknown*>(asInterface)->Release();  // the outer object keeps it alive
        state_->services[iid] = Service{outer, asInterface, c.record.cookie};
        return asInterface;
    }
    return nullptr;
}

bool TIKO_Process::createObject(const GUID& clsid, const GUID& iid, void** out) {
    if (!out) return false;
    *out = nullptr;
    IClassFactory* factory = state_->factoryOf(clsid);
    return factory && SUCCEEDED(factory->CreateInstance(nullptr, iid, out)) && *out;
}

bool TIKO_Process::createAggregated(const GUID& clsid, IUnknown* outer, IUnknown** inner) {
    if (!inner) return false;
    *inner = nullptr;
    IClassFactory* factory = state_->factoryOf(clsid);
    return factory && SUCCEEDED(factory->CreateInstance(outer, IUnknown::iid, reinterpret_cast<void**>(inner))) &&
           *inner;
}

void TIKO_Process::findClasses(std::vector<GUID>& out, const GUID& iid) const {
    out.clear();
    for (auto& c : state_->classes)
        if (std::find(c.record.categories.begin(), c.record.categories.end(), iid) != c.record.categories.end())
            out.push_back(c.record.clsid);
}

std::uint32_t TIKO_Process::registerClass(const ClassRegistration& record, IClassFactory* factory) {
    if (!factory) return 0;
    factory->AddRef();
    RegisteredClass c{record, factory};
    c.record.cookie = state_->nextCookie++;
    state_->classes.push_back(c);
    state_->factoriesCurrent = false;
    return c.record.cookie;
}

void TIKO_Process::revokeClass(std::uint32_t cookie) {
    for (auto it = state_->services.begin(); it != state_->services.end();) {
        if (it->second.fromClassCookie == cookie) {
            it->second.object->Release();
            it = state_->services.erase(it);
        } else {
            ++it;
        }
    }
    auto& classes = state_->classes;
    auto it = std::find_if(classes.begin(), classes.end(), [&](auto& c) { return c.record.cookie == cookie; });
    if (it == classes.end()) return;
    IClassFactory* factory = it->factory;
    classes.erase(it);
    state_->factoriesCurrent = false;
    factory->Release();
}

void TIKO_Process::registerService(const GUID& iid, IUnknown* service) {
    if (!service) return;
    void* asInterface = nullptr;
    if (FAILED(service->QueryInterface(iid, &asInterface)) || !asInterface) return;
    // Keep one reference: the one the query just took.
    revokeService(iid);
    state_->services[iid] = Service{static_cast<IUnknown*>(asInterface), asInterface, 0};
}

void TIKO_Process::revokeService(const GUID& iid) {
    auto it = state_->services.find(iid);
    if (it == state_->services.end()) return;
    it->second.object->Release();
    state_->services.erase(it);
}

std::vector<ClassRegistration> TIKO_Process::registrations() const {
    std::vector<ClassRegistration> out;
    for (auto& c : state_->classes) out.push_back(c.record);
    return out;
}

namespace tavo {
namespace {
TIKO_Process* currentProcess = nullptr;
}
TIKO_Process* current_process() { return currentProcess; }
void set_current_process(TIKO_Process* process) { currentProcess = process; }
}  // namespace tavo
