// The page setup side of the print service: the dialog run from command 23 or from a
// job without printer records, the settings into its controller and its result back
// into the settings.
#include "editing/print/FlowchartPageSetupDialog.h"
#include "editing/print/PrintRecords.h"
#include "editing/print/PrintService.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "quent/form_exceptions.h"
#include "services/printable.h"
#include "services/ui_service.h"

namespace drafel {

namespace {

// A number setting of the schema.
tavo::Value number(std::int32_t value) { return tavo::Value(static_cast<double>(value)); }

// A margin setting in whole millimetres as hundredths; beyond the range of the
// hundredths it stops at their edge.
LONG hundredthsOf(const tavo::Value& millimetres) {
    // A setting of 25 becomes 2500, and one that is missing or not a number gives a margin of 0.
    return millimetres.isNumber() ? truncateToInt32(millimetres.getNumber() * 100) : 0;
}

}  // namespace

orsa::BasicString PrintService::getPrinterName() {
    const tavo::Value setting = getPrintSetting(kPrinterNameSetting);
    // An empty name or a value that is not a string counts as no choice. If the print settings
    // object can't be created either, the result is an empty name, which callers must expect.
    if (setting.isString() && !setting.getString().empty()) return setting.getString();
    tavo::InterfacePtr<IPrintSettings> settings;
    createPrintSettings(settings);
    return settings ? settings->getDefaultPrinterName() : orsa::BasicString();
}

bool PrintService::applyPrintSettingsToDevice(IUnknown* pageSetupRecord) {
    auto controller = tavo::queryInterface<IPageSetupRecord>(pageSetupRecord);
    PAGESETUPDLGW* record = controller ? controller->getPageSetupDlg() : nullptr;
    // All checks come before the first copy, so a false result leaves both the service and the
    // controller as they were.
    if (!record || !record->hDevMode || !record->hDevNames) return false;
    // The kept copies are taken before the settings are written into the record's DEVMODEW below.
    // They hold the printer's records as the controller supplied them, and preparePrintDialog
    // writes the settings into its own copy for each job.
    copyGlobalMemory(printerDevMode_.handle, record->hDevMode);
    copyGlobalMemory(printerDevNames_.handle, record->hDevNames);
    record->rtMargin.left = hundredthsOf(getPrintSetting(kLeftMarginSetting));
    record->rtMargin.top = hundredthsOf(getPrintSetting(kTopMarginSetting));
    record->rtMargin.right = hundredthsOf(getPrintSetting(kRightMarginSetting));
    record->rtMargin.bottom = hundredthsOf(getPrintSetting(kBottomMarginSetting));

    const LockedBlock<DEVMODEW> locked(record->hDevMode);
    if (DEVMODEW* devMode = locked.get()) writeDevModeSettings(*devMode, false);
    PageSetupChoices fallback;
    PageSetupChoices& choices = controller->getChoices() ? *controller->getChoices() : fallback;
    const tavo::Value fitMode = getPrintSetting(kFitModeSetting);
    // A missing setting leaves the controller's own starting value in place. The same goes for the
    // page-draw option and the mirroring, but the duplex is always replaced.
    if (fitMode.isNumber()) choices.fitMode = numberOr(fitMode, 0);
    const tavo::Value pageDraw = getPrintSetting(kPageDrawOptionSetting);
    if (pageDraw.isNumber()) choices.pageDrawOption = pageDraw.getNumber() != 0;
    choices.duplex = getPrintDuplexMode();
    tavo::InterfacePtr<IPrintSettings> settings;
    createPrintSettings(settings);
    if (settings && locked.get()) settings->applyDuplex(choices.duplex, record->hDevNames, locked.get());
    const tavo::Value mirroring = getPrintSetting(kMarginMirroringSetting);
    if (mirroring.isNumber()) choices.marginMirroring = numberOr(mirroring, 0);
    return true;
}

void PrintService::storePageSetupResult(IPageSetupRecord& controller) {
    PAGESETUPDLGW* record = controller.getPageSetupDlg();
    if (!record) return;
    // The kept records now describe the printer confirmed in the dialog, so a job waiting in
    // preparePrinting finds them on its next try.
    copyGlobalMemory(printerDevMode_.handle, record->hDevMode);
    copyGlobalMemory(printerDevNames_.handle, record->hDevNames);
    // Hundredths of a millimetre into whole millimetres, the fraction dropped.
    setPrintSetting(kTopMarginSetting, number(record->rtMargin.top / 100));
    setPrintSetting(kLeftMarginSetting, number(record->rtMargin.left / 100));
    setPrintSetting(kBottomMarginSetting, number(record->rtMargin.bottom / 100));
    setPrintSetting(kRightMarginSetting, number(record->rtMargin.right / 100));
    {
        // The inner block releases the lock before the choices are stored. Without a DEVMODEW its
        // five settings keep their values, while the margins and the choices are still written.
        const LockedBlock<DEVMODEW> locked(record->hDevMode);
        if (const DEVMODEW* devMode = locked.get()) {
            setPrintSetting(kPaperSizeSetting, number(devMode->dmPaperSize));
            setPrintSetting(kOrientationSetting, number(devMode->dmOrientation));
            setPrintSetting(kCollateSetting, number(devMode->dmCollate));
            setPrintSetting(kCopiesSetting, number(devMode->dmCopies));
            setPrintSetting(kPaperSourceSetting, number(devMode->dmDefaultSource));
        }
    }
    if (const PageSetupChoices* choices = controller.getChoices()) {
        setPrintSetting(kFitModeSetting, number(choices->fitMode));
        setPrintSetting(kPageDrawOptionSetting, number(choices->pageDrawOption ? 1 : 0));
        setPrintSetting(kMarginMirroringSetting, number(choices->marginMirroring));
        setPrintSetting(kDuplexSetting, number(choices->duplex));
    }
}

bool PrintService::showPageSetupDialog(bool fromPrint) {
    // The dialog starts at 100 %, without the page-draw option and its mirroring, with
    // the duplex of the printer.
    auto* dialog = FormDialogBase::create<FlowchartPageSetupDialog>(
        PageSetupChoices{}, FlowchartPageSetupDialog::printerDependentElements());
    if (!dialog) return false;
    // This pointer owns the dialog until the function returns, by whichever path, so the raw
    // pointer is used freely below and must not be deleted.
    const auto held = tavo::InterfacePtr<IPageSetupRecord>::adopt(static_cast<IPageSetupRecord*>(dialog));
    try {
        dialog->setPrintable(tavo::queryInterface<IPrintable>(context_.printable()).get());
        dialog->setOpenedFromPrint(fromPrint);
        dialog->setPrinterName(getPrinterName());
        // A page setup opened from a print job skips this step. If the device can't be made, the
        // dialog still runs, but without these names and target settings.
        if (!fromPrint && createPrinterDevice(getPrinterName())) {
            // The dialog must have the printer's names before applyTargetSettings runs, since
            // applyPrintSettingsToDevice refuses a record that lacks them.
            copyGlobalMemory(dialog->getPageSetupDlg()->hDevNames, printerDevNames_.handle);
            dialog->applyTargetSettings();
        }
        if (!dialog->run()) return false;
        // The undo step is recorded before the first setting changes, and after the cancel check,
        // so a cancelled dialog leaves no empty step behind.
        context_.recordUndoStep(loadModuleText("IDS_UNDO_CHANGE_PRINT_PARAMS"));
        storePageSetupResult(*dialog);
        // The device was made with the earlier settings, so it is dropped once the new ones are
        // stored.
        releasePrinterDevice();
        context_.redraw();
        context_.updateCommandState();
        return true;
    } catch (const quent::PrintException& error) {
        // Returning false after the message also ends the retry loop in preparePrinting, so the
        // user isn't led back into the same error.
        if (IUIService* ui = getUIService()) ui->reportException(error, 0, true, 0, ExceptionReportOptions{});
        return false;
    }
}

}  // namespace drafel
