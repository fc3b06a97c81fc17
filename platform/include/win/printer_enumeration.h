// The system's printer enumeration and driver queries over the headless printer list
// (pelta/printing.h). A level 2 enumeration fills the caller's buffer with one
// PRINTER_INFO_2W per printer followed by the texts they point to; with no buffer (or
// one too small) it fails with ERROR_INSUFFICIENT_BUFFER and tells the size needed
// while printers are installed; with none it succeeds with a size and count of 0. A
// failure set on the list (Printers::failEnumeration) answers every call with it.
#pragma once

#include "win/print_records.h"
#include "win/window_types.h"

#define PELTA_PRINTERS_API __attribute__((visibility("default")))

using LPBYTE = unsigned char*;

inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_LEVEL = 124;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;

using LPWSTR = WCHAR*;

inline constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;

// A printer as a level 2 enumeration describes it; the texts lie in the same buffer.
struct PRINTER_INFO_2W {
    LPWSTR pServerName = nullptr;
    LPWSTR pPrinterName = nullptr;
    LPWSTR pShareName = nullptr;
    LPWSTR pPortName = nullptr;
    LPWSTR pDriverName = nullptr;
    LPWSTR pComment = nullptr;
    LPWSTR pLocation = nullptr;
    DEVMODEW* pDevMode = nullptr;
    LPWSTR pSepFile = nullptr;
    LPWSTR pPrintProcessor = nullptr;
    LPWSTR pDatatype = nullptr;
    LPWSTR pParameters = nullptr;
    void* pSecurityDescriptor = nullptr;
    DWORD Attributes = 0;
    DWORD Priority = 0;
    DWORD DefaultPriority = 0;
    DWORD StartTime = 0;
    DWORD UntilTime = 0;
    DWORD Status = 0;
    DWORD cJobs = 0;
    DWORD AveragePPM = 0;
};

// The size in bytes of one level 2 record, without its texts.
inline constexpr DWORD kPrinterInfo2Size = 136;

// Levels other than 2 fail with ERROR_INVALID_LEVEL.
PELTA_PRINTERS_API BOOL EnumPrintersW(DWORD flags, LPCWSTR name, DWORD level, LPBYTE buffer, DWORD bufferSize,
                                      DWORD* needed, DWORD* returned);

// DeviceCapabilitiesW queries: paper ids (16-bit), paper names (64 units each, not
// terminated when full), bin ids (16-bit) and bin names (24 units each).
inline constexpr WORD DC_PAPERS = 2;
inline constexpr WORD DC_BINS = 6;
inline constexpr WORD DC_BINNAMES = 12;
inline constexpr WORD DC_PAPERNAMES = 16;
// The count of entries, written to `output` when it is not null; -1 for an unknown
// printer, a capability the printer cannot tell (its papers when they are set to
// fail, its bins when it has none) or another query.
PELTA_PRINTERS_API int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output,
                                           const DEVMODEW* devMode);

// A printer opened for its driver's dialogs.
using PrinterHandle = void*;
PELTA_PRINTERS_API BOOL OpenPrinterW(LPWSTR name, PrinterHandle* printer, void* defaults);
PELTA_PRINTERS_API BOOL ClosePrinter(PrinterHandle printer);

inline constexpr DWORD DM_OUT_BUFFER = 2;
inline constexpr DWORD DM_IN_PROMPT = 4;
inline constexpr DWORD DM_IN_BUFFER = 8;
inline constexpr LONG IDOK = 1;
inline constexpr LONG IDCANCEL = 2;
// With mode 0: the size of the printer's DEVMODEW (Printers' devModeSize, 220 unless
// set). Otherwise the input record (or the printer's own) goes to the output; with
// DM_IN_PROMPT the driver's dialog answers as Printers::answerPropertiesDialog set it
// (OK by default), and on OK its changes go into the output. Negative on failure.
PELTA_PRINTERS_API LONG DocumentPropertiesW(HWND window, PrinterHandle printer, LPWSTR deviceName, DEVMODEW* output,
                                            const DEVMODEW* input, DWORD mode);
// The error code of the last call that failed on this thread.
PELTA_PRINTERS_API DWORD GetLastError();
PELTA_PRINTERS_API void SetLastError(DWORD error);
