/*
 * Registers class factories for two support objects with a process, and makes small objects that
 * carry a GUID. A factory hands its shared state to each object it creates, so all subprocess
 * support objects log to the one record given at registration. Asked for an object, such a support
 * object logs the GUID and answers with a new ObjectReference holding it.
 */
#include "services/route_point_support.h"

#include <tuple>
#include <utility>

#include "com/class_factory.h"
#include "com/object.h"

namespace platform {
namespace {

class ObjectReference : public com::ComObjectRoot, public IObjectReference {
  public:
    explicit ObjectReference(const GUID& reference) : reference_(reference) {}
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ObjectReference, IObjectReference>(), com::endOfMap()};
        return map;
    }
    void getReference(GUID& reference) override { reference = reference_; }

  private:
    GUID reference_;
};

class ActionPointSupport : public com::ComObjectRoot, public IActionPointSupport {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ActionPointSupport, IActionPointSupport>(),
                                                  com::endOfMap()};
        return map;
    }
};

class SubprocessSupport : public com::ComObjectRoot, public ISubprocessSupport {
  public:
    explicit SubprocessSupport(std::shared_ptr<SubprocessSupportCalls> calls) : calls_(std::move(calls)) {}
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SubprocessSupport, ISubprocessSupport>(),
                                                  com::endOfMap()};
        return map;
    }
    void getObjectForReference(const GUID& reference, IUnknown** object) override {
        // Logged before the output pointer is checked, so a call with a null object is still
        // recorded. The log itself is optional.
        if (calls_) calls_->references.push_back(reference);
        // The caller owns the reference placed here.
        if (object) *object = makeObjectReference(reference);
    }

  private:
    std::shared_ptr<SubprocessSupportCalls> calls_;
};

// Makes one object of a support class; the factory carries what the objects share.
template <class Object, class... Shared>
class SupportFactory : public com::ComObjectRoot, public IClassFactory {
  public:
    explicit SupportFactory(Shared... shared) : shared_(std::move(shared)...) {}
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SupportFactory, IClassFactory>(), com::endOfMap()};
        return map;
    }
    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The shared values are passed as lvalues, so each object gets its own copy. Moving them
        // out would leave the tuple empty for the next CreateInstance.
        auto* object = std::apply([](auto&... shared) { return com::makeObject<Object>(shared...); }, shared_);
        HRESULT hr = object->QueryInterface(iid, out);
        // makeObject gives one reference and QueryInterface adds the caller's. Dropping the first
        // leaves the caller as sole owner, or destroys the object if the interface was not found.
        object->Release();
        return hr;
    }
    // No lock count is kept; the call just succeeds.
    HRESULT LockServer(bool) override { return S_OK; }

  private:
    std::tuple<Shared...> shared_;
};

// Uses up the creation reference of the factory, so callers pass a freshly made one and must not
// touch it afterwards. The interface id is filed as the only category of the class, and the cookie
// comes from the process.
std::uint32_t registerSupport(TIKO_Process& process, const GUID& clsid, const GUID& iid, IClassFactory* factory) {
    ClassRegistration record;
    record.clsid = clsid;
    record.categories = {iid};
    record.moduleName = "platform";
    std::uint32_t cookie = process.registerClass(record, factory);
    factory->Release();
    return cookie;
}

}  // namespace

std::uint32_t registerActionPointSupport(TIKO_Process& process) {
    return registerSupport(process, kActionPointSupportClass, IActionPointSupport::iid,
                           com::makeObject<SupportFactory<ActionPointSupport>>());
}

std::uint32_t registerSubprocessSupport(TIKO_Process& process, std::shared_ptr<SubprocessSupportCalls> calls) {
    return registerSupport(
        process, kSubprocessSupportClass, ISubprocessSupport::iid,
        com::makeObject<SupportFactory<SubprocessSupport, std::shared_ptr<SubprocessSupportCalls>>>(std::move(calls)));
}

// Querying for IUnknown gives the pointer that COM uses for object identity. The result carries
// one reference, which the caller must release.
IUnknown* makeObjectReference(const GUID& reference) {
    IUnknown* object = nullptr;
    auto* made = com::makeObject<ObjectReference>(reference);
    made->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&object));
    made->Release();
    return object;
}

}  // namespace platform
