// Locking a property palette's editor, as the control and every item do when they
// are read-only or locked by the form.
#pragma once

#include "com/unknown.h"

namespace drafel {

// Makes `editor` read-only: a value editor through its own read-only flag; any other
// editor is a form control, made read-only unless it answers the id of the editors
// that keep their own state. A null editor is left alone.
void lockPaletteEditor(IUnknown* editor);

}  // namespace drafel
