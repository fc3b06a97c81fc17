// The standard class factory, made for every registered class around its creator.
#pragma once

#include "com/object.h"

struct IClassFactory : IUnknown {
    static constexpr GUID iid = com::guid("00000001-0000-0000-C000-000000000046");
    virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;
};

namespace com {

class ClassFactory : public ComObjectRoot, public IClassFactory {
  public:
    explicit ClassFactory(CreatorFunction creator) : creator_(creator) {}
    static const InterfaceEntry* interfaceMap();

    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override { return creator_(outer, iid, out); }
    HRESULT LockServer(bool lock) override {
        if (lock) ++liveObjectCount;
        else --liveObjectCount;
        return S_OK;
    }

  private:
    CreatorFunction creator_;
};

inline const InterfaceEntry* ClassFactory::interfaceMap() {
    static const InterfaceEntry map[] = {entry<ClassFactory, IClassFactory>(), endOfMap()};
    return map;
}

// The one class-object function every registration record points at: a class
// factory whose instance creation calls the record's creator.
inline HRESULT getClassObject(CreatorFunction creator, const GUID& iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!creator) return CLASS_E_CLASSNOTAVAILABLE;
    ClassFactory* factory;
    try {
        factory = makeObject<ClassFactory>(creator);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

}  // namespace com
