// How items, route points, the editing commands, the search and the script field
// reach the control that shows a schema. The control answers this interface for
// the id below; operations stand in slot order after IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"

#include "view/ViewScale.h"

struct IGraphicalSchema;
struct IGraphicalSchemaValue;
struct ISchemaHostContext;  // the host's context object
namespace tavo {
class Value;
class GenericValue;
}  // namespace tavo

namespace drafel {

struct ISchemaDocumentLink;

struct ISchemaOwner : IUnknown {
    static constexpr GUID iid = com::guid("827A2EDB-8EC1-4BEE-8DBB-936180237380");

    // 3: the route-map check of the current schema; true lets the caller go on.
    virtual bool checkSchema() = 0;
    // 4: keeps the document's link, not counted.
    virtual void setDocumentLink(ISchemaDocumentLink* link) = 0;
    // 5: shows another schema.
    virtual void setSchema(IGraphicalSchema* schema) = 0;
    // 6: binds the control to its host context and the host's schema.
    virtual void setHostContext(IUnknown* ownerObject, ISchemaHostContext* context) = 0;
    // 7: the object the route map belongs to.
    virtual void setMetadataObject(IUnknown* object) = 0;
    // 8: selects and scrolls to the item a reference text names.
    virtual void goToItemByReference(const orsa::BasicString& reference) = 0;
    // 9: records one named undo step of the control's whole stored state.
    virtual void pushUndoSnapshot(const orsa::BasicString& stepName) = 0;
    // 10: refreshes the format commands and the property palette.
    virtual void onSelectionChanged(bool force) = 0;
    // 11: redraws the whole control.
    virtual void redraw() = 0;
    // 12: right-most and bottom-most item edge, at least the visible area.
    virtual void getSchemaExtent(tavo::Size& extent) = 0;
    // 13: right-most and bottom-most item edge.
    virtual void getItemsExtent(tavo::Size& extent) = 0;
    // 14: draws the schema at zoom 100 into a device.
    virtual void drawAtFullScale(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area) = 0;
    // 15, 16: the read-only flag; isReadOnly answers false while the control's
    // mode is 0.
    virtual void setReadOnly(bool readOnly) = 0;
    virtual bool isReadOnly() = 0;
    // 17
    virtual void setDocumentMode(bool documentMode) = 0;
    // 18: lets every route point refresh itself, then redraws.
    virtual void refreshRoutePoints() = 0;
    // 19: fills the property palette from the selection.
    virtual void showSelectionProperties() = 0;
    // 20: screen rectangle of the first selected item.
    virtual void getSelectedItemScreenRect(tavo::Rect& rect) = 0;
    // 21, 22: flowchart rather than route map.
    virtual void setFlowchartMode(bool flowchartMode) = 0;
    virtual bool isFlowchartMode() = 0;
    // 23: replaces the model context and hands it on to the items.
    virtual void setModelContext(IUnknown* context) = 0;
    // 24: the objects needed to open event procedures (each counted; a previous
    // content is released when replaced).
    virtual void getModuleContext(IUnknown** first, IUnknown** second, IUnknown** third, IUnknown** fourth,
                                  IUnknown** fifth) = 0;
    // 25: the item with that id (counted), or null; returns `item`.
    virtual IUnknown** findItemObject(IUnknown** item, std::int32_t id) = 0;
    // 26: whether an event-handler procedure name is taken by a handler other than
    // the given one.
    virtual bool isNameUsed(const orsa::BasicString& name, std::int32_t elementId, std::int32_t eventIndex) = 0;
    // 27: fills zoom, DPI and origin of a view scale for screen drawing.
    virtual void getViewScale(ViewScale& scale) = 0;
    // 28, 29: the script's SetSchema and GetSchema.
    virtual void setSchemaValue(const tavo::Value& value) = 0;
    virtual void getSchemaValue(IGraphicalSchemaValue** value) = 0;
    // 30, 31: the read-only flag as stored.
    virtual void setReadOnlyFlag(bool readOnly) = 0;
    virtual bool getReadOnlyFlag() = 0;
    // 32, 33: output permission, 0 automatic, 1 allowed, 2 forbidden.
    virtual std::int32_t getUseOutput() = 0;
    virtual void setUseOutput(std::int32_t useOutput) = 0;
    // 34, 35: the script property CurrentItem.
    virtual void setCurrentItemValue(const tavo::GenericValue& value) = 0;
    virtual void getCurrentItemValue(tavo::GenericValue& value) = 0;
    // 36: the script's Print.
    virtual void print(bool withoutDialog) = 0;
    // 37, 38: only stored; the selection reporting reads them.
    virtual void setSchemaPropertiesOnEmptySelection(bool on) = 0;
    virtual void setSchemaPropertiesOnFocusOnly(bool on) = 0;
    // 39, 40: the host's zoom percent.
    virtual void setZoom(std::int32_t percent) = 0;
    virtual std::int32_t getZoom() = 0;
    // 41 to 43: file names of the field's schema.
    virtual orsa::BasicString& getSchemaFileName(orsa::BasicString& name) = 0;
    virtual void setSchemaFileName(const orsa::BasicString& name) = 0;
    virtual void setDefaultFileName(const orsa::BasicString& name) = 0;
};

}  // namespace drafel
