/*
 * Carries out the four z-order commands on the selected items. A command arrives through the
 * family table, moveOf turns its id into a move, and reorderSelection copies the item list into
 * slots, lets applyZOrderMove rearrange them and writes z-indexes and list order back through the
 * edit context. The undo step is recorded before the first item changes; redraw and the
 * notifications follow once the new order stands.
 */
#include "editing/zorder/ZOrderService.h"

#include <algorithm>
#include <utility>

#include "foundation/Module.h"
#include "interfaces/CommandIds.h"

namespace drafel {

namespace {

ZOrderMove moveOf(const tavo::CompositeID& command) {
    if (command == kCmdSendBackward) return ZOrderMove::backwardOne;
    if (command == kCmdBringToFront) return ZOrderMove::toFront;
    if (command == kCmdSendToBack) return ZOrderMove::toBack;
    return ZOrderMove::forwardOne;
}

// Items are matched by pointer, and each call scans the selection, so a move costs items times
// selected items.
bool isSelected(const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection, ISchemaItem* item) {
    return std::any_of(selection.begin(), selection.end(), [&](const auto& held) { return held.get() == item; });
}

}  // namespace

const std::vector<CommandFamily<ZOrderService>>& ZOrderService::commandFamilies() const {
    // Built on the first call and shared by all services, so the lambdas capture nothing and get
    // the service as an argument.
    static const std::vector<CommandFamily<ZOrderService>> families = {
        {{kCmdBringForward, kCmdSendBackward, kCmdBringToFront, kCmdSendToBack}, CommandGate::editable,
         [](ZOrderService& s, const CommandInvocation& command) { s.executeZOrderCommand(command); },
         [](ZOrderService& s, ICommandUIState& state) { s.updateZOrderCommandState(state); }},
    };
    return families;
}

void ZOrderService::executeZOrderCommand(const CommandInvocation& command) { reorderSelection(moveOf(command.command)); }

std::vector<tavo::InterfacePtr<ISchemaItem>> ZOrderService::collectSelectedInZOrder(bool fromBottom) {
    const auto& items = context_.items();
    const auto& selection = context_.selection();
    std::vector<tavo::InterfacePtr<ISchemaItem>> picked;
    for (const auto& item : items)
        if (isSelected(selection, item.get())) picked.push_back(item);
    if (!fromBottom) std::reverse(picked.begin(), picked.end());
    return picked;
}

void ZOrderService::reorderSelection(ZOrderMove move) {
    if (context_.selection().empty()) return;
    context_.recordUndoStep(loadModuleText("IDS_UNDO_ZORDER"));

    // A copy of its own, because the slots number the items by their place in the list before the
    // move.
    const std::vector<tavo::InterfacePtr<ISchemaItem>> items = context_.items();
    const auto& selection = context_.selection();
    std::vector<ZOrderSlot> slots;
    slots.reserve(items.size());
    for (std::size_t at = 0; at < items.size(); ++at)
        slots.push_back({at, isSelected(selection, items[at].get()), items[at]->getZOrder()});
    applyZOrderMove(slots, move);

    // Only the z-indexes that moved are written; the list takes the new order whole.
    std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
    ordered.reserve(items.size());
    for (const ZOrderSlot& slot : slots) {
        // slot.item is still the old place. With A (z 0) selected below B (z 1), forwardOne yields
        // B with 0, then A with 1.
        ISchemaItem* item = items[slot.item].get();
        if (item->getZOrder() != slot.zIndex) item->setZOrder(slot.zIndex);
        ordered.push_back(items[slot.item]);
    }
    context_.reorderItems(std::move(ordered));

    context_.redraw();
    context_.owner().onSelectionChanged(false);
    context_.refreshWindowCommands();
    context_.updateCommandState();
}

void ZOrderService::updateZOrderCommandState(ICommandUIState& state) {
    state.setEnabled(!context_.selection().empty());
    // Comes second so that a read-only or locked control overrides an existing selection.
    if (context_.isReadOnly() || context_.isLocked()) state.setEnabled(false);
}

}  // namespace drafel
