/*
 * Makes an element's view inside a holder that stands as the view's outer object, so that the
 * holder's count tells whether anyone but the element still uses the view. The holder answers
 * IUnknown itself and passes other interfaces to the inner view. When no aggregated view can be
 * made, a plain one is tried, and null comes back if that fails too.
 */
#include "element_view.h"

#include <atomic>

#include "com/object.h"
#include "process/process.h"

namespace schemamodel {

namespace {

class ViewHolder final : public IUnknown {
  public:
    explicit ViewHolder(IUnknown* element) : element_(element) { ++com::liveObjectCount; }
    ~ViewHolder() {
        if (inner_) inner_->Release();
        --com::liveObjectCount;
    }
    ViewHolder(const ViewHolder&) = delete;
    ViewHolder& operator=(const ViewHolder&) = delete;

    IUnknown** innerSlot() { return &inner_; }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IUnknown::iid) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return inner_ ? inner_->QueryInterface(iid, out) : E_NOINTERFACE;
    }

    // The first reference is the element's; any beyond it keeps the element alive.
    ULONG AddRef() override {
        ULONG n = ++count_;
        // Only the step from 1 to 2 takes an element reference: counts 2, 3 and 4 cost one, and
        // Release gives it back when 4, 3, 2 falls to 1.
        if (n == 2) element_->AddRef();
        return n;
    }

    ULONG Release() override {
        ULONG n = --count_;
        if (n == 1) {
            // The element may go now, and with it the holder: touch nothing after.
            element_->Release();
            return n;
        }
        if (n == 0) delete this;
        return n;
    }

  private:
    std::atomic<ULONG> count_{1};
    // Not counted: the element keeps the holder, so a standing reference back would keep both
    // alive for good.
    IUnknown* element_;
    IUnknown* inner_ = nullptr;
};

}  // namespace

IUnknown* makeElementView(const GUID& viewClass, IUnknown* element) {
    TIKO_Process* process = tavo::current_process();
    if (!process || !element) return nullptr;
    auto* holder = new ViewHolder(element);
    if (process->createAggregated(viewClass, holder, holder->innerSlot())) return holder;
    delete holder;
    void* plain = nullptr;
    if (process->createObject(viewClass, IUnknown::iid, &plain) && plain) return static_cast<IUnknown*>(plain);
    return nullptr;
}

}  // namespace schemamodel
