// Plain records of a line that its geometry and the line item share.
#pragma once

#include "schemamodel/records.h"

namespace drafel {

// A pinned segment: segment `segmentIndex` (from point i to point i + 1) as the user
// placed it. The line model stores exactly this record, so markers pass between the
// model and the geometry without conversion.
using LineMarker = schemamodel::LineMarker;

}  // namespace drafel
