// The page setup form's controller: the printer list, the chosen printer's records
// (DEVNAMES built from its enumeration entry, DEVMODEW from its defaults), its papers
// and paper sources, the orientation, the margins and the printer's own properties
// dialog. The schema's settings enter the record once, through the printable, with the
// first printer whose records load; the dialog itself never touches them. The record's
// two blocks are the dialog's own: each is freed when it is replaced and when the
// dialog goes.
#pragma once

#include <cstdint>
#include <vector>

#include "editing/forms/FormDialogBase.h"
#include "editing/print/IPageSetupRecord.h"
#include "orsa/string.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"
#include "win/printer_enumeration.h"

struct IListElement;

namespace drafel {

// The platform's enumerations of the duplex (1 simplex, 2 long edge, 3 short edge, 4 as
// the printer) and of the margin mirroring (0 to 3).
inline constexpr GUID kDuplexTypeId = com::guid("F23B073F-5088-4644-BE56-E7C90AFB8D99");
inline constexpr GUID kMarginMirroringTypeId = com::guid("D20103A6-BF97-4912-91F7-D954EF1A68EA");

// A value of one of the platform's enumerations, made by the value factory of
// `factoryClass` (the platform's general one when none is named); a plain number
// without the factory.
tavo::Value enumerationValue(const GUID& type, std::int32_t code);
tavo::Value enumerationValue(const GUID& factoryClass, const GUID& type, std::int32_t code);
// The code an enumeration value holds, or a number's; false for any other value.
bool enumerationCode(const tavo::Value& value, std::int32_t& code);

class PageSetupDialog : public FormDialogBase, public IPageSetupRecord {
  public:
    // The form's element ids the controller relies on.
    static constexpr std::int32_t kPrinterList = 2;
    static constexpr std::int32_t kViewActionButton = 3;
    static constexpr std::int32_t kPaperList = 5;
    static constexpr std::int32_t kSourceList = 7;
    static constexpr std::int32_t kLandscapeOption = 9;
    static constexpr std::int32_t kPortraitOption = 10;
    static constexpr std::int32_t kLeftMarginField = 12;
    static constexpr std::int32_t kTopMarginField = 15;
    static constexpr std::int32_t kRightMarginField = 17;
    static constexpr std::int32_t kBottomMarginField = 19;
    static constexpr std::int32_t kOkButton = 20;
    static constexpr std::int32_t kCancelButton = 21;
    static constexpr std::int32_t kPropertiesButton = 22;
    static constexpr std::int32_t kDuplexList = 23;
    static constexpr std::int32_t kMirroringList = 26;
    // The record's size as the system's record has it.
    static constexpr DWORD kRecordSize = kPageSetupDlgRecordSize;

    // --- IUnknown: the page setup record first, then the family's ----------------------------
    HRESULT QueryInterface(const GUID& iid, void** out) override { return FormDialogBase::QueryInterface(iid, out); }
    ULONG AddRef() override { return FormDialogBase::AddRef(); }
    ULONG Release() override { return FormDialogBase::Release(); }

    // --- IPageSetupRecord ---------------------------------------------------------------------
    void setPrintable(IPrintable* printable) override { printable_ = printable; }
    PAGESETUPDLGW* getPageSetupDlg() override { return &record_; }
    // The schema's settings applied once, then the form run; true when it ended with OK.
    bool run() override;
    PageSetupChoices* getChoices() override { return nullptr; }

    // The margins into the members (hundredths of a millimetre) and back, as whole
    // millimetres in the four fields.
    void exchangeData(quent::DataExchangeContext& context) override;

    // The form's values into the members, then the form ends with 1.
    virtual void accept(IUnknown* argument);
    virtual void setPrinterName(const orsa::BasicString& name) { printerName_ = name; }
    virtual void setOpenedFromPrint(bool fromPrint) { openedFromPrint_ = fromPrint; }
    // The device mode's paper, source and orientation into the form.
    virtual void updateFromDeviceMode();
    // After each printer choice, whether its records loaded.
    virtual void onPrinterSelected(bool) {}

    // Selects a printer by its index in the enumeration (the last for one beyond it):
    // its DEVNAMES, its default records, its capabilities. False without printers, for a
    // negative index, or without memory for the DEVNAMES: then nothing changed.
    bool selectPrinter(std::int32_t index);
    // The index of the printer named so exactly (case and length), 0 when none is.
    std::int32_t findPrinterByName(const orsa::BasicString& name) const;
    // The printable's settings into the record, once, when it has a DEVNAMES.
    void applyTargetSettings();

    std::int32_t printerCount() const noexcept { return printerCount_; }
    std::int32_t currentPrinter() const noexcept { return currentPrinter_; }
    std::int32_t paperCount() const noexcept { return static_cast<std::int32_t>(paperIds_.size()); }
    std::int32_t binCount() const noexcept { return static_cast<std::int32_t>(binIds_.size()); }

  protected:
    PageSetupDialog();
    ~PageSetupDialog() override;

    void* findOwnInterface(const GUID& iid) override;
    // The duplex and mirroring lists, then the printers.
    bool prepareForm() override;
    void handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) override;

    // The record's device mode block (null when there is none); a writer locks it.
    HGLOBAL devMode() const { return record_.hDevMode; }
    // A form element by id, queried for the interface; null when the form has none.
    template <class Interface>
    tavo::InterfacePtr<Interface> element(std::int32_t id) const;

  private:
    bool fillChoiceLists();
    bool initPrinters();
    // The printers into their buffer and the printer list; a failed enumeration raises a
    // print exception with the system's text of the error.
    void enumPrinters();
    // The current printer's papers and sources into their lists; a failed paper query
    // raises a print exception and leaves the lists as they were.
    void loadPrinterCapabilities();
    void applyPaperSelection();
    void applySourceSelection();
    void setPaperOrientation();
    void editPrinterProperties(const orsa::BasicString& deviceName);
    void showPrinterProperties();
    // The message that the printer's characteristics could not be loaded; Cancel closes
    // the form.
    void reportUnloadedPrinter(bool withCancel);
    const PRINTER_INFO_2W* printer(std::int32_t index) const;

    IPrintable* printable_ = nullptr;
    PAGESETUPDLGW record_{};
    bool settingsApplied_ = false;
    bool openedFromPrint_ = false;
    orsa::BasicString printerName_;
    tavo::InterfacePtr<IPrintSettings> printSettings_;
    // The enumeration's records and their texts, aligned for the records' pointers.
    std::vector<std::uint64_t> printers_;
    std::vector<char16_t> paperNames_;
    std::vector<SHORT> paperIds_;
    std::vector<char16_t> binNames_;
    std::vector<SHORT> binIds_;
    std::int32_t printerCount_ = 0;
    std::int32_t currentPrinter_ = 0;
};

template <class Interface>
tavo::InterfacePtr<Interface> PageSetupDialog::element(std::int32_t id) const {
    tavo::InterfacePtr<Interface> found;
    if (view()) view()->findElement(reinterpret_cast<IUnknown**>(found.put()), id, Interface::iid);
    return found;
}

}  // namespace drafel
