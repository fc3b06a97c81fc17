// The print-job callbacks a printable object gives the platform's print service, and
// the record of one job: the print service calls the operations in their slot order,
// printPage once per page from nFromPage to nToPage of the job's print dialog record.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pelta/printing.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"

namespace pelta {
class Window;
}  // namespace pelta

// The job's print dialog: its record, and the dialog shown over it.
struct IPrintDialogHolder : IUnknown {
    static constexpr GUID iid = com::guid("6A0C4F1E-3B27-4E85-9D61-2C7A5B8E0F14");
    virtual VPRINTDLG* getPrintDlg() = 0;  // 3: the holder's own record
    // 4: shows the print dialog over the record; false when it was cancelled.
    virtual bool showPrintDialog() = 0;
};

// One print job of the print service.
struct PrintJob {
    IPrintDialogHolder* dialog = nullptr;  // not counted
    bool preview = false;
    bool withoutDialog = false;
    // No printer setup: raise an exception rather than offer the page setup dialog.
    bool failOnError = false;
    std::int32_t currentPage = 1;
    std::int32_t pageDescriptionKind = 0;
    orsa::BasicString pageDescription;
    // The printable area of a sheet, device pixels.
    tavo::Rect pageArea{};
};

struct IPrintable : IUnknown {
    static constexpr GUID iid = com::guid("2F5ADA44-1104-4074-91B9-CBD57833F98F");
    // 3: the printer records ready and, for a normal job, the print dialog confirmed.
    virtual bool preparePrinting(PrintJob& job) = 0;
    // 4: the dialog's choices taken.
    virtual void beginPrinting(PrintJob& job) = 0;
    // 5: the page grid and the page range; false when there is nothing to print.
    virtual bool preparePrintPages(PrintJob& job) = 0;
    // 6: the copy count of the job.
    virtual std::int32_t readPrintCopies(PrintJob& job) = 0;
    virtual void reservedPrint7(IUnknown* first, IUnknown* second) = 0;  // 7
    // 8: draws the job's current page.
    virtual void printPage(pixan::_VDC device, PrintJob& job) = 0;
    virtual void reservedPrint9(IUnknown* argument) = 0;  // 9
    virtual orsa::BasicString getPrintTitle() = 0;        // 10
    // 11: the page setup dialog, opened from printing or not.
    virtual bool pageSetupFromPrint(bool fromPrint) = 0;
    virtual pelta::Window* getPrintWindow() = 0;  // 12
    // 13: fills a page setup controller (its IPageSetupRecord) from the print settings.
    virtual bool applyPrintSettingsToDevice(IUnknown* pageSetupRecord) = 0;
};
