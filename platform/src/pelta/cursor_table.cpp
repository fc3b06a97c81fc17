/*
 * Hands out numeric cursor handles for resource ids and remembers, in two maps, which handle
 * belongs to which id and what each handle stands for. Loading checks the id first, either against
 * the fixed list of standard cursors or against the module's resources, and then reuses or creates
 * the handle. Descriptions and readable names are looked up from the handle afterwards. One
 * process-wide table also holds the shown cursor and the pointer position, which input delivery
 * updates.
 */
#include "cursor_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pelta/module_resources.h"
#include "win/window_constants.h"

namespace pelta {
namespace {

struct StandardCursor {
    int id;
    std::string_view name;
};

constexpr std::array kStandardCursors{
    StandardCursor{IDC_ARROW, "IDC_ARROW"},       StandardCursor{IDC_IBEAM, "IDC_IBEAM"},
    StandardCursor{IDC_WAIT, "IDC_WAIT"},         StandardCursor{IDC_CROSS, "IDC_CROSS"},
    StandardCursor{IDC_UPARROW, "IDC_UPARROW"},   StandardCursor{IDC_SIZE, "IDC_SIZE"},
    StandardCursor{IDC_ICON, "IDC_ICON"},         StandardCursor{IDC_SIZENWSE, "IDC_SIZENWSE"},
    StandardCursor{IDC_SIZENESW, "IDC_SIZENESW"}, StandardCursor{IDC_SIZEWE, "IDC_SIZEWE"},
    StandardCursor{IDC_SIZENS, "IDC_SIZENS"},     StandardCursor{IDC_SIZEALL, "IDC_SIZEALL"},
    StandardCursor{IDC_NO, "IDC_NO"},             StandardCursor{IDC_HAND, "IDC_HAND"},
    StandardCursor{IDC_APPSTARTING, "IDC_APPSTARTING"}, StandardCursor{IDC_HELP, "IDC_HELP"},
};

const StandardCursor* findStandard(int id) {
    const auto found = std::find_if(kStandardCursors.begin(), kStandardCursors.end(),
                                    [id](const StandardCursor& c) { return c.id == id; });
    return found == kStandardCursors.end() ? nullptr : &*found;
}

}  // namespace

CursorTable& CursorTable::instance() {
    static CursorTable table;
    return table;
}

// Starting through reset() makes the arrow the first cursor loaded, so it takes the first handle,
// 0x100.
CursorTable::CursorTable() { reset(); }

HCURSOR CursorTable::load(HINSTANCE instance, int resourceId) {
    // An id that fails the check leaves no entry behind, and cursorName() relies on this when it
    // looks up a standard name.
    if (instance ? !findCursorResource(instance, resourceId) : !findStandard(resourceId)) return nullptr;
    const auto key = std::make_pair(instance.id, resourceId);
    // The same instance and id give the same handle every time, so callers can compare handles to
    // compare cursors.
    if (const auto found = byResource_.find(key); found != byResource_.end()) return found->second;
    const HCURSOR cursor{nextId_++};
    byResource_.emplace(key, cursor);
    byHandle_.emplace(cursor.id, CursorInfo{instance, resourceId});
    return cursor;
}

std::optional<CursorInfo> CursorTable::describe(HCURSOR cursor) const {
    const auto found = byHandle_.find(cursor.id);
    if (found == byHandle_.end()) return std::nullopt;
    return found->second;
}

HCURSOR CursorTable::show(HCURSOR cursor) {
    const HCURSOR previous = shown_;
    shown_ = cursor;
    return previous;
}

// Both maps and the id counter stay as they are, so handles given out earlier can still be
// described and the arrow keeps its handle.
void CursorTable::reset() {
    shown_ = load(nullptr, IDC_ARROW);
    position_ = POINT{};
}

std::optional<CursorInfo> describeCursor(HCURSOR cursor) { return CursorTable::instance().describe(cursor); }

std::string cursorName(HCURSOR cursor) {
    if (!cursor) return "none";
    const auto info = describeCursor(cursor);
    if (!info) return "unknown cursor " + std::to_string(cursor.id);
    // The result of findStandard() is used without a null test because load() records a standard
    // cursor only after finding its id in the same list.
    if (info->standard()) return std::string(findStandard(info->resourceId)->name);
    // The resource is looked up again here, so a cursor whose module has since lost it still gets
    // a name, ending in "(no longer held)".
    return "resource " + std::to_string(info->resourceId) + " of " + moduleNameOf(info->instance) + " (" +
           findCursorResource(info->instance, info->resourceId).value_or("no longer held") + ")";
}

HCURSOR currentCursor() { return CursorTable::instance().shown(); }

}  // namespace pelta
