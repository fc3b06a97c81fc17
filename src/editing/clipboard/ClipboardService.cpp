#include "editing/clipboard/ClipboardService.h"

#include "foundation/ClipboardFormat.h"
#include "interfaces/CommandIds.h"
#include "win/clipboard.h"

namespace drafel {

const std::vector<CommandFamily<ClipboardService>>& ClipboardService::commandFamilies() const {
    static const std::vector<CommandFamily<ClipboardService>> families = {
        {{kStdCommand41, kStdCommand42, kStdCommand40}, CommandGate::editable, nullptr,
         [](ClipboardService& s, ICommandUIState& state) { s.updateClipboardCommandState(state); }},
    };
    return families;
}

void ClipboardService::updateClipboardCommandState(ICommandUIState& state) {
    const tavo::CompositeID command = state.getCommand();
    if (command == kStdCommand41)
        state.setEnabled(context_.isOutputEnabled());
    else if (command == kStdCommand40)
        state.setEnabled(context_.isOutputEnabled() && context_.countSelectedNonConnectionItems() != 0);
    else if (command == kStdCommand42)
        state.setEnabled(IsClipboardFormatAvailable(flowchartClipboardFormat()) != FALSE);
    if (command != kStdCommand41 && (context_.isReadOnly() || context_.isLocked() || context_.isTabOrderMode()))
        state.setEnabled(false);
}

}  // namespace drafel
