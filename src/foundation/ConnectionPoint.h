// The connection point that items, the control and the document share. It carries
// one outgoing interface, chosen by its owner: IItemPropertyEvents (property
// changes, the default) or IControlEvents (the script events of a form control).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "com/connection_point.h"
#include "services/item_property_events.h"
#include "tavo/value.h"

namespace drafel {

// Lives inside its owner object: reference counts go to the owner, and the sinks sit
// in a table of four slots inside the object that moves to the heap when more advise.
// Free slots are null; a cookie is the slot index plus one. The table never shrinks.
// A slot holds the sink's interface of the point's id, as Advise asked it for.
class ConnectionPoint final : public IConnectionPoint {
  public:
    ConnectionPoint(IUnknown* owner, IConnectionPointContainer* container,
                    const GUID& sinkInterface = IItemPropertyEvents::iid) noexcept
        : owner_(owner), container_(container), sinkInterface_(sinkInterface) {}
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

    // Firing, to every advised sink in slot order. The property calls do nothing on a
    // point of another interface.
    void firePropertyChanged(std::int32_t code);
    void fireOwnPropertyChanged(std::int32_t code);
    void fireChanged();
    // A script event to every IControlEvents sink; the owner is held meanwhile, so a
    // sink that drops the last outside reference does not destroy it mid-loop. True
    // when at least one sink took the event; false on a point of another interface.
    // The sinks may change `parameters`, and each sees the changes of the ones before.
    bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& parameters);
    // An event whose values do not come back: the sinks change a copy.
    bool fireEvent(std::int32_t eventIndex, const std::vector<tavo::Value>& parameters);

    // Calls `call` with every advised sink, in slot order, as the interface of the
    // point's id; each sink is held meanwhile.
    void forEachSink(const std::function<void(IUnknown*)>& call);

    // The container is the owner's own interface, set once the owner has it.
    void setContainer(IConnectionPointContainer* container) noexcept { container_ = container; }
    // The owner may choose the interface while no sink is advised; false otherwise.
    bool setSinkInterface(const GUID& sinkInterface) noexcept;
    const GUID& sinkInterface() const noexcept { return sinkInterface_; }

    std::uint32_t capacity() const noexcept { return capacity_; }
    std::uint32_t sinkCount() const noexcept;

  private:
    // Calls `call` with every sink as `Sink`; only when the point carries `Sink`.
    template <class Sink, class Call>
    void fire(Call call);

    static constexpr std::uint32_t kInlineSlots = 4;
    IUnknown* owner_;
    IConnectionPointContainer* container_;
    GUID sinkInterface_;
    IUnknown* inlineSlots_[kInlineSlots] = {};
    IUnknown** slots_ = inlineSlots_;
    std::uint32_t capacity_ = kInlineSlots;
};

}  // namespace drafel
