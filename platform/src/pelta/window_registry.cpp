/*
 * Maps handles to window objects and answers questions about their tree. It stores plain pointers
 * and does not delete the windows, so each must be removed before it dies. Parent and child links
 * are not stored here: children asks every window for its parent, and the search by point repeats
 * that level by level.
 */
#include "pelta/window_registry.h"

#include <algorithm>

#include "win/rect_functions.h"

namespace pelta {

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry registry;
    return registry;
}

HWND WindowRegistry::add(BaseWindow* window) {
    // Removal does not give an id back, so an old handle finds nothing rather than a newer window.
    const HWND handle{nextId_++};
    windows_.emplace(handle.id, window);
    return handle;
}

void WindowRegistry::remove(HWND window) { windows_.erase(window.id); }

BaseWindow* WindowRegistry::find(HWND window) const {
    const auto found = windows_.find(window.id);
    return found == windows_.end() ? nullptr : found->second;
}

std::vector<BaseWindow*> WindowRegistry::windows() const {
    std::vector<BaseWindow*> all;
    all.reserve(windows_.size());
    for (const auto& entry : windows_) all.push_back(entry.second);
    return all;
}

std::vector<BaseWindow*> WindowRegistry::children(HWND parent) const {
    std::vector<BaseWindow*> found;
    for (const auto& entry : windows_) {
        if (entry.second->getParent() == parent) found.push_back(entry.second);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const BaseWindow* a, const BaseWindow* b) { return a->zOrder_ < b->zOrder_; });
    return found;
}

BaseWindow* WindowRegistry::deepestAt(HWND parent, POINT screenPoint) const {
    const auto candidates = children(parent);
    // Children are sorted with the highest z-order last, so going backwards meets the front window
    // first.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        BaseWindow* window = *it;
        // Skipping a hidden window skips its children too, as they are searched only through it.
        if (!window->visible_) continue;
        RECT onScreen;
        window->GetWindowRect(&onScreen);
        if (!PtInRect(&onScreen, screenPoint)) continue;
        BaseWindow* child = deepestAt(window->hwnd(), screenPoint);
        return child ? child : window;
    }
    return nullptr;
}

BaseWindow* WindowRegistry::windowFromPoint(POINT screenPoint) const { return deepestAt(nullptr, screenPoint); }

BaseWindow* fromHandle(HWND window) { return WindowRegistry::instance().find(window); }

}  // namespace pelta
