// The system's printer enumeration over the headless printer list (pelta/printing.h).
// Only the size query of a level 2 enumeration is answered: with no buffer (or one
// too small) it fails with ERROR_INSUFFICIENT_BUFFER and tells the size needed while
// printers are installed; with none it succeeds with a size and count of 0.
#pragma once

#include "win/window_types.h"

#define PELTA_PRINTERS_API __attribute__((visibility("default")))

using LPBYTE = unsigned char*;

inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_LEVEL = 124;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;

// The size in bytes that one level 2 record takes with its strings.
inline constexpr DWORD kPrinterInfo2Size = 136;

// `buffer` is never written: a call that would have to fill it fails with
// ERROR_INSUFFICIENT_BUFFER as a too small one does. Levels other than 2 fail with
// ERROR_INVALID_LEVEL.
PELTA_PRINTERS_API BOOL EnumPrintersW(DWORD flags, LPCWSTR name, DWORD level, LPBYTE buffer, DWORD bufferSize,
                                      DWORD* needed, DWORD* returned);
// The error code of the last call that failed on this thread.
PELTA_PRINTERS_API DWORD GetLastError();
PELTA_PRINTERS_API void SetLastError(DWORD error);
