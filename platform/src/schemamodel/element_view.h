// The view of an element, made by class id through the current process.
//
// The view holds its model without a reference, yet callers hold the view (a
// selection, an undo record) longer than the schema holds the element. So the view
// is made aggregated into a small holder object whose count is the view's count:
// while anyone but the element references the view, the holder keeps the element
// alive, and the element always keeps the holder. A view class that refuses
// aggregation is kept plainly, and then only the schema keeps its element alive.
#pragma once

#include "com/unknown.h"

namespace schemamodel {

// The view of class `viewClass` for `element` (any interface of the element), with
// the one reference the element keeps; null when the process cannot make it.
IUnknown* makeElementView(const GUID& viewClass, IUnknown* element);

}  // namespace schemamodel
