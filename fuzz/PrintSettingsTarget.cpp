// The schema's print settings and the printer's own record, as the print job reads
// them: any settings (numbers of any size, texts and Booleans where numbers belong)
// with any record from the driver print the schema or refuse with a message, and
// what the job stores back are numbers in the 16-bit range of their record fields.
#include "PrintFuzzing.h"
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
    pelta::PrinterEntry printer;
    printer.name = u"Fuzz";
    printer.settings = fuzz::readDevMode(in);
    pelta::Printers::instance().clear();
    pelta::Printers::instance().install(printer, true);

    platform::UIService* ui = platform::UIService::current();
    fuzz::require(ui != nullptr, "the process has a user-interface service");
    // One page at most: the settings may ask for a grid of thousands.
    ui->script().push(platform::UIAnswer::printRange(1, 1, 1));
    drafel::PrintService& print = fuzz::printServiceOf(*control);
    ui->print(control->editContext.printable(), false, false);
    // A job that took the dialog's choices stored the record's fields back: numbers in
    // the range of their 16-bit fields, or what the schema had where none was written.
    bool took = false;
    for (const std::string& line : ui->log().lines("print"))
        took = took || line.find("printed pages") != std::string::npos || line.find("nothing to print") != std::string::npos;
    if (took) {
        for (std::int32_t index : {0, 1, 2, 3, 4, 15}) {
            const tavo::Value stored = properties->getPrintSetting(index);
            if (!stored.isNumber()) continue;
            fuzz::require(stored.getNumber() >= -32768 && stored.getNumber() <= 32767,
                          "a setting the job stored fits its record field");
        }
    }
    // The printer device of the page layout is made from the same settings.
    print.createPrinterDevice(orsa::BasicString(u"Fuzz"));
    print.releasePrinterDevice();
    ui->script().clear();
    pelta::Printers::instance().clear();
    return 0;
}
