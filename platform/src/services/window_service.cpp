/*
 * Keeps the lists of message filters and form dialogs and ties the filters to pelta's message
 * hook. Adding or removing a filter edits filters_ and then calls followFilters, which sets or
 * clears the hook; the hook passes a message to preTranslate. Broadcasts are appended to a list,
 * and the focus query goes straight to pelta.
 */
#include "services/window_service.h"

#include <algorithm>

#include "pelta/input_state.h"
#include "platform/catalog.h"

namespace platform {
namespace {

ServiceRegistration windowServiceRegistration{IWindowService::iid, []() -> IUnknown* {
                                                  return static_cast<IWindowService*>(com::makeObject<WindowService>());
                                              }};

// Null and duplicates are ignored, so adding an item again does not change its place in the list.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void removeAll(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

const com::InterfaceEntry* WindowService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<WindowService, IWindowService>(), com::endOfMap()};
    return map;
}

// Gives null when the service is another implementation of the interface. The result is a bare
// pointer, so the caller must keep the service alive.
WindowService* WindowService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IWindowService>(service);
    return dynamic_cast<WindowService*>(s.get());
}

bool WindowService::preTranslate(const MSG& message) {
    // A filter may remove itself (or others) while it looks at the message.
    std::vector<IMessageFilter*> order(filters_.rbegin(), filters_.rend());
    for (IMessageFilter* filter : order) {
        // The copy may still hold a filter removed earlier in this pass. Only addresses are
        // compared, so such a pointer is skipped without being used.
        if (std::find(filters_.begin(), filters_.end(), filter) == filters_.end()) continue;
        if (filter->preTranslateMessage(&message)) return true;
    }
    return false;
}

// The hook captures this and must not outlive it; with no filters left, followFilters has already
// cleared it.
WindowService::~WindowService() {
    if (!filters_.empty()) pelta::setMessageFilter(nullptr);
}

void WindowService::followFilters() {
    if (filters_.empty()) {
        pelta::setMessageFilter(nullptr);
        return;
    }
    pelta::setMessageFilter([this](const MSG& message) { return preTranslate(message); });
}

void WindowService::addMessageFilter(IMessageFilter* filter) {
    addOnce(filters_, filter);
    followFilters();
}
void WindowService::removeMessageFilter(IMessageFilter* filter) {
    removeAll(filters_, filter);
    followFilters();
}
void WindowService::registerFormDialog(IUnknown* form) { addOnce(formDialogs_, form); }
void WindowService::removeFormDialog(IUnknown* form) { removeAll(formDialogs_, form); }

void WindowService::broadcastNotification(const GUID& id, std::int32_t argument, IUnknown* data) {
    broadcasts_.push_back({id, argument, tavo::InterfacePtr<IUnknown>(data)});
}

HWND WindowService::getFocusWindow() {
    pelta::BaseWindow* focus = pelta::get_focus();
    return focus ? focus->hwnd() : HWND{};
}

}  // namespace platform
