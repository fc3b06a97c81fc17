// The system's window-level types, with the system's names and layouts: message
// parameters, handles of windows, cursors and module instances, the message record,
// the scroller record and the packing helpers of message parameters. Drawing types
// (POINT, RECT, SIZE, COLORREF, ...) come from gdi_types.h.
//
// Handles are opaque ids, as the handles of the drawing layer are: id 0 is the null
// handle, and `nullptr` converts to it so that calls read as they do on the system.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

#include "win/gdi_types.h"

using BOOL = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using WCHAR = char16_t;  // UTF-16, as on the system (wchar_t is 32-bit here)
using LPCWSTR = const WCHAR*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

namespace win {

// A handle of one kind: an opaque id, 0 for none.
template <class Kind>
struct Handle {
    std::uint32_t id = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(std::uint32_t value) : id(value) {}
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(const Handle&, const Handle&) = default;
    friend constexpr auto operator<=>(const Handle&, const Handle&) = default;
};

struct WindowKind;
struct CursorKind;
struct InstanceKind;

}  // namespace win

using HWND = win::Handle<win::WindowKind>;
using HCURSOR = win::Handle<win::CursorKind>;
// A module's instance; the null instance names the system's own resources.
using HINSTANCE = win::Handle<win::InstanceKind>;

// A message as a queue holds it.
struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

// --- Packing of message parameters --------------------------------------------------
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The two halves travel as one unsigned 32-bit value, widened without its sign.
constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                               (static_cast<DWORD>(static_cast<WORD>(high)) << 16));
}
constexpr WPARAM MAKEWPARAM(int low, int high) {
    return static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                               (static_cast<DWORD>(static_cast<WORD>(high)) << 16));
}
// Coordinates of mouse messages are signed 16-bit halves.
constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(v))); }
constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(v))); }
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM v) { return static_cast<SHORT>(HIWORD(v)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM v) { return LOWORD(v); }

// Resource names: an integer id travels in the pointer itself.
inline LPCWSTR MAKEINTRESOURCEW(int id) {
    return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
