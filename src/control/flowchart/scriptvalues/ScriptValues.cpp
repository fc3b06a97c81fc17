// The schema and the current item as script values: SetSchema and GetSchema copy the
// schema through its stored form, so that the script's value and the control never
// share a model object; CurrentItem is read and set as a form-item value; Print
// prints the schema shown.
#include <memory>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/scriptvalues/SchemaCopy.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PrinterCheck.h"
#include "foundation/ServiceGetters.h"
#include "schemamodel/route_point_interfaces.h"
#include "tavo/context_exception.h"
#include "tavo/exception.h"
#include "tavo/script_errors.h"

namespace drafel {

namespace {

// The category of a script error that refuses the operation.
constexpr std::int32_t kRefusedCategory = 6;

// The text is looked up by key when the error is raised. noreturn lets callers go on as if the
// refused case could not occur.
[[noreturn]] void refuse(const char* key) { throw tavo::ContextException(loadModuleText(key), tavo::ContextException::categoryOf(kRefusedCategory)); }

// Never returns null: failure to make the value becomes a script error, so callers use the result
// untested.
tavo::InterfacePtr<IGraphicalSchemaValue> newSchemaValue() {
    tavo::InterfacePtr<IGraphicalSchemaValue> value;
    createGraphicalSchemaValue(value);
    if (!value) refuse("IDS_INTERACTIVE_OPERATION_NOT_ENABLED");
    return value;
}

// The id of an owner object; all zeros without one or without an identity.
GUID ownerIdOf(IUnknown* owner) {
    GUID id{};
    if (const auto identity = tavo::queryInterface<IMetadataIdentity>(owner)) identity->getId(id);
    return id;
}

// Asks the object for its metadata interface; null when there is no object or it does not offer
// one.
tavo::InterfacePtr<IUnknown> metadataOf(IUnknown* object) {
    tavo::InterfacePtr<IUnknown> metadata;
    if (object) object->QueryInterface(schemamodel::kMetadataObjectIid, metadata.putVoid());
    return metadata;
}

// A copy keeps the elements' order: the route points of both are matched by index.
void copyBoundObjects(IGraphicalSchema& source, IGraphicalSchema& copy) {
    // Bound objects are not part of the stored form, so a fresh copy has none. An index missing on
    // either side, or not a route point in both, is skipped.
    for (std::int32_t i = 0; i < copy.getElementCount(); ++i) {
        tavo::InterfacePtr<IItemModel> from;
        tavo::InterfacePtr<IItemModel> to;
        if (!source.getElement(from.put(), i) || !copy.getElement(to.put(), i)) continue;
        const auto fromPoint = tavo::queryInterface<IRoutePointModel>(from.get());
        const auto toPoint = tavo::queryInterface<IRoutePointModel>(to.get());
        if (!fromPoint || !toPoint) continue;
        tavo::InterfacePtr<IUnknown> bound;
        fromPoint->getBoundObject(bound.put());
        toPoint->setBoundObject(bound.get());
    }
}

}  // namespace

// --- the schema -----------------------------------------------------------------------------------------

void FlowchartControl::setSchemaFromValue(IGraphicalSchemaValue* value) {
    // Made before anything else, so that a refusal leaves the control, and an insertion in
    // progress, as they were.
    const tavo::InterfacePtr<IGraphicalSchemaValue> made = newSchemaValue();
    tavo::InterfacePtr<IGraphicalSchema> source;
    if (value) value->getSchema(source.put());
    // Catches both a null value and a value without a schema; past this line `value` can be used
    // without a test.
    if (!source) tavo::parameter_type_mismatch(0);

    // Cancelled only once the argument is accepted, and before the schema it belongs to is
    // replaced.
    insertion.cancel();
    const tavo::InterfacePtr<IGraphicalSchema> copy = copySchema(source.get());
    tavo::InterfacePtr<IUnknown> linked;
    value->getLinkedObject(linked.put());
    const tavo::InterfacePtr<IUnknown> owner = metadataOf(linked.get());
    // Owner and tag are not in the stored form either and are carried over by hand.
    copy->setOwnerObject(owner.get());
    tavo::Value tag;
    source->getTag(tag);
    copy->setTag(tag);

    made->setSchema(copy.get());
    made->setLinkedObject(owner.get());
    made->setFileName(value->getFileName());
    copyBoundObjects(*source, *copy);

    // Must be read before setMetadataObject below, which replaces the owner it describes.
    const GUID ownerBefore = ownerIdOf(metadataObject);
    schemaValue = made;
    tavo::InterfacePtr<IUnknown> madeOwner;
    made->getLinkedObject(madeOwner.put());
    // Owner and schema are taken back from the value now held, so that the control and its held
    // value refer to the same objects.
    ownerPart.setMetadataObject(metadataOf(madeOwner.get()).get());
    tavo::InterfacePtr<IGraphicalSchema> shown;
    made->getSchema(shown.put());
    ownerPart.setSchema(shown.get());
    // Another owner is another route map: its view starts at the top left corner.
    if (ownerIdOf(metadataObject) != ownerBefore) {
        // Ids are compared, not pointers: setting a newer schema of the same route map keeps the
        // user's scroll position, even if its owner is a different object with that id.
        scrollPos = {};
        updateScrollBars();
    }
    applyModelContext();
    redraw(0);
    // Reported last, when schema, scroll position and model context are all in place.
    ownerPart.onSelectionChanged(true);
}

void OwnerPart::setSchemaValue(const tavo::Value& value) {
    // A value of another kind stops here; a schema value with no schema inside gets the same error
    // from setSchemaFromValue.
    const auto schemaValue = tavo::queryInterface<IGraphicalSchemaValue>(value.getObject());
    if (!schemaValue) tavo::parameter_type_mismatch(0);
    control().setSchemaFromValue(schemaValue.get());
}

void OwnerPart::getSchemaValue(IGraphicalSchemaValue** out) {
    if (!out) return;
    FlowchartControl& c = control();
    tavo::InterfacePtr<IGraphicalSchemaValue> made = newSchemaValue();
    // Copied so that the script can edit the result without touching the schema shown. With no
    // schema shown the value holds a new, empty one.
    const tavo::InterfacePtr<IGraphicalSchema> copy = copySchema(c.getCurrentSchema());
    made->setSchema(copy.get());
    made->setSchemaContext(c.schemaContext.get());
    made->setLinkedObject(c.metadataObject);
    if (c.schemaValue) made->setFileName(c.schemaValue->getFileName());
    // `*out` is read as well as written: it must be null or a counted pointer, whose reference is
    // released here. detach passes the new value's reference to the caller.
    if (*out) (*out)->Release();
    *out = made.detach();
}

// --- the current item -------------------------------------------------------------------------------------

void OwnerPart::setCurrentItemValue(const tavo::GenericValue& value) {
    FlowchartControl& c = control();
    if (value.isEmpty()) {
        c.clearSelection();
        c.setCurrentItem(-1);
        c.redraw(0);
        return;
    }
    const auto formValue = tavo::queryInterface<IFormItemValue>(value.getObject());
    if (!formValue) tavo::property_type_mismatch();
    tavo::InterfacePtr<IItemModel> model;
    formValue->getItemModel(model.put());
    // Looked up by id because the script's item may come from another copy of the schema; what
    // gets selected is the item shown here. An id that is not found leaves selection and view
    // unchanged.
    const tavo::InterfacePtr<ISchemaItem> item = model ? c.findItemById(model->getId()) : nullptr;
    if (!item) return;

    // The script hears nothing of its own assignment.
    c.suppressEvents = true;
    // The old selection goes first, so the assigned item ends up as the only one selected.
    c.clearSelection();
    c.setCurrentItem(-1);
    c.addToSelection(item.get());
    c.suppressEvents = false;

    tavo::Rect rect{};
    // A line is framed by its bounding rectangle, other items by their own rectangle.
    if (tavo::queryInterface<ILineItem>(item.get()))
        item->getBoundingRect(rect);
    else
        item->getRect(rect);
    c.focusMarkRect = rect;
    c.scrollPendingRectIntoView();
    c.updateScrollBars();
    c.redraw(0);
}

void OwnerPart::getCurrentItemValue(tavo::GenericValue& value) {
    FlowchartControl& c = control();
    if (c.selection.empty()) {
        value.clear();
        return;
    }
    // A single selected item is the answer whatever currentItemId says; with several, say three,
    // the current item decides. If it is not found, the model stays null and the value is cleared
    // below.
    const tavo::InterfacePtr<ISchemaItem> item =
        c.selection.size() == 1 ? c.selection.front() : c.findItemById(c.currentItemId);
    tavo::InterfacePtr<IUnknown> object;
    if (item) item->getModel(object);
    const auto model = tavo::queryInterface<IItemModel>(object.get());
    tavo::InterfacePtr<IMethodCallInfo> call;
    if (model) createMethodCallInfo(call);
    // The call object is made only for an item with a model, so this one test covers a missing
    // item, a missing model and a failed creation.
    if (!call) {
        value.clear();
        return;
    }
    // Without a schema context the language is passed as an empty string.
    const orsa::BasicString language = c.schemaContext ? c.schemaContext->getMainLanguage() : orsa::BasicString();
    call->makeElementValue(value, model.get(), language, c.getCurrentSchema());
}

// --- printing ---------------------------------------------------------------------------------------------

// Print() previews nothing: the flag only decides whether the print dialog shows.
void OwnerPart::print(bool withoutDialog) {
    FlowchartControl& c = control();
    // Disabled output is an error the script can catch, while missing printers or a missing UI
    // service just end the call.
    if (!c.isOutputEnabled()) refuse("IDS_FLOWCHART_OUTPUTDISABLED");
    if (!checkPrintersInstalled()) return;
    IUIService* ui = getUIService();
    if (!ui) return;
    try {
        ui->print(static_cast<IPrintable*>(&c.printablePart), false, withoutDialog);
    } catch (const tavo::ContextException&) {
        // Already a script error: it goes on with its own text and category instead of being
        // wrapped again.
        throw;
    } catch (const tavo::Exception& raised) {
        // Other platform errors become script errors with the same text. The original is copied
        // into the cause, since `raised` does not outlive this handler.
        throw tavo::ContextException(raised.text(), tavo::ContextException::categoryOf(kRefusedCategory),
                                     std::make_shared<tavo::Exception>(raised));
    }
}

}  // namespace drafel
