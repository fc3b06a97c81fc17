// Making new items of the shown schema: an element with its view, its place on top of
// the items, a connection line leaving a port of an item, and the grid point a new
// item's corner snaps to. The insertion tools, the drag copy and the route points'
// default lines make their items through these.
#include "control/flowchart/FlowchartControl.h"
#include "interfaces/InterfaceQueries.h"
#include "view/RoundToStep.h"
#include "interfaces/ItemRecords.h"
#include "schemamodel/item_interfaces.h"

namespace drafel {

tavo::Point FlowchartControl::snapPointToGrid(const tavo::Point& model) {
    if (!isGridEnabled()) return model;
    return {roundToStep(model.x, getGridStepX(), RoundMode::Nearest),
            roundToStep(model.y, getGridStepY(), RoundMode::Nearest)};
}

std::int32_t FlowchartControl::designAliasOfContext() {
    return schemaContext ? schemaContext->getDesignAlias() : 0;
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::createElementView(std::int32_t kind, std::int32_t flag) {
    IGraphicalSchema* shown = getCurrentSchema();
    if (!shown) return {};
    tavo::InterfacePtr<IItemModel> element;
    if (!shown->createElement(element.put(), kind, designAliasOfContext(), flag)) return {};
    tavo::InterfacePtr<ISchemaItem> item = viewOfElement(element.get());
    // An element whose view cannot be made would stay in the schema unseen.
    if (!item) {
        const std::int32_t index = shown->findElementIndex(element->getId());
        if (index >= 0) shown->removeElement(index);
    }
    return item;
}

void FlowchartControl::placeAtTop(ISchemaItem* item) {
    const std::int32_t z = nextZIndex();
    item->setZOrder(z);
    insertItemAtZIndex(item, z);
}

void FlowchartControl::createConnectionLine(std::int32_t beginItemId, const tavo::Rect& rect, std::int32_t port,
                                            const orsa::BasicString& title) {
    tavo::InterfacePtr<ISchemaItem> item = createElementView(kLineKind, 0);
    if (!item) return;
    item->setOwner(this);
    item->setRect(rect);
    setupNewItem(item.get());
    if (!title.empty()) item->setTitleText(title);
    if (auto line = tavo::queryInterface<ILineItem>(item.get())) {
        line->attachEnd(LineEndTarget{beginItemId, port, 1});
        line->setEndItem(0, beginItemId);
    }
    placeAtTop(item.get());
}

}  // namespace drafel
