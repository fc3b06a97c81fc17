// The connection point that items, the control and the document share for the
// outgoing interface IItemPropertyEvents.
#pragma once

#include <cstdint>

#include "com/connection_point.h"
#include "services/item_property_events.h"

namespace drafel {

// Lives inside its owner object: reference counts go to the owner, and the sinks sit
// in a table of four slots inside the object that moves to the heap when more advise.
// Free slots are null; a cookie is the slot index plus one. The table never shrinks.
class ConnectionPoint final : public IConnectionPoint {
  public:
    ConnectionPoint(IUnknown* owner, IConnectionPointContainer* container) noexcept
        : owner_(owner), container_(container) {}
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    // IUnknown: this interface itself; counts go to the owner.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    ULONG AddRef() override { return owner_->AddRef(); }
    ULONG Release() override { return owner_->Release(); }

    // IConnectionPoint.
    HRESULT GetConnectionInterface(GUID* out) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;
    HRESULT EnumConnections(IEnumConnections** out) override;

    // Firing, to every advised sink in slot order.
    void firePropertyChanged(std::int32_t code);
    void fireOwnPropertyChanged(std::int32_t code);
    void fireChanged();

    // The container is the owner's own interface, set once the owner has it.
    void setContainer(IConnectionPointContainer* container) noexcept { container_ = container; }

    std::uint32_t capacity() const noexcept { return capacity_; }
    std::uint32_t sinkCount() const noexcept;

  private:
    template <class Call>
    void fire(Call call);

    static constexpr std::uint32_t kInlineSlots = 4;
    IUnknown* owner_;
    IConnectionPointContainer* container_;
    IItemPropertyEvents* inlineSlots_[kInlineSlots] = {};
    IItemPropertyEvents** slots_ = inlineSlots_;
    std::uint32_t capacity_ = kInlineSlots;
};

}  // namespace drafel
