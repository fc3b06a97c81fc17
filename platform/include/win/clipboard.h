// The system's clipboard formats: a private format is registered by name and gets an
// id of 0xC000 or above, the same id for the same name (compared without regard to
// case, as the system does) for the life of the process. Which formats the clipboard
// offers is what the headless system's clipboard has been given; a test or the host
// offers a format through offerClipboardFormat.
#pragma once

#include <cstddef>

#include "win/global_memory.h"
#include "win/system_bitmap.h"
#include "win/window_types.h"

#define PELTA_CLIPBOARD_API __attribute__((visibility("default")))

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_UNICODETEXT = 13;

// The id of the named format; 0 for a null or empty name.
PELTA_CLIPBOARD_API UINT RegisterClipboardFormatW(LPCWSTR name);
// Whether the clipboard offers data in the format.
PELTA_CLIPBOARD_API BOOL IsClipboardFormatAvailable(UINT format);

// The clipboard is opened for a window (TRUE), emptied of what it holds, given data in
// a format (the block becomes the clipboard's; the answer is the block, null when the
// clipboard is not open or refuses it) and closed again. GetClipboardData answers the
// block the clipboard holds in a format (still the clipboard's).
PELTA_CLIPBOARD_API BOOL OpenClipboard(HWND owner);
PELTA_CLIPBOARD_API BOOL EmptyClipboard();
PELTA_CLIPBOARD_API HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// CF_BITMAP takes a system bitmap in the same way (any other format refuses it); the
// clipboard frees it with DeleteObject when it is emptied.
PELTA_CLIPBOARD_API HBITMAP SetClipboardData(UINT format, HBITMAP bitmap);
PELTA_CLIPBOARD_API HGLOBAL GetClipboardData(UINT format);
PELTA_CLIPBOARD_API BOOL CloseClipboard();

namespace win {
// Test hooks: opening fails while refuseOpen is set; SetClipboardData refuses the
// format while refuseFormat names it (0 refuses none).
PELTA_CLIPBOARD_API void setClipboardRefusals(bool refuseOpen, UINT refuseFormat = 0);
// The bitmap the clipboard holds (still the clipboard's); null when it holds none.
PELTA_CLIPBOARD_API HBITMAP clipboardBitmap();
// The formats whose data the clipboard holds, ascending.
PELTA_CLIPBOARD_API std::size_t clipboardEntryCount();
PELTA_CLIPBOARD_API UINT clipboardFormatAt(std::size_t index);
// Frees what the clipboard holds and closes it (between tests).
PELTA_CLIPBOARD_API void resetClipboard();
// The clipboard offers (or no longer offers) data in the format.
PELTA_CLIPBOARD_API void offerClipboardFormat(UINT format, bool offered = true);
// The clipboard offers nothing.
PELTA_CLIPBOARD_API void clearClipboardFormats();
}  // namespace win
