// tavo::InterfacePtr: the owning smart pointer of one interface.
#pragma once

#include <utility>

#include "com/unknown.h"

namespace tavo {

template <class I>
class InterfacePtr {
  public:
    InterfacePtr() noexcept = default;
    InterfacePtr(std::nullptr_t) noexcept {}
    // Takes a new reference to `p`.
    explicit InterfacePtr(I* p) noexcept : p_(p) {
        if (p_) p_->AddRef();
    }
    InterfacePtr(const InterfacePtr& other) noexcept : InterfacePtr(other.p_) {}
    InterfacePtr(InterfacePtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~InterfacePtr() { reset(); }

    InterfacePtr& operator=(const InterfacePtr& other) noexcept {
        assign(other.p_);
        return *this;
    }
    InterfacePtr& operator=(InterfacePtr&& other) noexcept {
        if (this != &other) {
            I* old = std::exchange(p_, std::exchange(other.p_, nullptr));
            if (old) old->Release();
        }
        return *this;
    }
    InterfacePtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    // Takes over a pointer that already carries its reference.
    static InterfacePtr adopt(I* p) noexcept {
        InterfacePtr result;
        result.p_ = p;
        return result;
    }
    // Keeps a new reference to `p`; the old pointer is released after the new one is held.
    void assign(I* p) noexcept {
        if (p) p->AddRef();
        I* old = std::exchange(p_, p);
        if (old) old->Release();
    }
    void reset() noexcept {
        if (I* old = std::exchange(p_, nullptr)) old->Release();
    }
    // Gives up ownership without releasing.
    I* detach() noexcept { return std::exchange(p_, nullptr); }
    // Empties the pointer and gives the slot to a function that writes a new
    // reference into it (QueryInterface-style out parameters).
    I** put() noexcept {
        reset();
        return &p_;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    I* get() const noexcept { return p_; }
    I* operator->() const noexcept { return p_; }
    I& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(const InterfacePtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

  private:
    I* p_ = nullptr;
};

// Asks `source` for interface `I`; empty when the source is null or lacks it.
template <class I, class Source>
InterfacePtr<I> queryInterface(Source* source) noexcept {
    InterfacePtr<I> result;
    if (source) {
        void* out = nullptr;
        if (SUCCEEDED(source->QueryInterface(I::iid, &out)) && out) result = InterfacePtr<I>::adopt(static_cast<I*>(out));
    }
    return result;
}

}  // namespace tavo
