// What the control's printable interface hands to the service that prints: the
// operations of a print job, in the order the platform's print service calls them.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "pixan/handles.h"
#include "services/printable.h"

namespace drafel {

class PrintJobHandler {
  public:
    virtual ~PrintJobHandler() = default;

    virtual bool preparePrinting(PrintJob& job) = 0;
    virtual void beginPrinting(PrintJob& job) = 0;
    virtual bool preparePrintPages(PrintJob& job) = 0;
    virtual std::int32_t readPrintCopies(PrintJob& job) = 0;
    virtual void printPage(pixan::_VDC device, PrintJob& job) = 0;
    virtual orsa::BasicString getPrintTitle() = 0;
    virtual bool pageSetupFromPrint(bool fromPrint) = 0;
    virtual bool applyPrintSettingsToDevice(IUnknown* pageSetupRecord) = 0;
};

}  // namespace drafel
