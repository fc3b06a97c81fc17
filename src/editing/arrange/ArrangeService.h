// The arrange service of a control: the commands that line up, size alike, space out
// and group the selected items. Align and same size take the current item as their
// reference; align, same size and distribute move only shapes (the selected lines
// follow the shapes they are attached to) and either change every shape they are
// meant to or, when one would leave the schema's origin, beep once and change
// nothing; each change is one named undo step. Every command of the service reports its
// state through updateArrangeCommandState, which disables them all while the control
// is read-only or locked.
#pragma once

#include <vector>

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "tavo/geometry.h"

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

    // 180 to 185, 191 and 192; 186 to 188; 189 and 190: the command mapped to its
    // flags (ArrangeGeometry.h) and the work done.
    void executeAlignCommand(const CommandInvocation& command);
    void executeSameSizeCommand(const CommandInvocation& command);
    void executeDistributeCommand(const CommandInvocation& command);
    void alignSelection(std::int32_t flags);
    void makeSelectionSameSize(std::int32_t flags);
    void distributeSelection(std::int32_t flags);
    // The rectangle of the item with `id`; four zeros when there is none.
    tavo::Rect getItemRect(std::int32_t id);
    // The move that centres the selected shapes in the schema (flags 16, 32).
    tavo::Point computeSchemaCentreOffset(std::int32_t flags);

  protected:
    const std::vector<CommandFamily<ArrangeService>>& commandFamilies() const override;

  private:
    // Group is offered while the selected items do not already share one group.
    bool canGroupSelection();
    // Ungroup is offered while the current item's whole group is selected.
    bool canUngroupSelection();
    // The selected items that are not lines, in selection order.
    std::vector<ISchemaItem*> selectedShapes();
    // Beeps when a rectangle of `moved` would leave the schema's origin.
    static bool staysInsideSchema(const std::vector<tavo::Rect>& moved);
    // What follows a done align, same size or distribute.
    void refreshAfterArrange();

    EditContext& context_;
};

// False only when an item with the current item's id exists and is a line (true
// without a current item).
bool isCurrentItemShape(EditContext& context);

}  // namespace drafel
