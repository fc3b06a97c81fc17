#include "painter.h"

#include "pelta/window_registry.h"

namespace pelta {

void paintPendingWindows() {
    // By handle: a paint may create or destroy windows.
    std::vector<HWND> handles;
    for (BaseWindow* window : WindowRegistry::instance().windows()) handles.push_back(window->hwnd());
    for (HWND handle : handles) {
        if (BaseWindow* window = fromHandle(handle)) window->UpdateWindow();
    }
}

}  // namespace pelta
