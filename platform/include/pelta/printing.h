// The printers of the headless system and its print dialog. A test or the host
// installs printers (each also becomes a printer device of the process's drawing
// interface) and names the default one; PrintDlgW answers from that list without
// showing anything: with PD_RETURNDEFAULT it returns the default printer's records,
// otherwise it confirms at once, as a user pressing OK, with the printer the record
// names or the default one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/recording_gdi.h"
#include "pelta/api.h"
#include "pixan/handles.h"
#include "win/global_memory.h"
#include "win/print_records.h"
#include "win/window_types.h"

namespace pelta {

// A paper or a paper source of a printer: its DMPAPER_ or DMBIN_ code and its name.
struct PrinterChoice {
    SHORT id = 0;
    std::u16string name;
};

struct PrinterEntry {
    std::u16string name;
    std::u16string driver = u"winspool";
    std::u16string port = u"LPT1:";
    // The printer's own settings; the device name is filled in from `name`.
    DEVMODEW settings = defaultSettings();
    platform::GdiDeviceCaps caps = platform::RecordingGdi::defaultPrinterCaps();
    // What DeviceCapabilitiesW tells: A4 and Letter, the automatic source. Without
    // sources the bin queries answer -1.
    std::vector<PrinterChoice> papers = {{DMPAPER_A4, u"A4"}, {DMPAPER_LETTER, u"Letter"}};
    std::vector<PrinterChoice> bins = {{DMBIN_AUTO, u"Automatic"}};
    // False: the paper queries answer -1.
    bool capabilitiesAvailable = true;
    // False: the print settings object gives no default records for the printer.
    bool defaultsAvailable = true;

    // A4 portrait, one copy, not collated, simplex, automatic paper source.
    static DEVMODEW defaultSettings();
};

class PELTA_API Printers {
  public:
    static Printers& instance();

    // Adds or replaces a printer; the first one installed, or one installed with
    // `makeDefault`, is the default.
    void install(const PrinterEntry& entry, bool makeDefault = false);
    void clear();
    const PrinterEntry* find(std::u16string_view name) const;
    const PrinterEntry* defaultPrinter() const;
    std::size_t count() const { return printers_.size(); }

    // The printers in the order they were installed.
    const std::vector<PrinterEntry>& all() const { return printers_; }
    bool isDefault(const PrinterEntry& printer) const { return printer.name == default_; }

    // New blocks with a printer's records (the caller owns them).
    static HGLOBAL makeDevMode(const PrinterEntry& printer);
    static HGLOBAL makeDevNames(const PrinterEntry& printer, bool isDefault);

    // Every enumeration fails with this system error from now on (0: none), as a
    // broken spooler would.
    void failEnumeration(DWORD error) { enumerationError_ = error; }
    DWORD enumerationError() const { return enumerationError_; }
    // How the next driver properties dialogs answer (IDOK or IDCANCEL), oldest first;
    // without a queued answer the dialog answers IDOK and changes nothing.
    void answerPropertiesDialog(std::int32_t answer) { propertiesAnswers_.push_back(answer); }
    std::int32_t takePropertiesAnswer();
    // The size DocumentPropertiesW gives for a printer's DEVMODEW (220 by default).
    void setDevModeSize(std::int32_t bytes) { devModeSize_ = bytes; }
    std::int32_t devModeSize() const { return devModeSize_; }

  private:
    std::vector<PrinterEntry> printers_;
    std::u16string default_;
    DWORD enumerationError_ = 0;
    std::vector<std::int32_t> propertiesAnswers_;
    std::int32_t devModeSize_ = 220;
};

// A string of a DEVNAMES block at an offset in 16-bit characters; empty when the
// block cannot be read there.
PELTA_API std::u16string devNamesString(HGLOBAL devNames, WORD offset);

// The print dialog record of the window library, in the layout of the system's
// PRINTDLG; lStructSize must be kPrintDlgRecordSize, the size of that record.
struct VPRINTDLG {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    pixan::_VDC hDC;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 0;
    HINSTANCE hInstance;
    LPARAM lCustData = 0;
};
inline constexpr DWORD kPrintDlgRecordSize = 0x44;

}  // namespace pelta

using pelta::VPRINTDLG;

inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;

// CommDlgExtendedError codes.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr DWORD PDERR_RETDEFFAILURE = 0x1009;
inline constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;

// TRUE when the record was filled; new blocks and a new device context go to the caller.
PELTA_API BOOL PrintDlgW(VPRINTDLG* record);
// Why the last PrintDlgW failed; 0 after one that succeeded.
PELTA_API DWORD CommDlgExtendedError();
