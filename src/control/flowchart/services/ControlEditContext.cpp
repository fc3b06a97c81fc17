/*
 * Carries out the edit context by passing each operation to the one control it refers to, keeping
 * no copy of the control's state. Most operations are a single call. The others adapt something:
 * they turn out-parameters into return values, convert signed ids to the control's unsigned ones,
 * or join two steps that must go together, such as replacing the items and invalidating their
 * index. Undo steps and held selection events come in pairs, and the caller has to close or
 * release what it opened.
 */
#include "control/flowchart/services/ControlEditContext.h"

#include "control/flowchart/FlowchartControl.h"

#include <utility>

namespace drafel {

IGraphicalSchema* ControlEditContext::currentSchema() { return control_.getCurrentSchema(); }

ISchemaOwner& ControlEditContext::owner() { return control_.owner(); }

// This is the control's own vector, not a copy. A caller that reorders, adds or deletes items
// while iterating over it must copy it first, because those edits can invalidate its iterators.
const std::vector<tavo::InterfacePtr<ISchemaItem>>& ControlEditContext::items() { return control_.items; }

const std::vector<tavo::InterfacePtr<ISchemaItem>>& ControlEditContext::selection() { return control_.selection; }

tavo::Rect ControlEditContext::selectionBounds() { return control_.selectionBounds; }

void ControlEditContext::updateSelectionBounds() { control_.updateSelectionBounds(); }

void ControlEditContext::recordUndoStep(const orsa::BasicString& stepName) { control_.recordUndoStep(stepName); }

void ControlEditContext::openUndoStep(const orsa::BasicString& stepName) {
    control_.beginTransaction(stepName.c_str());
}

// Listeners are told only when the outermost step has closed and the history's count has changed.
// With two steps open, the inner close leaves the depth at 1 and stays silent; if the outer close
// then takes the count from 4 to 5, the notice goes out. A step that recorded nothing leaves the
// count equal and is silent too.
void ControlEditContext::closeUndoStep() {
    // The count has to be read before endTransaction, which may add the finished step.
    const std::size_t before = control_.undoCount();
    control_.endTransaction(nullptr);
    if (control_.nestingDepth() == 0 && control_.undoCount() != before) control_.notifyHistoryChanged();
}

void ControlEditContext::redraw() { control_.redraw(0); }

void ControlEditContext::updateCommandState() { control_.updateCommandState(); }

void ControlEditContext::refreshFormatState() { control_.refreshFormatState(); }

tavo::Point ControlEditContext::snapToGrid(const tavo::Point& model) { return control_.snapPointToGrid(model); }

bool ControlEditContext::isEditable() { return control_.isCommandEditable(); }

bool ControlEditContext::isBlocked() { return control_.isCommandBlocked(); }

bool ControlEditContext::isReadOnly() { return control_.owner().isReadOnly(); }

ViewScale ControlEditContext::viewScale() {
    ViewScale scale;
    control_.owner().getViewScale(scale);
    return scale;
}

bool ControlEditContext::isLocked() { return control_.isLocked(); }

std::int32_t ControlEditContext::currentItemId() { return control_.currentItemId; }

void ControlEditContext::reorderItems(std::vector<tavo::InterfacePtr<ISchemaItem>> ordered) {
    control_.items = std::move(ordered);
    // The index was made for the previous vector, so it is invalidated once the new order is in
    // place; lookups in between would not match the items.
    control_.itemIndex.invalidate();
}

std::int32_t ControlEditContext::selectionHasLineOrRoutePoint() { return control_.selectionHasLineOrRoutePoint(); }

void ControlEditContext::applyDragTransform(const tavo::Point& offset, std::int32_t handle) {
    control_.drag.applyDragTransform(offset, handle);
}

// Differs from relayPendingLines only in the last argument: true here, false there.
void ControlEditContext::updatePendingLines() { control_.updatePendingLines(static_cast<std::uint32_t>(-1), true); }

void ControlEditContext::updateScrollBars() { control_.updateScrollBars(); }

void ControlEditContext::refreshWindowCommands() { control_.refreshWindowCommandState(); }

IUnknown* ControlEditContext::styleProvider() { return control_.getContextObject(); }

tavo::Font ControlEditContext::controlFont() {
    tavo::Font font;
    control_.getFont(font);
    return font;
}

void ControlEditContext::setBackColor(const tavo::Color& colour) { control_.setBackColor(colour); }

bool ControlEditContext::isTabOrderMode() { return control_.isTabOrderMode(); }

bool ControlEditContext::isOutputEnabled() { return control_.isOutputEnabled(); }

// Looked up by id on each call, so the result follows the control's current id and items rather
// than a remembered pointer.
tavo::InterfacePtr<ISchemaItem> ControlEditContext::currentItem() {
    return control_.findItemById(control_.currentItemId);
}

std::int32_t ControlEditContext::countSelectedNonConnectionItems() {
    return control_.countSelectedNonConnectionItems();
}

bool ControlEditContext::isWholeGroupSelected(ISchemaItem* item) { return control_.isWholeGroupSelected(item); }

std::int32_t ControlEditContext::nextGroupId() { return control_.nextGroupId(); }

void ControlEditContext::addGroupId(std::int32_t groupId) { control_.usedGroupIds.insert(static_cast<std::uint32_t>(groupId)); }

void ControlEditContext::raiseControlEvent(std::int32_t eventId, std::vector<tavo::Value>& values) {
    control_.fireEvent(eventId, values);
}

// The mode is tested first, so a flowchart schema the control still holds is not returned while
// another kind is shown.
IGraphicalSchema* ControlEditContext::flowchartSchema() {
    return control_.flowchartMode ? control_.flowchartSchema.get() : nullptr;
}

orsa::BasicString ControlEditContext::schemaFileName() { return control_.schemaFileName; }

orsa::BasicString ControlEditContext::defaultFileName() { return control_.defaultFileName; }

// The default name is updated even when the control holds no schema value; only the second step
// depends on one.
void ControlEditContext::noteSavedFile(const orsa::BasicString& fullPath) {
    control_.defaultFileName = fullPath;
    if (control_.schemaValue) control_.schemaValue->setFileName(fullPath);
}

// Drawing mode 2 prints; the option reaches the drawing as 0 (yes) or 2 (no).
void ControlEditContext::drawForPrint(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& target,
                                      bool pageDrawOption) {
    // The target serves as both rectangle arguments of the drawing call.
    control_.drawLocked(device, scale, target, target, 2, pageDrawOption ? 0 : 2, 100);
}

// The cast to IPrintable settles which interface of the part is converted to IUnknown; a COM
// object with several interfaces can have more than one such base.
IUnknown* ControlEditContext::printable() { return static_cast<IPrintable*>(&control_.printablePart); }

IUnknown* ControlEditContext::metadataObject() { return control_.metadataObject; }

tavo::Point ControlEditContext::scrollPosition() { return control_.scrollPos; }

// The redraw belongs to this operation, so callers need not ask for one after deleting.
void ControlEditContext::deleteSelection() {
    control_.deleteSelection();
    control_.redraw(0);
}

HWND ControlEditContext::window() { return control_.hwnd(); }

std::int32_t ControlEditContext::designAlias() { return control_.designAliasOfContext(); }

// The control is itself an ItemHost, so the reference is to the control and lives as long as it
// does.
ItemHost& ControlEditContext::itemHost() { return control_; }

void ControlEditContext::setupNewItem(ISchemaItem* item) { control_.setupNewItem(item); }

void ControlEditContext::placeOnTop(ISchemaItem* item) { control_.placeAtTop(item); }

bool ControlEditContext::isGroupIdUsed(std::int32_t groupId) {
    // The sign is tested before the cast because a negative id would become a large unsigned one:
    // -1 would be looked up as 4294967295. Zero means no group and is never reported as used.
    return groupId > 0 && control_.usedGroupIds.contains(static_cast<std::uint32_t>(groupId));
}

bool ControlEditContext::isGridEnabled() { return control_.isGridEnabled(); }

tavo::Size ControlEditContext::gridStep() { return {control_.getGridStepX(), control_.getGridStepY()}; }

WindowMapping ControlEditContext::windowMapping() { return control_.windowMapping(); }

// Returned as extents, so a client area from 0,0 to 800,600 gives 800 by 600.
tavo::Size ControlEditContext::clientSize() {
    tavo::Rect client{};
    control_.getClientRect(client);
    return {client.right - client.left, client.bottom - client.top};
}

void ControlEditContext::clearPendingLines() { control_.pendingLines.clear(); }

void ControlEditContext::markLinesInRect(const tavo::Rect& rect) { control_.markLinesInRect(rect); }

void ControlEditContext::markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) {
    control_.markLinesForUpdate(lineIds);
}

void ControlEditContext::relayPendingLines() { control_.updatePendingLines(static_cast<std::uint32_t>(-1), false); }

void ControlEditContext::fitLinesAroundItem(ISchemaItem* item) { control_.fitLinesAroundItem(item); }

void ControlEditContext::clearSelection() { control_.clearSelection(); }

void ControlEditContext::addToSelection(ISchemaItem* item) { control_.addToSelection(item); }

// Shares the flag that marks a mouse gesture, and the flag keeps no count of holds. Nested hold
// and release pairs therefore cannot be told apart.
void ControlEditContext::holdSelectionEvents() { control_.inMouseGesture = true; }

void ControlEditContext::releaseSelectionEvents() { control_.firePendingEvents(); }

tavo::InterfacePtr<ISearchableTexts> ControlEditContext::searchableTexts() {
    // Must come before the query, so that the interface handed out belongs to a provider bound to
    // the schema now shown.
    control_.ensureSearchProvider();
    return tavo::queryInterface<ISearchableTexts>(control_.searchProvider.get());
}

// Judged by whether an in-place editor exists, not by a separate flag.
bool ControlEditContext::isEditingTitle() { return control_.titleEditing.inplaceEditor() != nullptr; }

}  // namespace drafel
