// The edit context a flowchart control hands its editing services: each operation
// forwards to the control, which holds this object and outlives its services.
#pragma once

#include "control/flowchart/services/EditContext.h"

namespace drafel {

// A forward declaration is enough here because the header only stores a reference. The member
// bodies need the full type, so they stay in the source file, and users of this header do not
// depend on the control's definition.
class FlowchartControl;

// Services see only the EditContext base. A new operation has to be declared there as well as
// here, since this class is reached through that interface.
class ControlEditContext final : public EditContext {
  public:
    // Only the control's address is taken: the control makes it while it is built.
    explicit ControlEditContext(FlowchartControl& control) noexcept : control_(control) {}
    // One context belongs to one control. Copying is ruled out so that services keep referring to
    // the object the control holds, not to a duplicate with a lifetime of its own.
    ControlEditContext(const ControlEditContext&) = delete;
    ControlEditContext& operator=(const ControlEditContext&) = delete;

    IGraphicalSchema* currentSchema() override;
    ISchemaOwner& owner() override;
    const std::vector<tavo::InterfacePtr<ISchemaItem>>& items() override;
    const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection() override;
    // Returned by value, so a rectangle taken before an edit keeps the old bounds. After moving or
    // resizing items, call updateSelectionBounds and then read it again.
    tavo::Rect selectionBounds() override;
    void updateSelectionBounds() override;

    void recordUndoStep(const orsa::BasicString& stepName) override;
    // Each open needs its own closeUndoStep on every path, early returns included; otherwise the
    // nesting depth stays above zero and the history notice is not sent.
    void openUndoStep(const orsa::BasicString& stepName) override;
    void closeUndoStep() override;

    void redraw() override;
    void updateCommandState() override;
    void refreshFormatState() override;

    tavo::Point snapToGrid(const tavo::Point& model) override;
    bool isEditable() override;
    bool isBlocked() override;
    bool isReadOnly() override;
    ViewScale viewScale() override;
    bool isLocked() override;

    std::int32_t currentItemId() override;
    // Taken by value and moved into the control, so a caller finished with its vector can move it
    // in and avoid copying the interface pointers.
    void reorderItems(std::vector<tavo::InterfacePtr<ISchemaItem>> ordered) override;
    std::int32_t selectionHasLineOrRoutePoint() override;

    void applyDragTransform(const tavo::Point& offset, std::int32_t handle) override;
    void updatePendingLines() override;
    void updateScrollBars() override;
    void refreshWindowCommands() override;

    IUnknown* styleProvider() override;
    tavo::Font controlFont() override;
    void setBackColor(const tavo::Color& colour) override;

    bool isTabOrderMode() override;
    bool isOutputEnabled() override;

    tavo::InterfacePtr<ISchemaItem> currentItem() override;
    std::int32_t countSelectedNonConnectionItems() override;
    bool isWholeGroupSelected(ISchemaItem* item) override;
    std::int32_t nextGroupId() override;
    void addGroupId(std::int32_t groupId) override;

    tavo::InterfacePtr<ISearchableTexts> searchableTexts() override;
    bool isEditingTitle() override;

    void raiseControlEvent(std::int32_t eventId, std::vector<tavo::Value>& values) override;
    IGraphicalSchema* flowchartSchema() override;
    orsa::BasicString schemaFileName() override;
    orsa::BasicString defaultFileName() override;
    void noteSavedFile(const orsa::BasicString& fullPath) override;
    tavo::Point scrollPosition() override;
    void deleteSelection() override;
    HWND window() override;
    IUnknown* printable() override;
    IUnknown* metadataObject() override;
    void drawForPrint(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& target,
                      bool pageDrawOption) override;

    std::int32_t designAlias() override;
    ItemHost& itemHost() override;
    void setupNewItem(ISchemaItem* item) override;
    void placeOnTop(ISchemaItem* item) override;
    bool isGroupIdUsed(std::int32_t groupId) override;
    bool isGridEnabled() override;
    tavo::Size gridStep() override;
    WindowMapping windowMapping() override;
    tavo::Size clientSize() override;
    // These calls share the control's queue of pending lines: clear it, mark the lines an edit
    // affects, then re-lay them. Clearing after marking would drop the marks.
    void clearPendingLines() override;
    void markLinesInRect(const tavo::Rect& rect) override;
    void markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) override;
    void relayPendingLines() override;
    void fitLinesAroundItem(ISchemaItem* item) override;
    void clearSelection() override;
    void addToSelection(ISchemaItem* item) override;
    // Pair with releaseSelectionEvents once the selection is complete, so that events noted while
    // it was being built are fired.
    void holdSelectionEvents() override;
    void releaseSelectionEvents() override;

  private:
    // Not owned. As a reference it cannot be rebound or null, so the control must exist for as
    // long as any service uses this context.
    FlowchartControl& control_;
};

}  // namespace drafel
