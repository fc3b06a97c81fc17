/*
 * Turns the buttons of the replace form into steps of the control's search session. Each action
 * first passes through prepareAction, which refreshes the members and the session's parameters, so
 * edits made between clicks take effect. The place reached stays in the session, not in the
 * dialog.
 */
#include "documents/find/ReplaceDialog.h"

#include "editing/forms/DataExchange.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ISchemaOwner.h"

namespace drafel {
namespace {

constexpr std::int32_t kBit1Field = 4;
constexpr std::int32_t kBit0Field = 5;
constexpr std::int32_t kTextField = 12;
constexpr std::int32_t kReplacementField = 13;
constexpr std::int32_t kFindNext = 2;
constexpr std::int32_t kReplace = 10;
constexpr std::int32_t kReplaceAll = 11;
constexpr std::int32_t kClose = 3;

}  // namespace

void ReplaceDialog::exchangeData(quent::DataExchangeContext& context) {
    exchangeBoolean(context, kBit1Field, optionBit1);
    exchangeBoolean(context, kBit0Field, optionBit0);
    exchangeString(context, kTextField, findText);
    exchangeString(context, kReplacementField, replacement);
}

void ReplaceDialog::handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown*) {
    if (event != 0) return;
    switch (elementId) {
        case kFindNext: findNext(); break;
        case kReplace: replace(); break;
        case kReplaceAll: replaceAll(); break;
        case kClose:
            if (form()) form()->endForm(2);
            break;
        default: break;
    }
}

void ReplaceDialog::prepareAction() {
    readForm();
    if (IUIService* ui = getUIService()) {
        ui->setLastFindText(tavo::Value(findText));
        ui->setLastReplaceText(tavo::Value(replacement));
    }
    post(kFindStartedNotification);
    post(kReplaceStartedNotification);
    // The flags are built anew without the backward bit, so this form walks forward. With match
    // case alone ticked, they are the item-step and match-case bits.
    std::uint32_t flags = kSearchItemSteps;
    if (optionBit0) flags |= kSearchMatchCase;
    if (optionBit1) flags |= kSearchWholeWord;
    if (engine) engine->setParameters(SearchParameters::forText(findText, flags), engine->provider());
}

void ReplaceDialog::findNext() {
    prepareAction();
    if (!engine) return;
    engine->findNext();
    showFoundItem();
}

void ReplaceDialog::replace() {
    prepareAction();
    if (!engine) return;
    bool done = false;
    // Mode 0 makes the session start a fresh wrap count for this one call.
    if (engine->replace(replacement, 0, done)) return;
    if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText("IDS_STRING_NOTFOUND"), 0x40, {}, {}, 0);
}

void ReplaceDialog::replaceAll() {
    prepareAction();
    if (!engine) return;
    // This must come once, before the loop: it notes where the run starts and clears the wrap
    // count. Calls in mode 1 leave that count alone, so it grows across the loop and can end it.
    engine->beginReplaceAll();
    bool done = false;
    // The work is in the condition; a false answer or `done` ends the run.
    while (engine->replace(replacement, 1, done) && !done) {
    }
}

void ReplaceDialog::showFoundItem() {
    const auto host = windowHost();
    if (!host || !engine) return;
    // The owner is reached through the provider's codec; if the provider, codec or owner is
    // absent, the window's rectangle is left as it is.
    const auto codec = tavo::queryInterface<ISearchLocationCodec>(engine->provider());
    ISchemaOwner* owner = codec ? codec->getOwner() : nullptr;
    if (!owner) return;
    tavo::Rect rect{};
    owner->getSelectedItemScreenRect(rect);
    host->setScreenRect(rect);
}

}  // namespace drafel
