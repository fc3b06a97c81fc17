// The colour-and-font format carrier as a control uses it: beside the colours and
// the font it takes the control's border, and it maps style entries of the source's
// styles to those of the target. Same interface id as the items' carrier, whose
// operations it keeps in their slots.
#pragma once

#include "tavo/base_values.h"

#include "items/FormatCarriers.h"

namespace drafel {

struct IControlFormatCarrier : IFormatCarrier {
    static constexpr GUID iid = IFormatCarrier::iid;
    virtual void putBorder(const tavo::TqBorder& border) = 0;  // 7
    virtual void reservedCarrier8() {}
    // 9: converts a style entry in place; false when the target has no such entry.
    virtual bool mapStyleEntry(tavo::CompositeID& entry) = 0;
};

}  // namespace drafel
