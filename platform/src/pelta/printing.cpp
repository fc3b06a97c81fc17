/*
 * Keeps the installed printers and the default one, and answers the print dialog call from them
 * without showing a dialog. PrintDlgW picks a printer from the caller's names block or takes the
 * default, then fills in the blocks the record lacks. Settings and names travel in global memory
 * blocks that the Printers helpers build and readBlock and devNamesString read back. Each
 * PrintDlgW call first clears the shared error value, and CommDlgExtendedError returns what the
 * latest call left there.
 */
#include "pelta/printing.h"

#include <algorithm>
#include <cstring>

namespace pelta {

namespace {

DWORD lastDialogError = 0;

// Copies the record out, so the block is locked only for the copy. The size test comes first
// because a shorter block would be read past its end.
template <class Record>
bool readBlock(HGLOBAL block, Record& record) {
    if (GlobalSize(block) < sizeof(Record)) return false;
    void* bytes = GlobalLock(block);
    if (!bytes) return false;
    std::memcpy(&record, bytes, sizeof(Record));
    GlobalUnlock(block);
    return true;
}

pixan::_VDC createPrinterContext(const PrinterEntry& printer) {
    return platform::processGdi().createDC(printer.driver.c_str(), printer.name.c_str(), printer.port.c_str(),
                                           nullptr);
}

}  // namespace

DEVMODEW PrinterEntry::defaultSettings() {
    DEVMODEW settings;
    settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX | DM_COLLATE;
    settings.dmOrientation = DMORIENT_PORTRAIT;
    settings.dmPaperSize = DMPAPER_A4;
    settings.dmScale = 100;
    settings.dmCopies = 1;
    settings.dmDefaultSource = DMBIN_AUTO;
    settings.dmDuplex = DMDUP_SIMPLEX;
    settings.dmCollate = DMCOLLATE_FALSE;
    return settings;
}

Printers& Printers::instance() {
    static Printers printers;
    return printers;
}

// The name is the key: a second entry with the same name replaces the first in place. The first
// printer installed becomes the default even when makeDefault is false.
void Printers::install(const PrinterEntry& entry, bool makeDefault) {
    auto same = std::find_if(printers_.begin(), printers_.end(), [&](const auto& p) { return p.name == entry.name; });
    if (same != printers_.end()) *same = entry;
    else printers_.push_back(entry);
    if (makeDefault || default_.empty()) default_ = entry.name;
    platform::processGdi().addPrinter(entry.name, entry.caps);
}

void Printers::clear() {
    printers_.clear();
    default_.clear();
    enumerationError_ = 0;
    propertiesAnswers_.clear();
    devModeSize_ = 220;
}

// Prepared answers are used up oldest first; once none is left, the answer is 1.
std::int32_t Printers::takePropertiesAnswer() {
    if (propertiesAnswers_.empty()) return 1;
    const std::int32_t answer = propertiesAnswers_.front();
    propertiesAnswers_.erase(propertiesAnswers_.begin());
    return answer;
}

const PrinterEntry* Printers::find(std::u16string_view name) const {
    for (const auto& printer : printers_)
        if (printer.name == name) return &printer;
    return nullptr;
}

// The default is kept as a name and looked up on each call, so a reinstalled printer is returned
// with its new data.
const PrinterEntry* Printers::defaultPrinter() const { return default_.empty() ? nullptr : find(default_); }

HGLOBAL Printers::makeDevMode(const PrinterEntry& printer) {
    DEVMODEW settings = printer.settings;
    std::fill(std::begin(settings.dmDeviceName), std::end(settings.dmDeviceName), u'\0');
    // Takes at most CCHDEVICENAME - 1 units; the zero fill above then leaves a terminator even
    // after a cut name.
    std::copy_n(printer.name.begin(), std::min<std::size_t>(printer.name.size(), CCHDEVICENAME - 1),
                settings.dmDeviceName);
    settings.dmSize = sizeof(DEVMODEW);
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEW));
    if (void* bytes = GlobalLock(block)) {
        std::memcpy(bytes, &settings, sizeof(settings));
        GlobalUnlock(block);
    }
    return block;
}

// Lays out the header followed by driver, name and port, each with a terminator. Offsets count
// char16_t units from the start of the block, not bytes: the 8-byte header is 4 units, so with
// driver "drv" the device offset is 4 + 3 + 1 = 8, and with name "Lab" the output offset is 12.
HGLOBAL Printers::makeDevNames(const PrinterEntry& printer, bool isDefault) {
    constexpr std::size_t kHeaderChars = sizeof(DEVNAMES) / sizeof(char16_t);
    std::u16string strings;
    DEVNAMES header;
    header.wDriverOffset = static_cast<WORD>(kHeaderChars);
    strings += printer.driver + u'\0';
    header.wDeviceOffset = static_cast<WORD>(kHeaderChars + strings.size());
    strings += printer.name + u'\0';
    header.wOutputOffset = static_cast<WORD>(kHeaderChars + strings.size());
    strings += printer.port + u'\0';
    header.wDefault = isDefault ? DN_DEFAULTPRN : 0;
    const std::size_t bytes = sizeof(DEVNAMES) + strings.size() * sizeof(char16_t);
    const HGLOBAL block = GlobalAlloc(GHND, bytes);
    if (auto* out = static_cast<std::byte*>(GlobalLock(block))) {
        std::memcpy(out, &header, sizeof(header));
        std::memcpy(out + sizeof(header), strings.data(), strings.size() * sizeof(char16_t));
        GlobalUnlock(block);
    }
    return block;
}

// Takes an offset in char16_t units, as makeDevNames writes it, and reads up to a terminator or
// the end of the block. An offset outside the block gives an empty string.
std::u16string devNamesString(HGLOBAL devNames, WORD offset) {
    const std::size_t size = GlobalSize(devNames);
    const std::size_t start = std::size_t{offset} * sizeof(char16_t);
    if (start >= size) return {};
    const auto* bytes = static_cast<const std::byte*>(GlobalLock(devNames));
    if (!bytes) return {};
    std::u16string text;
    // The bound asks for a whole unit, so an odd last byte is not read.
    for (std::size_t at = start; at + sizeof(char16_t) <= size; at += sizeof(char16_t)) {
        char16_t unit;
        std::memcpy(&unit, bytes + at, sizeof(unit));
        if (unit == u'\0') break;
        text += unit;
    }
    GlobalUnlock(devNames);
    return text;
}

}  // namespace pelta

BOOL PrintDlgW(VPRINTDLG* record) {
    using pelta::Printers;
    pelta::lastDialogError = 0;
    const auto fail = [](DWORD error) {
        pelta::lastDialogError = error;
        return FALSE;
    };
    if (!record || record->lStructSize != pelta::kPrintDlgRecordSize) return fail(CDERR_STRUCTSIZE);
    const Printers& printers = Printers::instance();
    const pelta::PrinterEntry* fallback = printers.defaultPrinter();

    const pelta::PrinterEntry* chosen = nullptr;
    if (record->Flags & PD_RETURNDEFAULT) {
        // Asking for the defaults requires both handles to be null on entry.
        if (record->hDevMode || record->hDevNames) return fail(PDERR_RETDEFFAILURE);
        if (!fallback) return fail(PDERR_NODEFAULTPRN);
        chosen = fallback;
    } else {
        DEVNAMES names;
        if (record->hDevNames && pelta::readBlock(record->hDevNames, names)) {
            chosen = printers.find(pelta::devNamesString(record->hDevNames, names.wDeviceOffset));
            // A readable names block that names an unknown printer is an error; the default is
            // used only when there is no readable block.
            if (!chosen) return fail(PDERR_PRINTERNOTFOUND);
        } else {
            if (!fallback) return fail(PDERR_NODEFAULTPRN);
            chosen = fallback;
        }
    }

    // What the record brings along stays; a missing record is the printer's own.
    if (!record->hDevMode) record->hDevMode = Printers::makeDevMode(*chosen);
    // Both pointers come from the same printer list, so equal addresses mean that the chosen
    // printer is the default.
    if (!record->hDevNames) record->hDevNames = Printers::makeDevNames(*chosen, chosen == fallback);
    if (record->nCopies == 0) record->nCopies = 1;
    if (record->Flags & (PD_RETURNDC | PD_RETURNIC)) record->hDC = pelta::createPrinterContext(*chosen);
    return TRUE;
}

DWORD CommDlgExtendedError() { return pelta::lastDialogError; }
