// The component wrapper of element models. Unlike com::ComObject it asks the
// element which interfaces it answers now: a route point answers the interface of
// its kind only while it is of that kind.
#pragma once

#include <utility>

#include "com/object.h"

namespace schemamodel {

template <class T>
class ElementObject final : public T {
  public:
    template <class... Args>
    explicit ElementObject(Args&&... args) : T(std::forward<Args>(args)...) {
        ++com::liveObjectCount;
    }
    ~ElementObject() override { --com::liveObjectCount; }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        if (!this->answersInterface(iid)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return com::queryOwn<T>(this, iid, out);
    }
    ULONG AddRef() override { return this->internalAddRef(); }
    ULONG Release() override {
        ULONG n = this->internalRelease();
        if (n == 0) delete this;
        return n;
    }
};

}  // namespace schemamodel
