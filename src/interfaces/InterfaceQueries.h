// The same named creations and queries as foundation/ComUtilities.h, for the
// module's own interfaces: the empty smart pointer on failure, never an exception.
#pragma once

#include "foundation/ComUtilities.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISchemaDocumentLink.h"
#include "interfaces/ISchemaItem.h"
#include "interfaces/ISchemaItemBase.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISearchLocationCodec.h"
#include "interfaces/ISearchableTexts.h"

namespace drafel {

// Made by a fixed class, through the current process.
inline void createSearchLocationCodec(tavo::InterfacePtr<ISearchLocationCodec>& result) {
    createObjectOf(result, classes::kRouteMapSearchProvider);
}
inline void createFlowchartControlObject(tavo::InterfacePtr<ISchemaOwner>& result) {
    createObjectOf(result, classes::kFlowchartControl);
}

// Queries from a smart pointer or a plain pointer.
DRAFEL_DEFINE_QUERY(querySchemaItem, ISchemaItem)
DRAFEL_DEFINE_QUERY(querySchemaItemBase, ISchemaItemBase)
DRAFEL_DEFINE_QUERY(queryRoutePointItem, IRoutePointItem)
DRAFEL_DEFINE_QUERY(querySearchableTexts, ISearchableTexts)
DRAFEL_DEFINE_QUERY(querySchemaDocumentMarker, ISchemaDocumentLink)

// The item's model as the schema model's element, held; null without an item or a model.
inline tavo::InterfacePtr<IItemModel> modelOfItem(ISchemaItem* item) {
    if (!item) return {};
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    return tavo::queryInterface<IItemModel>(model.get());
}

// The element's view as an item, held; null when the element has none.
inline tavo::InterfacePtr<ISchemaItem> viewOfElement(IItemModel* element) {
    if (!element) return {};
    tavo::InterfacePtr<IUnknown> view;
    element->getView(view.put());
    return tavo::queryInterface<ISchemaItem>(view.get());
}

// Keeps the item interface of any pointer.
template <class Source>
void assignSchemaItem(tavo::InterfacePtr<ISchemaItem>& target, Source* source) {
    assignObjectAs(target, source);
}

}  // namespace drafel
