// Find and replace over the texts of an item, the control or a document.
#pragma once

#include "com/unknown.h"

namespace drafel {

struct ISearchableTexts : IUnknown {
    static constexpr GUID iid = com::guid("1F59FD76-DB30-4867-B157-55055B966E03");
};

}  // namespace drafel
