// Whether the system has a printer to print on.
#pragma once

namespace drafel {

// True when at least one printer is installed. With none the user hears so
// ("IDS_NO_PRINTERS_INSTALLED" in a message box) and the answer is false; an
// enumeration that fails for another reason answers false and shows nothing.
bool checkPrintersInstalled();

}  // namespace drafel
