// What an action point offers beyond the route point: its band (the strip under the
// title that can be dragged on its own) and its task description. Operations stand
// in slot order after IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/geometry.h"

namespace drafel {

struct IActionPointItem : IUnknown {
    static constexpr GUID iid = com::guid("0288BDF4-A669-484B-94B7-E0A214BDEFEE");

    // True inside the band (model units) while the band is shown.
    virtual bool hitTestBand(std::int32_t x, std::int32_t y) = 0;
    virtual std::int32_t getBandHeight() = 0;
    // The bounds after a drag by `delta` with `handle`; `second` gets the band's part.
    virtual void computeDragRect(const tavo::Point& delta, std::int32_t handle, tavo::Rect& rect,
                                 tavo::Rect& second) = 0;
    virtual void getTaskDescription(orsa::BasicString& text) = 0;
    virtual void setTaskDescription(const orsa::BasicString& text) = 0;
};

}  // namespace drafel
