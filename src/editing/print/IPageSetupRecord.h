// The page setup controller as its owner and the printable see it: its PAGESETUPDLGW
// record (the printer's DEVMODEW and DEVNAMES, the margins in hundredths of a
// millimetre) and the four choices of its own that the print settings fill and take
// back. Operations sit at fixed slots, in the order given.
#pragma once

#include <cstdint>

#include "com/guid.h"
#include "com/unknown.h"
#include "win/print_records.h"

struct IPrintable;

namespace drafel {

// What the page setup offers beyond the record.
struct PageSetupChoices {
    // 0 print at 100 %, 1 fit the width, 2 fit the page.
    std::int32_t fitMode = 0;
    bool pageDrawOption = false;
    // 0 follow the duplex, 2 swap left and right, 3 swap top and bottom on even pages.
    std::int32_t marginMirroring = 0;
    // 1 simplex, 2 long edge, 3 short edge, 4 as the printer's own record says.
    std::int32_t duplex = 4;
};

struct IPageSetupRecord : IUnknown {
    static constexpr GUID iid = com::guid("70C7C9AB-A167-4CBE-843D-6B04DC485F47");
    // 3: the printable whose settings fill the dialog (not counted).
    virtual void setPrintable(IPrintable* printable) = 0;
    // 4: the controller's own record.
    virtual PAGESETUPDLGW* getPageSetupDlg() = 0;
    // 5: shows the form; true when the user accepted it.
    virtual bool run() = 0;
    // 6: the controller's own choices; null for a controller that offers none.
    virtual PageSetupChoices* getChoices() = 0;
};

}  // namespace drafel
