// The cursors of the process: the standard ones and those of modules, each with one
// handle for its life, and which of them is shown.
#pragma once

#include <optional>
#include <string>

#include "pelta/base_window.h"

namespace pelta {

struct CursorInfo {
    HINSTANCE instance;   // null for a standard cursor
    int resourceId = 0;   // IDC_* for a standard cursor
    bool standard() const { return !instance; }
};

// What a cursor handle stands for; nothing for a handle LoadCursorW never gave.
PELTA_API std::optional<CursorInfo> describeCursor(HCURSOR cursor);
// For logs and tests: "IDC_ARROW", "resource 316 of drafel (arrows in all four
// directions around a dot)" (a module's cursor and what it shows), "none" (null).
PELTA_API std::string cursorName(HCURSOR cursor);
// The cursor shown now (GetCursor).
PELTA_API HCURSOR currentCursor();

}  // namespace pelta
