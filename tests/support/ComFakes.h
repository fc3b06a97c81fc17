// Small component objects for tests: an outer object that counts its references and
// a property-event sink that records what it is told.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "com/object.h"
#include "services/item_property_events.h"

namespace testing_support {

// An outer object for aggregation: counts AddRef/Release and answers only IUnknown
// itself (everything else it forwards to the inner object once one is set).
class CountingOuter final : public IUnknown {
  public:
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IUnknown::iid) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        if (inner) return inner->QueryInterface(iid, out);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return --count; }

    std::atomic<ULONG> count{1};
    IUnknown* inner = nullptr;
};

// Records the property events it receives as text ("changed 3", "state 4", "all").
class RecordingSink : public com::ComObjectRoot, public IItemPropertyEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingSink, IItemPropertyEvents>(), com::endOfMap()};
        return map;
    }
    void onPropertyChanged(std::int32_t code) override { log->push_back(name + " changed " + std::to_string(code)); }
    void onPropertyStateChanged(std::int32_t code) override { log->push_back(name + " state " + std::to_string(code)); }
    void onPropertiesChanged() override { log->push_back(name + " all"); }
    void onPropertyRefresh(std::int32_t code) override { log->push_back(name + " refresh " + std::to_string(code)); }

    std::string name;
    std::vector<std::string> ownLog;
    std::vector<std::string>* log = &ownLog;  // several sinks may share one log
};

// The reference count of an object, read by an AddRef/Release pair.
inline ULONG refCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

}  // namespace testing_support
