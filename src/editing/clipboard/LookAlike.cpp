/*
 * Compares two schema items by what a user sees of them, and searches a list for such a twin.
 * itemsLookAlike leaves at the first difference; its helpers each fetch one property from the item
 * or its model. hasLookAlikeItem filters the list first and hands the remaining candidates to
 * itemsLookAlike.
 */
#include "editing/clipboard/LookAlike.h"

#include "interfaces/InterfaceQueries.h"
#include "interfaces/ItemRecords.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/local_string.h"

namespace drafel {

namespace {

orsa::BasicString mainLanguageTitle(ISchemaItem* item) {
    orsa::BasicString title;
    item->getTitleText(title);
    return title;
}

orsa::BasicString mainLanguageToolTip(ISchemaItem* item, IItemModel& model) {
    tavo::InterfacePtr<ISchemaContext> context;
    item->getSchemaContext(context);
    if (!context) return {};
    tavo::LocalWString toolTip;
    model.getToolTip(toolTip);
    // The text is reduced to one language here, so two tooltips that differ only in another
    // language still count as equal.
    return toolTip.getString(context->getMainLanguage());
}

tavo::Rect rectOf(ISchemaItem* item) {
    tavo::Rect rect{};
    item->getRect(rect);
    return rect;
}

bool sameColours(IItemModel& a, IItemModel& b) {
    for (std::int32_t kind : {0, 1, 2}) {
        tavo::Color first, second;
        a.getColor(kind, first);
        b.getColor(kind, second);
        if (!(first == second)) return false;
    }
    return true;
}

tavo::Font fontOf(IItemModel& model) {
    tavo::Font font;
    model.getFont(font);
    return font;
}

}  // namespace

bool itemsLookAlike(ISchemaItem* a, ISchemaItem* b) {
    if (!a || !b) return false;
    const tavo::InterfacePtr<IItemModel> first = modelOfItem(a);
    const tavo::InterfacePtr<IItemModel> second = modelOfItem(b);
    // Both models must exist from here on, because the colour, font and tooltip tests dereference
    // them.
    if (!first || !second || first->getKind() != second->getKind()) return false;
    if (mainLanguageTitle(a) != mainLanguageTitle(b)) return false;
    if (!(rectOf(a) == rectOf(b))) return false;
    if (!sameColours(*first, *second)) return false;
    if (!(fontOf(*first) == fontOf(*second))) return false;
    return mainLanguageToolTip(a, *first) == mainLanguageToolTip(b, *second);
}

bool hasLookAlikeItem(ISchemaItem* probe, const std::vector<tavo::InterfacePtr<ISchemaItem>>& items) {
    if (!probe) return false;
    const tavo::InterfacePtr<IItemModel> model = modelOfItem(probe);
    if (!model || model->getKind() == kLineKind) return false;
    const orsa::BasicString& name = probe->getName();
    for (const auto& item : items) {
        const tavo::InterfacePtr<IItemModel> other = modelOfItem(item.get());
        // The name test keeps the probe from matching itself when it is already in the list. Lines
        // are passed over, so a line under the probe never counts as its twin.
        if (!other || other->getKind() == kLineKind || item->getName() == name) continue;
        if (itemsLookAlike(probe, item.get())) return true;
    }
    return false;
}

}  // namespace drafel
