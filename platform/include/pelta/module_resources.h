// The resources a module carries. On the system they are part of the module's image
// and its instance handle names them; a module of this platform hands its table over
// when it is loaded and gets the instance that names it, through which LoadCursorW
// finds the module's cursors.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pelta/api.h"
#include "win/window_types.h"

namespace pelta {

// A cursor of a module, by its integer resource id.
struct CursorResource {
    int id = 0;
    // What the cursor shows, for logs and tests.
    std::string_view shows;
};

// The instance of the module `moduleName`, holding copies of `cursors` from now on:
// the same instance however often the module attaches (a module loaded again keeps
// it), a distinct one for every other module.
PELTA_API HINSTANCE attachModuleResources(std::string_view moduleName, std::span<const CursorResource> cursors);
// What the cursor `id` of the module of `instance` shows; nothing for an instance no
// module was given, or an id its module does not hold.
PELTA_API std::optional<std::string> findCursorResource(HINSTANCE instance, int id);
// The name of the module of `instance`; empty when no module was given it.
PELTA_API std::string moduleNameOf(HINSTANCE instance);

}  // namespace pelta
