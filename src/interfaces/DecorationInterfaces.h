// The interfaces by which a decoration item is told from other items and reached
// for its shape. Operations stand in slot order after IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"

namespace tavo {
struct TqBorder;
}

namespace drafel {

struct ViewScale;

// Any item that answers it is a decoration.
struct IDecorationItem : IUnknown {
    static constexpr GUID iid = com::guid("4FB5AAD7-396D-4942-B55D-A15D2AA4F866");
    // 3: the dotted XOR outline of the shape in the frame shifted by `offset`
    // (edge by edge); `position` and the last two arguments are not used.
    virtual void drawOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                             const tavo::Rect& offset, std::int32_t unused1, std::int32_t unused2) = 0;
};

// The shape of a decoration, without redraw or undo step.
struct IDecorationShape : IUnknown {
    static constexpr GUID iid = com::guid("AE19969B-85A7-4761-A115-EC020B15A8C7");
    // 3, 4: a decoration has no border of its own: both leave the border as it is.
    virtual void getBorder(tavo::TqBorder& border) = 0;
    virtual void setBorder(const tavo::TqBorder& border) = 0;
    // 5, 6: the shape code, 0 the frame itself, 1 to 13 an outline.
    virtual std::int32_t getShape() = 0;
    virtual void setShape(std::int32_t shape) = 0;
    // 7, 8: radians about the frame's centre.
    virtual double getAngle() = 0;
    virtual void setAngle(double angle) = 0;
};

// The decoration's category id, answered as an interface with IUnknown's three
// operations only.
inline constexpr GUID kDecorationCategory = com::guid("D6B59CF4-0300-4957-B792-CFD8BD49AA38");

}  // namespace drafel
