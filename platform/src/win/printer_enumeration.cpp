// The printer enumeration and the driver queries over the headless printer list.
#include "win/printer_enumeration.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pelta/printing.h"

namespace {

// Each thread has its own last error, so one thread's failure doesn't overwrite another's.
thread_local DWORD lastError = ERROR_SUCCESS;

// The texts start after the space counted with this stride, so a larger record would run into
// them.
static_assert(sizeof(PRINTER_INFO_2W) <= kPrinterInfo2Size, "a record fits its stride");

// The texts of one record, in the order they are placed after the records.
std::size_t textUnits(const pelta::PrinterEntry& printer) {
    // Each text counts one more for its zero: lengths 3, 2 and 4 need 4 + 3 + 5 = 12 units. The
    // count has to match what EnumPrintersW places, or the buffer size would be wrong.
    return printer.name.size() + 1 + printer.driver.size() + 1 + printer.port.size() + 1;
}

// Puts a text with its terminating zero at `at` and answers where it starts.
LPWSTR placeText(WCHAR*& at, const std::u16string& text) {
    // `at` is a reference, so it ends up behind the zero, where the next text goes.
    LPWSTR start = at;
    std::copy(text.begin(), text.end(), at);
    at += text.size();
    *at++ = u'\0';
    return start;
}

// The open printers are their entries' names, kept for as long as they are open.
struct OpenPrinter {
    // A copy of the name and not a pointer to the entry, so each use looks the printer up afresh.
    std::u16string name;
};

const pelta::PrinterEntry* printerNamed(LPCWSTR name) {
    return name ? pelta::Printers::instance().find(std::u16string_view(name)) : nullptr;
}

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

// Meant to be called twice: first without a buffer to learn the size from `needed`, then with one
// that large. The flags and the name are ignored, so the whole list is answered.
BOOL EnumPrintersW(DWORD, LPCWSTR, DWORD level, LPBYTE buffer, DWORD bufferSize, DWORD* needed, DWORD* returned) {
    if (needed) *needed = 0;
    if (returned) *returned = 0;
    const pelta::Printers& printers = pelta::Printers::instance();
    if (printers.enumerationError() != 0) {
        SetLastError(printers.enumerationError());
        return FALSE;
    }
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    const auto& all = printers.all();
    // An empty list succeeds even without a buffer, with both counts left at 0.
    if (all.empty()) return TRUE;
    std::size_t units = 0;
    for (const auto& printer : all) units += textUnits(printer);
    // Records come first and texts after them in one buffer. Two printers with 12 units each need
    // two strides plus 24 * sizeof(WCHAR) bytes.
    const DWORD size = static_cast<DWORD>(all.size() * kPrinterInfo2Size + units * sizeof(WCHAR));
    if (needed) *needed = size;
    if (!buffer || bufferSize < size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* records = reinterpret_cast<PRINTER_INFO_2W*>(buffer);
    auto* text = reinterpret_cast<WCHAR*>(buffer + all.size() * kPrinterInfo2Size);
    for (std::size_t i = 0; i < all.size(); ++i) {
        PRINTER_INFO_2W record;
        // These pointers lead into the caller's buffer, so the records are usable only while it
        // lives and stays in place.
        record.pPrinterName = placeText(text, all[i].name);
        record.pDriverName = placeText(text, all[i].driver);
        record.pPortName = placeText(text, all[i].port);
        record.Attributes = printers.isDefault(all[i]) ? PRINTER_ATTRIBUTE_DEFAULT : 0;
        std::memcpy(&records[i], &record, sizeof(record));
    }
    if (returned) *returned = static_cast<DWORD>(all.size());
    return TRUE;
}

// Answers the number of papers or bins, or -1 on failure. With a null output it only counts, so
// the caller can size its buffer first.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
    const pelta::PrinterEntry* printer = printerNamed(device);
    if (!printer) return -1;
    const bool papers = capability == DC_PAPERS || capability == DC_PAPERNAMES;
    const bool bins = capability == DC_BINS || capability == DC_BINNAMES;
    if (!papers && !bins) return -1;
    if (papers && !printer->capabilitiesAvailable) return -1;
    const auto& choices = papers ? printer->papers : printer->bins;
    // No bins counts as failure, while an available but empty paper list gives 0.
    if (bins && choices.empty()) return -1;
    if (output) {
        // Names take fixed slots of 64 or 24 characters; 0 marks the queries that give ids, packed
        // as SHORT values.
        const std::size_t width = capability == DC_PAPERNAMES ? 64 : capability == DC_BINNAMES ? 24 : 0;
        auto* bytes = reinterpret_cast<unsigned char*>(output);
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (width == 0) {
                std::memcpy(bytes + i * sizeof(SHORT), &choices[i].id, sizeof(SHORT));
                continue;
            }
            WCHAR* name = output + i * width;
            std::fill(name, name + width, u'\0');
            // A name that fills its slot gets no terminating zero: a bin name of 30 characters is
            // cut to 24, so readers have to limit the length themselves.
            std::copy_n(choices[i].name.begin(), std::min(width, choices[i].name.size()), name);
        }
    }
    return static_cast<int>(choices.size());
}

BOOL OpenPrinterW(LPWSTR name, PrinterHandle* printer, void*) {
    // Cleared first, so a failed open doesn't leave an old handle in the caller's variable.
    if (printer) *printer = nullptr;
    if (!printer || !printerNamed(name)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    *printer = new OpenPrinter{std::u16string(name)};
    return TRUE;
}

// Ends the handle that OpenPrinterW allocated; it must not be used or closed again afterwards.
BOOL ClosePrinter(PrinterHandle printer) {
    if (!printer) return FALSE;
    delete static_cast<OpenPrinter*>(printer);
    return TRUE;
}

// Mode 0 asks for the size of the settings. Other modes may prompt, fill the output, or both. A
// printer no longer in the list gives -1 even though its handle is open.
LONG DocumentPropertiesW(HWND, PrinterHandle printer, LPWSTR, DEVMODEW* output, const DEVMODEW* input, DWORD mode) {
    if (!printer) return -1;
    pelta::Printers& printers = pelta::Printers::instance();
    const pelta::PrinterEntry* entry = printers.find(static_cast<OpenPrinter*>(printer)->name);
    if (!entry) return -1;
    if (mode == 0) return printers.devModeSize();
    // The prepared answer is asked for only when a prompt is requested; a silent call gives IDOK.
    const LONG answer = (mode & DM_IN_PROMPT) ? printers.takePropertiesAnswer() : IDOK;
    if (output && (mode & DM_OUT_BUFFER)) {
        // The caller's settings count only with DM_IN_BUFFER; otherwise the printer's own are
        // given.
        DEVMODEW settings = input && (mode & DM_IN_BUFFER) ? *input : entry->settings;
        std::memcpy(output, &settings, sizeof(settings));
    }
    return answer;
}
