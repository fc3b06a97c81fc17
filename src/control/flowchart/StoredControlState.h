// The place of the schema in the control's stored state.
#pragma once

#include "tavo/list_stream.h"

namespace drafel {

// Moves a reader at the start of the control's stored state to the schema's stored
// form, past the form properties and the version; false when the state holds no
// schema there. Damaged input throws tavo::StreamException.
bool enterStoredSchema(tavo::ListInStream& in);

}  // namespace drafel
