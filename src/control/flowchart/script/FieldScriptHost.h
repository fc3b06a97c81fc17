// FieldScriptHost: what the field's script context may use of the control that is
// the field. A plain seam: the control implements it through a forwarding host, and
// tests fake it.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/base_values.h"
#include "tavo/generic_value.h"

namespace drafel {

class FieldScriptHost {
  public:
    // The control's identity: the script context is one more face of it.
    virtual IUnknown* identity() = 0;

    // --- appearance ---
    virtual void getBorder(tavo::TqBorder& border) = 0;
    virtual void setBorder(const tavo::TqBorder& border) = 0;
    virtual void getBorderColor(tavo::Color& colour) = 0;
    virtual void setBorderColor(const tavo::Color& colour) = 0;
    virtual bool isTransparent() = 0;
    // One undo step.
    virtual void setTransparent(bool transparent) = 0;
    virtual bool isEnabled() = 0;
    virtual void setEnabled(bool enabled) = 0;

    // --- the owner's state ---
    virtual bool isReadOnly() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void getCurrentItemValue(tavo::GenericValue& value) = 0;
    virtual void setCurrentItemValue(const tavo::GenericValue& value) = 0;
    // No selection and no current item, redrawn.
    virtual void clearCurrentItem() = 0;
    // The control's own output code: 0 automatic, 1 allowed, 2 forbidden.
    virtual std::int32_t getOutputSetting() = 0;
    virtual void setOutputSetting(std::int32_t code) = 0;
    // The schema shown (not counted), or null.
    virtual IGraphicalSchema* currentSchema() = 0;
    // Prints the schema shown; refuses with a script error while output is not
    // enabled.
    virtual void print(bool withoutDialog) = 0;

    // --- the schema and the held schema value ---
    // Shows a copy of the value's schema.
    virtual void setSchemaFromValue(IGraphicalSchemaValue* value) = 0;
    // A new schema value holding a copy of the schema shown.
    virtual void getSchemaValue(IGraphicalSchemaValue** value) = 0;
    // The held value (not counted), or null.
    virtual IGraphicalSchemaValue* heldValue() = 0;
    virtual void replaceHeldValue(IGraphicalSchemaValue* value) = 0;
    // Shows `schema` (ISchemaOwner::setSchema).
    virtual void showSchema(IGraphicalSchema* schema) = 0;
    // Forgets the object the route map belongs to.
    virtual void forgetOwnerObject() = 0;
    // The scroll origin back at 0,0, the scroll bars updated, the view redrawn.
    virtual void resetScrollOrigin() = 0;

    // --- after a property of the held value changed the schema ---
    // The rectangles of the route-point items, in the order of the item list.
    virtual std::vector<tavo::Rect> routePointRects() = 0;
    // The schema's background, the items' appearance and the lines of the route
    // points whose rectangles differ from `before` brought up to date; redrawn.
    virtual void refreshAfterHeldChange(const std::vector<tavo::Rect>& before) = 0;

  protected:
    ~FieldScriptHost() = default;
};

}  // namespace drafel
