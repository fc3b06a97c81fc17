// A press on a part of an item: the route points answer it for the parts that take a
// press of their own (a switch point's transition bands, an action point's band), so
// that the control's gestures ask every item alike and tell no kinds apart. An
// interface between the module's own classes, reached by its id like the others; no
// other module sees it.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "tavo/geometry.h"

namespace drafel {

// What a press did on the item's parts.
enum class PartPress : std::int32_t {
    // No part of its own lies under the point: the press is the whole item's.
    none = 0,
    // The press holds a part that is dragged on its own (an action point's band): the
    // drop changes that part only, never copies, and the view does not scroll.
    dragsPart = 1,
    // The press chose a part inside the item (a switch point's transition): the
    // control shows the choice at once, and the click starts no title edit.
    choosesPart = 2,
};

struct IItemPartPress : IUnknown {
    static constexpr GUID iid = com::guid("D7773390-8716-4000-A606-845E764D1E2D");

    // A press of the left or right button at the model point, which lies on the item;
    // the item makes any choice of its own now (a right press uses no answer).
    virtual PartPress pressPart(const tavo::Point& modelPoint) = 0;
};

}  // namespace drafel
