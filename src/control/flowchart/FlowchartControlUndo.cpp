// Named undo steps of the control: each holds a snapshot of the whole stored state
// taken before its edit (or of the one element an edit changes alone, see
// FlowchartControlItemUndo.cpp); undo and redo swap it with the present state. Also what a
// snapshot takes from the control and gives back (the stored state, the selection by
// item ids, the current item, the scroll position), the Undo and Redo commands, and
// whether the insertion tools may be used.
#include <algorithm>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/SelectionRun.h"

#include "interfaces/ISchemaDocumentLink.h"
#include "interfaces/ISchemaHostContext.h"
#include "control/undo/ItemSnapshotUndoRecord.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "interfaces/CommandIds.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

namespace {

// `format` with its first "%s" replaced by `name`.
orsa::BasicString withName(const orsa::BasicString& format, const orsa::BasicString& name) {
    const std::u16string_view text = format.view();
    const std::size_t at = text.find(u"%s");
    if (at == std::u16string_view::npos) return format;
    std::u16string result(text.substr(0, at));
    result.append(name.view());
    result.append(text.substr(at + 2));
    return orsa::BasicString(result.c_str(), result.size());
}

}  // namespace

void FlowchartControl::createUndoRecord(UndoRecord** out, std::int32_t kind) {
    if (!out) return;
    if (kind == kItemSnapshotUndoRecordKind) {
        *out = new ItemSnapshotUndoRecord(itemUndoPart);
        (*out)->AddRef();
        return;
    }
    if (kind != kSnapshotUndoRecordKind) {
        UndoManager::createUndoRecord(out, kind);
        return;
    }
    *out = nullptr;
    UndoRecord* made = new SnapshotUndoRecord(*this);
    made->AddRef();
    *out = made;
}

void FlowchartControl::recordUndoStep(const orsa::BasicString& stepName) {
    // Taken first: a snapshot that cannot be taken leaves no empty step behind.
    UndoRecordPtr snapshot(new SnapshotUndoRecord(*this));
    beginTransaction(stepName.c_str());
    addRecord(std::move(snapshot));
    endTransaction(nullptr);
    notifyHistoryChanged();
}

void FlowchartControl::notifyHistoryChanged() {
    if (hostContext) {
        hostContext->onHistoryChanged();
        hostContext->onHistoryChangeDone();
    }
    if (documentLink) {
        documentLink->markModified();
        documentLink->refreshTitle();
    }
}

// One run of per-item calls over the selection makes one step. A run ends after as
// many calls as items are selected, or as soon as the selection is another one, so
// that calls outside the pattern never keep later edits from being recorded.
void FlowchartControl::pushUndoSnapshot(const orsa::BasicString& stepName) {
    if (enterSelectionRun(snapshotCounter, snapshotRunSelection, selection)) recordUndoStep(stepName);
    ++snapshotCounter;
    if (static_cast<std::size_t>(snapshotCounter) >= selection.size()) snapshotCounter = 0;
}

void OwnerPart::pushUndoSnapshot(const orsa::BasicString& stepName) { control().recordUndoStep(stepName); }

void FlowchartControl::commitPendingSnapshot(UndoRecordPtr snapshot, const orsa::BasicString& stepName) {
    if (!snapshot) return;
    beginTransaction(stepName.c_str());
    addRecord(std::move(snapshot));
    endTransaction(nullptr);
    notifyHistoryChanged();
}

bool FlowchartControl::canInsertItems() {
    if (!getCurrentSchema()) return false;
    if (ownerPart.isReadOnly() || tabOrder.isOn() || locked) return false;
    if (!flowchartMode) return true;
    return getMode() == 0 || getEditState() == 1;
}

void FlowchartControl::updateCommandState() {
    if (commandUpdate && commandUpdate->wantsCommandUpdate()) commandUpdate->updateCommands();
}

// --- what a snapshot takes and gives back --------------------------------------------------------

void FlowchartControl::saveState(IListOutStreamHolder& out) { saveControlState(&out); }

std::uint32_t FlowchartControl::currentId() const { return static_cast<std::uint32_t>(currentItemId); }

void FlowchartControl::restoreCurrentId(std::uint32_t id) { setCurrentItem(static_cast<std::int32_t>(id)); }

tavo::Point FlowchartControl::scrollPosition() const { return scrollPos; }

// Moves the window's scrollers to the new position; the ranges the window shows stay
// until the next full update of the scroll bars.
void FlowchartControl::restoreScroll(tavo::Point scroll) {
    scrollPos = scroll;
    std::int32_t posX = 0, pageEndX = 0, rangeX = 0, posY = 0, pageEndY = 0, rangeY = 0;
    computeScrollRanges(posX, pageEndX, rangeX, posY, pageEndY, rangeY);
    setXYScrollPos(posX, pageEndX, scroller(SB_HORZ).range, posY, pageEndY, scroller(SB_VERT).range, true);
}

void FlowchartControl::showRestoredState() {
    redraw(false);
    owner().onSelectionChanged(true);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
}

void FlowchartControl::getSelectedItemIds(std::vector<std::uint32_t>& ids) const {
    ids.clear();
    for (const auto& item : selection) ids.push_back(static_cast<std::uint32_t>(item->getId()));
}

void FlowchartControl::selectItemsByIds(const std::vector<std::uint32_t>& ids) {
    selection.clear();
    snapshotCounter = 0;
    setCurrentItem(-1);
    for (std::uint32_t id : ids)
        if (const auto item = findItemById(static_cast<std::int32_t>(id))) addToSelection(item.get());
}

// --- Undo and Redo --------------------------------------------------------------------------------

void FlowchartControl::updateUndoRedoState(ICommandUIState* state) {
    if (!state) return;
    const tavo::CompositeID command = state->getCommand();
    const bool undo = command == kCmdUndo;
    if (parentManager() || tabOrder.isOn() || !(undo || command == kCmdRedo) || !(undo ? canUndo() : canRedo())) {
        state->setEnabled(false);
        return;
    }
    state->setEnabled(true);
    orsa::BasicString name;
    if (undo)
        getUndoName(name);
    else
        getRedoName(name);
    const orsa::BasicString text = withName(loadModuleText(undo ? "IDS_UNDO" : "IDS_REDO"), name);
    state->setText(text);
    state->setSecondText(text);
}

void FlowchartControl::executeUndo() {
    if (IPropertyPalette* palette = getPropertyPalette()) palette->flushEdits();
    undo();
    notifyHistoryChanged();
    updateCommandState();
}

void FlowchartControl::executeRedo() {
    if (IPropertyPalette* palette = getPropertyPalette()) palette->flushEdits();
    redo();
    notifyHistoryChanged();
    updateCommandState();
}

}  // namespace drafel
