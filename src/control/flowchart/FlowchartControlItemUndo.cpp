// Undo steps that keep one element: the search engine's replacements change the
// stored form of one element each, so their steps keep that element alone, and a
// run that replaces in every item of the map costs what the map costs once instead
// of a whole snapshot for each replacement. Undoing such a step gives the state a
// whole snapshot gives: the element's stored form, the selection, the current item
// and the scroll position.
#include "control/flowchart/FlowchartControl.h"

#include "control/base/StateBlocks.h"
#include "control/undo/ItemSnapshotUndoRecord.h"
#include "foundation/ComUtilities.h"
#include "tavo/exception.h"
#include "tavo/list_stream.h"

namespace drafel {

namespace {

// The element of the shown schema with this id, through the control's item index
// where an item shows it, else through the schema.
tavo::InterfacePtr<IItemModel> elementWithId(FlowchartControl& control, std::uint32_t id) {
    const auto signedId = static_cast<std::int32_t>(id);
    if (const auto item = control.findItemById(signedId)) {
        tavo::InterfacePtr<IUnknown> model;
        item->getModel(model);
        auto element = tavo::queryInterface<IItemModel>(model.get());
        if (element && element->getId() == signedId) return element;
    }
    IGraphicalSchema* shown = control.getCurrentSchema();
    const std::int32_t index = shown ? shown->findElementIndex(signedId) : -1;
    tavo::InterfacePtr<IItemModel> element;
    if (index < 0 || !shown->getElement(element.put(), index)) return {};
    return element;
}

// The element kind a stored form begins with; damaged input throws.
std::int32_t storedKindOf(IMemoryBlock& stored) {
    std::int32_t kind = 0;
    stateblocks::readFrom(stored, [&](IListInStreamHolder* reader) {
        tavo::ListInStream& in = reader->getStream();
        in.getBeginOfList();
        kind = in.getInt32();
    });
    return kind;
}

}  // namespace

void ItemUndoPart::pushItemUndoSnapshot(const orsa::BasicString& stepName, std::uint32_t itemId) {
    FlowchartControl& c = control();
    if (!used_ || !elementWithId(c, itemId)) return c.recordUndoStep(stepName);
    c.commitPendingSnapshot(UndoRecordPtr(new ItemSnapshotUndoRecord(*this, c, itemId)), stepName);
}

bool ItemUndoPart::saveItemState(std::uint32_t id, IListOutStreamHolder& out) {
    FlowchartControl& c = control();
    // As for a whole snapshot: the line tool's unplaced line is never part of a
    // stored state, so storing ends the tool first.
    c.insertion.endLineTool();
    const auto persist = tavo::queryInterface<IListStreamPersist>(elementWithId(c, id).get());
    if (!persist) return false;
    persist->save(&out);
    return true;
}

bool ItemUndoPart::restoreItemState(std::uint32_t id, IMemoryBlock& stored) {
    FlowchartControl& c = control();
    const tavo::InterfacePtr<IItemModel> element = elementWithId(c, id);
    const auto persist = tavo::queryInterface<IListStreamPersist>(element.get());
    if (!persist || storedKindOf(stored) != element->getKind()) return false;
    const std::int32_t zOrder = element->getZOrder();
    const std::int32_t tabIndex = element->getTabIndex();
    stateblocks::readFrom(stored, [&](IListInStreamHolder* reader) { persist->load(reader); });
    // The item list is ordered by these two: where they moved, the items are bound
    // again as a whole reload binds them.
    if (element->getZOrder() != zOrder || element->getTabIndex() != tabIndex) {
        c.ownerPart.setSchema(c.getCurrentSchema());
        return true;
    }
    if (const auto item = c.findItemById(static_cast<std::int32_t>(id))) c.noteItemChanged(item.get());
    // The element's frame or title may have grown or shrunk, and the extent with it.
    c.updateScrollBars();
    return true;
}

void ItemUndoPart::checkItemState(IMemoryBlock& stored) {
    const std::int32_t kind = storedKindOf(stored);
    // Read into an element of a schema of its own, so that nothing of the control
    // takes part.
    tavo::InterfacePtr<IListStreamPersist> scratch;
    if (const auto shown = tavo::queryInterface<IListStreamPersist>(control().getCurrentSchema()))
        createListPersist(scratch, shown->getClassId());
    const auto schema = tavo::queryInterface<IGraphicalSchema>(scratch.get());
    tavo::InterfacePtr<IItemModel> element;
    if (!schema || !schema->newElement(element.put(), kind) || !element)
        throw tavo::StreamException(u"an undo step keeps an element of no known kind");
    const auto persist = tavo::queryInterface<IListStreamPersist>(element.get());
    if (!persist) throw tavo::StreamException(u"an undo step keeps an element that cannot be read");
    stateblocks::readFrom(stored, [&](IListInStreamHolder* reader) { persist->load(reader); });
}

}  // namespace drafel
