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
#define DRAFEL_QUERY(function, Interface)                                                            \
    template <class Source>                                                                          \
    void function(tavo::InterfacePtr<Interface>& result, const tavo::InterfacePtr<Source>& source) { \
        queryObjectAs(result, source);                                                               \
    }                                                                                                \
    template <class Source>                                                                          \
    void function(tavo::InterfacePtr<Interface>& result, Source* source) {                           \
        queryObjectAs(result, source);                                                               \
    }

DRAFEL_QUERY(querySchemaItem, ISchemaItem)
DRAFEL_QUERY(querySchemaItemBase, ISchemaItemBase)
DRAFEL_QUERY(queryRoutePointItem, IRoutePointItem)
DRAFEL_QUERY(querySearchableTexts, ISearchableTexts)
DRAFEL_QUERY(querySchemaDocumentMarker, ISchemaDocumentLink)

#undef DRAFEL_QUERY

// Keeps the item interface of any pointer.
template <class Source>
void assignSchemaItem(tavo::InterfacePtr<ISchemaItem>& target, Source* source) {
    assignObjectAs(target, source);
}

}  // namespace drafel
