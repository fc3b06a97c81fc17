/*
 * Runs a page setup form over a PAGESETUPDLGW record whose device mode and device names it owns.
 * Opening fills the lists, enumerates the printers and selects one. selectPrinter then rebuilds
 * the names, loads the printer's setup, lets the printable apply its settings, and reads papers
 * and sources before the elements are set from the device mode. Later, element commands write
 * single choices back into that device mode, while the margins travel through exchangeData. List
 * indices are the link throughout: they index printers_, paperIds_ and binIds_, so lists and
 * tables must be filled in the same order.
 */
#include "editing/print/PageSetupDialog.h"

#include <algorithm>
#include <limits>
#include <string>

#include "control/base/GlobalMemory.h"
#include "editing/forms/DataExchange.h"
#include "editing/print/PrintRecords.h"
#include "foundation/ComUtilities.h"
#include "foundation/ErrorTexts.h"
#include "foundation/ServiceGetters.h"
#include "quent/form_control.h"
#include "quent/form_exceptions.h"
#include "services/printable.h"
#include "services/ui_service.h"
#include "tavo/resource_bundle.h"
#include "tavo/value_objects.h"
#include "tavo/value_type.h"

namespace drafel {

namespace {

// The widths of a paper's and a paper source's name, in UTF-16 units.
constexpr std::size_t kPaperNameUnits = 64;
constexpr std::size_t kBinNameUnits = 24;
// The fixed part of a DEVNAMES: four words and three terminating zeros.
constexpr std::size_t kDevNamesFixedBytes = 14;
// The driver's dialog: the current settings in, the dialog shown, the result out.
constexpr DWORD kPropertiesDialogMode = DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER;
// Margins beyond this many millimetres stop there: their hundredths still fit.
constexpr std::int32_t kLargestMargin = std::numeric_limits<std::int32_t>::max() / 100;
// The list item for an index and a text, as the form library makes it.
quent::ListItem listItem(std::int32_t index, const std::u16string& text) {
    return {tavo::Value(static_cast<double>(index)), orsa::BasicString(text.c_str())};
}

// A null text counts as 0 units, so a printer entry without a port, say, still gets an empty,
// terminated string in its DEVNAMES.
std::size_t length(LPCWSTR text) { return text ? std::char_traits<char16_t>::length(text) : 0; }

// A name of a fixed-width table, cut at its first zero or at the width.
std::u16string fixedName(const std::vector<char16_t>& names, std::size_t index, std::size_t width) {
    // A name that fills its whole width has no terminating zero, so the search must stop at the
    // width. With width 24, the name at index 2 starts at unit 48.
    const char16_t* start = names.data() + index * width;
    return std::u16string(start, std::find(start, start + width, u'\0'));
}

// The last index whose id is `id`; 0 when none is.
std::int32_t lastIndexOf(const std::vector<SHORT>& ids, SHORT id) {
    // The test comes before the decrement, so the unsigned index cannot run below 0 and an empty
    // table falls through to the return. For ids {1, 9, 9} and id 9 the result is 2. A result of 0
    // may mean the first entry or no match.
    for (std::size_t i = ids.size(); i-- > 0;)
        if (ids[i] == id) return static_cast<std::int32_t>(i);
    return 0;
}

}  // namespace

tavo::Value enumerationValue(const GUID& type, std::int32_t code) {
    return enumerationValue(classes::kValueFactory, type, code);
}

tavo::Value enumerationValue(const GUID& factoryClass, const GUID& type, std::int32_t code) {
    tavo::InterfacePtr<IValueFactory> factory;
    createValueFactory(factory, factoryClass);
    // Without a factory the code travels as a plain number, which enumerationCode also accepts, so
    // the round trip still works.
    if (!factory) return tavo::Value(static_cast<double>(code));
    tavo::IValue* made = nullptr;
    factory->makeValue(&made, type, code);
    const auto held = tavo::InterfacePtr<tavo::IValue>::adopt(made);
    return tavo::Value(static_cast<IUnknown*>(held.get()));
}

bool enumerationCode(const tavo::Value& value, std::int32_t& code) {
    // An enumeration object is tried before a plain number. When neither fits, code is left
    // untouched and the caller decides what a failure means.
    if (auto enumeration = tavo::queryInterface<IEnumerationValue>(value.getObject())) {
        code = enumeration->getCode();
        return true;
    }
    if (!value.isNumber()) return false;
    code = numberOr(value, 0);
    return true;
}

PageSetupDialog::PageSetupDialog() : FormDialogBase(u"LUMEQPageSetupDialog.f") {
    record_.lStructSize = kRecordSize;
    // The pointer may still be null afterwards; selectPrinter tests it and then treats the printer
    // as not loaded.
    createPrintSettings(printSettings_);
}

// The controller owns both blocks, so handles left in the record must not be used after the
// controller is gone.
PageSetupDialog::~PageSetupDialog() {
    freeGlobalMemory(record_.hDevMode);
    freeGlobalMemory(record_.hDevNames);
}

void* PageSetupDialog::findOwnInterface(const GUID& iid) {
    // The cast selects the IPageSetupRecord base before the pointer becomes void*; a plain this
    // could carry the address of a different base.
    if (iid == IPageSetupRecord::iid) return static_cast<IPageSetupRecord*>(this);
    return FormDialogBase::findOwnInterface(iid);
}

// --- running ---------------------------------------------------------------------------------------

bool PageSetupDialog::run() {
    // Works at this point only if the record already has device names; otherwise the first printer
    // selected while the form opens makes the same call.
    applyTargetSettings();
    IUIService* ui = getUIService();
    // 1 is the result accept ends the form with. Without a UI service nothing is shown and the
    // answer is false.
    return ui && ui->openFormWindow(ownWindow(), 0, 0, 0, tavo::Rect{}, 1, 0, 0, 0) == 1;
}

void PageSetupDialog::accept(IUnknown*) {
    if (!form()) return;
    // The fields have to be read while the form is still open; -1 asks for all of them.
    form()->updateData(true, -1);
    form()->endForm(1);
}

void PageSetupDialog::applyTargetSettings() {
    // The settings of the printable are applied once. After a success the flag stops later calls,
    // so choosing another printer does not put the printable's settings over what the user has
    // changed since. A false answer leaves the flag clear, and the next call tries again.
    if (settingsApplied_ || !record_.hDevNames || !printable_) return;
    settingsApplied_ = printable_->applyPrintSettingsToDevice(static_cast<IPageSetupRecord*>(this));
    if (form()) form()->updateData(false, -1);
}

// --- opening -----------------------------------------------------------------------------------------

bool PageSetupDialog::prepareForm() { return fillChoiceLists(); }

bool PageSetupDialog::fillChoiceLists() {
    const auto fill = [&](std::int32_t id, const GUID& type, std::initializer_list<std::int32_t> codes) {
        auto list = element<IListElement>(id);
        // A form without this list, or a list without items, is passed over, so a form file may
        // leave the list out.
        if (!list || !list->getItems()) return;
        for (std::int32_t code : codes) list->getItems()->addItem({enumerationValue(type, code), orsa::BasicString()});
    };
    // Simplex, short edge, long edge, as the printer.
    fill(kDuplexList, kDuplexTypeId, {1, 3, 2, 4});
    fill(kMirroringList, kMarginMirroringTypeId, {0, 1, 2, 3});
    // The lists are filled before a printer is chosen because that choice can reach
    // updateFromDeviceMode, where a derived class sets the duplex list.
    return initPrinters();
}

bool PageSetupDialog::initPrinters() {
    // When the enumeration fails, the error is shown and printers_ stays empty. selectPrinter then
    // returns false, which makes prepareForm, and with it the opening of the form, fail.
    try {
        enumPrinters();
    } catch (const tavo::Exception& error) {
        if (IUIService* ui = getUIService()) ui->reportException(error, 0, true, 0, ExceptionReportOptions{});
    }
    // Device names already in the record win over printerName_. If the name is not found or cannot
    // be read, index 0 selects the first printer.
    std::int32_t index = 0;
    if (record_.hDevNames) {
        const LockedBlock<DEVNAMES> names(record_.hDevNames);
        if (names.get()) index = findPrinterByName(orsa::BasicString(names.stringAt(names.get()->wDeviceOffset).c_str()));
    } else {
        index = findPrinterByName(printerName_);
    }
    const bool selected = selectPrinter(index);
    IAppearanceService* appearance = getAppearanceService();
    applyInterfaceVariant(appearance ? appearance->getInterfaceVariant() : 0);
    return selected;
}

void PageSetupDialog::enumPrinters() {
    constexpr DWORD kLocalAndConnections = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD returned = 0;
    // The first call passes no buffer and only asks for the size. With printers present it fails
    // with ERROR_INSUFFICIENT_BUFFER, which is expected; with none it succeeds and leaves needed
    // at 0. Other errors are thrown.
    if (!EnumPrintersW(kLocalAndConnections, nullptr, 2, nullptr, 0, &needed, &returned) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        throw quent::PrintException(osErrorText(GetLastError()));
    if (needed == 0) return;
    // Whole 64-bit words keep the records and the pointers in them aligned. The size is rounded
    // up: 1001 bytes give (1001 + 7) / 8 = 126 words, or 1008 bytes.
    std::vector<std::uint64_t> buffer((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    if (!EnumPrintersW(kLocalAndConnections, nullptr, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed,
                       &returned))
        throw quent::PrintException(osErrorText(GetLastError()));
    // Must be a move: the records hold pointers to strings inside this same buffer, and a move
    // keeps its address. With a copy those pointers would refer to the freed original.
    printers_ = std::move(buffer);
    printerCount_ = static_cast<std::int32_t>(returned);
    auto list = element<IListElement>(kPrinterList);
    if (!list || !list->getItems()) return;
    // Each item sits at its printer's index in printers_, which is what selectPrinter expects when
    // it is given the list's current index.
    for (std::int32_t i = 0; i < printerCount_; ++i)
        list->getItems()->addItem(listItem(i, printer(i)->pPrinterName ? printer(i)->pPrinterName : u""));
}

const PRINTER_INFO_2W* PageSetupDialog::printer(std::int32_t index) const {
    // The records lie one after another from the start of the buffer, so record 3 begins 3 *
    // kPrinterInfo2Size bytes in. The index is not checked here; callers keep it from 0 to
    // printerCount_ - 1.
    const auto* bytes = reinterpret_cast<const unsigned char*>(printers_.data());
    return reinterpret_cast<const PRINTER_INFO_2W*>(bytes + static_cast<std::size_t>(index) * kPrinterInfo2Size);
}

std::int32_t PageSetupDialog::findPrinterByName(const orsa::BasicString& name) const {
    // An empty or unknown name gives 0, the same as a match on the first printer, so callers
    // cannot tell them apart. The comparison is exact, including case.
    if (name.empty()) return 0;
    for (std::int32_t i = 0; i < printerCount_; ++i) {
        const LPCWSTR printerName = printer(i)->pPrinterName;
        if (printerName && std::u16string_view(printerName) == name.view()) return i;
    }
    return 0;
}

// --- choosing a printer --------------------------------------------------------------------------------

bool PageSetupDialog::selectPrinter(std::int32_t index) {
    // A list without a selection gives a negative index: nothing is chosen then.
    if (printers_.empty() || printerCount_ <= 0 || index < 0) return false;
    // An index past the end is drawn back to the last printer: 7 with three printers selects 2.
    const std::int32_t chosen = std::min(index, printerCount_ - 1);
    const PRINTER_INFO_2W& entry = *printer(chosen);
    const std::size_t driverLength = length(entry.pDriverName);
    const std::size_t nameLength = length(entry.pPrinterName);
    const std::size_t portLength = length(entry.pPortName);
    // Lengths are in UTF-16 units, the size in bytes. Driver, name and port of 8, 6 and 5 units
    // need 2 * 19 + 14 = 52 bytes: four header words plus strings of 9, 7 and 6 units with their
    // zeros, 26 units in all.
    const std::size_t size = 2 * (driverLength + nameLength + portLength) + kDevNamesFixedBytes;
    HGLOBAL names = GlobalAlloc(GMEM_MOVEABLE, size);
    // Nothing has been changed up to here, so a failed allocation leaves the former printer and
    // its names in force.
    if (!names) return false;
    currentPrinter_ = chosen;
    if (auto* header = static_cast<DEVNAMES*>(GlobalLock(names))) {
        // DEVNAMES offsets count characters from the start of the block, not bytes, and 4 skips
        // the four header words. With the lengths 8 and 6 the device name starts at 4 + 8 + 1 = 13
        // and the port at 13 + 6 + 1 = 20.
        header->wDriverOffset = 4;
        header->wDeviceOffset = static_cast<WORD>(header->wDriverOffset + driverLength + 1);
        header->wOutputOffset = static_cast<WORD>(header->wDeviceOffset + nameLength + 1);
        header->wDefault = (entry.Attributes & PRINTER_ATTRIBUTE_DEFAULT) ? DN_DEFAULTPRN : 0;
        auto* units = reinterpret_cast<char16_t*>(header);
        const auto place = [&](WORD offset, LPCWSTR text, std::size_t count) {
            std::copy_n(text ? text : u"", count, units + offset);
            units[offset + count] = u'\0';
        };
        place(header->wDriverOffset, entry.pDriverName, driverLength);
        place(header->wDeviceOffset, entry.pPrinterName, nameLength);
        place(header->wOutputOffset, entry.pPortName, portLength);
        GlobalUnlock(names);
    }
    freeGlobalMemory(record_.hDevNames);
    record_.hDevNames = names;

    bool loaded = false;
    if (openedFromPrint_) {
        reportUnloadedPrinter(true);
    } else {
        tavo::InterfacePtr<IGlobalMemoryHolder> modeHolder;
        tavo::InterfacePtr<IGlobalMemoryHolder> namesHolder;
        if (printSettings_)
            printSettings_->getPrinterSetup(orsa::BasicString(entry.pPrinterName ? entry.pPrinterName : u""),
                                            modeHolder.put(), namesHolder.put());
        if (modeHolder && namesHolder) {
            copyGlobalMemory(record_.hDevNames, namesHolder->getBlock());
            if (!record_.hDevMode) copyGlobalMemory(record_.hDevMode, modeHolder->getBlock());
            loaded = record_.hDevNames && record_.hDevMode;
        }
        if (loaded) {
            // The order matters. The printable's settings may change the record, the capabilities
            // are asked for with that device mode, and updateFromDeviceMode looks up paper and
            // source in the id tables the capabilities have just filled.
            applyTargetSettings();
            loadPrinterCapabilities();
            updateFromDeviceMode();
        } else {
            reportUnloadedPrinter(false);
        }
    }
    // The flag covers one selection only. The next printer picked in the list goes through the
    // loading branch instead of being reported straight away.
    openedFromPrint_ = false;
    onPrinterSelected(loaded);
    if (auto list = element<IListElement>(kPrinterList)) list->setCurrentIndex(currentPrinter_, 0);
    // True means that a printer was chosen, not that its setup was loaded; that result went to
    // onPrinterSelected.
    return true;
}

void PageSetupDialog::reportUnloadedPrinter(bool withCancel) {
    IUIService* ui = getUIService();
    // Without a UI service nobody can be asked, so the form simply stays open with the unloaded
    // printer.
    if (!ui) return;
    const std::int32_t answer =
        ui->messageBox(tavo::load_module_wstring("quent", "IDS_PRINTERROR_SELECTOTHERPRINTER"), withCancel ? 1 : 0,
                       tavo::load_module_wstring("quent", "IDS_PRINTERROR_ERRORLOADPRINTER_CHARACTERISTICS"),
                       MessageButtonTexts{}, 0);
    if (answer == msgbox::kAnswerCancel) closeForm();
}

void PageSetupDialog::loadPrinterCapabilities() {
    const PRINTER_INFO_2W& entry = *printer(currentPrinter_);
    // The device mode may be null; DeviceCapabilitiesW then answers from the driver's defaults.
    const LockedBlock<DEVMODEW> locked(record_.hDevMode);
    const DEVMODEW* devMode = locked.get();
    // Without an output buffer the call returns the number of papers, which sizes both tables
    // below; a negative result is a failure.
    const int papers = DeviceCapabilitiesW(entry.pPrinterName, entry.pPortName, DC_PAPERNAMES, nullptr, devMode);
    if (papers < 0) throw quent::PrintException(printErrorText());
    // Three papers take 3 * 64 = 192 units of names and three ids. Names and ids come from
    // separate queries and belong together by index.
    std::vector<char16_t> paperNames(static_cast<std::size_t>(papers) * kPaperNameUnits);
    std::vector<SHORT> paperIds(static_cast<std::size_t>(papers));
    DeviceCapabilitiesW(entry.pPrinterName, entry.pPortName, DC_PAPERNAMES, paperNames.data(), devMode);
    DeviceCapabilitiesW(entry.pPrinterName, entry.pPortName, DC_PAPERS, reinterpret_cast<LPWSTR>(paperIds.data()),
                        devMode);
    // A printer that cannot tell its sources has none.
    const int bins = std::max(0, DeviceCapabilitiesW(entry.pPrinterName, entry.pPortName, DC_BINNAMES, nullptr, devMode));
    std::vector<char16_t> binNames(static_cast<std::size_t>(bins) * kBinNameUnits);
    std::vector<SHORT> binIds(static_cast<std::size_t>(bins));
    if (bins > 0) {
        DeviceCapabilitiesW(entry.pPrinterName, entry.pPortName, DC_BINNAMES, binNames.data(), devMode);
        DeviceCapabilitiesW(entry.pPrinterName, entry.pPortName, DC_BINS, reinterpret_cast<LPWSTR>(binIds.data()),
                            devMode);
    }
    // The members are replaced only after the queries, so an exception on the way leaves the
    // former tables complete and still matching each other by index.
    paperNames_ = std::move(paperNames);
    paperIds_ = std::move(paperIds);
    binNames_ = std::move(binNames);
    binIds_ = std::move(binIds);

    const auto fill = [&](std::int32_t id, const std::vector<char16_t>& names, std::size_t width,
                          const std::vector<SHORT>& ids, SHORT current) {
        auto list = element<IListElement>(id);
        if (!list || !list->getItems()) return;
        // Resizing first gives setItem a place for each index and cuts the tail left by a printer
        // with more entries: going from 40 papers to 12 leaves 12 items.
        list->getItems()->resize(static_cast<std::int32_t>(ids.size()));
        for (std::size_t i = 0; i < ids.size(); ++i)
            list->getItems()->setItem(static_cast<std::int32_t>(i),
                                      listItem(static_cast<std::int32_t>(i), fixedName(names, i, width)));
        // An id the printer does not list selects index 0, as does a missing device mode.
        list->setCurrentIndex(devMode ? lastIndexOf(ids, current) : 0, 0);
    };
    fill(kPaperList, paperNames_, kPaperNameUnits, paperIds_, devMode ? devMode->dmPaperSize : 0);
    fill(kSourceList, binNames_, kBinNameUnits, binIds_, devMode ? devMode->dmDefaultSource : 0);
}

// --- the device mode and the form --------------------------------------------------------------------

void PageSetupDialog::updateFromDeviceMode() {
    // The values are copied out under a short lock because the steps below set elements and may
    // call applyPaperSelection, which locks the same block to write it.
    SHORT paperSize = 0;
    SHORT source = 0;
    SHORT orientation = 0;
    {
        const LockedBlock<DEVMODEW> locked(record_.hDevMode);
        if (!locked.get()) return;
        paperSize = locked.get()->dmPaperSize;
        source = locked.get()->dmDefaultSource;
        orientation = locked.get()->dmOrientation;
    }
    if (auto papers = element<IListElement>(kPaperList)) {
        const std::int32_t index = lastIndexOf(paperIds_, paperSize);
        // Setting an index that is already current may bring no change event, and event 8 is what
        // leads to applyPaperSelection, so the paper is written directly. This matters when
        // lastIndexOf falls back to 0: a paper id unknown to this printer is then replaced by the
        // id at index 0.
        if (papers->getCurrentIndex() == index) applyPaperSelection();
        else papers->setCurrentIndex(index, 0);
    }
    if (auto sources = element<IListElement>(kSourceList)) sources->setCurrentIndex(lastIndexOf(binIds_, source), 0);
    if (auto landscape = element<IOptionElement>(kLandscapeOption))
        landscape->setState(orientation == DMORIENT_PORTRAIT ? 0 : 1);
}

// The three writes of the form's choices change their one field: dmFields stays.
void PageSetupDialog::applyPaperSelection() {
    auto papers = element<IListElement>(kPaperList);
    // A missing list gives -1, which, like an index beyond the table, leaves the device mode as it
    // was.
    const std::int32_t index = papers ? papers->getCurrentIndex() : -1;
    if (index < 0 || index >= paperCount()) return;
    const LockedBlock<DEVMODEW> locked(record_.hDevMode);
    if (locked.get()) locked.get()->dmPaperSize = paperIds_[static_cast<std::size_t>(index)];
}

void PageSetupDialog::applySourceSelection() {
    auto sources = element<IListElement>(kSourceList);
    // The list and binIds_ were filled in one order by loadPrinterCapabilities, so the list's
    // index picks the driver's own source id.
    const std::int32_t index = sources ? sources->getCurrentIndex() : -1;
    if (index < 0 || index >= binCount()) return;
    const LockedBlock<DEVMODEW> locked(record_.hDevMode);
    if (locked.get()) locked.get()->dmDefaultSource = binIds_[static_cast<std::size_t>(index)];
}

void PageSetupDialog::setPaperOrientation() {
    auto landscape = element<IOptionElement>(kLandscapeOption);
    // Both orientation options lead here, but only the landscape one is read; without it the page
    // is portrait.
    const bool isLandscape = landscape && landscape->getState() != 0;
    const LockedBlock<DEVMODEW> locked(record_.hDevMode);
    if (locked.get()) locked.get()->dmOrientation = isLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

void PageSetupDialog::showPrinterProperties() {
    // The fields are read first so that the driver's dialog starts from what the form shows,
    // including what a derived class writes into the device mode. Afterwards the elements and
    // fields are set again from the result; if the dialog was cancelled, the device mode is
    // unchanged.
    if (form()) form()->updateData(true, -1);
    orsa::BasicString device;
    {
        const LockedBlock<DEVNAMES> names(record_.hDevNames);
        if (names.get()) device = orsa::BasicString(names.stringAt(names.get()->wDeviceOffset).c_str());
    }
    editPrinterProperties(device);
    updateFromDeviceMode();
    if (form()) form()->updateData(false, -1);
}

void PageSetupDialog::editPrinterProperties(const orsa::BasicString& deviceName) {
    // A writable copy, because the two printer functions take the name as a non-const string.
    std::u16string name(deviceName.view());
    PrinterHandle opened = nullptr;
    if (!OpenPrinterW(name.data(), &opened, nullptr)) throw quent::PrintException(printErrorText());
    // Closes the printer on the early returns below as well as at the end.
    struct PrinterHandleGuard {
        PrinterHandle handle;
        ~PrinterHandleGuard() { ClosePrinter(handle); }
    } guard{opened};
    const HWND window = view() ? view()->getWindowHandle() : HWND{};
    // Mode 0 only asks for the size, which includes the driver's private data behind the public
    // DEVMODEW; a block of just the public size could be too small. A negative answer or one below
    // the public record ends the edit.
    const LONG size = DocumentPropertiesW(window, opened, name.data(), nullptr, nullptr, 0);
    if (size < static_cast<LONG>(kDevModeRecordSize)) return;
    HGLOBAL edited = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
    if (!edited) return;
    LONG answer = -1;
    {
        const LockedBlock<DEVMODEW> current(record_.hDevMode);
        // The driver writes into a new block, so a cancelled or failed dialog leaves the record's
        // device mode untouched.
        void* output = GlobalLock(edited);
        answer = DocumentPropertiesW(window, opened, name.data(), static_cast<DEVMODEW*>(output), current.get(),
                                     kPropertiesDialogMode);
        GlobalUnlock(edited);
    }
    // Both locks have ended with the block above, so the old device mode can be freed. On IDOK the
    // record takes over the new block; otherwise it is freed here, so it has one owner either way.
    if (answer == IDOK) {
        freeGlobalMemory(record_.hDevMode);
        record_.hDevMode = edited;
    } else {
        GlobalFree(edited);
    }
}

void PageSetupDialog::handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) {
    // Lists react to event 8, the orientation options to 1 and buttons to 0; other events of these
    // elements are ignored.
    switch (elementId) {
        case kPrinterList:
            if (event != 8) return;
            // selectPrinter refuses a negative index and fails when memory runs out. The list is
            // then set back to the printer in use, so that list and record agree.
            if (auto list = element<IListElement>(kPrinterList); list && !selectPrinter(list->getCurrentIndex()))
                list->setCurrentIndex(currentPrinter_, 0);
            return;
        case kPaperList:
            if (event == 8) applyPaperSelection();
            return;
        case kSourceList:
            if (event == 8) applySourceSelection();
            return;
        case kLandscapeOption:
        case kPortraitOption:
            if (event == 1) setPaperOrientation();
            return;
        case kOkButton:
            if (event == 0) accept(argument);
            return;
        case kCancelButton:
            if (event == 0) closeForm();
            return;
        case kPropertiesButton:
            if (event == 0) showPrinterProperties();
            return;
        case kViewActionButton:
            if (event == 0 && view()) view()->runViewAction();
            return;
        default: return;
    }
}

// --- the margins ---------------------------------------------------------------------------------------

void PageSetupDialog::exchangeData(quent::DataExchangeContext& context) {
    // Ties a field id to an edge of rtMargin through a member pointer, so one loop serves both
    // directions for the four margins.
    struct MarginField {
        std::int32_t id;
        LONG RECT::*edge;
    };
    // Left, top, bottom, right.
    const MarginField fields[] = {{kLeftMarginField, &RECT::left},
                                  {kTopMarginField, &RECT::top},
                                  {kBottomMarginField, &RECT::bottom},
                                  {kRightMarginField, &RECT::right}};
    for (const MarginField& field : fields) {
        LONG& margin = record_.rtMargin.*field.edge;
        // The form works in whole millimetres while the record holds hundredths: the integer
        // division shows 2540 as 25, and reading that back stores 2500.
        double millimetres = static_cast<double>(margin / 100);
        exchangeNumeric(context, field.id, millimetres);
        // The test keeps a margin whose field was not exchanged; without it, reading some other
        // field would turn 2540 into 2500. The clamp comes before the multiplication: the limit
        // 21474836 times 100 is 2147483600, which still fits in 32 bits.
        if (context.fromForm && (context.fieldId == -1 || context.fieldId == field.id))
            margin = std::clamp(truncateToInt32(millimetres), -kLargestMargin, kLargestMargin) * 100;
    }
}

}  // namespace drafel
