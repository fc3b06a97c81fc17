// Component plumbing: interface maps, reference counting, aggregation and creators.
//
// A class lists its interfaces in a static map that chains to its bases' maps:
//
//     const com::InterfaceEntry* Foo::interfaceMap() {
//         static const com::InterfaceEntry map[] = {
//             com::entry<Foo, IFoo>(), com::chain<Foo, FooBase>(), com::endOfMap()};
//         return map;
//     }
//
// The class itself leaves the three IUnknown operations abstract; `ComObject<Foo>`
// implements them for a plain object and `ComAggObject<Foo>` for an object
// aggregated into an outer one (its IUnknown calls go to the outer object).
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <new>
#include <utility>

#include "com/unknown.h"
#include "memra/memra.h"

namespace com {

struct InterfaceEntry {
    const GUID* iid;                      // null for a chain entry and for the end
    void* (*cast)(void* owner);           // owner -> interface
    const InterfaceEntry* (*baseMap)();   // chain entry: the base's map
    void* (*toBase)(void* owner);         // chain entry: owner -> base
};

template <class Owner, class Interface>
constexpr InterfaceEntry entry() {
    return {&Interface::iid,
            [](void* owner) -> void* { return static_cast<Interface*>(static_cast<Owner*>(owner)); }, nullptr,
            nullptr};
}

// An entry answering `id` with the interface `Interface` (for ids that share a layout,
// such as a category id answered with a bare IUnknown-shaped interface).
template <class Owner, class Interface, const GUID& id>
constexpr InterfaceEntry entryAs() {
    return {&id, [](void* owner) -> void* { return static_cast<Interface*>(static_cast<Owner*>(owner)); },
            nullptr, nullptr};
}

// An entry answering `Interface` with a member sub-object of the owner (a part that
// implements one interface and forwards its IUnknown calls to the owner).
template <class Owner, class Interface, auto Member>
constexpr InterfaceEntry memberEntry() {
    return {&Interface::iid,
            [](void* owner) -> void* { return static_cast<Interface*>(&(static_cast<Owner*>(owner)->*Member)); },
            nullptr, nullptr};
}

template <class Owner, class Base>
constexpr InterfaceEntry chain() {
    return {nullptr, nullptr, &Base::interfaceMap,
            [](void* owner) -> void* { return static_cast<Base*>(static_cast<Owner*>(owner)); }};
}

constexpr InterfaceEntry endOfMap() { return {nullptr, nullptr, nullptr, nullptr}; }

// Finds `iid` in a map (and the maps it chains to); null when the object lacks it.
// IUnknown answers the first interface of the map.
void* findInterface(void* owner, const InterfaceEntry* map, const GUID& iid) noexcept;

// Live objects of one binary (the module, the platform, a test program): each
// binary instantiates its own counter, which its unload check reads.
inline std::atomic<long> liveObjectCount{0};

// Fields every component object carries: the count and, when aggregated, the outer
// object. Storage comes from the platform allocator.
class ComObjectRoot {
  public:
    static void* operator new(std::size_t size) { return memra_new(size); }
    static void operator delete(void* block, std::size_t size) noexcept { memra_delete_size(block, size); }

  protected:
    ComObjectRoot() = default;
    virtual ~ComObjectRoot() = default;
    ComObjectRoot(const ComObjectRoot&) = delete;
    ComObjectRoot& operator=(const ComObjectRoot&) = delete;

    ULONG internalAddRef() noexcept { return ++refCount_; }
    ULONG internalRelease() noexcept { return --refCount_; }

    std::atomic<ULONG> refCount_{0};
    IUnknown* outer_ = nullptr;

    template <class T>
    friend class ComObject;
    template <class T>
    friend class ComContainedObject;
    template <class T>
    friend class ComAggObject;
};

// A class may give two hooks: `HRESULT finalConstruct()`, run once the object is
// fully built (a failure destroys it), and `void finalRelease()`, run when the last
// reference goes and before destruction (the object is still whole).
template <class T>
concept HasFinalConstruct = requires(T& object) {
    { object.finalConstruct() } -> std::convertible_to<HRESULT>;
};
template <class T>
concept HasFinalRelease = requires(T& object) { object.finalRelease(); };

template <class T>
void runFinalRelease(T& object) noexcept {
    if constexpr (HasFinalRelease<T>) object.finalRelease();
}

template <class T>
HRESULT runFinalConstruct(T& object) noexcept {
    if constexpr (HasFinalConstruct<T>) {
        try {
            return object.finalConstruct();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }
    return S_OK;
}

template <class T>
HRESULT queryOwn(T* self, const GUID& iid, void** out) noexcept {
    if (!out) return E_POINTER;
    void* found = findInterface(self, T::interfaceMap(), iid);
    *out = found;
    if (!found) return E_NOINTERFACE;
    static_cast<IUnknown*>(found)->AddRef();
    return S_OK;
}

// A plain (not aggregated) object.
template <class T>
class ComObject final : public T {
  public:
    template <class... Args>
    explicit ComObject(Args&&... args) : T(std::forward<Args>(args)...) {
        ++liveObjectCount;
    }
    ~ComObject() override { --liveObjectCount; }

    HRESULT QueryInterface(const GUID& iid, void** out) override { return queryOwn<T>(this, iid, out); }
    ULONG AddRef() override { return this->internalAddRef(); }
    ULONG Release() override {
        ULONG n = this->internalRelease();
        if (n == 0) {
            // The hook may hand out and take back references; the guard count keeps
            // it from destroying the object a second time.
            this->refCount_ = 1;
            runFinalRelease<T>(*this);
            delete this;
        }
        return n;
    }
};

// The object part of an aggregate: every IUnknown call goes to the outer object.
template <class T>
class ComContainedObject final : public T {
  public:
    template <class... Args>
    explicit ComContainedObject(IUnknown* outer, Args&&... args) : T(std::forward<Args>(args)...) {
        this->outer_ = outer;
    }
    HRESULT QueryInterface(const GUID& iid, void** out) override { return this->outer_->QueryInterface(iid, out); }
    ULONG AddRef() override { return this->outer_->AddRef(); }
    ULONG Release() override { return this->outer_->Release(); }
};

// An aggregated object: its own (non-delegating) IUnknown, handed only to the outer
// object, owns the lifetime; the interfaces it gives out delegate to the outer one.
template <class T>
class ComAggObject final : public IUnknown {
  public:
    static void* operator new(std::size_t size) { return memra_new(size); }
    static void operator delete(void* block, std::size_t size) noexcept { memra_delete_size(block, size); }

    template <class... Args>
    explicit ComAggObject(IUnknown* outer, Args&&... args) : contained_(outer, std::forward<Args>(args)...) {
        ++liveObjectCount;
    }
    virtual ~ComAggObject() { --liveObjectCount; }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IUnknown::iid) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return queryOwn<T>(&contained_, iid, out);
    }
    ULONG AddRef() override { return ++refCount_; }
    ULONG Release() override {
        ULONG n = --refCount_;
        if (n == 0) {
            refCount_ = 1;
            runFinalRelease<T>(contained_);
            delete this;
        }
        return n;
    }
    T& object() { return contained_; }

  private:
    std::atomic<ULONG> refCount_{0};
    ComContainedObject<T> contained_;
};

// How a creator treats an outer object.
enum class Aggregation { allowed, refused, required };

// The standard creator: E_POINTER for a missing out pointer, the outer rule,
// E_OUTOFMEMORY when allocation fails, and the query's own code (with the new object
// destroyed) when it lacks the interface.
template <class T, Aggregation rule = Aggregation::allowed>
HRESULT createInstance(IUnknown* outer, const GUID& iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer && rule == Aggregation::refused) return CLASS_E_NOAGGREGATION;
    if (!outer && rule == Aggregation::required) return E_FAIL;
    IUnknown* identity = nullptr;
    T* made = nullptr;
    try {
        if (outer) {
            // An aggregate may hand out only its inner IUnknown to the outer object.
            if (!(iid == IUnknown::iid)) return CLASS_E_NOAGGREGATION;
            auto* object = new ComAggObject<T>(outer);
            identity = object;
            made = &object->object();
        } else {
            auto* object = new ComObject<T>();
            identity = static_cast<IUnknown*>(findInterface(static_cast<T*>(object), T::interfaceMap(), IUnknown::iid));
            made = object;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    identity->AddRef();
    if (const HRESULT built = runFinalConstruct<T>(*made); FAILED(built)) {
        identity->Release();
        return built;
    }
    HRESULT hr = identity->QueryInterface(iid, out);
    identity->Release();  // a failed query destroys the object here
    return hr;
}

// A creator of a class that is not available in this build; it keeps the outer rule.
template <Aggregation rule>
HRESULT createUnavailable(IUnknown* outer, const GUID&, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer && rule == Aggregation::refused) return CLASS_E_NOAGGREGATION;
    if (!outer && rule == Aggregation::required) return E_FAIL;
    return CLASS_E_CLASSNOTAVAILABLE;
}

using CreatorFunction = HRESULT (*)(IUnknown* outer, const GUID& iid, void** out);

// Makes a plain object of T holding one reference (for objects the module makes for
// itself rather than through a class factory).
template <class T, class... Args>
T* makeObject(Args&&... args) {
    auto* object = new ComObject<T>(std::forward<Args>(args)...);
    object->AddRef();
    return object;
}

}  // namespace com
