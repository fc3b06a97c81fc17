// The cursors an item shows under the mouse: the system's standard cursors, chosen
// by the hit code of the point (interfaces/ItemRecords.h).
#pragma once

#include <cstdint>

#include "win/user.h"

#include "interfaces/ItemRecords.h"

namespace drafel {

// Moving an item, and every hit over an item of a read-only control.
inline constexpr int kMoveCursorId = IDC_SIZEALL;
// Over a hyperlink item of a read-only control, outside document mode.
inline constexpr int kHyperlinkCursorId = IDC_HAND;

// The standard cursor id for a hit code: the resize cursor that runs along the
// handle's diagonal or axis, the move cursor for the body; 0 for no hit and for
// codes that are not hit codes.
constexpr int cursorIdForHitCode(std::int32_t code) {
    switch (code) {
        case kHitTopLeft:
        case kHitBottomRight: return IDC_SIZENWSE;
        case kHitTop:
        case kHitBottom: return IDC_SIZENS;
        case kHitTopRight:
        case kHitBottomLeft: return IDC_SIZENESW;
        case kHitLeft:
        case kHitRight: return IDC_SIZEWE;
        case kHitBody: return kMoveCursorId;
        default: return 0;
    }
}

// A standard cursor of the system; null for an id it does not have.
inline HCURSOR loadStandardCursor(int id) { return LoadCursorW(HINSTANCE{}, id); }

}  // namespace drafel
