// The print service of a control: its own copies of the printer's records (DEVMODEW
// and DEVNAMES), a device for that printer, and the page layout in model units that
// the page boundaries on the screen and printing use, all read from the print
// settings of the schema the control shows. The copies are made once, from the
// default printer or a named one, and reused by every later setup; the device is made
// on demand and replaced by each new one.
#pragma once

#include <cstdint>
#include <vector>

#include "orsa/string.h"
#include "pixan/handles.h"
#include "services/platform_objects.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"

#include "control/base/GlobalMemory.h"
#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "control/flowchart/services/PrintJobHandler.h"
#include "control/flowchart/services/PrinterSetup.h"
#include "control/flowchart/services/SchemaFileWriter.h"
#include "editing/print/IPageSetupRecord.h"
#include "view/ViewScale.h"

namespace drafel {

class PrintService final : public CommandTableContributor<PrintService>,
                           public PrinterSetup,
                           public SchemaFileWriter,
                           public PrintJobHandler {
  public:
    // The print scale starts as a fixed-factor mapping at 100 % and the screen's DPI.
    explicit PrintService(EditContext& context);
    // The kept device goes with the service; the record copies free themselves.
    ~PrintService() override;
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // --- PrinterSetup -------------------------------------------------------------------------
    bool createPrinterDevice(const orsa::BasicString& printerName) override;
    pixan::_VDC printerDevice() const override { return printerDevice_; }
    void releasePrinterDevice() override;
    void releasePrinterSettings() override;
    const tavo::Rect& pageRect() const override { return pageRect_; }
    const ViewScale& printScale() const override { return printScale_; }

    // Makes sure the service has its printer records and fills the device object's
    // print dialog record from them and from the schema's print settings.
    bool preparePrinterSetup(IPrinterDevice* device, const orsa::BasicString& printerName);

    // The kept copies of the printer records, the printer's printable area in its
    // pixels, and the copy count of the last print job.
    const OwnedGlobalBlock& printerDevMode() const noexcept { return printerDevMode_; }
    const OwnedGlobalBlock& printerDevNames() const noexcept { return printerDevNames_; }
    const tavo::Rect& printableArea() const noexcept { return printableArea_; }
    std::int32_t printCopies() const noexcept { return printCopies_; }

    // --- the print job -------------------------------------------------------------------------
    // The printer records into the job's dialog record and, for a normal job, the
    // print dialog; without records a job that must not fail offers the page setup.
    bool preparePrinting(PrintJob& job) override;
    // A preview keeps one copy and stores nothing; a job with its dialog stores the
    // dialog's choices into the print settings.
    void beginPrinting(PrintJob& job) override;
    // The resolution, the page grid and the page range (ordered, cut to the grid);
    // "IDS_NOTHING_TO_PRINT" and false when the first page lies beyond the grid.
    bool preparePrintPages(PrintJob& job) override;
    std::int32_t readPrintCopies(PrintJob& job) override;
    // Draws the model region of the job's current page inside its margins.
    void printPage(pixan::_VDC device, PrintJob& job) override;
    orsa::BasicString getPrintTitle() override;
    // The page setup offered by a job that has no printer records.
    bool pageSetupFromPrint(bool fromPrint) override;
    // Fills a page setup controller from the print settings (its record's margins and
    // device mode, its four choices); false, and nothing changed, while its record
    // lacks a DEVMODEW or a DEVNAMES.
    bool applyPrintSettingsToDevice(IUnknown* pageSetupRecord) override;

    // --- page setup -----------------------------------------------------------------------------
    // The page setup dialog (23, or a job without printer records): on OK one undo step
    // "IDS_UNDO_CHANGE_PRINT_PARAMS", the dialog's result in the print settings and the
    // printer device made again when next used; a cancel changes nothing. A print error
    // is shown and changes nothing.
    bool showPageSetupDialog(bool fromPrint);
    // A confirmed page setup into the print settings and the kept printer records.
    void storePageSetupResult(IPageSetupRecord& controller);
    // The printer setting when it names one, else the system's default printer.
    orsa::BasicString getPrinterName();

    // --- the print commands ---------------------------------------------------------------------
    // Print (20) and preview (21): event 5 (its values: 1 for a preview, 0 for print,
    // and a cancel flag), then the platform's print with the control's printable when
    // a printer is installed.
    void executePrintCommand(const CommandInvocation& command);
    // The print setup (22): the platform's printer setup when a printer is installed.
    void executePrintSetup();

    // The page grid for a page area in device pixels: its page count (0 for an area
    // without width or height); the scale and the counts go into the print scale.
    std::int32_t computePrintPageGrid(const tavo::Rect& area);

    // --- saving ---------------------------------------------------------------------------------
    // The save commands 4, 5 and 8: event 3 (its values: whether the command is 5, and a
    // cancel flag a handler may set), the save, and event 4 after a save that wrote.
    void executeSaveCommand(const CommandInvocation& command);
    // A route map is not saved: without a flowchart-mode schema nothing is asked, opened
    // or changed. A path the file service refuses shows its error and changes nothing.
    bool saveSchemaToFile(bool askForPath) override;
    // The print, page setup and save commands are enabled exactly while output is.
    void updateOutputCommandState(ICommandUIState& state);

  protected:
    const std::vector<CommandFamily<PrintService>>& commandFamilies() const override;

  private:
    // printScale's resolution and percent, printableArea and pageRect, from the device.
    void computePageLayout();
    // The schema's print settings by index (empty when it has none) and what printing
    // derives from them: the duplex mode, a page's margins inside the page area (device
    // pixels) and the page grid, whose scale and counts go into printScale.
    tavo::Value getPrintSetting(std::int32_t index);
    std::int32_t getPrintDuplexMode();
    tavo::Rect computePageMargins(const tavo::Rect& pageArea, pixan::_VDC device, std::int32_t page,
                                  std::int32_t duplex);
    void setPrintSetting(std::int32_t index, const tavo::Value& value);
    bool getPageDrawOption();
    // The print settings into a DEVMODEW, each with its dmFields flag: for a print dialog
    // or the printer device the fields are first cleared and the scale is written too.
    void writeDevModeSettings(DEVMODEW& devMode, bool forPrintDialog);
    // The printer records into the job's dialog record, with the settings written in.
    bool preparePrintDialog(IPrintDialogHolder& holder);
    // The confirmed dialog's choices into the settings.
    void storeDialogPrintSettings(IPrintDialogHolder& holder);
    // The duplex of a job: the setting, or the job's record's own for "as the printer".
    std::int32_t jobDuplex(IPrintDialogHolder& holder);

    EditContext& context_;
    ViewScale printScale_;
    std::int32_t printCopies_ = 1;
    bool pageDrawOption_ = true;
    OwnedGlobalBlock printerDevMode_;
    OwnedGlobalBlock printerDevNames_;
    pixan::_VDC printerDevice_;
    tavo::Rect printableArea_{};
    tavo::Rect pageRect_{};
};

}  // namespace drafel
