// The printer enumeration's size query over the headless printer list.
#include "win/printer_enumeration.h"

#include "pelta/printing.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

BOOL EnumPrintersW(DWORD, LPCWSTR, DWORD level, LPBYTE, DWORD bufferSize, DWORD* needed, DWORD* returned) {
    if (needed) *needed = 0;
    if (returned) *returned = 0;
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const DWORD count = static_cast<DWORD>(pelta::Printers::instance().count());
    if (count == 0) return TRUE;
    if (needed) *needed = count * kPrinterInfo2Size;
    (void)bufferSize;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
}
