// A fake EditContext for a service under test: it answers from another context (a real
// control's), but keeps the script events raised through it and lets a test's handler
// change their values, as an advised script handler may.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control/flowchart/services/EditContext.h"

namespace drafel::testing {

// Stands between a service and another EditContext, so that the service works on real state while
// its events are caught. raiseControlEvent stops here: it stores a copy of the values, lets the
// handler edit the caller's vector, and does not tell the inner context. The other overrides hand
// their arguments to inner_ and return what it answers, so edits, selection changes and undo steps
// reach the real control. Only events raised on this object are recorded; those the inner context
// raises by itself do not pass through here.
class EventRecordingContext final : public EditContext {
  public:
    explicit EventRecordingContext(EditContext& inner) : inner_(inner) {}

    struct RaisedEvent {
        std::int32_t id;
        // A vector of its own, so an entry that the handler replaces in the caller's vector keeps
        // its first value here.
        std::vector<tavo::Value> values;  // as the handler received them
    };
    // In the order of raising. Nothing here empties it, so a test that acts twice finds the events
    // of both runs unless it clears the list in between.
    std::vector<RaisedEvent> raised;
    // Called with each event's values before the raiser reads them back.
    std::function<void(std::int32_t, std::vector<tavo::Value>&)> handler;

    void raiseControlEvent(std::int32_t eventId, std::vector<tavo::Value>& values) override {
        // The copy has to come before the handler. If the service sends 1.0 and the handler makes
        // it 0.0, this list shows 1.0 while the service reads back 0.0.
        raised.push_back({eventId, values});
        // Calling an empty std::function would throw, hence the test. Without a handler the values
        // go back to the raiser unchanged.
        if (handler) handler(eventId, values);
    }

    IGraphicalSchema* currentSchema() override { return inner_.currentSchema(); }
    // What a caller does through the returned owner no longer passes through this object. The same
    // holds for itemHost().
    ISchemaOwner& owner() override { return inner_.owner(); }
    // The reference is the one inner_ gave, not a snapshot, so its lifetime and later changes
    // depend on the inner context. selection() works alike.
    const std::vector<tavo::InterfacePtr<ISchemaItem>>& items() override { return inner_.items(); }
    const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection() override { return inner_.selection(); }
    tavo::Rect selectionBounds() override { return inner_.selectionBounds(); }
    void updateSelectionBounds() override { inner_.updateSelectionBounds(); }
    // The step is recorded by the inner context, so a test undoes it there and not here.
    void recordUndoStep(const orsa::BasicString& stepName) override { inner_.recordUndoStep(stepName); }
    // Opening and closing are passed on one for one with no count kept here, so the caller must
    // pair them.
    void openUndoStep(const orsa::BasicString& stepName) override { inner_.openUndoStep(stepName); }
    void closeUndoStep() override { inner_.closeUndoStep(); }
    void redraw() override { inner_.redraw(); }
    void updateCommandState() override { inner_.updateCommandState(); }
    void refreshFormatState() override { inner_.refreshFormatState(); }
    tavo::Point snapToGrid(const tavo::Point& model) override { return inner_.snapToGrid(model); }
    bool isEditable() override { return inner_.isEditable(); }
    bool isBlocked() override { return inner_.isBlocked(); }
    bool isReadOnly() override { return inner_.isReadOnly(); }
    ViewScale viewScale() override { return inner_.viewScale(); }
    bool isLocked() override { return inner_.isLocked(); }
    std::int32_t currentItemId() override { return inner_.currentItemId(); }
    void reorderItems(std::vector<tavo::InterfacePtr<ISchemaItem>> ordered) override {
        // The list arrives by value and is moved on, which spares a second copy of the vector and
        // its interface pointers.
        inner_.reorderItems(std::move(ordered));
    }
    std::int32_t selectionHasLineOrRoutePoint() override { return inner_.selectionHasLineOrRoutePoint(); }
    void applyDragTransform(const tavo::Point& offset, std::int32_t handle) override {
        inner_.applyDragTransform(offset, handle);
    }
    void updatePendingLines() override { inner_.updatePendingLines(); }
    void updateScrollBars() override { inner_.updateScrollBars(); }
    void refreshWindowCommands() override { inner_.refreshWindowCommands(); }
    IUnknown* styleProvider() override { return inner_.styleProvider(); }
    tavo::Font controlFont() override { return inner_.controlFont(); }
    void setBackColor(const tavo::Color& colour) override { inner_.setBackColor(colour); }
    bool isTabOrderMode() override { return inner_.isTabOrderMode(); }
    bool isOutputEnabled() override { return inner_.isOutputEnabled(); }
    // Returned as a smart pointer by value, so the caller holds a reference of its own, unlike the
    // bare pointer from currentSchema().
    tavo::InterfacePtr<ISchemaItem> currentItem() override { return inner_.currentItem(); }
    std::int32_t countSelectedNonConnectionItems() override { return inner_.countSelectedNonConnectionItems(); }
    bool isWholeGroupSelected(ISchemaItem* item) override { return inner_.isWholeGroupSelected(item); }
    std::int32_t nextGroupId() override { return inner_.nextGroupId(); }
    void addGroupId(std::int32_t groupId) override { inner_.addGroupId(groupId); }
    IGraphicalSchema* flowchartSchema() override { return inner_.flowchartSchema(); }
    orsa::BasicString schemaFileName() override { return inner_.schemaFileName(); }
    orsa::BasicString defaultFileName() override { return inner_.defaultFileName(); }
    void noteSavedFile(const orsa::BasicString& fullPath) override { inner_.noteSavedFile(fullPath); }
    tavo::Point scrollPosition() override { return inner_.scrollPosition(); }
    void deleteSelection() override { inner_.deleteSelection(); }
    HWND window() override { return inner_.window(); }
    IUnknown* printable() override { return inner_.printable(); }
    IUnknown* metadataObject() override { return inner_.metadataObject(); }
    tavo::InterfacePtr<ISearchableTexts> searchableTexts() override { return inner_.searchableTexts(); }
    bool isEditingTitle() override { return inner_.isEditingTitle(); }
    void drawForPrint(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& target,
                      bool pageDrawOption) override {
        // The caller's device is used as given, so the output of the inner context lands where the
        // service asked for it.
        inner_.drawForPrint(device, scale, target, pageDrawOption);
    }
    std::int32_t designAlias() override { return inner_.designAlias(); }
    ItemHost& itemHost() override { return inner_.itemHost(); }
    void setupNewItem(ISchemaItem* item) override { inner_.setupNewItem(item); }
    void placeOnTop(ISchemaItem* item) override { inner_.placeOnTop(item); }
    bool isGroupIdUsed(std::int32_t groupId) override { return inner_.isGroupIdUsed(groupId); }
    bool isGridEnabled() override { return inner_.isGridEnabled(); }
    tavo::Size gridStep() override { return inner_.gridStep(); }
    WindowMapping windowMapping() override { return inner_.windowMapping(); }
    tavo::Size clientSize() override { return inner_.clientSize(); }
    void clearPendingLines() override { inner_.clearPendingLines(); }
    void markLinesInRect(const tavo::Rect& rect) override { inner_.markLinesInRect(rect); }
    void markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) override { inner_.markLinesForUpdate(lineIds); }
    void relayPendingLines() override { inner_.relayPendingLines(); }
    void fitLinesAroundItem(ISchemaItem* item) override { inner_.fitLinesAroundItem(item); }
    void clearSelection() override { inner_.clearSelection(); }
    void addToSelection(ISchemaItem* item) override { inner_.addToSelection(item); }
    // Holding and releasing go straight to the inner context, so a hold without its release would
    // leave the real selection events held after the test's service is done.
    void holdSelectionEvents() override { inner_.holdSelectionEvents(); }
    void releaseSelectionEvents() override { inner_.releaseSelectionEvents(); }

  private:
    // A reference, so the inner context cannot be exchanged later and has to outlive this object.
    EditContext& inner_;
};

}  // namespace drafel::testing
