// The control's selection by item ids, for what drives a control from outside the
// module: a script bridge, or the host's session runner. It goes through the
// control's own selection operations, so the current item, the script events, the
// redraw and the property palette follow as they do for any other selection change.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"

namespace drafel {

struct IItemSelection : IUnknown {
    static constexpr GUID iid = com::guid("C05E06E9-0CC5-4A13-BCE7-FC0761D0E669");

    // 3: the selection becomes the items with these ids, in this order; an id without
    // an item is skipped. The first item selected becomes the current one.
    virtual void selectItems(const std::vector<std::uint32_t>& ids) = 0;
    // 4: nothing selected, no current item.
    virtual void clearSelection() = 0;
    // 5: the ids of the selected items in selection order (the vector is emptied first).
    virtual void getSelectedItemIds(std::vector<std::uint32_t>& ids) = 0;
    // 6: the current item's id, -1 for none.
    virtual std::int32_t getCurrentItemId() = 0;
};

}  // namespace drafel
