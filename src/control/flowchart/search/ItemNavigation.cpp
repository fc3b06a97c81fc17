// Going to the item a found location names: it becomes the only selected item and is
// brought into view; an item with searchable parts of its own shows the part named.
#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/search/ItemReference.h"

namespace drafel {

// The item's bounds stay in model units: bringing a rectangle into view measures it
// against the visible part of the schema in model units.
void OwnerPart::goToItemByReference(const orsa::BasicString& reference) {
    const std::optional<ItemReference> parsed = parseItemReference(reference);
    if (!parsed) return;
    FlowchartControl& c = control();
    const bool alreadyAlone = c.selection.size() == 1 && c.selection.front()->getId() == parsed->itemId;
    if (!alreadyAlone) c.selectItemsByIds({static_cast<std::uint32_t>(parsed->itemId)});
    if (const tavo::InterfacePtr<ISchemaItem> item = c.findItemById(parsed->itemId)) {
        tavo::Rect bounds{};
        item->getBoundingRect(bounds);
        c.focusMarkRect = bounds;
        c.scrollPendingRectIntoView();
        c.updateScrollBars();
        if (const auto texts = tavo::queryInterface<ISearchableTexts>(item.get()))
            if (const std::optional<orsa::BasicString> part = transitionPart(parsed->rest)) texts->showLocation(*part);
    }
    c.redraw(0);
    c.ownerPart.onSelectionChanged(false);
}

}  // namespace drafel
