// The stand-in's registry of line drawing classes: it keeps each class with the
// id its description gave when it was registered.
#include "services/line_class_registry.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "com/object.h"
#include "platform/catalog.h"
#include "tavo/interface_ptr.h"

namespace platform {
namespace {

// Holds at most one entry per class id, in order of first registration. Every public method takes
// the mutex before it touches the entries.
class LineClassRegistry : public com::ComObjectRoot, public ILineClassRegistry {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LineClassRegistry, ILineClassRegistry>(),
                                                  com::endOfMap()};
        return map;
    }

    HRESULT registerLineClass(ILineClass* lineClass) override {
        if (!lineClass) return E_POINTER;
        LineClassDescription description;
        // Asked before the lock is taken, so the line class's own code does not run under the
        // mutex. A failure here leaves the registry unchanged.
        if (HRESULT hr = lineClass->describe(description); FAILED(hr)) return hr;
        tavo::InterfacePtr<ILineClass> kept(lineClass);
        tavo::InterfacePtr<ILineClass> replaced;  // released after the lock is given up
        // Must stay below kept and replaced: locals are destroyed in reverse order, so the mutex
        // is unlocked before the old class is released. A destructor that called back into the
        // registry would otherwise wait on a mutex its own thread holds.
        std::lock_guard lock(mutex_);
        if (Entry* existing = find(description.classId)) {
            // Replacing keeps the position: with A and B registered, registering A again leaves it
            // at index 0 and the count at 2.
            replaced = std::exchange(existing->lineClass, std::move(kept));
        } else {
            entries_.push_back(Entry{description.classId, std::move(kept)});
        }
        return S_OK;
    }

    HRESULT findLineClass(const GUID& clsid, ILineClass** out) override {
        if (!out) return E_POINTER;
        std::lock_guard lock(mutex_);
        Entry* entry = find(clsid);
        // The caller's reference is added while the lock is held, so a revoke on another thread
        // cannot release the class in between.
        return handOut(entry ? entry->lineClass.get() : nullptr, out, E_FAIL);
    }

    std::uint32_t count() override {
        std::lock_guard lock(mutex_);
        return static_cast<std::uint32_t>(entries_.size());
    }

    // Indices hold only until the next revoke, which moves later entries down by one. A walk from
    // count() to at() can therefore meet E_INVALIDARG at the end if another thread revokes
    // meanwhile.
    HRESULT at(std::uint32_t index, ILineClass** out) override {
        if (!out) return E_POINTER;
        std::lock_guard lock(mutex_);
        return handOut(index < entries_.size() ? entries_[index].lineClass.get() : nullptr, out, E_INVALIDARG);
    }

    HRESULT revokeLineClass(const GUID& clsid) override {
        tavo::InterfacePtr<ILineClass> revoked;  // released after the lock is given up
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.classId == clsid; });
            // S_FALSE is a success code, so a FAILED test does not tell the caller that the id was
            // unknown.
            if (it == entries_.end()) return S_FALSE;
            revoked = std::move(it->lineClass);
            entries_.erase(it);
        }
        return S_OK;
    }

  private:
    struct Entry {
        GUID classId;
        tavo::InterfacePtr<ILineClass> lineClass;
    };

    // The caller must hold mutex_. The pointer leads into the vector and is valid only until the
    // next insertion or removal.
    Entry* find(const GUID& clsid) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.classId == clsid; });
        return it == entries_.end() ? nullptr : &*it;
    }

    // Writes null to out when there is no class, and returns the code the calling method chose for
    // that case.
    static HRESULT handOut(ILineClass* lineClass, ILineClass** out, HRESULT missing) {
        *out = lineClass;
        if (!lineClass) return missing;
        lineClass->AddRef();
        return S_OK;
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

ServiceRegistration lineClassRegistryService{ILineClassRegistry::iid, []() -> IUnknown* {
                                                 return static_cast<ILineClassRegistry*>(
                                                     com::makeObject<LineClassRegistry>());
                                             }};

}  // namespace
}  // namespace platform
