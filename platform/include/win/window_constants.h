// The system's constants of windows, cursors, redrawing, scrollers and timers, with
// their system values.
#pragma once

#include "win/window_types.h"

// --- Standard cursors (LoadCursorW with the null instance) ---------------------------------
inline constexpr int IDC_ARROW = 32512;
// The ids of this group all fit in 16 bits, so they can travel as integer resource names:
// MAKEINTRESOURCEW(32513) keeps the value whole and IS_INTRESOURCE accepts it.
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_UPARROW = 32516;
inline constexpr int IDC_SIZE = 32640;
inline constexpr int IDC_ICON = 32641;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
// 32647 is skipped, and the ids jump from 32516 to 32640, so this is not a range to loop over.
inline constexpr int IDC_NO = 32648;
inline constexpr int IDC_HAND = 32649;
inline constexpr int IDC_APPSTARTING = 32650;
inline constexpr int IDC_HELP = 32651;

// --- RedrawWindow flags ---------------------------------------------------------------------
inline constexpr UINT RDW_INVALIDATE = 0x0001;
// The flags are single bits joined with |. Invalidation, internal paint, erasing and the frame
// each have a separate opposite bit, so leaving a flag out is not the same as passing its
// opposite.
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
// Makes the window paint before RedrawWindow returns; without it an invalidated area waits for a
// later WM_PAINT.
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// --- Scrollers ---------------------------------------------------------------------------------
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
// A value of its own, not a union of bits: SB_HORZ | SB_VERT gives 1, which is SB_VERT alone.
// Compare bar values with ==, do not mask them.
inline constexpr int SB_BOTH = 3;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
// Comes to 0x17. SIF_DISABLENOSCROLL stays out because it selects a behaviour and names no field
// of SCROLLINFO.
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Scroll request codes of WM_HSCROLL / WM_VSCROLL (low word of wParam).
inline constexpr int SB_LINEUP = 0;
// The request codes reuse the numbers of the bars above (SB_LINEDOWN and SB_VERT are both 1), so
// only the place where a value is used tells which is meant.
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

// ScrollWindowEx flags.
inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
// Shares its prefix with the ShowWindow commands below but not their meaning: SW_ERASE and
// SW_SHOWNOACTIVATE are both 4.
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;
inline constexpr UINT SW_SMOOTHSCROLL = 0x0010;

// --- ShowWindow commands --------------------------------------------------------------------------
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
// The same value as SW_SHOWNORMAL, so one switch cannot have a case for both.
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// --- Z-order positions (SetWindowPos) ------------------------------------------------------------
inline constexpr HWND HWND_TOP{};
// Marker ids, not windows. HWND_TOP equals the null handle, so a null test cannot tell it from no
// window. The braces are needed because the Handle constructor from an id is explicit.
inline constexpr HWND HWND_BOTTOM{1u};
inline constexpr HWND HWND_TOPMOST{0xFFFFFFFFu};
inline constexpr HWND HWND_NOTOPMOST{0xFFFFFFFEu};

// --- Timers ---------------------------------------------------------------------------------------
inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
// The largest signed 32-bit value, about 24.8 days in milliseconds.
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// --- System metrics -------------------------------------------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
