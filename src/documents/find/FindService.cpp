/*
 * Carries out the find, replace and repeat commands of a control. An accepted find form and a
 * repeated find both end in findText, which loads the session with the current flags and takes one
 * step; the replace form drives the same session directly while it is open. The flags keep the
 * user's choices between commands, and the session keeps the place reached.
 */
#include "documents/find/FindService.h"

#include "documents/find/FindDialog.h"
#include "documents/find/ReplaceDialog.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/CommandIds.h"

namespace drafel {
namespace {

constexpr std::int32_t kForwardEntry = 61;
constexpr std::int32_t kBackwardEntry = 62;
constexpr std::int32_t kEntryByValue = 65;

// Bit 0 selects match case and bit 1 whole word; as both are plain booleans, swapped arguments
// would still compile. The result has neither the direction nor the item-step bit.
std::uint32_t optionFlags(bool optionBit0, bool optionBit1) {
    return (optionBit0 ? kSearchMatchCase : 0u) | (optionBit1 ? kSearchWholeWord : 0u);
}

// Shows a form controller modally and gives its end code.
std::int32_t runModal(FormDialogBase& dialog) {
    IUIService* ui = getUIService();
    // Without a user-interface service the answer is 0, which differs from the accept code 1, so
    // the find form counts as not accepted.
    return ui ? ui->openFormWindow(dialog.ownWindow(), 0, 0, 0, tavo::Rect{}, 1, 0, 0, 0) : 0;
}

// Holds the reference a controller was made with.
template <class Dialog>
struct DialogHold {
    Dialog* dialog = FormDialogBase::create<Dialog>();
    // The release happens on every way out of the scope, including the early returns.
    ~DialogHold() {
        if (dialog) dialog->Release();
    }
};

}  // namespace

const std::vector<CommandFamily<FindService>>& FindService::commandFamilies() const {
    // One table serves all instances, so the handlers capture nothing and receive the service as
    // an argument.
    static const std::vector<CommandFamily<FindService>> families = {
        {{kCmdFind, kCmdReplace},
         CommandGate::always,
         [](FindService& s, const CommandInvocation& c) { s.showFindReplaceDialog(c.command == kCmdFind); },
         [](FindService& s, ICommandUIState& state) { s.updateFindCommandState(state); }},
        {{kCmdRepeatFind},
         CommandGate::always,
         [](FindService& s, const CommandInvocation& c) { s.repeatFind(c); },
         [](FindService& s, ICommandUIState& state) { s.updateFindCommandState(state); }},
    };
    return families;
}

bool FindService::findText(const orsa::BasicString& text) {
    const tavo::InterfacePtr<ISearchableTexts> provider = context_.searchableTexts();
    searchParameters_.findText = text;
    searchParameters_.flags = findFlags_;
    searchParameters_.firstSwitch = true;
    searchParameters_.secondSwitch = true;
    // The session keeps its current location here, so repeating a find goes on from the last
    // match.
    session_.setParameters(searchParameters_, provider.get());
    const bool found = session_.findNext();
    if (!found)
        if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText("IDS_STRING_NOTFOUND"), 0x40, {}, {}, 0);
    return found;
}

void FindService::repeatFind(const CommandInvocation& command) {
    if (getLastFindText().empty()) return;
    findFlags_ |= kSearchItemSteps;
    const bool forwardByValue = command.value.getNumber() != 0;
    // Entry 65 with value 0 fails this test and passes the next, so it searches backward; with
    // value 1 it passes here. An entry such as 7 passes neither and leaves the bit alone.
    if (command.listIndex == kForwardEntry || (command.listIndex == kEntryByValue && forwardByValue))
        findFlags_ &= ~static_cast<std::uint32_t>(kSearchBackward);
    else if (command.listIndex == kBackwardEntry || command.listIndex == kEntryByValue)
        findFlags_ |= kSearchBackward;
    findText(getLastFindText());
}

void FindService::showFindReplaceDialog(bool find) {
    if (find) {
        DialogHold<FindDialog> hold;
        if (!hold.dialog) return;
        FindDialog& dialog = *hold.dialog;
        findFlags_ |= kSearchItemSteps;
        dialog.optionBit0 = (findFlags_ & kSearchMatchCase) != 0;
        dialog.optionBit1 = (findFlags_ & kSearchWholeWord) != 0;
        dialog.forward = (findFlags_ & kSearchBackward) == 0;
        if (runModal(dialog) != 1) return;
        // The assignment also drops the item-step bit, so the find that follows stops at the next
        // match even within one item; repeatFind sets the bit again.
        findFlags_ = optionFlags(dialog.optionBit0, dialog.optionBit1) | (dialog.forward ? 0u : kSearchBackward);
        // Forgetting the place makes the new find start from the beginning.
        session_.reset();
        findText(dialog.findText);
        return;
    }
    if (context_.isReadOnly() || context_.isLocked()) return;
    DialogHold<ReplaceDialog> hold;
    if (!hold.dialog) return;
    ReplaceDialog& dialog = *hold.dialog;
    const tavo::InterfacePtr<ISearchableTexts> provider = context_.searchableTexts();
    findFlags_ |= kSearchItemSteps;
    // The session needs its provider before the form opens: the form's preparation looks for the
    // selected item through it, and each action hands the same provider back.
    session_.setParameters(searchParameters_, provider.get());
    dialog.engine = &session_;
    session_.reset();
    dialog.optionBit0 = (findFlags_ & kSearchMatchCase) != 0;
    dialog.optionBit1 = (findFlags_ & kSearchWholeWord) != 0;
    runModal(dialog);
    session_.reset();
    // This runs whatever the end code was. The replace form has no direction, so the next find
    // goes forward.
    findFlags_ = optionFlags(dialog.optionBit0, dialog.optionBit1);
}

void FindService::updateFindCommandState(ICommandUIState& state) { state.setEnabled(!context_.isEditingTitle()); }

orsa::BasicString FindService::getLastFindText() {
    IUIService* ui = getUIService();
    return ui ? ui->getLastFindText().getString() : orsa::BasicString();
}

}  // namespace drafel
