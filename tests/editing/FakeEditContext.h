// An edit context that tests hand an editing service instead of a control: it holds
// its own items and selection, answers from public fields, and lists the calls the
// service makes ("undo IDS_UNDO_ZORDER", "redraw", "order", "window commands").
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "control/flowchart/services/EditContext.h"
#include "../items/fakes/FakeItemHost.h"
#include "../items/fakes/FakeSchemaOwner.h"

namespace drafel::testing {

// Answers a service's questions from fields or with fixed values and writes most of its actions
// into calls, in the order in which they come. A few methods also change what is held:
// reorderItems and placeOnTop work on itemList, and clearSelection and addToSelection keep
// selected and current in step. A test that fills selected directly has to set current itself.
// Some actions, such as clearPendingLines, leave no trace, so their absence from calls proves
// nothing. The raw interface pointers are not counted; the test keeps their objects alive.
class FakeEditContext : public EditContext {
  public:
    std::vector<tavo::InterfacePtr<ISchemaItem>> itemList;
    std::vector<tavo::InterfacePtr<ISchemaItem>> selected;
    // The id of the current item, with -1 for none. It is not tied to selected, so a test can name
    // an item outside the selection.
    std::int32_t current = -1;
    bool readOnly = false;
    // Either readOnly or locked is enough for isBlocked; isEditable stays true whatever they say.
    bool locked = false;
    // Handed out as it stands and not worked out from selected, so a test that selects a line has
    // to set it too.
    std::int32_t lineOrRoutePoint = 0;
    IUnknown* provider = nullptr;
    tavo::Font font;
    FakeSchemaOwner ownerFake;
    std::vector<std::string> calls;
    // What pasting reads: the schema shown (not counted), the host items get, the
    // used group ids, the grid and the view.
    IGraphicalSchema* schema = nullptr;
    FakeItemHost host;
    std::vector<std::int32_t> usedGroups;
    // grid and step only answer isGridEnabled and gridStep. snapToGrid returns its point unchanged
    // even with the grid on.
    bool grid = false;
    tavo::Size step{4, 4};
    WindowMapping mapping;
    tavo::Size client{800, 600};

    IGraphicalSchema* currentSchema() override { return schema; }
    ISchemaOwner& owner() override { return ownerFake; }
    const std::vector<tavo::InterfacePtr<ISchemaItem>>& items() override { return itemList; }
    const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection() override { return selected; }
    // Empty whatever is selected; a service that needs the real bounds has to take them from the
    // items.
    tavo::Rect selectionBounds() override { return {}; }
    void updateSelectionBounds() override { calls.push_back("selection bounds"); }
    // A single step starts with "undo " and a step held open with "open ", so tests can tell the
    // two apart by the prefix.
    void recordUndoStep(const orsa::BasicString& stepName) override { calls.push_back("undo " + orsa::toUtf8(stepName)); }
    void openUndoStep(const orsa::BasicString& stepName) override { calls.push_back("open " + orsa::toUtf8(stepName)); }
    void closeUndoStep() override { calls.push_back("close"); }
    void redraw() override { calls.push_back("redraw"); }
    void updateCommandState() override { calls.push_back("command state"); }
    void refreshFormatState() override { calls.push_back("format state"); }
    tavo::Point snapToGrid(const tavo::Point& model) override { return model; }
    bool isEditable() override { return true; }
    bool isBlocked() override { return readOnly || locked; }
    bool isReadOnly() override { return readOnly; }
    ViewScale viewScale() override { return {}; }
    bool isLocked() override { return locked; }
    std::int32_t currentItemId() override { return current; }
    // The new list replaces the old one as a whole, so an item left out of ordered is dropped. The
    // items' own z-order values are not touched.
    void reorderItems(std::vector<tavo::InterfacePtr<ISchemaItem>> ordered) override {
        itemList = std::move(ordered);
        calls.push_back("order");
    }
    std::int32_t selectionHasLineOrRoutePoint() override { return lineOrRoutePoint; }
    // The drag is only written down and moves no item: an offset of (160, 0) with handle 0 becomes
    // "drag 160,0 handle 0".
    void applyDragTransform(const tavo::Point& offset, std::int32_t handle) override {
        calls.push_back("drag " + std::to_string(offset.x) + "," + std::to_string(offset.y) + " handle " +
                        std::to_string(handle));
    }
    void updatePendingLines() override { calls.push_back("lines"); }
    void updateScrollBars() override { calls.push_back("scroll bars"); }
    void refreshWindowCommands() override { calls.push_back("window commands"); }
    IUnknown* styleProvider() override { return provider; }
    tavo::Font controlFont() override { return font; }
    void setBackColor(const tavo::Color& colour) override {
        calls.push_back("back colour " + std::to_string(colour.rgb));
    }
    bool isTabOrderMode() override { return false; }
    bool isOutputEnabled() override { return true; }
    // Looks the id up in itemList and not in selected. The result is empty when current is -1 or
    // names an item that is not in the list.
    tavo::InterfacePtr<ISchemaItem> currentItem() override {
        for (const auto& item : itemList)
            if (static_cast<std::int32_t>(item->getId()) == current) return item;
        return {};
    }
    // Counts everything in selected without looking at the kind of item, so lines count as well.
    std::int32_t countSelectedNonConnectionItems() override { return static_cast<std::int32_t>(selected.size()); }
    bool isWholeGroupSelected(ISchemaItem*) override { return false; }
    std::int32_t nextGroupId() override { return 1; }
    void addGroupId(std::int32_t) override {}
    // Only the event's id is kept; the values passed with it are ignored and left as they are.
    void raiseControlEvent(std::int32_t eventId, std::vector<tavo::Value>&) override {
        calls.push_back("event " + std::to_string(eventId));
    }
    IGraphicalSchema* flowchartSchema() override { return nullptr; }
    orsa::BasicString schemaFileName() override { return {}; }
    orsa::BasicString defaultFileName() override { return {}; }
    void noteSavedFile(const orsa::BasicString& path) override { calls.push_back("saved " + orsa::toUtf8(path)); }
    tavo::Point scrollPosition() override { return {}; }
    void deleteSelection() override { calls.push_back("delete"); }
    HWND window() override { return {}; }
    IUnknown* printable() override { return nullptr; }
    IUnknown* metadataObject() override { return metadata; }
    void drawForPrint(pixan::_VDC, const ViewScale&, const tavo::Rect&, bool) override { calls.push_back("print draw"); }
    std::int32_t designAlias() override { return 0; }
    ItemHost& itemHost() override { return host; }
    void setupNewItem(ISchemaItem*) override { calls.push_back("set up"); }
    void placeOnTop(ISchemaItem* item) override {
        // Starting at -1 gives the first item of an empty list z-order 0; with items at 0 and 3
        // the new one gets 4. The item is then appended without a check whether it is already
        // listed.
        std::int32_t z = -1;
        for (const auto& held : itemList) z = std::max(z, held->getZOrder());
        item->setZOrder(z + 1);
        itemList.emplace_back(item);
    }
    bool isGroupIdUsed(std::int32_t groupId) override {
        return std::find(usedGroups.begin(), usedGroups.end(), groupId) != usedGroups.end();
    }
    bool isGridEnabled() override { return grid; }
    tavo::Size gridStep() override { return step; }
    WindowMapping windowMapping() override { return mapping; }
    tavo::Size clientSize() override { return client; }
    void clearPendingLines() override {}
    void markLinesInRect(const tavo::Rect&) override {}
    void markLinesForUpdate(const std::vector<std::uint32_t>&) override {}
    void relayPendingLines() override { calls.push_back("relay lines"); }
    void fitLinesAroundItem(ISchemaItem*) override {}
    // Clears both parts of the selection, but adds nothing to calls.
    void clearSelection() override {
        selected.clear();
        current = -1;
    }
    void addToSelection(ISchemaItem* item) override {
        selected.emplace_back(item);
        // Only the first item added to an empty selection becomes current; later ones leave
        // current alone. Adding an item twice lists it twice.
        if (selected.size() == 1) current = item->getId();
    }
    void holdSelectionEvents() override { calls.push_back("hold events"); }
    void releaseSelectionEvents() override { calls.push_back("release events"); }

    tavo::InterfacePtr<ISearchableTexts> searchableTexts() override { return searchable; }
    bool isEditingTitle() override { return editingTitle; }

    tavo::InterfacePtr<ISearchableTexts> searchable;
    bool editingTitle = false;
    // The object the route map belongs to (not counted).
    IUnknown* metadata = nullptr;
};

}  // namespace drafel::testing
