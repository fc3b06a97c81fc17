// The window service: message filters, form dialogs, notification broadcast and the
// focused window.
#pragma once

#include <cstdint>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "tavo/interface_ptr.h"
#include "win/window_types.h"

// Sees every message before its window does.
struct IMessageFilter : IUnknown {
    static constexpr GUID iid = com::guid("6B1FFDD5-36BE-11D4-9859-008048DA1252");
    // True when the filter took the message; it then goes no further.
    virtual bool preTranslateMessage(const MSG* message) = 0;
};

struct IWindowService : IUnknown {
    static constexpr GUID iid = com::guid("6B1FFDD4-36BE-11D4-9859-008048DA1252");
    // A filter is held without a count: its owner removes it before it goes.
    virtual void addMessageFilter(IMessageFilter* filter) = 0;     // 3
    virtual void removeMessageFilter(IMessageFilter* filter) = 0;  // 4
    // A modeless form dialog takes part in the keyboard handling while registered
    // (held without a count, like a filter).
    virtual void registerFormDialog(IUnknown* form) = 0;  // 5
    virtual void removeFormDialog(IUnknown* form) = 0;    // 6
    // Tells every window of the process about a notification id.
    virtual void broadcastNotification(const GUID& id, std::int32_t argument, IUnknown* data) = 0;  // 7
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    virtual void reserved14() {}
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    virtual void reserved18() {}
    virtual void reserved19() {}
    // The window holding the keyboard focus, null for none.
    virtual HWND getFocusWindow() = 0;  // 20
};

namespace platform {

struct Broadcast {
    GUID id{};
    std::int32_t argument = 0;
    tavo::InterfacePtr<IUnknown> data;
};

// The stand-in's window service: it keeps its filters and form dialogs and what it
// broadcast, and asks the window library for the focus.
class TIKO_API WindowService : public com::ComObjectRoot, public IWindowService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static WindowService* from(IUnknown* service);

    // Offers a message to the filters, the newest first; true when one took it.
    bool preTranslate(const MSG& message);
    const std::vector<IMessageFilter*>& filters() const { return filters_; }
    const std::vector<IUnknown*>& formDialogs() const { return formDialogs_; }
    const std::vector<Broadcast>& broadcasts() const { return broadcasts_; }

    void addMessageFilter(IMessageFilter* filter) override;
    void removeMessageFilter(IMessageFilter* filter) override;
    void registerFormDialog(IUnknown* form) override;
    void removeFormDialog(IUnknown* form) override;
    void broadcastNotification(const GUID& id, std::int32_t argument, IUnknown* data) override;
    HWND getFocusWindow() override;

  protected:
    WindowService() = default;
    ~WindowService() override;

  private:
    // While it has filters the service is the input delivery's pre-translation.
    void followFilters();

    std::vector<IMessageFilter*> filters_;
    std::vector<IUnknown*> formDialogs_;
    std::vector<Broadcast> broadcasts_;
};

}  // namespace platform
