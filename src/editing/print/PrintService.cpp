/*
 * Turns the print settings of the current schema into a printer device context and a grid of
 * pages. createPrinterDevice runs the whole path: preparePrinterSetup loads the printer's records,
 * writes the settings into them and copies them into the device's dialog record, and the device
 * context is created from that record. computePageLayout then measures the new device, and its
 * margins and page grid end up in the shared printScale_, printableArea_ and pageRect_. The
 * resolution has to be in printScale_ before the grid is computed, since the extent of the items
 * is measured through it.
 */
#include "editing/print/PrintService.h"
#include "editing/print/PrintRecords.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "control/base/ScreenDpi.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "gdi/virtual_gdi.h"
#include "items/GeometryRounding.h"
#include "win/muldiv.h"

namespace drafel {


// --- the service ----------------------------------------------------------------------------------------

PrintService::PrintService(EditContext& context) : context_(context) {
    // Until a printer device exists the scale works with the screen's resolution;
    // computePageLayout replaces both values with the printer's.
    const ScreenDpi dpi = currentScreenDpi();
    printScale_.zoomPercent = 100;
    printScale_.deviceDpiX = dpi.x;
    printScale_.deviceDpiY = dpi.y;
    printScale_.printMode = true;
}

PrintService::~PrintService() { releasePrinterDevice(); }

// --- the printer records -------------------------------------------------------------------------------

// The default printer's records come from the print dialog asked to return them
// without showing itself; a named printer's from the print settings object.
static bool takePrinterRecords(const orsa::BasicString& printerName, OwnedGlobalBlock& devMode,
                               OwnedGlobalBlock& devNames) {
    // Succeeds only when both blocks are filled at the end, so a failure of either copy is caught
    // by the last line and needs no check of its own.
    tavo::InterfacePtr<IPrintSettings> settings;
    createPrintSettings(settings);
    if (!settings) return false;
    if (printerName.empty()) {
        if (!settings->hasPrinter()) return false;
        // The zeroed record matters: PD_RETURNDEFAULT requires both handles to be null on entry.
        VPRINTDLG dialog{};
        dialog.lStructSize = pelta::kPrintDlgRecordSize;
        dialog.Flags = PD_RETURNDEFAULT | PD_NOPAGENUMS;
        // A failed call does not return here. Its error is read and dropped, and the handles left
        // in the record decide the result below.
        if (!PrintDlgW(&dialog)) (void)CommDlgExtendedError();
        copyGlobalMemory(devMode.handle, dialog.hDevMode);
        copyGlobalMemory(devNames.handle, dialog.hDevNames);
        // The dialog's blocks are ours to free, whether or not both could be copied.
        freeGlobalMemory(dialog.hDevMode);
        freeGlobalMemory(dialog.hDevNames);
    } else {
        if (!settings->selectPrinter(printerName)) return false;
        tavo::InterfacePtr<IGlobalMemoryHolder> modeHolder;
        tavo::InterfacePtr<IGlobalMemoryHolder> namesHolder;
        settings->getPrinterSetup(printerName, modeHolder.put(), namesHolder.put());
        // The blocks are copied while the holders are still in scope, so the service's records do
        // not depend on the holders' lifetime.
        copyGlobalMemory(devMode.handle, modeHolder ? modeHolder->getBlock() : HGLOBAL{});
        copyGlobalMemory(devNames.handle, namesHolder ? namesHolder->getBlock() : HGLOBAL{});
    }
    return devMode && devNames;
}

void PrintService::releasePrinterSettings() {
    freeGlobalMemory(printerDevMode_.handle);
    freeGlobalMemory(printerDevNames_.handle);
}

// The schema's settings go into the control's own DEVMODEW before the record takes
// its copies, so that the device made from the record is the one the schema asks for
// at the first setup already.
bool PrintService::preparePrinterSetup(IPrinterDevice* device, const orsa::BasicString& printerName) {
    if (!device) return false;
    // The records are kept between calls, and printerName counts only when one of them is missing.
    // While both are held they are reused for whatever name is passed; releasePrinterSettings is
    // there to drop them.
    if ((!printerDevMode_ || !printerDevNames_) && !takePrinterRecords(printerName, printerDevMode_, printerDevNames_))
        return false;
    VPRINTDLG* record = device->getPrintDialog();
    if (!record) return false;
    // The device context is made later by createPrinterDevice from the record's blocks, so the
    // dialog record must not ask for a context of its own.
    record->Flags &= ~(PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_RETURNIC);

    {
        // The inner scope ends the lock before the block is copied below. A block smaller than a
        // DEVMODEW gives null here and the setup fails.
        const LockedBlock<DEVMODEW> locked(printerDevMode_.handle);
        DEVMODEW* devMode = locked.get();
        if (!devMode) return false;
        writeDevModeSettings(*devMode, true);
        tavo::InterfacePtr<IPrintSettings> settings;
        createPrintSettings(settings);
        if (settings) settings->applyDuplex(getPrintDuplexMode(), printerDevNames_.handle, devMode);
        // Read after the settings are written, so a stored collate setting decides the flag;
        // without one, the value already in the record does.
        if (devMode->dmCollate != 0) record->Flags |= PD_COLLATE;
        else record->Flags &= ~PD_COLLATE;
    }
    copyGlobalMemory(record->hDevMode, printerDevMode_.handle);
    copyGlobalMemory(record->hDevNames, printerDevNames_.handle);
    return true;
}

// For the print dialog the field mask starts empty, so after this call only fields with a stored
// setting are flagged; otherwise the existing flags stay and the scale is left alone. A setting
// that is not a number leaves its field as it was. For example, 40000 copies are written as 32767
// with DM_COPIES set.
void PrintService::writeDevModeSettings(DEVMODEW& devMode, bool forPrintDialog) {
    if (forPrintDialog) devMode.dmFields = 0;
    for (const DevModeField& row : kDevModeFields) {
        if (!forPrintDialog && row.setting == kScaleSetting) continue;
        const tavo::Value value = getPrintSetting(row.setting);
        if (!value.isNumber()) continue;
        devMode.dmFields |= row.flag;
        devMode.*row.field = devModeFieldOf(value);
    }
}

// --- the printer device and the page layout -----------------------------------------------------------------

void PrintService::releasePrinterDevice() {
    if (printerDevice_ && moduleVirtualGdi) moduleVirtualGdi->deleteDC(printerDevice_);
    printerDevice_ = {};
}

bool PrintService::createPrinterDevice(const orsa::BasicString& printerName) {
    // The old device goes first, so any failure below leaves the service without a device rather
    // than with the previous one.
    if (printerDevice_ && moduleVirtualGdi) moduleVirtualGdi->deleteDC(printerDevice_);
    printerDevice_ = {};
    if (!moduleVirtualGdi) return false;
    tavo::InterfacePtr<IPrinterDevice> object;
    drafel::createPrinterDevice(object);
    if (!object) return false;
    object->preparePrintDialog();
    if (!preparePrinterSetup(object.get(), printerName)) return false;

    const VPRINTDLG* record = object->getPrintDialog();
    // Both locks last until the function returns, which keeps the device mode pointer valid during
    // createDC.
    const LockedBlock<DEVNAMES> names(record->hDevNames);
    const LockedBlock<DEVMODEW> devMode(record->hDevMode);
    if (!names.get()) return false;
    const std::u16string driver = names.stringAt(names.get()->wDriverOffset);
    const std::u16string deviceName = names.stringAt(names.get()->wDeviceOffset);
    const std::u16string output = names.stringAt(names.get()->wOutputOffset);
    // Missing device names have ended the call by now, whereas a device mode that could not be
    // locked is passed on as null.
    printerDevice_ = moduleVirtualGdi->createDC(driver.c_str(), deviceName.c_str(), output.c_str(), devMode.get());
    if (!printerDevice_) return false;
    computePageLayout();
    return true;
}

void PrintService::computePageLayout() {
    if (!printerDevice_ || !moduleVirtualGdi) return;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    const int dpiX = gdi.getDeviceCaps(printerDevice_, LOGPIXELSX);
    const int dpiY = gdi.getDeviceCaps(printerDevice_, LOGPIXELSY);
    printScale_.printMode = true;
    printScale_.deviceDpiX = dpiX;
    printScale_.deviceDpiY = dpiY;
    printableArea_ = {0, 0, gdi.getDeviceCaps(printerDevice_, HORZRES), gdi.getDeviceCaps(printerDevice_, VERTRES)};
    // The vertical resolution as a percentage of 96 dpi: 600 dpi gives 625.
    printScale_.printFactor = MulDiv(dpiY, 100, 96);

    // Page 0 counts as an even page, so the layout is computed with the mirrored margins where
    // mirroring applies.
    const tavo::Rect page = computePageMargins(printableArea_, printerDevice_, 0, getPrintDuplexMode());
    computePrintPageGrid(page);
    // A size, not a place: no page offset takes part.
    ViewScale sizeScale = printScale_;
    sizeScale.printOffset = {};
    pageRect_ = sizeScale.modelRect({0, 0, page.width(), page.height()});
}

// --- print settings ----------------------------------------------------------------------------------------------

tavo::Value PrintService::getPrintSetting(std::int32_t index) {
    // Without a schema or its view properties the result is an empty value, which callers treat
    // like a setting that was never stored.
    IGraphicalSchema* current = context_.currentSchema();
    if (!current) return {};
    tavo::InterfacePtr<IUnknown> object;
    current->getViewProperties(object.put());
    auto properties = tavo::queryInterface<IViewProperties>(object.get());
    return properties ? properties->getPrintSetting(index) : tavo::Value{};
}

// Without a setting the duplex mode depends on the platform's version: a few versions
// printed single-sided by default, the others as the printer is set up.
std::int32_t PrintService::getPrintDuplexMode() {
    const tavo::Value setting = getPrintSetting(kDuplexSetting);
    if (setting.isNumber()) return numberOr(setting, 0);
    IAppearanceService* appearance = getAppearanceService();
    const std::int32_t version = appearance ? appearance->getCompatibilityVersion() : 0;
    // The lower bound is exclusive and the upper inclusive: 80215 and 80308 give 1, while 80214
    // and 80309 give 4. Without the appearance service the version is 0, which also gives 4.
    return version > 80214 && version <= 80308 ? 1 : kDuplexAsPrinter;
}

tavo::Rect PrintService::computePageMargins(const tavo::Rect& pageArea, pixan::_VDC device, std::int32_t page,
                                                std::int32_t duplex) {
    tavo::Rect result{};
    if (!moduleVirtualGdi) return result;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    // The factor 100 here and the divisor 2540 keep 25.4 in whole numbers. At 600 dpi a margin of
    // 10 mm is 10 × 60000 / 2540, rounded to 236 pixels.
    const int dpiX = gdi.getDeviceCaps(device, LOGPIXELSX) * 100;
    const int dpiY = gdi.getDeviceCaps(device, LOGPIXELSY) * 100;
    // Millimetres to pixels: mm × dots per inch / 25.4.
    std::int32_t left = MulDiv(numberOr(getPrintSetting(kLeftMarginSetting), 0), dpiX, 2540);
    std::int32_t top = MulDiv(numberOr(getPrintSetting(kTopMarginSetting), 0), dpiY, 2540);
    std::int32_t right = MulDiv(numberOr(getPrintSetting(kRightMarginSetting), 0), dpiX, 2540);
    std::int32_t bottom = MulDiv(numberOr(getPrintSetting(kBottomMarginSetting), 0), dpiY, 2540);

    // Odd pages keep the margins as stored. On the others a nonzero mirroring setting wins over
    // the duplex mode, and 0 derives it: long-edge duplex swaps left and right, short-edge swaps
    // top and bottom. Mode 4 swaps nothing, because the printer's own duplex choice is not looked
    // up here.
    if (page % 2 != 1) {
        std::int32_t mirroring = numberOr(getPrintSetting(kMarginMirroringSetting), 0);
        if (mirroring == 0) {
            switch (duplex) {
                case 1: mirroring = 1; break;
                case 2: mirroring = 2; break;
                case 3: mirroring = 3; break;
                case kDuplexAsPrinter: mirroring = 1; break;
                default: mirroring = 0; break;
            }
        }
        if (mirroring == 2) std::swap(left, right);
        if (mirroring == 3) std::swap(top, bottom);
    }

    // The edges are taken in 64 bits: a negative margin of a stored schema may reach
    // beyond the 32-bit range there, and then the page area's edge stands.
    const std::int64_t offsetX = gdi.getDeviceCaps(device, PHYSICALOFFSETX);
    const std::int64_t offsetY = gdi.getDeviceCaps(device, PHYSICALOFFSETY);
    const auto narrow = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    };
    // Margins count from the paper's edge, but the result is in printable-area coordinates, hence
    // the subtracted offset. With an offset of 100 a left margin of 236 becomes 136, and one of 50
    // stops at 0. On paper 4960 wide, a right margin of 236 puts the right edge at 4624, unless
    // the page area ends sooner.
    result.left = narrow(std::max<std::int64_t>(0, left - offsetX));
    result.top = narrow(std::max<std::int64_t>(0, top - offsetY));
    result.right = narrow(std::min<std::int64_t>(pageArea.right, gdi.getDeviceCaps(device, PHYSICALWIDTH) - offsetX - right));
    result.bottom =
        narrow(std::min<std::int64_t>(pageArea.bottom, gdi.getDeviceCaps(device, PHYSICALHEIGHT) - offsetY - bottom));
    // Large margins can leave right at or below left, or bottom at or below top. That is not
    // corrected here; computePrintPageGrid answers it with an empty grid.
    return result;
}

// A page area without width or height holds no page: the grid is then empty (nothing
// to print) rather than a division by zero; a fitted scale never falls below 1 %.
std::int32_t PrintService::computePrintPageGrid(const tavo::Rect& area) {
    const std::int32_t fitMode = numberOr(getPrintSetting(kFitModeSetting), 0);
    tavo::Size items{};
    context_.owner().getItemsExtent(items);
    const std::int32_t w = area.width();
    const std::int32_t h = area.height();
    if (w <= 0 || h <= 0) {
        printScale_.printPercent = 100;
        printScale_.pagesAcross = printScale_.pagesDown = printScale_.pageCount = 0;
        return 0;
    }
    // Works on a copy, so trying a percentage does not disturb printScale_.
    const auto extentAt = [&](std::int32_t percent) {
        ViewScale scale = printScale_;
        scale.printPercent = percent;
        return scale.deviceSize(items);
    };
    // MulDiv rounds to nearest and could round up past the room, so one percent is taken off. For
    // a length of 1500 in a room of 1000 it gives 67, which would need 1005; 66 needs 990.
    const auto fitted = [](std::int32_t room, std::int32_t length) {
        return length == 0 ? 100 : std::max(1, MulDiv(room, 100, length) - 1);
    };

    std::int32_t percent = 100;
    const tavo::Size full = extentAt(100);
    // Mode 1 fits the width only and lets the height run over several pages; mode 2 fits both.
    // Neither enlarges, and other modes stay at 100.
    if (fitMode == 1) {
        if (full.cx > w && full.cx != 0) percent = fitted(w, full.cx);
    } else if (fitMode == 2 && (full.cx > w || full.cy > h)) {
        const float widthRatio = static_cast<float>(full.cx) / static_cast<float>(w);
        const float heightRatio = static_cast<float>(full.cy) / static_cast<float>(h);
        // The larger ratio is the tighter side. Items of 2000 × 3000 on a 1000 × 1000 area have
        // ratios 2 and 3, so the height decides and gives 33 − 1 = 32 percent.
        percent = widthRatio > heightRatio ? fitted(w, full.cx) : fitted(h, full.cy);
    }

    const tavo::Size extent = extentAt(percent);
    const auto pagesFor = [](std::int32_t length, std::int32_t room) {
        // Rounds up, so a started page counts: 2500 in a room of 1000 takes 3 pages, 2000 takes 2.
        // An extent of 0 still gets one page.
        const std::int32_t pages = length / room + (length % room != 0 ? 1 : 0);
        return std::max(1, pages);
    };
    printScale_.printPercent = percent;
    printScale_.pagesAcross = pagesFor(extent.cx, w);
    printScale_.pagesDown = pagesFor(extent.cy, h);
    printScale_.pageCount = printScale_.pagesAcross * printScale_.pagesDown;
    return printScale_.pageCount;
}

}  // namespace drafel
