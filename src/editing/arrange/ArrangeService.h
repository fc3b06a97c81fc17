// The arrange service of a control: the commands that line up, size alike, space out,
// restack and group the selected items. Every command of the service reports its
// state through updateArrangeCommandState, which disables them all while the control
// is read-only or locked.
#pragma once

#include <vector>

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"

namespace drafel {

class ArrangeService final : public CommandTableContributor<ArrangeService> {
  public:
    explicit ArrangeService(EditContext& context) : context_(context) {}
    ArrangeService(const ArrangeService&) = delete;
    ArrangeService& operator=(const ArrangeService&) = delete;

    // Group (own 120) puts every selected item into a new group; ungroup (own 121)
    // takes every selected item out of its group. Either is one undo step.
    void executeGroupCommand(const tavo::CompositeID& command);
    void updateArrangeCommandState(ICommandUIState& state);

  protected:
    const std::vector<CommandFamily<ArrangeService>>& commandFamilies() const override;

  private:
    // Group is offered while the selected items do not already share one group.
    bool canGroupSelection();
    // Ungroup is offered while the current item's whole group is selected.
    bool canUngroupSelection();

    EditContext& context_;
};

}  // namespace drafel
