/*
 * Keeps the sinks of one outgoing interface and calls them. Advise stores the reference it got by
 * querying the sink in the lowest free slot, and Unadvise or the destructor gives it back. The
 * firing methods walk the same table by index and hold each sink during its call, so sinks may
 * come and go meanwhile. EnumConnections copies the used slots into an enumerator with references
 * of its own, which does not follow later changes.
 */
#include "foundation/ConnectionPoint.h"

#include <new>
#include <vector>

#include "com/object.h"
#include "memra/memra.h"
#include "quent/form_control.h"

namespace drafel {

namespace {

// A snapshot of the connections at the time it was made.
class ConnectionEnumerator : public com::ComObjectRoot, public IEnumConnections {
  public:
    explicit ConnectionEnumerator(std::vector<CONNECTDATA> connections) : connections_(std::move(connections)) {
        // Each enumerator holds its own references, so a sink that is unadvised later stays valid
        // while it is listed here.
        for (auto& c : connections_) c.sink->AddRef();
    }
    ~ConnectionEnumerator() override {
        for (auto& c : connections_) c.sink->Release();
    }
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ConnectionEnumerator, IEnumConnections>(),
                                                  com::endOfMap()};
        return map;
    }

    HRESULT Next(std::uint32_t count, CONNECTDATA* out, std::uint32_t* fetched) override {
        // By the COM rule `fetched` may be null only when a single element is requested.
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        std::uint32_t n = 0;
        // With three connections and the position at 2, Next(4) copies one, sets `fetched` to 1
        // and returns S_FALSE.
        for (; n < count && position_ < connections_.size(); ++n, ++position_) {
            out[n] = connections_[position_];
            // This reference belongs to the caller, who has to release each sink received.
            out[n].sink->AddRef();
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(std::uint32_t count) override {
        std::size_t left = connections_.size() - position_;
        // Stops at the end: with two left, Skip(5) advances by 2 and returns S_FALSE.
        position_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumConnections** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        try {
            auto* copy = com::makeObject<ConnectionEnumerator>(connections_);
            // The constructor starts at 0, so the place reached is carried over separately.
            copy->position_ = position_;
            *out = copy;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

  private:
    std::vector<CONNECTDATA> connections_;
    std::size_t position_ = 0;
};

}  // namespace

ConnectionPoint::~ConnectionPoint() {
    for (std::uint32_t i = 0; i < capacity_; ++i)
        if (IUnknown* sink = slots_[i]) sink->Release();
    // A capacity above kInlineSlots means the table has moved to the heap; the inline one is part
    // of the object and must not be freed.
    if (capacity_ > kInlineSlots) memra_free(slots_);
}

HRESULT ConnectionPoint::QueryInterface(const GUID& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IConnectionPoint::iid || iid == IUnknown::iid) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT ConnectionPoint::GetConnectionInterface(GUID* out) {
    if (!out) return E_POINTER;
    *out = sinkInterface_;
    return S_OK;
}

bool ConnectionPoint::setSinkInterface(const GUID& sinkInterface) noexcept {
    // Stored pointers were queried for the present interface, and fire casts them by that id, so
    // it cannot change while one is held.
    if (sinkCount() != 0) return false;
    sinkInterface_ = sinkInterface;
    return true;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = container_;
    if (container_) container_->AddRef();
    return container_ ? S_OK : E_FAIL;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, std::uint32_t* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    void* queried = nullptr;
    if (FAILED(sink->QueryInterface(sinkInterface_, &queried)) || !queried) return CONNECT_E_CANNOTCONNECT;
    auto* events = static_cast<IUnknown*>(queried);
    // The lowest free slot is taken, so cookies are reused: after Unadvise(2) the next sink may
    // get cookie 2 again.
    std::uint32_t slot = 0;
    while (slot < capacity_ && slots_[slot]) ++slot;
    if (slot == capacity_) {
        // The fifth sink grows the table from 4 to 8 and gets slot 4, cookie 5.
        std::uint32_t grown = capacity_ * 2;
        IUnknown** table;
        try {
            table = static_cast<IUnknown**>(memra_new(sizeof(IUnknown*) * grown));
        } catch (const std::bad_alloc&) {
            // Gives back the query's reference; the old table is still in place and unchanged.
            events->Release();
            return E_OUTOFMEMORY;
        }
        for (std::uint32_t i = 0; i < grown; ++i) table[i] = i < capacity_ ? slots_[i] : nullptr;
        if (capacity_ > kInlineSlots) memra_free(slots_);
        slots_ = table;
        capacity_ = grown;
    }
    slots_[slot] = events;  // keeps the reference the query took
    *cookie = slot + 1;
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(std::uint32_t cookie) {
    if (cookie == 0 || cookie > capacity_ || !slots_[cookie - 1]) return CONNECT_E_NOCONNECTION;
    IUnknown* sink = slots_[cookie - 1];
    // Emptied before the release, because Release may run sink code that calls back into this
    // point.
    slots_[cookie - 1] = nullptr;
    sink->Release();
    return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
        std::vector<CONNECTDATA> connections;
        for (std::uint32_t i = 0; i < capacity_; ++i)
            if (slots_[i]) connections.push_back({slots_[i], i + 1});
        *out = com::makeObject<ConnectionEnumerator>(std::move(connections));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

std::uint32_t ConnectionPoint::sinkCount() const noexcept {
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < capacity_; ++i) n += slots_[i] ? 1 : 0;
    return n;
}

// A sink may advise or unadvise from inside its callback: the table is read afresh
// at every step and the sink is held while it runs. A slot holds the pointer that
// the query for the point's interface gave, so it is a `Sink` when the ids agree.
template <class Sink, class Call>
void ConnectionPoint::fire(Call call) {
    if (!(sinkInterface_ == Sink::iid)) return;
    // capacity_ is read on each round, so a sink advised during a call into a later slot is still
    // reached in this pass.
    for (std::uint32_t i = 0; i < capacity_; ++i) {
        IUnknown* sink = slots_[i];
        if (!sink) continue;
        sink->AddRef();
        call(static_cast<Sink*>(sink));
        sink->Release();
    }
}

void ConnectionPoint::forEachSink(const std::function<void(IUnknown*)>& call) {
    // There is no id check as in fire: the callback must know sinkInterface() before it casts.
    for (std::uint32_t i = 0; i < capacity_; ++i) {
        IUnknown* sink = slots_[i];
        if (!sink) continue;
        sink->AddRef();
        call(sink);
        sink->Release();
    }
}

void ConnectionPoint::firePropertyChanged(std::int32_t code) {
    fire<IItemPropertyEvents>([code](IItemPropertyEvents* sink) { sink->onPropertyChanged(code); });
}

void ConnectionPoint::fireOwnPropertyChanged(std::int32_t code) {
    fire<IItemPropertyEvents>([code](IItemPropertyEvents* sink) { sink->onPropertyStateChanged(code); });
}

void ConnectionPoint::fireChanged() {
    fire<IItemPropertyEvents>([](IItemPropertyEvents* sink) { sink->onPropertiesChanged(); });
}

bool ConnectionPoint::fireEvent(std::int32_t eventIndex, const std::vector<tavo::Value>& parameters) {
    // The copy is not const, which selects the other overload; passing `parameters` on would call
    // this one again.
    std::vector<tavo::Value> values = parameters;
    return fireEvent(eventIndex, values);
}

bool ConnectionPoint::fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& parameters) {
    if (!(sinkInterface_ == IControlEvents::iid)) return false;
    // A local copy, since the member is gone if the Release below destroys the owner.
    IUnknown* owner = owner_;
    owner->AddRef();
    bool taken = false;
    // The call stands left of ||, so later sinks still get the event after one has taken it.
    fire<IControlEvents>([&](IControlEvents* sink) { taken = sink->fireEvent(eventIndex, parameters) || taken; });
    // The last reference may go here, and this point with its owner.
    owner->Release();
    return taken;
}

}  // namespace drafel
