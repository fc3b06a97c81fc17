/*
 * Gives each module name an instance number and keeps the module's cursor table under it.
 * Attaching a name adds or refreshes an entry in one list that lasts as long as the process. The
 * lookups go the other way, from the instance back to the entry, and return copies of its strings.
 */
#include "pelta/module_resources.h"

#include <algorithm>
#include <vector>

namespace pelta {
namespace {

struct HeldCursor {
    int id;
    std::string shows;
};

// The module's table is copied: a module's image may go before the process does.
struct AttachedModule {
    std::string name;
    HINSTANCE instance;
    std::vector<HeldCursor> cursors;
};

std::vector<HeldCursor> copyOf(std::span<const CursorResource> cursors) {
    std::vector<HeldCursor> held;
    for (const CursorResource& c : cursors) held.push_back(HeldCursor{c.id, std::string(c.shows)});
    return held;
}

// The modules in the order they first attached; the instance of the n-th is n.
std::vector<AttachedModule>& attachedModules() {
    static std::vector<AttachedModule> modules;
    return modules;
}

// The result points into the vector, so attaching a further module may invalidate it; callers use
// it at once and don't keep it.
const AttachedModule* moduleOf(HINSTANCE instance) {
    const auto& modules = attachedModules();
    const auto found = std::find_if(modules.begin(), modules.end(),
                                    [instance](const AttachedModule& m) { return m.instance == instance; });
    return found == modules.end() ? nullptr : &*found;
}

}  // namespace

HINSTANCE attachModuleResources(std::string_view moduleName, std::span<const CursorResource> cursors) {
    auto& modules = attachedModules();
    const auto found = std::find_if(modules.begin(), modules.end(),
                                    [moduleName](const AttachedModule& m) { return m.name == moduleName; });
    // A known name gets a new cursor table but keeps its instance, so instances handed out earlier
    // go on working.
    if (found != modules.end()) {
        found->cursors = copyOf(cursors);
        return found->instance;
    }
    // Counting starts at 1 because findCursorResource takes a zero instance as none. Entries are
    // not erased, so size + 1 is always unused.
    const HINSTANCE instance{static_cast<std::uint32_t>(modules.size() + 1)};
    modules.push_back(AttachedModule{std::string(moduleName), instance, copyOf(cursors)});
    return instance;
}

std::optional<std::string> findCursorResource(HINSTANCE instance, int id) {
    const AttachedModule* module = instance ? moduleOf(instance) : nullptr;
    if (!module) return std::nullopt;
    const auto found = std::find_if(module->cursors.begin(), module->cursors.end(),
                                    [id](const HeldCursor& c) { return c.id == id; });
    if (found == module->cursors.end()) return std::nullopt;
    return found->shows;
}

std::string moduleNameOf(HINSTANCE instance) {
    const AttachedModule* module = moduleOf(instance);
    return module ? module->name : std::string();
}

}  // namespace pelta
