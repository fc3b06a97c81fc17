// The z-order service of a control: commands that move the selected items one place
// up or down the drawing order, or to its top or bottom. The control's item list and
// the items' z-indexes change together, as one named undo step.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/interface_ptr.h"

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "editing/zorder/ZOrderMoves.h"
#include "interfaces/ISchemaItem.h"

namespace drafel {

class ZOrderService final : public CommandTableContributor<ZOrderService> {
  public:
    explicit ZOrderService(EditContext& context) : context_(context) {}
    ZOrderService(const ZOrderService&) = delete;
    ZOrderService& operator=(const ZOrderService&) = delete;

    // Commands 169 to 172: forward, backward, to front, to back (any other command
    // moves forward).
    void executeZOrderCommand(const CommandInvocation& command);
    // One step "IDS_UNDO_ZORDER" and the move; nothing at all without a selection.
    void reorderSelection(ZOrderMove move);
    // The selected items in the order of the item list, walked from its start
    // (`fromBottom`) or its end.
    std::vector<tavo::InterfacePtr<ISchemaItem>> collectSelectedInZOrder(bool fromBottom);
    // Enabled while anything is selected, lines counting; disabled in a read-only or
    // locked control.
    void updateZOrderCommandState(ICommandUIState& state);

  protected:
    const std::vector<CommandFamily<ZOrderService>>& commandFamilies() const override;

  private:
    EditContext& context_;
};

}  // namespace drafel
