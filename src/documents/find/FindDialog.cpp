/*
 * Moves the find form's fields to and from the dialog's members and answers its buttons. Accepting
 * reads the form first, since the text it publishes comes from the members, and ends the form
 * last.
 */
#include "documents/find/FindDialog.h"

#include "editing/forms/DataExchange.h"
#include "foundation/ServiceGetters.h"

namespace drafel {
namespace {

constexpr std::int32_t kBit1Field = 5;
constexpr std::int32_t kBit0Field = 6;
constexpr std::int32_t kDirectionField = 8;
constexpr std::int32_t kTextField = 12;
constexpr std::int32_t kAccept = 3;
constexpr std::int32_t kClose = 4;

}  // namespace

void FindDialog::exchangeData(quent::DataExchangeContext& context) {
    exchangeBoolean(context, kBit1Field, optionBit1);
    exchangeBoolean(context, kBit0Field, optionBit0);
    exchangeString(context, kTextField, findText);
    // Field -1 stands for the whole form. The direction needs this check of its own because it
    // travels through a local number: forward is written as 0, and a 1 read back makes `forward`
    // false.
    if (context.fieldId != -1 && context.fieldId != kDirectionField) return;
    if (!context.form) throwDataExchangeError(context, kDirectionField);
    double direction = forward ? 0 : 1;
    exchangeNumeric(context, kDirectionField, direction);
    forward = direction == 0;
}

void FindDialog::handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown*) {
    if (event != 0 || !form()) return;
    if (elementId == kAccept) {
        readForm();
        if (IUIService* ui = getUIService()) ui->setLastFindText(tavo::Value(findText));
        post(kFindStartedNotification);
        form()->endForm(1);
    } else if (elementId == kClose) {
        form()->endForm(2);
    }
}

}  // namespace drafel
