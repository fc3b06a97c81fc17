#include "foundation/PrinterCheck.h"

#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "win/printer_enumeration.h"

namespace drafel {

// Only the size the level 2 records would need is asked: a size other than 0 means
// there are printers.
bool checkPrintersInstalled() {
    DWORD needed = 0;
    DWORD returned = 0;
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &returned) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    if (needed != 0) return true;
    if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText("IDS_NO_PRINTERS_INSTALLED"), 0, {}, {}, 0);
    return false;
}

}  // namespace drafel
