// SwitchPointItem: the editing of its transitions. The commands and keys each record
// one named undo step before they change anything; outgoing lines follow their
// transitions: a new transition gets a new line, a removed one's lines are deleted,
// and the lines of transitions that move are attached again at the moved ports.
#include <algorithm>
#include <utility>
#include <vector>

#include "pelta/input_state.h"
#include "schemamodel/schema_interfaces.h"
#include "win/virtual_keys.h"

#include "foundation/Module.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ISchemaOwner.h"
#include "routepoints/RoutePointKindShared.h"
#include "routepoints/RoutePointKinds.h"
#include "routepoints/SwitchPointItem.h"
#include "routepoints/SwitchPointLayout.h"

namespace drafel {

namespace {

// The ids of the attached lines, each record once.
std::vector<std::uint32_t> lineIdsOf(const std::vector<AttachedLine>& records) {
    // Records without a line hold kNoLineId, which updatePendingLines also takes as its "no line"
    // argument, so they are dropped here and never reach the host as an id.
    std::vector<std::uint32_t> ids;
    for (const AttachedLine& record : records)
        if (record.lineId != kNoLineId) ids.push_back(record.lineId);
    return ids;
}

// Moves the begin of a line to another port of the same point.
void moveBeginTo(ILineItem& line, std::int32_t port) {
    // The link is read first and written back whole, so that only its port changes.
    LineEndLink link;
    line.getBeginLink(link);
    link.port = port;
    line.setBeginLink(link);
}

constexpr auto kInsertKey = static_cast<std::uint32_t>(VK_INSERT);
constexpr auto kDeleteKey = static_cast<std::uint32_t>(VK_DELETE);
constexpr auto kUpKey = static_cast<std::uint32_t>(VK_UP);
constexpr auto kDownKey = static_cast<std::uint32_t>(VK_DOWN);

}  // namespace

// --- adding and removing ------------------------------------------------------------------------

std::int32_t SwitchPointItem::addTransition(const schemamodel::SwitchTransition& transition, bool keepSize) {
    // Without the switch model the list stays empty and the result is -1, which callers can store
    // as "no selection".
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    auto model = modelAs<ISwitchPointModel>();
    if (!model) return static_cast<std::int32_t>(records.size()) - 1;
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    const std::int32_t variant = context ? context->getDesignAlias() : 0;
    records.push_back(transition);
    // The code goes into the model before the records are written, because the title below is read
    // back from it through codeAt.
    const std::int32_t added = model->addTransitionCode(variant);
    // A new transition is titled with its code, whatever title it came with.
    tavo::LocalWString title;
    title.setString(mainLanguage(), codeAt(added));
    // An index outside the list leaves the record with the title it came with.
    if (added >= 0 && static_cast<std::size_t>(added) < records.size())
        records[static_cast<std::size_t>(added)].title = title;
    setTransitions(records);

    // The count already includes the new transition while the frame still has its old height, so
    // this band is only a provisional place for the line; it is settled by the update at the end.
    const auto count = static_cast<std::int32_t>(records.size());
    ItemHost* host = owner();
    if (host) {
        const tavo::Rect band = transitionBandRect(frame(), count - 1, count, borderLineWidth(*this));
        const tavo::Point start{frame().right, band.center().y};
        // Each transition owns two ports, left and then right. With three transitions the new one
        // has index 2, and its line leaves port kFirstTransitionPort + 5, the right end of its
        // band.
        host->createConnectionLine(getId(), {start.x, start.y, start.x + kDefaultLineLength, start.y},
                                   2 * (count - 1) + kFirstTransitionPort + 1, {});
        // Adding a band changes how the frame is divided, so the point's other lines are marked
        // too, not just the new one. Marking comes before the resize and the update after it, so
        // the lines are updated against the final bounds.
        std::vector<AttachedLine> lines;
        collectOwnLines(lines);
        host->markLinesForUpdate(lineIdsOf(lines));
    }
    if (!keepSize) {
        const tavo::Rect old = frame();
        tavo::Rect grownRect = old;
        // Only the bottom edge moves: 100 becomes 118. The host may then adjust the proposed
        // rectangle, so the growth that is really set can differ from kTransitionGrowth.
        grownRect.bottom += kTransitionGrowth;
        if (host) host->clampAndSnapRect(old, grownRect);
        setRect(grownRect);
    }
    if (host) host->updatePendingLines(kNoLineId, true);
    return count - 1;
}

void SwitchPointItem::removeTransition(std::uint32_t index) {
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    auto model = modelAs<ISwitchPointModel>();
    // All refusals come before the first change, so a refused call leaves codes, records and lines
    // as they were.
    if (!model || index >= records.size() || records.size() == 1) return;
    const auto i = static_cast<std::int32_t>(index);
    // The code and the record at the same index go together, which keeps the model's two lists
    // parallel.
    model->removeTransitionCode(i);
    records.erase(records.begin() + i);

    ItemHost* host = owner();
    // The lines are collected before the loop, since moving, detaching and deleting lines changes
    // what is attached to the point.
    std::vector<AttachedLine> lines;
    collectOwnLines(lines);
    // For index 1 the removed ports are kFirstTransitionPort + 2 and + 3. A line at + 5, the right
    // end of transition 2, moves to + 3 and so stays at the right end of the same transition under
    // its new index.
    const std::int32_t left = 2 * i + kFirstTransitionPort;
    const std::int32_t right = left + 1;
    for (const AttachedLine& record : lines) {
        // Only lines that begin here belong to a transition; lines that end at the point keep
        // their ports.
        if (record.lineId == kNoLineId || record.endFlag != kLineBeginEnd || !host) continue;
        auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(record.lineId)).get());
        if (!line) continue;
        if (record.port > right) {
            moveBeginTo(*line, record.port - 2);
        } else if (record.port == left || record.port == right) {
            // The line lets go of this point and of the item at its far end before it is deleted;
            // -1 means that the far end is attached to nothing.
            line->detachItem(getId());
            const std::int32_t other = line->getEndItemId(kLineEndEnd);
            if (other != -1) line->detachItem(other);
            host->removeItemById(static_cast<std::int32_t>(record.lineId));
        }
    }
    setTransitions(records);
    // Without a host the model is still updated, but neither lines nor bounds are touched.
    if (!host) return;
    host->markLinesForUpdate(lineIdsOf(lines));
    const tavo::Rect old = frame();
    tavo::Rect smaller = old;
    smaller.bottom -= kTransitionGrowth;
    host->clampAndSnapRect(old, smaller);
    setRect(smaller);
    host->updatePendingLines(kNoLineId, true);
}

// --- commands -------------------------------------------------------------------------------------

void SwitchPointItem::getCommandStates(std::vector<CommandState>& commands) {
    // A read-only schema is offered no commands at all. Removal is offered only under the
    // condition that removeTransition also enforces, that more than one transition exists.
    ISchemaOwner* schema = schemaOwner();
    if (schema && schema->isReadOnly()) return;
    const bool removable = hasOneTransitionSelected() && transitionCount() != 1;
    if (removable) appendItemCommands(commands, {kCmdAddTransition, kCmdRemoveTransition});
    else appendItemCommands(commands, {kCmdAddTransition});
}

bool SwitchPointItem::executeCommand(const tavo::CompositeID& command) {
    // True means that the command was one of these two, not that something changed.
    if (command == kCmdAddTransition) addTransitionByCommand();
    else if (command == kCmdRemoveTransition) removeSelectedTransition();
    else return false;
    return true;
}

void SwitchPointItem::addTransitionByCommand() {
    ItemHost* host = owner();
    // The snapshot has to precede the change, otherwise undo would bring back the state that
    // already holds the new transition.
    if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_ADD_TRANSITION"));
    schemamodel::SwitchTransition record;
    // The new transition starts in the point's own back colour, so a later setColor on the point
    // carries it along.
    getColor(0, record.backColor);
    selectedTransition_ = addTransition(record, false);
    connectionPoint().fireChanged();
    if (!host) return;
    host->updateScrollBars();
    redrawOwner();
    host->updateCommandState();
}

void SwitchPointItem::removeSelectedTransition() {
    ItemHost* host = owner();
    if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_REMOVE_TRANSITION"));
    // The index is taken through selectedTransition, because undo may have left the stored one
    // beyond the count.
    const std::int32_t selected = selectedTransition();
    if (selected >= 0) removeTransition(static_cast<std::uint32_t>(selected));
    // The choice moves to the transition before the removed one: 2 becomes 1. After index 0 is
    // removed nothing is selected.
    selectedTransition_ = selected - 1 < 0 ? -1 : selected - 1;
    connectionPoint().fireChanged();
    if (!host) return;
    host->updateScrollBars();
    redrawOwner();
    host->updateCommandState();
}

// --- keys -----------------------------------------------------------------------------------------

void SwitchPointItem::moveSelection(std::int32_t index) {
    // The index is stored before the sinks are told, so they read the new choice. They are told
    // even if it is unchanged, as when Up is pressed on the first transition.
    selectedTransition_ = index;
    connectionPoint().fireChanged();
    redrawOwner();
}

// While a transition is selected the point takes every editing key the control
// offers it: Delete then removes the transition, never the point.
bool SwitchPointItem::onKeyDown(std::uint32_t key, std::uint32_t) {
    // Insert is handled before the selection is looked at, so it also works when no transition is
    // selected.
    if (key == kInsertKey) {
        addTransitionByCommand();
        return true;
    }
    const std::int32_t selected = selectedTransition();
    if (selected < 0) return false;
    const std::int32_t count = transitionCount();
    const bool ctrl = pelta::isCtrlPressed();
    if (key == kDeleteKey) {
        // The only transition stays, yet the key still counts as handled.
        if (count > 1) removeSelectedTransition();
    } else if (key == kUpKey && !ctrl) {
        // The arrows stop at the ends instead of wrapping round. With Ctrl held they do nothing
        // here, since the swap happens in onCtrlKeyUp.
        moveSelection(std::max(selected - 1, 0));
    } else if (key == kDownKey && !ctrl) {
        moveSelection(std::min(selected + 1, count - 1));
    }
    return true;
}

// Ctrl+Up and Ctrl+Down swap the selected transition with its neighbour, with their
// codes, titles, colours and outgoing lines.
bool SwitchPointItem::onCtrlKeyUp(std::uint32_t key, std::uint32_t) {
    const std::int32_t s = selectedTransition();
    auto model = modelAs<ISwitchPointModel>();
    if (s < 0 || (key != kUpKey && key != kDownKey) || !pelta::isCtrlPressed() || !model) return false;
    const std::int32_t n = transitionCount();
    // At either end the neighbour is clamped to the transition itself; the method then returns
    // before it records an undo step.
    const std::int32_t j = key == kUpKey ? std::max(s - 1, 0) : std::min(s + 1, n - 1);
    if (j == s) return false;
    ItemHost* host = owner();
    if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_SWAP_TRANSITIONS"));

    // Each code is copied before the next model call ends its text's life.
    const orsa::BasicString codeS = codeAt(s);
    const orsa::BasicString codeJ = codeAt(j);
    model->setTransitionCode(s, codeJ);
    model->setTransitionCode(j, codeS);
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    std::swap(records[static_cast<std::size_t>(s)], records[static_cast<std::size_t>(j)]);
    setTransitions(records);

    // The ports in this list are those from before the swap. Each line is judged by its recorded
    // port, so one that has just been moved is not moved back.
    std::vector<AttachedLine> lines;
    collectOwnLines(lines);
    for (const AttachedLine& record : lines) {
        if (record.lineId == kNoLineId || record.endFlag != kLineBeginEnd || !host) continue;
        const std::int32_t transition = transitionOfPort(record.port);
        if (transition != s && transition != j) continue;
        auto line = tavo::queryInterface<ILineItem>(host->findItemById(static_cast<std::int32_t>(record.lineId)).get());
        // The shift is two ports per band and keeps the side. When 1 and 2 are swapped, a line at
        // kFirstTransitionPort + 2 goes to + 4, and one at + 5 goes to + 3.
        if (line) moveBeginTo(*line, record.port + 2 * ((transition == s ? j : s) - transition));
    }
    // The selection follows the moved transition, so repeating the key carries it further.
    selectedTransition_ = j;
    connectionPoint().fireChanged();
    if (!host) return true;
    host->markLinesForUpdate(lineIdsOf(lines));
    redrawOwner();
    host->updatePendingLines(kNoLineId, true);
    host->updateCommandState();
    return true;
}

// --- titles and colour ----------------------------------------------------------------------------

bool SwitchPointItem::getTitleEditLayout(TitleEditLayout& layout) {
    // The route point fills the whole layout first. With a transition selected, only the fields
    // set below are replaced; without one, the point's own title is edited.
    RoutePointItem::getTitleEditLayout(layout);
    const std::int32_t selected = selectedTransition();
    if (selected < 0) return true;
    ViewScale scale;
    if (ISchemaOwner* schema = schemaOwner()) schema->getViewScale(scale);
    layout.titleText = getTransitionTitle(static_cast<std::uint32_t>(selected)).getString(mainLanguage());
    const tavo::Rect band = getTransitionBandRect(selected, scale);
    // The editor is one pixel smaller than the band on each side: a band of 0, 0, 100, 18 gives 1,
    // 1, 99, 17.
    layout.titleRect = {band.left + 1, band.top + 1, band.right - 1, band.bottom - 1};
    layout.horizontalAlignment = 0;
    layout.multiLine = false;
    return true;
}

void SwitchPointItem::commitTitleEdit(const orsa::BasicString& text) {
    const std::int32_t selected = selectedTransition();
    if (selected < 0) return setTitleText(text);
    // The whole multi-language title is read first, so that replacing the main language's text
    // keeps the other languages.
    tavo::LocalWString title = getTransitionTitle(static_cast<std::uint32_t>(selected));
    title.setString(mainLanguage(), text);
    setTransitionTitle(static_cast<std::uint32_t>(selected), title);
}

void SwitchPointItem::setColor(std::int32_t kind, const tavo::Color& colour) {
    tavo::Color old;
    // The old colour must be read before the base call replaces it, as it decides which
    // transitions follow.
    getColor(0, old);
    RoutePointItem::setColor(kind, colour);
    redrawOwner();
    if (kind != 0) return;
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    // If the point and transitions 0 and 2 are white and transition 1 is red, making the point
    // blue turns 0 and 2 blue and leaves 1 red.
    for (auto& record : records)
        if (record.backColor == old) record.backColor = colour;
    setTransitions(records);
}

}  // namespace drafel
