// The system's own bitmaps, as the clipboard holds them. The headless system keeps no
// pixels: a bitmap keeps its size and the display list of what was drawn into it, so
// that it can be shown as SVG. pelta::VBITMAP_2_HBITMAP makes one from a bitmap of the
// platform's drawing interface; whoever owns it frees it with DeleteObject.
#pragma once

#include <cstddef>
#include <vector>

#include "gdi/recording_gdi.h"
#include "win/window_types.h"

#define PELTA_BITMAP_API __attribute__((visibility("default")))

namespace win {
struct SystemBitmapKind;
}
using HBITMAP = win::Handle<win::SystemBitmapKind>;

// Frees a system bitmap: FALSE for an unknown or already freed handle.
PELTA_BITMAP_API BOOL DeleteObject(HBITMAP bitmap);

namespace win {

// What a system bitmap holds.
struct SystemBitmap {
    SIZE size;
    std::vector<platform::GdiCall> drawing;
};

// A new system bitmap holding the size and drawing given.
PELTA_BITMAP_API HBITMAP makeSystemBitmap(SystemBitmap content);
// The content of a live system bitmap; null for any other handle.
PELTA_BITMAP_API const SystemBitmap* systemBitmap(HBITMAP bitmap);
// How many system bitmaps are made and not freed, for tests that look for leaks.
PELTA_BITMAP_API std::size_t liveSystemBitmaps();

}  // namespace win
