// An undo step that keeps one element instead of the whole stored state, for a
// caller about to change the stored form of that element alone: the search engine
// replacing inside one item. Undoing it gives back what a snapshot of the whole state
// would: the element's stored form, and the selection, the current item and the
// scroll position of the moment it was taken. Its cost does not grow with the schema.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"

namespace drafel {

struct IItemUndoSnapshot : IUnknown {
    static constexpr GUID iid = com::guid("B9C08A0E-C525-441F-9AA0-1D1822FA921F");

    // 3: one step named `stepName` holding the element of this id as it is now; a
    // snapshot of the whole state when the shown schema has no element of that id.
    virtual void pushItemUndoSnapshot(const orsa::BasicString& stepName, std::uint32_t itemId) = 0;
};

}  // namespace drafel
