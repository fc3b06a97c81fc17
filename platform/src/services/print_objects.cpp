// The print settings object and the printer device object of the platform, over the
// headless system's printer list (pelta/printing.h).
#include <cstring>
#include <string>

#include "com/object.h"
#include "gdi/recording_gdi.h"
#include "platform/catalog.h"
#include "services/platform_objects.h"

namespace platform {
namespace {

std::u16string toText(const orsa::BasicString& text) { return std::u16string(text.view()); }

// Owns one global block and frees it when the last reference goes. getBlock only lends the handle,
// so its caller must not free it.
class GlobalMemoryHolder : public com::ComObjectRoot, public IGlobalMemoryHolder {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<GlobalMemoryHolder, IGlobalMemoryHolder>(),
                                                  com::endOfMap()};
        return map;
    }
    ~GlobalMemoryHolder() override {
        if (block_) GlobalFree(block_);
    }
    // Does not free a block held before, so it is meant for a holder that is still empty, as in
    // holdBlock.
    void take(HGLOBAL block) { block_ = block; }
    HGLOBAL getBlock() override { return block_; }

  private:
    HGLOBAL block_;
};

// Takes ownership of the block on every path: it is freed when nobody wants it or no holder can be
// made, and otherwise belongs to the holder. getPrinterSetup can therefore pass on new blocks
// without looking after them.
void holdBlock(HGLOBAL block, IGlobalMemoryHolder** out) {
    if (!out) {
        if (block) GlobalFree(block);
        return;
    }
    *out = nullptr;
    IGlobalMemoryHolder* holder = nullptr;
    if (FAILED(com::createInstance<GlobalMemoryHolder>(nullptr, IGlobalMemoryHolder::iid,
                                                       reinterpret_cast<void**>(&holder)))) {
        if (block) GlobalFree(block);
        return;
    }
    // The downcast is valid because the object was created as exactly this type a few lines above.
    static_cast<GlobalMemoryHolder*>(holder)->take(block);
    *out = holder;
}

class PrintSettings : public com::ComObjectRoot, public IPrintSettings {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PrintSettings, IPrintSettings>(), com::endOfMap()};
        return map;
    }
    bool hasPrinter() override { return pelta::Printers::instance().defaultPrinter() != nullptr; }
    bool selectPrinter(const orsa::BasicString& name) override {
        // An unknown name leaves the earlier selection in place.
        if (!pelta::Printers::instance().find(toText(name))) return false;
        selected_ = toText(name);
        return true;
    }
    void getPrinterSetup(const orsa::BasicString& name, IGlobalMemoryHolder** devMode,
                         IGlobalMemoryHolder** devNames) override {
        // Both results are cleared first, so an unknown printer, or one without available
        // defaults, leaves the caller with nulls. Either pointer may be null if that half is not
        // wanted.
        if (devMode) *devMode = nullptr;
        if (devNames) *devNames = nullptr;
        const pelta::Printers& printers = pelta::Printers::instance();
        const pelta::PrinterEntry* printer = printers.find(toText(name));
        if (!printer || !printer->defaultsAvailable) return;
        holdBlock(pelta::Printers::makeDevMode(*printer), devMode);
        // Whether this is the default printer is decided by comparing entry addresses, not names.
        holdBlock(pelta::Printers::makeDevNames(*printer, printer == printers.defaultPrinter()), devNames);
    }
    void applyDuplex(std::int32_t duplex, HGLOBAL, DEVMODEW* devMode) override {
        // Values outside DMDUP_SIMPLEX to DMDUP_HORIZONTAL, 1 to 3, leave the DEVMODE untouched.
        if (!devMode || duplex < DMDUP_SIMPLEX || duplex > DMDUP_HORIZONTAL) return;
        devMode->dmDuplex = static_cast<SHORT>(duplex);
        // A DEVMODE member counts only when its bit in dmFields is set, so writing dmDuplex alone
        // would have no effect.
        devMode->dmFields |= DM_DUPLEX;
    }
    orsa::BasicString getDefaultPrinterName() override {
        const pelta::PrinterEntry* printer = pelta::Printers::instance().defaultPrinter();
        return printer ? orsa::BasicString(printer->name.c_str()) : orsa::BasicString();
    }

  private:
    std::u16string selected_;
};

// Owns whatever handles end up in its print dialog record, including those a caller stores there
// through getPrintDialog. The pointer that method returns is valid only as long as this object.
class PrinterDevice : public com::ComObjectRoot, public IPrinterDevice {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PrinterDevice, IPrinterDevice>(), com::endOfMap()};
        return map;
    }
    ~PrinterDevice() override { release(); }
    void preparePrintDialog() override {
        // Must come before the reset: overwriting the record first would lose the handles of the
        // previous dialog and leak them.
        release();
        record_ = VPRINTDLG{};
        record_.lStructSize = pelta::kPrintDlgRecordSize;
        record_.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
        record_.nCopies = 1;
        // 1 to 0xFFFF selects the whole permitted range until a caller narrows it.
        record_.nFromPage = 1;
        record_.nToPage = 0xFFFF;
        record_.nMinPage = 1;
        record_.nMaxPage = 0xFFFF;
    }
    VPRINTDLG* getPrintDialog() override { return &record_; }

  private:
    // Clears each handle after freeing it, because the destructor runs this again after any
    // earlier preparePrintDialog.
    void release() {
        if (record_.hDevMode) GlobalFree(record_.hDevMode);
        if (record_.hDevNames) GlobalFree(record_.hDevNames);
        if (record_.hDC) processGdi().deleteDC(record_.hDC);
        record_.hDevMode = {};
        record_.hDevNames = {};
        record_.hDC = {};
    }

    // Value-initialized so that destroying a device that was never prepared finds no handles to
    // free.
    VPRINTDLG record_{};
};

PlatformClassRegistration printSettingsClass{com::guid("A53CCDBC-FE55-4017-A7A4-77446835A670"),
                                             &com::createInstance<PrintSettings>, {}, "PrintSettings"};
PlatformClassRegistration printerDeviceClass{com::guid("5DBBFF25-0EDE-432C-83B0-AF6D17992A8D"),
                                             &com::createInstance<PrinterDevice>, {}, "PrinterDevice"};

}  // namespace
}  // namespace platform
