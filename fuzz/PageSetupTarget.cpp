// The page setup dialog over outside records: a DEVNAMES of any bytes in its record (as
// a kept printer record may arrive), any default record of the printer and any answer
// of the form (fields, list choices, options). The dialog selects one of the printers
// there are, and a confirmed result stores margins, record fields and choices as
// numbers, which the schema keeps as it keeps any setting.
#include "PrintFuzzing.h"
#include "editing/print/FlowchartPageSetupDialog.h"
#include "pelta/printing.h"
#include "services/printable.h"
#include "services/ui_script.h"
#include "services/ui_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::FuzzControl control;
    IViewProperties* properties = fuzz::viewPropertiesOf(*control);
    fuzz::require(properties != nullptr, "the control's schema has view properties");
    fuzz::ByteReader in(data, size);
    fuzz::readPrintSettings(in, *properties);
    pelta::Printers& printers = pelta::Printers::instance();
    printers.clear();
    const std::uint8_t shape = in.byte();
    for (const char16_t* name : {u"Office", u"Plotter"}) {
        pelta::PrinterEntry printer;
        printer.name = name;
        printer.settings = fuzz::readDevMode(in);
        printer.defaultsAvailable = (shape & 1) == 0;
        if (shape & 2) printer.bins.clear();
        printers.install(printer);
    }
    // The DEVNAMES: a length byte, then its bytes.
    const std::string names = in.text(in.byte());
    std::string error;
    auto answer = platform::UIAnswer::parse(in.text(in.left()), &error);

    platform::UIService* ui = platform::UIService::current();
    fuzz::require(ui != nullptr, "the process has a user-interface service");
    if (answer) ui->script().push(*answer);
    auto* made = drafel::FormDialogBase::create<drafel::FlowchartPageSetupDialog>(
        drafel::PageSetupChoices{}, drafel::FlowchartPageSetupDialog::printerDependentElements());
    fuzz::require(made != nullptr, "the page setup dialog loads its form");
    const auto dialog = tavo::InterfacePtr<drafel::IPageSetupRecord>::adopt(made);
    made->setPrintable(tavo::queryInterface<IPrintable>(control->editContext.printable()).get());
    if (!names.empty()) {
        HGLOBAL block = GlobalAlloc(GHND, names.size());
        if (void* bytes = GlobalLock(block)) {
            std::memcpy(bytes, names.data(), names.size());
            GlobalUnlock(block);
        }
        dialog->getPageSetupDlg()->hDevNames = block;
    }
    drafel::PrintService& print = fuzz::printServiceOf(*control);
    bool accepted = false;
    try {
        accepted = dialog->run();
    } catch (const tavo::Exception&) {
        // A printer error the owner shows; nothing was taken.
    }
    fuzz::require(made->currentPrinter() >= 0 && made->currentPrinter() < 2, "one of the printers is selected");
    if (accepted) {
        print.storePageSetupResult(*dialog);
        for (std::int32_t index : {0, 1, 3, 4, 6, 7, 8, 9, 13, 15, 16, 17, 18})
            fuzz::require(properties->getPrintSetting(index).isNumber(), "a confirmed page setup stores numbers");
    }
    ui->script().clear();
    printers.clear();
    return 0;
}
