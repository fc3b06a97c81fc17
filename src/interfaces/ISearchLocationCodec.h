// Formats and parses the text address of a searchable field.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct ISearchLocationCodec : IUnknown {
    static constexpr GUID iid = com::guid("31FAA5DB-20A4-4486-A469-62EBE74802E0");
};

}  // namespace drafel
