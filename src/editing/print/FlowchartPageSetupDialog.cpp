/*
 * Extends the page setup with the fit mode, page-draw option, margin mirroring and duplex, all
 * kept in choices_. The duplex lives in two places, choices_ and the printer's device mode: a read
 * of the form copies it into the device mode, and updateFromDeviceMode takes it back. Both
 * directions stop when the choice is to follow the printer. The base class calls these overrides
 * while it loads the form, exchanges fields and selects a printer.
 */
#include "editing/print/FlowchartPageSetupDialog.h"

#include "editing/forms/DataExchange.h"
#include "editing/print/PrintRecords.h"
#include "foundation/ServiceGetters.h"
#include "quent/form_control.h"
#include "services/appearance_service.h"

namespace drafel {

namespace {

constexpr std::int32_t kFitModeField = 33;
constexpr std::int32_t kPageDrawOptionField = 36;

// 1 and 2 are the fit modes; any other value prints at 100 %.
std::int32_t knownFitMode(std::int32_t mode) { return mode == 1 || mode == 2 ? mode : 0; }

// A list's code from the form into a member; a value that holds no code fails the exchange.
void exchangeCode(quent::DataExchangeContext& context, std::int32_t fieldId, std::int32_t& member) {
    tavo::Value value;
    exchangeValue(context, fieldId, value);
    // For another field the value is still empty, and the check below would throw although nothing
    // was read.
    if (context.fieldId != -1 && context.fieldId != fieldId) return;
    std::int32_t code = 0;
    if (!enumerationCode(value, code)) throwDataExchangeError(context, fieldId);
    member = code;
}

}  // namespace

const std::vector<std::int32_t>& FlowchartPageSetupDialog::printerDependentElements() {
    static const std::vector<std::int32_t> ids = {5, 7, 9, 10, 23, 12, 15, 17, 19, 20, 22, 33, 34, 36, 26, 8};
    return ids;
}

const char16_t* FlowchartPageSetupDialog::formName() {
    // Without the service the variant is unknown and the normal form is used.
    IAppearanceService* appearance = getAppearanceService();
    return appearance && isLargeVariant(appearance->getInterfaceVariant()) ? u"LUMEQPageSetupDialog_Large.f"
                                                                           : u"LUMEQPageSetupDialog.f";
}

void FlowchartPageSetupDialog::exchangeData(quent::DataExchangeContext& context) {
    // The margins go first, so a margin that fails the exchange leaves the choices as they were.
    PageSetupDialog::exchangeData(context);
    if (context.fromForm) {
        exchangeBoolean(context, kPageDrawOptionField, choices_.pageDrawOption);
        double fitMode = 0;
        exchangeNumeric(context, kFitModeField, fitMode);
        // When a different field is exchanged, fitMode is still its starting 0 and would wipe out
        // the chosen mode. For its own field, 2 stays 2 and 5 becomes 0.
        if (context.fieldId == -1 || context.fieldId == kFitModeField)
            choices_.fitMode = knownFitMode(truncateToInt32(fitMode));
        exchangeCode(context, kMirroringList, choices_.marginMirroring);
        exchangeCode(context, kDuplexList, choices_.duplex);
        // The device mode keeps its own duplex when the choice follows the printer. Otherwise
        // DM_DUPLEX must be set along with the value, since dmFields tells a driver which members
        // count.
        if (choices_.duplex != kDuplexAsPrinter) {
            const LockedBlock<DEVMODEW> locked(devMode());
            if (DEVMODEW* mode = locked.get()) {
                mode->dmDuplex = static_cast<SHORT>(choices_.duplex);
                mode->dmFields |= DM_DUPLEX;
            }
        }
        return;
    }
    exchangeBoolean(context, kPageDrawOptionField, choices_.pageDrawOption);
    double fitMode = knownFitMode(choices_.fitMode);
    exchangeNumeric(context, kFitModeField, fitMode);
    // The codes are wrapped in the same enumeration values that fillChoiceLists put into the two
    // lists.
    putFormValue(context, kMirroringList, enumerationValue(kMarginMirroringTypeId, choices_.marginMirroring));
    putFormValue(context, kDuplexList, enumerationValue(kDuplexTypeId, choices_.duplex));
}

void FlowchartPageSetupDialog::updateFromDeviceMode() {
    if (choices_.duplex != kDuplexAsPrinter) {
        bool read = false;
        {
            const LockedBlock<DEVMODEW> locked(devMode());
            if (const DEVMODEW* mode = locked.get()) {
                // Without DM_DUPLEX the dmDuplex member carries no setting, so 1, simplex, is
                // taken.
                choices_.duplex = (mode->dmFields & DM_DUPLEX) ? mode->dmDuplex : 1;
                read = true;
            }
        }
        // The list is set only after the lock has ended, and not at all when there was no device
        // mode to read.
        if (read) {
            if (auto duplex = element<IValueElement>(kDuplexList))
                duplex->setValue(enumerationValue(kDuplexTypeId, choices_.duplex));
        }
    }
    PageSetupDialog::updateFromDeviceMode();
}

void FlowchartPageSetupDialog::onPrinterSelected(bool loaded) {
    // selectPrinter calls this for loaded and unloaded printers alike, so elements disabled by one
    // choice are enabled again by the next. Ids without an element are passed over.
    for (std::int32_t id : printerElements_)
        if (auto appearance = element<IControlAppearance>(id)) appearance->setEnabled(loaded);
}

}  // namespace drafel
