// The system's clipboard formats: a private format is registered by name and gets an
// id of 0xC000 or above, the same id for the same name (compared without regard to
// case, as the system does) for the life of the process. Which formats the clipboard
// offers is what the headless system's clipboard has been given; a test or the host
// offers a format through offerClipboardFormat.
#pragma once

#include "win/window_types.h"

#define PELTA_CLIPBOARD_API __attribute__((visibility("default")))

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_UNICODETEXT = 13;

// The id of the named format; 0 for a null or empty name.
PELTA_CLIPBOARD_API UINT RegisterClipboardFormatW(LPCWSTR name);
// Whether the clipboard offers data in the format.
PELTA_CLIPBOARD_API BOOL IsClipboardFormatAvailable(UINT format);

namespace win {
// The clipboard offers (or no longer offers) data in the format.
PELTA_CLIPBOARD_API void offerClipboardFormat(UINT format, bool offered = true);
// The clipboard offers nothing.
PELTA_CLIPBOARD_API void clearClipboardFormats();
}  // namespace win
