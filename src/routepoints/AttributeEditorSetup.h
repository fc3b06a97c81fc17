// Preparing the property palette's editor of an action point's addressing attribute:
// the editor is handed the objects it needs to offer the configuration's values of
// the attribute's types, and is restricted to those types.
#pragma once

#include "com/unknown.h"
#include "tavo/value_objects.h"

#include "items/ItemHost.h"

namespace drafel {

// Each step only when the editor answers its interface:
// - attached objects: the owner's metadata, the schema context and the type pictures;
// - an editor of action-point values is put in mode 1 and initialised;
// - when the owner object is flagged and the owner's type pictures have a picture
//   for every type of the pattern, the metadata link and those pictures replace the
//   first and third object; the configuration's metadata object is attached in
//   either case;
// - the type pattern, and the value editor's option on.
// Without a host the owner's objects are null.
void prepareAttributeEditor(IUnknown* editor, const tavo::TypeDomainPattern& pattern, ItemHost* host,
                            IUnknown* schemaContext);

}  // namespace drafel
