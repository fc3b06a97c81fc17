// What the control uses of its print service: the printer device and the page grid
// that the page boundaries on the screen show, and the points where the control drops
// the device or the kept printer records.
#pragma once

#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"

#include "view/ViewScale.h"

namespace drafel {

class PrinterSetup {
  public:
    virtual ~PrinterSetup() = default;

    // Replaces the kept printer device by one for the printer (an empty name: the
    // default one) and lays the pages out again; false when no device could be made.
    virtual bool createPrinterDevice(const orsa::BasicString& printerName) = 0;
    // The kept printer device; empty until one is made.
    virtual pixan::_VDC printerDevice() const = 0;
    // Deletes the kept device, so that its next use makes it again with the settings
    // of then.
    virtual void releasePrinterDevice() = 0;
    // Frees the kept copies of the printer records: the next setup takes them afresh.
    virtual void releasePrinterSettings() = 0;
    // One page inside the margins, in model units, as the last device laid it out.
    virtual const tavo::Rect& pageRect() const = 0;
    // The print scale of that layout, with its pages across and down.
    virtual const ViewScale& printScale() const = 0;
};

}  // namespace drafel
