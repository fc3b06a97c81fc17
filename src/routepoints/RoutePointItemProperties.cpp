// RoutePointItem: the property list — the common rows, then Picture, picture stretch,
// Border and the addressing data Explanation, Group and TaskDescription, each change
// of those an undo step of its own — followed by one property per script event of
// the class's kind. Which of the six a point offers depends on its kind and on the
// owner's mode; the count does not.
#include <vector>

#include "services/property_editors.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "interfaces/IEventHandlerEditor.h"
#include "interfaces/ISchemaOwner.h"
#include "items/CommonProperties.h"
#include "items/ConnectorLineTypeClass.h"
#include "items/LineItem.h"
#include "routepoints/RoutePointItem.h"

namespace drafel {

namespace {

// The value type of the Border row. The event properties, which have no rows in the table, share
// the handler type below through getPropertyType.
constexpr GUID kBorderType = com::guid("2C5E5B32-50B5-4361-A35F-66AD774072F2");
constexpr GUID kEventHandlerType = com::guid("6FEB3E71-8774-4080-AA55-5C4895C404EE");
// Rows the open list of line styles shows.
constexpr std::int32_t kBorderListRows = 9;
constexpr std::int32_t kEventRecordPercent = 100;
constexpr const char* kEventUndoKey = "IDS_UNDO_CHANGE_EVENT_HANDLER";

// The rows below are listed by route points alone.
RoutePointItem& pointOf(SchemaItem& item) { return static_cast<RoutePointItem&>(item); }

// The cast inside pointOf is not checked at run time, so this function and the others that use it
// may be named only in rows that a RoutePointItem lists.
bool isAddressedKind(SchemaItem& item) { return pointOf(item).getPointKind() == kActionPointKind; }

bool keepsTaskDescription(SchemaItem& item) {
    const std::int32_t kind = pointOf(item).getPointKind();
    return kind == kActionPointKind || kind == kSubprocessPointKind;
}

// --- access -------------------------------------------------------------------------------
// The addressing data belongs to the action point.
std::int32_t addressingAccess(SchemaItem& item) {
    // The kind decides before the mode does: a point of another kind hides the row without asking
    // styleAccess.
    return isAddressedKind(item) ? styleAccess(item) : kPropertyHidden;
}

// The task is named where the schema is documented, not where it is designed.
std::int32_t taskDescriptionAccess(SchemaItem& item) {
    // The kind decides whether the row is offered at all, the mode only whether it can be changed.
    // A branching point hides it; an action point shows it in a flowchart, and makes it editable
    // outside a flowchart when the owner is in document mode.
    if (!keepsTaskDescription(item)) return kPropertyHidden;
    if (!item.isInFlowchartMode() && item.owner()->isDocumentMode()) return kPropertyEditable;
    return kPropertyShown;
}

// --- records --------------------------------------------------------------------------------
void textRecord(PaletteRecord& record) { record.textMode = 1; }

// --- values ---------------------------------------------------------------------------------
void getStretch(SchemaItem& item, tavo::GenericValue& value) {
    value.assign(static_cast<int>(item.getPictureStretch()));
}

// The line travels as an object: a fresh picture provider is given the border and handed out as
// IUnknown. If no provider can be created, the value is left as the caller passed it.
void getBorder(SchemaItem& item, tavo::GenericValue& value) {
    tavo::InterfacePtr<IPictureProvider> style;
    createPictureProvider(style);
    if (!style) return;
    tavo::TqLine border;
    pointOf(item).getBorder(border);
    style->setLine(border);
    value.assign(static_cast<IUnknown*>(style.get()));
}

void getExplanation(SchemaItem& item, tavo::GenericValue& value) {
    orsa::BasicString text;
    pointOf(item).getExplanation(text);
    value.assign(text);
}

void getGroupAddressing(SchemaItem& item, tavo::GenericValue& value) {
    value.assign(pointOf(item).getGroupAddressing());
}

void getTaskDescription(SchemaItem& item, tavo::GenericValue& value) {
    orsa::BasicString text;
    item.getTaskDescription(text);
    value.assign(text);
}

// --- setters --------------------------------------------------------------------------------
// The stretch repaints through the point itself and changes no command.
bool setStretch(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    // The step is recorded while the point still has its old stretch. The temporary may end with
    // this statement because nothing more is asked of it, unlike in setGroupAddressing, which
    // keeps its ItemChange for the refresh.
    ItemChange(item, undoKey).recordUndo();
    pointOf(item).setStretchMode(static_cast<std::int32_t>(value.getNumeric()));
    return true;
}

// A value without a line keeps the border.
void storeBorder(SchemaItem& item, const tavo::GenericValue& value) {
    // The store functions only write the value and hold no ItemChange. The table wraps them in
    // storeAsOneStep, so calling one directly would bypass that wrapper.
    if (auto style = queryLineStyleValue(value.getObject())) {
        tavo::TqLine chosen;
        style->getLine(chosen);
        pointOf(item).setBorder(chosen);
    }
}

// A value that holds no string stores nothing.
void storeExplanation(SchemaItem& item, const tavo::GenericValue& value) {
    if (value.value().isString()) pointOf(item).setExplanation(value.getString());
}

// Follows the same rule as the explanation: getString is reached only when the value holds a
// string.
void storeTaskDescription(SchemaItem& item, const tavo::GenericValue& value) {
    if (value.value().isString()) item.setTaskDescription(value.getString());
}

// The flag is read before the step is recorded.
bool setGroupAddressing(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const bool on = value.getBoolean();
    const ItemChange change(item, undoKey);
    // The order matters: the step is recorded while the point still holds the old flag, and the
    // refresh follows once the new one is stored.
    change.recordUndo();
    pointOf(item).setGroupAddressing(on);
    change.refresh();
    return true;
}

// --- editors --------------------------------------------------------------------------------
bool preparePictureEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<ISchemaContext> context;
    item.getSchemaContext(context);
    tavo::InterfacePtr<IUnknown> service;
    // The point's attached object goes to the standard setup along with the schema context. The
    // stretch editor below has no use for one and passes null.
    pointOf(item).getAttachedObject(service);
    setupStandardEditor(kStandardPicture, editor, context.get(), service.get());
    // The options interface is optional. An editor without it keeps the standard setup, and the
    // result is still true.
    if (auto options = tavo::queryInterface<IPictureEditorOptions>(editor)) options->setOption(1);
    return true;
}

bool prepareStretchEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<ISchemaContext> context;
    item.getSchemaContext(context);
    setupStandardEditor(kStandardPictureStretch, editor, context.get(), nullptr);
    return true;
}

// A border is drawn with the connector line class alone.
bool prepareBorderEditor(SchemaItem&, IUnknown* editor) {
    // The two interfaces are queried separately, so an editor that offers just one of them still
    // receives that half of the setup. The result is true in either case.
    if (auto styles = tavo::queryInterface<ILineStyleEditor>(editor)) styles->setAllowedClasses({kConnectorLineTypeClassId});
    if (auto choices = tavo::queryInterface<IValueEditor>(editor)) choices->setListRows(kBorderListRows);
    return true;
}

// One line of text; an editor that is no text box is left alone, unlocked too.
bool prepareTextEditor(SchemaItem&, IUnknown* editor) {
    auto text = tavo::queryInterface<IValueEditor>(editor);
    if (!text) return false;
    text->setMultiLine(false);
    text->setLayoutPair(0, 0);
    return true;
}

// One row for each property that route points add to the common ones, in ascending order of index.
// A field that a row leaves out takes its default: Group, for example, names no prepareEditor. A
// new row needs its index constant, its place in this order and a larger kPropertyCount, otherwise
// the assertions below stop the build.
constexpr ItemPropertyRow kOwnRows[] = {
    {.id = RoutePointItem::kPicturePropertyIndex,
     .names = {u"Picture", u"Картинка"},
     .titleKey = "IDS_PROP_PICTURE",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typedByPlatform<kStandardPicture>,
     .access = styleAccess,
     .get = getPictureProperty,
     .set = storeAsOneStep<storePictureProperty>,
     .undoKey = "IDS_UNDO_CHANGE_PICTURE",
     .prepareEditor = preparePictureEditor},
    {.id = RoutePointItem::kStretchPropertyIndex,
     .describe = pictureStretchRecord,
     .type = typedByPlatform<kStandardPictureStretch>,
     .access = styleAccess,
     .get = getStretch,
     .set = setStretch,
     .undoKey = "IDS_UNDO_CHANGE_STRETCH_STYLE",
     .prepareEditor = prepareStretchEditor},
    {.id = RoutePointItem::kBorderPropertyIndex,
     .names = {u"Border", u"Рамка"},
     .titleKey = "IDS_PROPERTY_BORDERSTYLE",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<kBorderType>,
     .access = styleAccess,
     .get = getBorder,
     .set = storeAsOneStep<storeBorder>,
     .undoKey = "IDS_UNDO_CHANGE_LINE_STYLE",
     .prepareEditor = prepareBorderEditor},
    {.id = RoutePointItem::kExplanationPropertyIndex,
     .names = {u"Explanation", u"Пояснение"},
     .titleKey = "IDS_PROPERTY_EXPLANATION",
     .categoryKey = "IDS_PROP_CATEGORY_ADDRESSING",
     .describe = textRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = addressingAccess,
     .get = getExplanation,
     .set = storeAsOneStep<storeExplanation>,
     .undoKey = "IDS_UNDO_CHANGE_EXPLANATION",
     .prepareEditor = prepareTextEditor},
    {.id = RoutePointItem::kGroupAddressingPropertyIndex,
     .names = {u"Group", u"Групповая"},
     .titleKey = "IDS_PROPERTY_GROUP_ADDRESSING",
     .categoryKey = "IDS_PROP_CATEGORY_ADDRESSING",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = addressingAccess,
     .get = getGroupAddressing,
     .set = setGroupAddressing,
     .undoKey = "IDS_UNDO_CHANGE_GROUP_ADDRESSING"},
    {.id = RoutePointItem::kTaskDescriptionPropertyIndex,
     .names = {u"TaskDescription", u"НаименованиеЗадачи"},
     .titleKey = "IDS_PROP_TASKDESCRIPTION",
     .categoryKey = "IDS_PROP_CATEGORY_GENERAL",
     .describe = textRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = taskDescriptionAccess,
     .get = getTaskDescription,
     .set = storeAsOneStep<storeTaskDescription>,
     .undoKey = "IDS_UNDO_CHANGE_TASKDESCRIPTION",
     .prepareEditor = prepareTextEditor},
};
// The own rows are appended behind the common ones, so their ids have to continue from
// kCommonPropertyCount; a row out of place would answer for another property's index.
static_assert(isInIndexOrder<SchemaItem>(kOwnRows, SchemaItem::kCommonPropertyCount));
// Ties the table's length to the constant in the class, so that neither can change without the
// other.
static_assert(SchemaItem::kCommonPropertyCount + std::size(kOwnRows) == RoutePointItem::kPropertyCount);

// Copies both groups into one vector because propertyRows returns a single span, which needs
// contiguous storage.
std::vector<ItemPropertyRow> routePointRows() {
    std::vector<ItemPropertyRow> rows(SchemaItem::commonPropertyRows().begin(), SchemaItem::commonPropertyRows().end());
    rows.insert(rows.end(), std::begin(kOwnRows), std::end(kOwnRows));
    return rows;
}

}  // namespace

// The list is built on the first call and then shared by all route points. Being static, it
// outlives the call, so the returned span stays valid; nothing may be appended to it later.
std::span<const ItemPropertyRow> RoutePointItem::propertyRows() {
    static const std::vector<ItemPropertyRow> rows = routePointRows();
    return rows;
}

// --- the event properties, after the class's rows ------------------------------------------

std::int32_t RoutePointItem::eventPositionOf(std::int32_t index) {
    // Turns a property index into a position among the events, or -1 for an index that is not an
    // event's. With a first event index of 30 and four events, 32 gives 2, while 29 and 34 both
    // give -1. The property methods below use -1 as the sign to pass the call on to SchemaItem.
    if (!eventTable()) return -1;
    const std::int32_t position = index - firstEventProperty();
    return position >= 0 && position < countEventProperties() ? position : -1;
}

// The events are counted only when there is an event table. Without one the list ends where they
// would begin, which agrees with eventPositionOf returning -1 for every index.
std::int32_t RoutePointItem::getPropertyCount() {
    return firstEventProperty() + (eventTable() ? countEventProperties() : 0);
}

// Returns a valid index unchanged and -1 for any other: with 34 properties, 33 stays 33 and 34
// becomes -1. Access plays no part, so the index of a hidden property is valid too.
std::int32_t RoutePointItem::checkPropertyIndex(std::int32_t index) {
    return index >= 0 && index < getPropertyCount() ? index : -1;
}

// An event has no table row, so its record is filled from the descriptor found for its position.
// Fields of the record that are not assigned here keep what the caller put in them.
void RoutePointItem::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    const std::int32_t position = eventPositionOf(index);
    if (position < 0) return SchemaItem::getPropertyDescriptor(index, record);
    PropertyDescriptor event;
    getEventDescriptor(position, event);
    record.title = event.title;
    record.description = event.description;
    record.category = event.category;
    record.scriptName = event.scriptName;
    record.kind = 2;
    record.defaultValue = tavo::Value(orsa::BasicString());
    record.percent = kEventRecordPercent;
}

void RoutePointItem::getPropertyType(std::int32_t index, GUID& type) {
    // All events have the same type, so the position serves only to tell them from the table's
    // properties.
    if (eventPositionOf(index) < 0) return SchemaItem::getPropertyType(index, type);
    type = kEventHandlerType;
}

void RoutePointItem::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    const std::int32_t position = eventPositionOf(index);
    if (position < 0) return SchemaItem::getPropertyValueList(index, editor);
    // The handler editor gets the event's position, not the property index, together with the
    // owner and the item id that tell it which point it edits.
    if (auto handlerEditor = tavo::queryInterface<IEventHandlerEditor>(editor)) {
        handlerEditor->setOwner(schemaOwner());
        handlerEditor->setItemId(getId());
        handlerEditor->setEventIndex(position);
        PropertyDescriptor event;
        getEventDescriptor(position, event);
        handlerEditor->setEventDescriptor(event);
    }
    // Runs for every event property, even when the editor does not offer the handler interface.
    lockEditorIfReadOnly(editor);
}

// Events are offered outside a flowchart only: editable where the schema is
// documented, shown where it is designed.
std::int32_t RoutePointItem::getPropertyAccess(std::int32_t index) {
    if (eventPositionOf(index) < 0) return SchemaItem::getPropertyAccess(index);
    ItemHost* host = owner();
    // A point without an owner hides its events, and the test keeps the mode query below from
    // using a null host.
    if (!host || isInFlowchartMode()) return kPropertyHidden;
    return host->isDocumentMode() ? kPropertyEditable : kPropertyShown;
}

void RoutePointItem::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    const std::int32_t position = eventPositionOf(index);
    if (position < 0) return SchemaItem::getPropertyValue(index, value);
    orsa::BasicString name;
    // The name is declared outside the call so that it is still alive when assign reads the
    // result. eventModelId translates the position into the id the handler name is looked up by;
    // setPropertyValue uses the same translation, so both reach the same event.
    value.assign(getEventHandlerName(name, eventModelId(position)));
}

// The step is recorded first, also for a value that holds no string; that value
// changes nothing and is refused.
bool RoutePointItem::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    const std::int32_t position = eventPositionOf(index);
    if (position < 0) return SchemaItem::setPropertyValue(index, value);
    const ItemChange change(*this, kEventUndoKey);
    change.recordUndo();
    if (!value.value().isString()) return false;
    setEventHandlerName(eventModelId(position), value.getString());
    // Reached only after a name has been stored; the refusal above leaves the command state as it
    // was.
    change.updateCommandState();
    return true;
}

}  // namespace drafel
