// The copy of a drag that ends with Ctrl held (and of the keyboard's Ctrl-move): one
// clone of every selected shape and decorative line at the drag's offset, with clones
// of the connection lines leaving the copied shapes, new ids for copied groups, and
// the clones' references to each other renumbered, as one undo step.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "control/base/StateBlocks.h"
#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/drag/DragGesture.h"
#include "control/flowchart/drag/EdgeDeltas.h"
#include "foundation/Module.h"
#include "interfaces/ILineItem.h"
#include "interfaces/InterfaceQueries.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ItemRecords.h"
#include "schemamodel/item_interfaces.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace drafel {

namespace {

bool isConnectionLine(ISchemaItem* item) {
    const auto line = tavo::queryInterface<ILineItem>(item);
    return line && !line->isDecorative();
}

}  // namespace

void DragGesture::copyItemsByStream(ISchemaItem* source, ISchemaItem* target) {
    if (!source || !target) return;
    target->setOwner(&control_);
    const auto from = tavo::queryInterface<IListStreamPersist>(modelOfItem(source).get());
    const auto to = tavo::queryInterface<IListStreamPersist>(modelOfItem(target).get());
    if (from && to) {
        const auto block = stateblocks::newBlock(platform::kMemoryBlockClass);
        stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) {
            writer->getStream().putBeginOfList();
            from->save(writer);
            writer->getStream().putEndOfList();
        });
        stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) {
            tavo::ListInStream& stream = reader->getStream();
            stream.getBeginOfList();
            to->load(reader);
            stream.finishList();
        });
    }
    control_.setupNewItem(target);
    control_.placeAtTop(target);
}

void DragGesture::dragCopyItems(const tavo::Point& offset) {
    FlowchartControl& control = control_;
    IGraphicalSchema* shown = control.getCurrentSchema();
    if (!shown) return;
    // A refusal left over from an earlier edit is not this copy's.
    control.connectionRuleFailed = false;
    const std::int32_t designAlias = control.designAliasOfContext();
    control.ownerPart.pushUndoSnapshot(loadModuleText("IDS_UNDO_COPY_ITEMS"));

    // A copy is a move of the copies: a handle left over from an earlier resize drag
    // must not turn it into a resize.
    tavo::Rect deltas{};
    computeSelectionDragDelta(deltas, offset, dragHandle_ == kHitBody ? kHitBody : 0);

    std::vector<AttachedLine> outgoing;
    std::map<std::int32_t, std::int32_t> idMap;
    std::map<std::int32_t, std::int32_t> groupMap;
    std::vector<tavo::InterfacePtr<ISchemaItem>> newShapes;
    std::vector<tavo::InterfacePtr<ISchemaItem>> newItems;
    std::vector<std::uint32_t> newLineIds;
    std::vector<tavo::Rect> newFrames;
    // Copied lines with the source they came from: their ends are mapped below.
    std::vector<std::pair<tavo::InterfacePtr<ILineItem>, ISchemaItem*>> copiedLines;

    IdSet& usedGroupIds = control.usedGroupIds;
    std::int32_t lastGroupId = 0;
    for (std::uint32_t used : usedGroupIds) lastGroupId = std::max(lastGroupId, static_cast<std::int32_t>(used));
    auto mapGroup = [&](ISchemaItem* copy) {
        const std::int32_t group = copy->getGroupId();
        if (group == 0 || !usedGroupIds.contains(static_cast<std::uint32_t>(group)) || groupMap.count(group)) return;
        groupMap[group] = ++lastGroupId;
    };
    // A free element of `kind`, cloned from `source` and added to the schema.
    auto cloneOf = [&](ISchemaItem* source, std::int32_t kind, bool decorative) -> tavo::InterfacePtr<ISchemaItem> {
        tavo::InterfacePtr<IItemModel> element;
        if (!shown->newElement(element.put(), kind) || !element) return {};
        tavo::InterfacePtr<ISchemaItem> copy = viewOfElement(element.get());
        if (!copy) return {};
        copyItemsByStream(source, copy.get());
        shown->addElement(element.get(), designAlias, decorative);
        return copy;
    };

    const std::vector<tavo::InterfacePtr<ISchemaItem>> sources(control.selection);
    for (const auto& held : sources) {
        ISchemaItem* item = held.get();
        if (!item || isConnectionLine(item)) continue;
        tavo::Rect frame{};
        item->getRect(frame);
        frame = plusEdges(frame, deltas);

        std::vector<AttachedLine> attached;
        control.collectAttachedLines(static_cast<std::uint32_t>(item->getId()), attached);
        for (const AttachedLine& record : attached) {
            if (record.lineId == static_cast<std::uint32_t>(-1) || record.endFlag != kLineBeginEnd) continue;
            const tavo::InterfacePtr<ISchemaItem> line = control.findItemById(static_cast<std::int32_t>(record.lineId));
            if (!line || !isConnectionLine(line.get())) continue;
            const bool listed = std::any_of(outgoing.begin(), outgoing.end(),
                                            [&](const AttachedLine& o) { return o.lineId == record.lineId; });
            if (!listed) outgoing.push_back(record);
        }

        const tavo::InterfacePtr<IItemModel> model = modelOfItem(item);
        if (!model) continue;
        const auto sourceLine = tavo::queryInterface<ILineItem>(item);
        tavo::InterfacePtr<ISchemaItem> copy = cloneOf(item, model->getKind(), sourceLine && sourceLine->isDecorative());
        if (!copy) continue;
        if (const auto copyLine = tavo::queryInterface<ILineItem>(copy.get())) {
            copyLine->offsetPoints({deltas.left, deltas.top});
            copiedLines.emplace_back(copyLine, item);
        } else {
            copy->setRect(frame);
            newFrames.push_back(frame);
        }
        if (tavo::queryInterface<IRoutePointItem>(copy.get())) control.fitLinesAroundItem(copy.get());
        mapGroup(copy.get());
        idMap[item->getId()] = copy->getId();
        newShapes.push_back(copy);
        newItems.push_back(copy);
    }

    for (const AttachedLine& record : outgoing) {
        const tavo::InterfacePtr<ISchemaItem> source = control.findItemById(static_cast<std::int32_t>(record.lineId));
        if (!source) continue;
        tavo::InterfacePtr<ISchemaItem> copy = cloneOf(source.get(), kLineKind, false);
        if (!copy) continue;
        mapGroup(copy.get());
        idMap[source->getId()] = copy->getId();
        newLineIds.push_back(static_cast<std::uint32_t>(copy->getId()));
        newItems.push_back(copy);
        if (const auto copyLine = tavo::queryInterface<ILineItem>(copy.get()))
            copiedLines.emplace_back(copyLine, source.get());
    }

    // A copied line that comes with the copy of one of its end items keeps naming the
    // source's item at its other end: it starts at the copy and still ends where the
    // source ends. A line copied without either of its end items has both ends freed
    // by the renumbering and lies where it was dropped.
    const std::map<std::int32_t, std::int32_t> copiedIds = idMap;
    for (const auto& [copyLine, source] : copiedLines) {
        const auto sourceLine = tavo::queryInterface<ILineItem>(source);
        if (!sourceLine) continue;
        const std::int32_t ends[2] = {sourceLine->getEndItemId(0), sourceLine->getEndItemId(1)};
        for (std::int32_t end : {0, 1}) {
            const std::int32_t endItem = ends[end], otherItem = ends[1 - end];
            if (endItem == -1 || copiedIds.count(endItem) || !copiedIds.count(otherItem)) continue;
            idMap[endItem] = endItem;
        }
    }
    for (const auto& copy : newItems) copy->remapItemIds(idMap);

    control.pendingLines.clear();
    for (const tavo::Rect& frame : newFrames) control.markLinesInRect(frame);

    for (const auto& copy : newItems) {
        const auto mapped = groupMap.find(copy->getGroupId());
        if (mapped != groupMap.end()) copy->setGroupId(mapped->second);
    }
    for (const auto& [from, to] : groupMap) usedGroupIds.insert(static_cast<std::uint32_t>(to));

    control.selection.clear();
    control.setCurrentItem(-1);
    for (const auto& copy : newShapes) control.addToSelection(copy.get());

    control.markLinesForUpdate(newLineIds);
    control.updatePendingLines(static_cast<std::uint32_t>(-1), true);
    control.updateScrollBars();
    rollBackIfConnectionRuleFailed();
    control.updateCommandState();
}

}  // namespace drafel
