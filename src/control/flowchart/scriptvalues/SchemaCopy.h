// A copy of a schema through its stored form: the source writes itself into a memory
// block, a new schema object reads itself from it. The copy shares no object with the
// source; what the stored form does not hold (the owner object, the tag, the objects
// bound to route points) the callers carry over themselves.
#pragma once

#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// A new schema object read from the stored form of `source`; without a source the
// new object stays empty. Throws tavo::Exception when the platform cannot make the
// block, the streams or the schema object.
tavo::InterfacePtr<IGraphicalSchema> copySchema(IGraphicalSchema* source);

}  // namespace drafel
