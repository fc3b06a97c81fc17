// The print job of the print service: the printer records and the print dialog, the
// choices taken back into the print settings, the page grid and range, and the
// drawing of one page.
#include <algorithm>

#include "editing/print/PrintRecords.h"
#include "editing/print/PrintService.h"
#include "foundation/ComUtilities.h"
#include "foundation/ConfigurationSupport.h"
#include "foundation/ErrorTexts.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "gdi/virtual_gdi.h"
#include "quent/form_exceptions.h"
#include "schemamodel/schema_interfaces.h"
#include "services/ui_service.h"
#include "win/muldiv.h"

namespace drafel {

namespace {

// A normal job offers pages up to this in the print dialog, before the grid is known.
constexpr WORD kDialogMaxPage = 10000;

}  // namespace

// The view properties are fetched anew for each value, so a write goes to the schema that is
// current at that moment. Without a schema, or without IViewProperties on its properties, the
// value is dropped silently.
void PrintService::setPrintSetting(std::int32_t index, const tavo::Value& value) {
    IGraphicalSchema* current = context_.currentSchema();
    if (!current) return;
    tavo::InterfacePtr<IUnknown> object;
    current->getViewProperties(object.put());
    if (auto properties = tavo::queryInterface<IViewProperties>(object.get())) properties->setPrintSetting(index, value);
}

bool PrintService::getPageDrawOption() {
    const tavo::Value setting = getPrintSetting(kPageDrawOptionSetting);
    // A setting that is missing or not a number counts as on; a stored 0 is what turns the option
    // off.
    return !setting.isNumber() || setting.getNumber() != 0;
}

// --- the printer records and the dialog ------------------------------------------------------------

bool PrintService::preparePrintDialog(IPrintDialogHolder& holder) {
    VPRINTDLG* record = holder.getPrintDlg();
    if (!record) return false;
    tavo::InterfacePtr<IPrintSettings> settings;
    createPrintSettings(settings);
    if (!settings) return false;
    // The two records describe one printer and are used as a pair. If either is missing, both are
    // taken again from the default printer.
    if (printerDevMode_ && printerDevNames_) {
        // The kept printer must still be there.
        const LockedBlock<DEVNAMES> names(printerDevNames_.handle);
        // wDeviceOffset is the place of the device name inside the DEVNAMES block. If that printer
        // can't be selected, the job's record is still untouched and the kept copies stay, and
        // preparePrinting decides what happens next.
        if (!names.get() || !settings->selectPrinter(orsa::BasicString(names.stringAt(names.get()->wDeviceOffset).c_str())))
            return false;
        // The job's record receives copies, so changes made in the print dialog do not reach the
        // kept blocks.
        copyGlobalMemory(record->hDevMode, printerDevMode_.handle);
        copyGlobalMemory(record->hDevNames, printerDevNames_.handle);
    } else {
        if (!settings->hasPrinter()) return false;
        releasePrinterSettings();
        VPRINTDLG defaults{};
        defaults.lStructSize = pelta::kPrintDlgRecordSize;
        defaults.hwndOwner = record->hwndOwner;
        // PD_RETURNDEFAULT makes PrintDlgW deliver the default printer's records without showing a
        // dialog. It requires both handles to be null on entry, which the zeroed structure
        // provides.
        defaults.Flags = PD_RETURNDEFAULT | PD_NOPAGENUMS;
        if (!PrintDlgW(&defaults)) (void)CommDlgExtendedError();
        copyGlobalMemory(printerDevMode_.handle, defaults.hDevMode);
        copyGlobalMemory(printerDevNames_.handle, defaults.hDevNames);
        // PrintDlgW allocates these blocks for its caller, so they are freed here, after the kept
        // copies have been made from them.
        freeGlobalMemory(defaults.hDevMode);
        freeGlobalMemory(defaults.hDevNames);
        copyGlobalMemory(record->hDevMode, printerDevMode_.handle);
        copyGlobalMemory(record->hDevNames, printerDevNames_.handle);
    }
    // With PD_USEDEVMODECOPIESANDCOLLATE set, the dialog would report nCopies as 1, and
    // beginPrinting and readPrintCopies take the copy count from that field.
    record->Flags &= ~(PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_RETURNIC);
    // The lock lasts until the function returns, because the settings, the duplex and the collate
    // flag below all work on this one DEVMODEW.
    const LockedBlock<DEVMODEW> locked(record->hDevMode);
    DEVMODEW* devMode = locked.get();
    if (!devMode) return false;
    writeDevModeSettings(*devMode, true);
    settings->applyDuplex(getPrintDuplexMode(), record->hDevNames, devMode);
    if (devMode->dmCollate != 0) record->Flags |= PD_COLLATE;
    else record->Flags &= ~PD_COLLATE;
    return true;
}

bool PrintService::preparePrinting(PrintJob& job) {
    if (!job.dialog) return false;
    // Each round tries the records again. A confirmed page setup stores new printer records, which
    // the next try uses; the loop ends with success, with the exception for a job that must fail,
    // or with a page setup that was not confirmed.
    while (!preparePrintDialog(*job.dialog)) {
        if (job.failOnError) throw quent::PrintException(printErrorText());
        if (!pageSetupFromPrint(true)) return false;
    }
    VPRINTDLG* record = job.dialog->getPrintDlg();
    // No dialog will supply a range here, so the job takes the record's whole span from nMinPage
    // to nMaxPage.
    if (job.preview || job.withoutDialog) {
        record->nFromPage = record->nMinPage;
        record->nToPage = record->nMaxPage;
        return true;
    }
    record->Flags &= ~PD_USEDEVMODECOPIESANDCOLLATE;
    // This upper bound is provisional: the user may enter pages up to 10000, and preparePrintPages
    // later replaces it with the real count and cuts the range to it.
    record->nMaxPage = kDialogMaxPage;
    record->Flags &= ~(PD_NOPAGENUMS | PD_NOSELECTION | PD_RETURNDC | PD_RETURNIC);
    record->Flags |= PD_COLLATE;
    record->nFromPage = record->nMinPage;
    record->nToPage = record->nMaxPage;
    return job.dialog->showPrintDialog();
}

void PrintService::storeDialogPrintSettings(IPrintDialogHolder& holder) {
    VPRINTDLG* record = holder.getPrintDlg();
    if (!record) return;
    const LockedBlock<DEVMODEW> locked(record->hDevMode);
    const DEVMODEW* devMode = locked.get();
    if (!devMode) return;
    const auto number = [](std::int32_t value) { return tavo::Value(static_cast<double>(value)); };
    // dmFields tells which members of the DEVMODEW are valid. A setting whose flag is absent keeps
    // its stored value, except the copy count, which is always written.
    const DWORD fields = devMode->dmFields;
    if (fields & DM_ORIENTATION) setPrintSetting(kOrientationSetting, number(devMode->dmOrientation));
    if (fields & DM_PAPERSIZE) setPrintSetting(kPaperSizeSetting, number(devMode->dmPaperSize));
    // A scale of 0 is stored as 100 percent.
    if (fields & DM_SCALE) setPrintSetting(kScaleSetting, number(devMode->dmScale == 0 ? 100 : devMode->dmScale));
    if (fields & DM_COLLATE) setPrintSetting(kCollateSetting, number(devMode->dmCollate));
    // The dialog's own count wins unless it is 1. With nCopies 3 the setting becomes 3; with
    // nCopies 1 and a valid dmCopies of 2 it becomes 2; with nCopies 1 and no DM_COPIES flag it
    // becomes 1.
    const std::int32_t copies = record->nCopies != 1 ? record->nCopies : (fields & DM_COPIES) ? devMode->dmCopies : 1;
    setPrintSetting(kCopiesSetting, number(copies));
    if (fields & DM_DEFAULTSOURCE) setPrintSetting(kPaperSourceSetting, number(devMode->dmDefaultSource));
    // A duplex "as the printer" is never overwritten from the dialog.
    if (getPrintDuplexMode() != kDuplexAsPrinter && (fields & DM_DUPLEX))
        setPrintSetting(kDuplexSetting, number(devMode->dmDuplex));
}

void PrintService::beginPrinting(PrintJob& job) {
    if (job.preview || !job.dialog) {
        printCopies_ = 1;
        return;
    }
    if (!job.withoutDialog) storeDialogPrintSettings(*job.dialog);
    printCopies_ = job.dialog->getPrintDlg()->nCopies;
}

std::int32_t PrintService::readPrintCopies(PrintJob& job) {
    if (job.preview || !job.dialog) return 1;
    return job.dialog->getPrintDlg()->nCopies;
}

// --- the pages ------------------------------------------------------------------------------------------

std::int32_t PrintService::jobDuplex(IPrintDialogHolder& holder) {
    const std::int32_t duplex = getPrintDuplexMode();
    if (duplex != kDuplexAsPrinter) return duplex;
    const LockedBlock<DEVMODEW> locked(holder.getPrintDlg()->hDevMode);
    // Without a DEVMODEW, or without a valid duplex field in it, the job counts as one-sided,
    // which is the value 1.
    return locked.get() && (locked.get()->dmFields & DM_DUPLEX) ? locked.get()->dmDuplex : 1;
}

bool PrintService::preparePrintPages(PrintJob& job) {
    job.pageDescriptionKind = 1;
    job.pageDescription = loadModuleText("IDS_PREVIEWPAGEDESC");
    if (!job.dialog || !moduleVirtualGdi) return false;
    VPRINTDLG* record = job.dialog->getPrintDlg();
    if (!record->hDC) return false;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    printScale_.printMode = true;
    printScale_.deviceDpiX = gdi.getDeviceCaps(record->hDC, LOGPIXELSX);
    printScale_.deviceDpiY = gdi.getDeviceCaps(record->hDC, LOGPIXELSY);
    // The factor is the vertical resolution as a percentage of 96 DPI, rounded by MulDiv: 600 DPI
    // gives 625, and 300 DPI gives 313.
    printScale_.printFactor = MulDiv(printScale_.deviceDpiY, 100, 96);

    const bool pageNumbers = (record->Flags & PD_PAGENUMS) != 0;
    const std::int32_t from = pageNumbers ? record->nFromPage : record->nMinPage;
    const std::int32_t to = pageNumbers ? record->nToPage : record->nMaxPage;
    // A range typed backwards is put in order: 5 to 2 becomes 2 to 5, and a grid of 4 pages then
    // cuts it to 2 to 4.
    const std::int32_t first = std::min(from, to);
    const std::int32_t last = std::max(from, to);

    const tavo::Rect margins = computePageMargins(job.pageArea, record->hDC, job.currentPage, jobDuplex(*job.dialog));
    // Besides the count, this call puts pagesAcross into printScale_. printPage needs it to find a
    // page's place, so this method must run before the first page is drawn.
    const std::int32_t count = computePrintPageGrid(margins);
    record->nToPage = static_cast<WORD>(std::max(0, std::min(last, count)));
    // The first page is not cut to the grid, so that the check below can notice it. For pages 7 to
    // 9 of a 6-page grid, nFromPage stays 7 while nMaxPage is 6, and the job ends with the
    // message.
    record->nFromPage = static_cast<WORD>(first);
    record->nMaxPage = static_cast<WORD>(count);
    const std::int32_t firstAsked = pageNumbers ? record->nFromPage : record->nMinPage;
    if (firstAsked > record->nMaxPage) {
        if (IUIService* ui = getUIService())
            ui->messageBox(loadModuleText("IDS_NOTHING_TO_PRINT"), 0, orsa::BasicString(), MessageButtonTexts{}, 0);
        return false;
    }
    return true;
}

void PrintService::printPage(pixan::_VDC device, PrintJob& job) {
    if (!job.dialog) return;
    const std::int32_t page = job.currentPage;
    const std::int32_t across = printScale_.pagesAcross;
    // Pages count from 1 and fill the grid row by row. With 3 pages across, page 5 gives row 1 and
    // column 1, both counted from 0. A grid that has not been computed gives 0 for both instead of
    // dividing by zero.
    const std::int32_t row = across > 0 ? (page - 1) / across : 0;
    const std::int32_t column = across > 0 ? (page - 1) % across : 0;
    // The margins are worked out again for each page, since they depend on the page number and the
    // duplex mode.
    const tavo::Rect margins =
        computePageMargins(job.pageArea, job.dialog->getPrintDlg()->hDC, page, jobDuplex(*job.dialog));
    // Each column or row moves the offset by one printable width or height, less the margin. With
    // margins from 100 to 2100 across and 150 to 3150 down, row 1 and column 1 give 1900 and 2850;
    // the first page gives -100 and -150.
    printScale_.printOffset = {(margins.right - margins.left) * column - margins.left,
                               (margins.bottom - margins.top) * row - margins.top};
    pageDrawOption_ = getPageDrawOption();
    context_.drawForPrint(device, printScale_, margins, pageDrawOption_);
}

orsa::BasicString PrintService::getPrintTitle() {
    // A route map that belongs to an object is titled as the platform presents that object.
    if (IUnknown* metadata = context_.metadataObject()) {
        // Without the platform's support object the title falls back to the choice by mode below,
        // where a flowchart gets an empty title.
        if (const auto support = platformConfigurationSupport()) {
            orsa::BasicString title;
            support->getPresentation(metadata, title);
            return title;
        }
    }
    return context_.owner().isFlowchartMode() ? orsa::BasicString() : loadModuleText("IDS_DEFAULT_PRINT_TITLE");
}

bool PrintService::pageSetupFromPrint(bool fromPrint) { return showPageSetupDialog(fromPrint); }

}  // namespace drafel
