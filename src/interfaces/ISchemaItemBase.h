// The primary interface of every item. Asking an item for it answers the item
// object itself, so module code that holds it may treat it as a SchemaItem
// (SchemaItem::fromBase). Operations stand in slot order after IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "tavo/base_values.h"
#include "tavo/local_string.h"

namespace drafel {

struct ISchemaItemBase : IUnknown {
    static constexpr GUID iid = com::guid("056D76F8-748D-417D-A9F1-B59F513B9044");

    // 3, 4: colours by kind, 0 back, 1 line (border), 2 text. The getter leaves the
    // colour untouched without a model; the setter asks the owner to redraw.
    virtual void getColor(std::int32_t kind, tavo::Color& colour) = 0;
    virtual void setColor(std::int32_t kind, const tavo::Color& colour) = 0;
    // 5, 6
    virtual void getFont(tavo::Font& font) = 0;
    virtual void setFont(const tavo::Font& font) = 0;
    // 7, 8: the multi-language tooltip; empty without a model.
    virtual void getToolTip(tavo::LocalWString& toolTip) = 0;
    virtual void setToolTip(const tavo::LocalWString& toolTip) = 0;
};

}  // namespace drafel
