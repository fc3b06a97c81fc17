/*
 * Presents the field's own script members and those of the schema value it holds as one run of
 * indices. A name is first resolved to an index, own names before held ones, and the index then
 * goes to the read, write, call or description methods. Low indices are answered here from two
 * tables and a few switches; higher ones are shifted down by the number of own members and passed
 * to the held value. The context keeps no state besides the host reference, so every effect goes
 * through the host or the held value. Held writes, and the held method that reads a schema, are
 * followed by a refresh of what the control shows.
 */
#include "control/flowchart/script/FieldScriptContext.h"

#include <array>

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "services/platform_objects.h"
#include "tavo/context_exception.h"
#include "tavo/script_errors.h"
#include "tavo/term_compare.h"
#include "tavo/value_objects.h"
#include "tavo/value_type.h"

namespace drafel {
namespace {

// One row of the property table; the row's position is the property's index. The type id is
// pointed to, not copied, so it must be an object that lives as long as the table.
struct OwnProperty {
    tavo::TermPair names;
    const GUID* type;  // null: any type
};

// The rows must stand in the order of FieldProperty, because the index goes straight into the
// table: swapping two rows would give a name the read and write code of another property.
const std::array<OwnProperty, kFieldPropertyCount> kProperties{{
    {{u"Border", u"Рамка"}, &tavo::kBorderTypeId},
    {{u"BorderColor", u"ЦветРамки"}, &tavo::kColorTypeId},
    {{u"CurrentItem", u"ТекущийЭлемент"}, nullptr},
    {{u"ReadOnly", u"ТолькоПросмотр"}, &tavo::kBooleanTypeId},
    {{u"Transparent", u"ПрозрачныйФон"}, &tavo::kBooleanTypeId},
    {{u"Enabled", u"Доступность"}, &tavo::kBooleanTypeId},
    {{u"Output", u"Вывод"}, &tavo::kOutputSettingTypeId},
}};
// In the order of FieldMethod, for the same reason: findMethod returns the position found here and
// callOwn switches on it.
constexpr std::array<tavo::TermPair, kFieldMethodCount> kMethods{{{u"SetSchema", u"УстановитьСхему"},
                                                                  {u"Print", u"Напечатать"},
                                                                  {u"Clear", u"Очистить"},
                                                                  {u"GetSchema", u"ПолучитьСхему"}}};

// The widest border the field takes.
constexpr std::int32_t kWidestBorder = 5;
// A border of this type is not one the control draws: setting it changes nothing.
constexpr std::int32_t kUndrawnBorderType = 6;
// ScriptValues.cpp raises its refusals with the same 6, so a failed Clear reaches the script in
// the same category as a failed SetSchema or GetSchema.
constexpr std::int32_t kScriptErrorCategory = 6;

// Language 0 is English and 1 Russian; another number gives null and not a fallback name.
const char16_t* termOf(const tavo::TermPair& pair, std::int32_t language) {
    if (language == 0) return pair.english;
    if (language == 1) return pair.russian;
    return nullptr;
}

// Tells only that the index lies past the own members: 7 is the held value's property 0. Whether a
// value is held, and has that many properties, is left to the caller and the value. A negative
// index is neither held nor own.
bool isHeldProperty(std::int32_t index) { return index >= kFieldPropertyCount; }
bool isOwnProperty(std::int32_t index) { return index >= 0 && index < kFieldPropertyCount; }
bool isHeldMethod(std::int32_t method) { return method >= kFieldMethodCount; }

// Null both for a value that is no object and for an object without the interface, so callers need
// one test to report a type mismatch. isObject() is asked first because getObject() has a meaning
// only for objects.
template <class I>
tavo::InterfacePtr<I> objectAs(const tavo::Value& value) {
    return value.isObject() ? tavo::queryInterface<I>(value.getObject()) : tavo::InterfacePtr<I>();
}

// The code of an enumeration value of `type`; false for any other value.
bool enumerationCode(const tavo::Value& value, const GUID& type, std::int32_t& code) {
    // The type id and the code come from two interfaces of the same object, and both are required.
    // Comparing the type id keeps an enumeration of another type out even when its code would fit.
    // On false `code` is left as the caller set it.
    auto typed = objectAs<tavo::IValue>(value);
    auto enumeration = objectAs<IEnumerationValue>(value);
    if (!typed || !enumeration || !typed->getTypeId() || !(*typed->getTypeId() == type)) return false;
    code = enumeration->getCode();
    return true;
}

// Being noreturn, it lets clear() use its three new objects after the check without testing them
// again.
[[noreturn]] void failInteractiveOperation() {
    throw tavo::ContextException(loadModuleText("IDS_INTERACTIVE_OPERATION_NOT_ENABLED"),
                                 tavo::ContextException::categoryOf(kScriptErrorCategory));
}

}  // namespace

// Static, so the own names can be had without a host or a held value.
const char16_t* FieldScriptContext::ownPropertyName(std::int32_t index, std::int32_t language) {
    return isOwnProperty(index) ? termOf(kProperties[static_cast<std::size_t>(index)].names, language) : nullptr;
}

const char16_t* FieldScriptContext::ownMethodName(std::int32_t index, std::int32_t language) {
    return index >= 0 && index < kFieldMethodCount ? termOf(kMethods[static_cast<std::size_t>(index)], language)
                                                   : nullptr;
}

// Goes back to the host each time because SetSchema and Clear replace the held value; a context
// kept from an earlier call would answer for the old one. The smart pointer holds its reference
// while the caller works with it.
tavo::InterfacePtr<IScriptContext> FieldScriptContext::heldContext() {
    return tavo::queryInterface<IScriptContext>(host_.heldValue());
}

// May be null although heldContext() is not: the two interfaces are asked for separately, so each
// caller tests the one it uses.
tavo::InterfacePtr<IMemberInfo> FieldScriptContext::heldMemberInfo() {
    return tavo::queryInterface<IMemberInfo>(host_.heldValue());
}

// --- the member definition ---------------------------------------------------------------

std::int32_t FieldScriptContext::getNProps() {
    // With a held value of 5 properties the result is 12; without one it is 7. The count can thus
    // change between two calls.
    auto held = heldContext();
    return kFieldPropertyCount + (held ? held->getNProps() : 0);
}

// The language is checked before the index is split, so the held value is asked only for languages
// 0 and 1. A negative index takes the own branch and ends as null there.
const char16_t* FieldScriptContext::getPropName(std::int32_t index, std::int32_t language) {
    if (language < 0 || language > 1) return nullptr;
    if (!isHeldProperty(index)) return ownPropertyName(index, language);
    auto held = heldContext();
    return held ? held->getPropName(index - kFieldPropertyCount, language) : nullptr;
}

// All own properties are writable, including Output and CurrentItem; a negative index gives false.
bool FieldScriptContext::isPropWritable(std::int32_t index) {
    if (!isHeldProperty(index)) return isOwnProperty(index);
    auto held = heldContext();
    return held && held->isPropWritable(index - kFieldPropertyCount);
}

// Own names win: a held property with the same name as an own one can be reached by its index but
// is not found by name.
std::int32_t FieldScriptContext::findProp(const char16_t* name) {
    for (std::int32_t i = 0; i < kFieldPropertyCount; ++i)
        if (tavo::compare_term(name, kProperties[static_cast<std::size_t>(i)].names)) return i;
    auto held = heldContext();
    const std::int32_t found = held ? held->findProp(name) : -1;
    // The held value's "not found" must not be shifted: -1 + 7 would be 6, the index of Output. A
    // held index 2 becomes 9.
    return found < 0 ? -1 : found + kFieldPropertyCount;
}

std::int32_t FieldScriptContext::getNMethods() {
    auto held = heldContext();
    return kFieldMethodCount + (held ? held->getNMethods() : 0);
}

const char16_t* FieldScriptContext::getMethodName(std::int32_t index, std::int32_t language) {
    if (language < 0 || language > 1) return nullptr;
    // Only indices from 4 up are shifted; a negative one goes to ownMethodName, which answers
    // null.
    if (!isHeldMethod(index)) return ownMethodName(index, language);
    auto held = heldContext();
    return held ? held->getMethodName(index - kFieldMethodCount, language) : nullptr;
}

// SetSchema takes the schema value and Print the dialog choice; Clear, GetSchema and a negative
// index give 0.
std::int32_t FieldScriptContext::getNParams(std::int32_t method) {
    if (method == kFieldSetSchema || method == kFieldPrint) return 1;
    if (!isHeldMethod(method)) return 0;
    auto held = heldContext();
    return held ? held->getNParams(method - kFieldMethodCount) : 0;
}

// Only Print's parameter has a default among the own methods, so SetSchema's must be given.
// `value` may be null when the caller just wants to know whether a default exists.
bool FieldScriptContext::getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) {
    if (method == kFieldPrint && parameter == 0) {
        if (value) *value = tavo::Value(false);
        return true;
    }
    if (!isHeldMethod(method)) return false;
    auto held = heldContext();
    return held && held->getParamDefValue(method - kFieldMethodCount, parameter, value);
}

// GetSchema is the one own method with a result; callOwn leaves `result` alone for the other
// three.
bool FieldScriptContext::hasRetVal(std::int32_t method) {
    if (method == kFieldGetSchema) return true;
    if (!isHeldMethod(method)) return false;
    auto held = heldContext();
    return held && held->hasRetVal(method - kFieldMethodCount);
}

std::int32_t FieldScriptContext::findMethod(const char16_t* name) {
    for (std::int32_t i = 0; i < kFieldMethodCount; ++i)
        if (tavo::compare_term(name, kMethods[static_cast<std::size_t>(i)])) return i;
    auto held = heldContext();
    const std::int32_t found = held ? held->findMethod(name) : -1;
    // As in findProp, -1 stays -1: shifted by 4 it would become 3 and call GetSchema.
    return found < 0 ? -1 : found + kFieldMethodCount;
}

// --- property values ------------------------------------------------------------------------

bool FieldScriptContext::getPropVal(std::int32_t index, tavo::Value* value) {
    // An own property counts as read even with a null `value`, in which case the host is not asked
    // at all.
    if (isOwnProperty(index)) {
        if (value) readOwn(index, *value);
        return true;
    }
    if (!isHeldProperty(index)) return false;
    auto held = heldContext();
    // A held index without a held value is reported as done and leaves `value` untouched; only a
    // negative index returns false.
    return held ? held->getPropVal(index - kFieldPropertyCount, value) : true;
}

// Where a platform object has to be made to carry the result, failure to make it leaves `value` as
// it was and raises nothing.
void FieldScriptContext::readOwn(std::int32_t index, tavo::Value& value) {
    switch (index) {
        case kFieldBorder: {
            tavo::InterfacePtr<IBorderValue> border;
            createBorderValue(border);
            if (!border) return;
            // The script receives a new object filled from this local copy, so altering that
            // object does not alter the field; it has to be assigned back through writeOwn.
            tavo::TqBorder current;
            host_.getBorder(current);
            border->setBorder(current);
            value = tavo::Value(border.get());
            return;
        }
        case kFieldBorderColor: {
            tavo::InterfacePtr<IColorValue> colour;
            createColorValue(colour);
            if (!colour) return;
            tavo::Color current;
            host_.getBorderColor(current);
            colour->setColor(current);
            value = tavo::Value(colour.get());
            return;
        }
        case kFieldCurrentItem: {
            tavo::GenericValue current;
            host_.getCurrentItemValue(current);
            // Stays empty when the host has no current item to give, which the script sees as an
            // empty value and can assign back to clear the item.
            value = current.value();
            return;
        }
        case kFieldReadOnly: value = tavo::Value(host_.isReadOnly()); return;
        case kFieldTransparent: value = tavo::Value(host_.isTransparent()); return;
        case kFieldEnabled: value = tavo::Value(host_.isEnabled()); return;
        case kFieldOutput: {
            std::int32_t code = host_.getOutputSetting();
            // Only 1 and 2 are settings of the control itself; any other code, such as 0 for
            // automatic, defers to the schema's mode. With own code 0 and a schema mode of 2 the
            // script reads 2; with no schema it reads 0. What is read can therefore differ from
            // what was last written.
            if (code != 1 && code != 2) code = host_.currentSchema() ? host_.currentSchema()->getOutputMode() : 0;
            tavo::InterfacePtr<IValueFactory> factory;
            createValueFactory(factory, classes::kValueFactory);
            if (!factory) return;
            tavo::IValue* made = nullptr;
            factory->makeValue(&made, tavo::kOutputSettingTypeId, code);
            // makeValue hands over its reference through the raw pointer; adopt takes it without
            // counting again, so it is released once when `held` goes.
            auto held = tavo::InterfacePtr<tavo::IValue>::adopt(made);
            value = tavo::Value(static_cast<IUnknown*>(held.get()));
            return;
        }
        default: return;
    }
}

bool FieldScriptContext::setPropVal(std::int32_t index, const tavo::Value* value) {
    if (isOwnProperty(index)) {
        // A null pointer is taken as an empty value: for CurrentItem that clears the item, for the
        // other own properties it is a type mismatch. Held properties get the pointer as it came.
        writeOwn(index, value ? *value : tavo::Value());
        return true;
    }
    if (!isHeldProperty(index)) return false;
    auto held = heldContext();
    return held ? writeHeld(*held, index, value) : true;
}

// Each case checks the value's type before it calls the host, so a mismatch raises its script
// error with the field unchanged.
void FieldScriptContext::writeOwn(std::int32_t index, const tavo::Value& value) {
    switch (index) {
        case kFieldBorder: {
            auto border = objectAs<IBorderValue>(value);
            if (!border) tavo::property_type_mismatch();
            tavo::TqBorder wanted;
            border->getBorder(wanted);
            // The width limit is inclusive: 5 passes and 6 is an error. It is tested ahead of the
            // border type, so a too wide border is refused even if its type is one that would be
            // ignored.
            if (wanted.descriptor.variant > kWidestBorder) tavo::parameter_value_mismatch(0);
            if (wanted.descriptor.kind == kUndrawnBorderType) return;
            // Borders of the group box class are turned into the controls class before they reach
            // the host; other classes pass as they are.
            if (wanted.descriptor.borderClass == tavo::kGroupBoxBordersClass)
                wanted.descriptor.borderClass = tavo::kControlsBordersClass;
            host_.setBorder(wanted);
            return;
        }
        case kFieldBorderColor: {
            auto colour = objectAs<IColorValue>(value);
            if (!colour) tavo::property_type_mismatch();
            tavo::Color wanted;
            colour->getColor(wanted);
            host_.setBorderColor(wanted);
            return;
        }
        case kFieldCurrentItem:
            // Empty has to be handled before the type test, since an empty value has no form-item
            // interface and would be reported as a mismatch.
            if (value.isEmpty()) {
                host_.clearCurrentItem();
                return;
            }
            // The interface is only tested here; the host gets the whole value and finds the item
            // itself.
            if (!objectAs<IFormItemValue>(value)) tavo::property_type_mismatch();
            host_.setCurrentItemValue(tavo::GenericValue(value));
            return;
        case kFieldReadOnly:
        case kFieldTransparent:
        case kFieldEnabled:
            // One test serves all three flags. There is no conversion: a number is a mismatch, not
            // a true or false.
            if (!value.isBoolean()) tavo::property_type_mismatch();
            if (index == kFieldReadOnly) host_.setReadOnly(value.getBoolean());
            if (index == kFieldTransparent) host_.setTransparent(value.getBoolean());
            if (index == kFieldEnabled) host_.setEnabled(value.getBoolean());
            return;
        case kFieldOutput: {
            std::int32_t code = 0;
            // The value must be of the output enumeration type; a plain number 1 or another
            // enumeration with code 1 is refused.
            if (!enumerationCode(value, tavo::kOutputSettingTypeId, code)) tavo::property_type_mismatch();
            host_.setOutputSetting(code);
            return;
        }
        default: return;
    }
}

// A held property may move route points (a schema read anew, a grid snapped): their
// lines are brought up to date against the rectangles noted before the write.
bool FieldScriptContext::writeHeld(IScriptContext& held, std::int32_t index, const tavo::Value* value) {
    // Must be taken before the write, as the old positions cannot be had from the host once the
    // points have moved.
    const std::vector<tavo::Rect> before = host_.routePointRects();
    const bool written = held.setPropVal(index - kFieldPropertyCount, value);
    // A refused write, or a control showing no schema, leaves nothing to refresh.
    if (written && host_.currentSchema()) host_.refreshAfterHeldChange(before);
    return written;
}

// --- methods ------------------------------------------------------------------------------------

bool FieldScriptContext::callMethod(std::int32_t method, tavo::Value* result,
                                    const std::vector<tavo::Value*>& parameters) {
    if (method >= 0 && method < kFieldMethodCount) {
        callOwn(method, result, parameters);
        return true;
    }
    if (!isHeldMethod(method)) return false;
    auto held = heldContext();
    // Mirrors property access: a held method without a held value counts as called, with `result`
    // untouched.
    if (!held) return true;
    const std::int32_t heldMethod = method - kFieldMethodCount;
    const bool called = held->callMethod(heldMethod, result, parameters);
    // The field's method 5 arrives here as 5 - 4 = 1, the read method. The held value may now own
    // a different schema object, so the control is told to show it; otherwise it would go on
    // showing the old one. After a failed call the view stays as it is.
    if (called && heldMethod == kHeldReadMethod) {
        tavo::InterfacePtr<IGraphicalSchema> schema;
        // The host is asked again, so the schema comes from the value held after the call. If
        // there is none, showSchema gets null.
        if (IGraphicalSchemaValue* value = host_.heldValue()) value->getSchema(schema.put());
        host_.showSchema(schema.get());
    }
    return called;
}

void FieldScriptContext::callOwn(std::int32_t method, tavo::Value* result,
                                 const std::vector<tavo::Value*>& parameters) {
    switch (method) {
        case kFieldSetSchema: {
            // No parameter, a null one and one that is not a schema value all end as null here and
            // give the same mismatch for parameter 0.
            auto value = parameters.empty() || !parameters[0] ? tavo::InterfacePtr<IGraphicalSchemaValue>()
                                                              : objectAs<IGraphicalSchemaValue>(*parameters[0]);
            if (!value) tavo::parameter_type_mismatch(0);
            host_.setSchemaFromValue(value.get());
            return;
        }
        case kFieldPrint: print(parameters); return;
        case kFieldClear: clear(); return;
        case kFieldGetSchema: {
            tavo::InterfacePtr<IGraphicalSchemaValue> value;
            host_.getSchemaValue(value.put());
            // Without `result` the new value is still made and is released at the end of this
            // block.
            if (result) *result = tavo::Value(static_cast<IUnknown*>(value.get()));
            return;
        }
        default: return;
    }
}

// The parameter PrintDialogueBox: a Boolean, or a print-dialog enumeration whose code
// 0 asks for the dialog; left out, it is the default false. The control prints
// without the dialog when it is not asked for.
void FieldScriptContext::print(const std::vector<tavo::Value*>& parameters) {
    bool withDialog = false;
    const tavo::Value* argument = parameters.empty() ? nullptr : parameters[0];
    // An empty argument is treated like one left out and keeps the default.
    if (argument && !argument->isEmpty()) {
        std::int32_t code = 0;
        if (argument->isBoolean())
            withDialog = argument->getBoolean();
        else if (enumerationCode(*argument, tavo::kPrintDialogTypeId, code))
            withDialog = code == 0;
        else
            tavo::parameter_type_mismatch(0);
    }
    // The host's flag has the opposite sense. Boolean true or enumeration code 0 gives
    // print(false), with the dialog; false, another code or no argument gives print(true).
    host_.print(!withDialog);
}

// The three new objects are made first: when one cannot be made nothing changes and
// the call fails as the schema methods do. Clearing makes no undo step.
void FieldScriptContext::clear() {
    tavo::InterfacePtr<IGraphicalSchemaValue> value;
    createGraphicalSchemaValue(value);
    tavo::InterfacePtr<IGraphicalSchema> schema;
    createGraphicalSchema(schema);
    tavo::InterfacePtr<IViewProperties> viewProperties;
    createViewProperties(viewProperties);
    // The last point at which the call can fail by its own check; everything below changes the
    // control.
    if (!value || !schema || !viewProperties) failInteractiveOperation();

    // The old owner is forgotten before the new value and schema come in, so the empty schema is
    // not shown as the route map of the former object.
    host_.forgetOwnerObject();
    host_.replaceHeldValue(value.get());
    // The schema gets its view properties, and the new held value gets the schema, before it is
    // shown. Held value and view then share one schema object, so later writes through the held
    // members act on what is displayed.
    schema->setExtension(viewProperties.get());
    value->setSchema(schema.get());
    host_.showSchema(schema.get());
    // Last, so that the scroll bars are worked out for the empty schema and not the old one.
    host_.resetScrollOrigin();
}

// --- member descriptions --------------------------------------------------------------------

void FieldScriptContext::describeProperty(std::int32_t index, tavo::MemberDescription& record) {
    if (isOwnProperty(index)) {
        const OwnProperty& own = kProperties[static_cast<std::size_t>(index)];
        record.englishName = own.names.english;
        // The record gets a name for both languages: without a Russian name the English one stands
        // in.
        record.russianName = own.names.russian ? own.names.russian : own.names.english;
        record.anyType = own.type == nullptr;
        // A property without a type id, which is CurrentItem, is marked as any type and its type
        // list is left alone; the others list exactly one type.
        if (own.type) record.types.types = {*own.type};
        return;
    }
    if (!isHeldProperty(index)) return;
    // The held value fills the same record under its own index; without a description of its own
    // the record stays as passed in.
    if (auto held = heldMemberInfo()) held->describeProperty(index - kFieldPropertyCount, record);
}

void FieldScriptContext::describeMethod(std::int32_t index, tavo::MemberDescription& record) {
    if (index < 0) return;
    if (index == kFieldGetSchema) {
        tavo::InterfacePtr<IValueTypes> types;
        createValueTypes(types);
        // If the platform gives no type object, the result is described as any type rather than
        // left undescribed.
        record.anyType = !types;
        if (types) types->getSchemaValueType(record.types);
        return;
    }
    // SetSchema, Print and Clear return nothing, so no type is listed for them.
    if (!isHeldMethod(index)) {
        record.anyType = true;
        return;
    }
    if (auto held = heldMemberInfo()) held->describeMethod(index - kFieldMethodCount, record);
}

void FieldScriptContext::getPropertyInfoObject(IUnknown** object, std::int32_t index) {
    // Cleared first, so that an own property or a missing held value leaves null and not a stale
    // pointer. A pointer already there is overwritten, not released.
    if (object) *object = nullptr;
    if (!isHeldProperty(index)) return;
    if (auto held = heldMemberInfo()) held->getPropertyInfoObject(object, index - kFieldPropertyCount);
}

bool FieldScriptContext::queryPropertyInfoFlag(std::int32_t index, std::int32_t argument) {
    // Own properties have no such flags and answer false to each `argument`.
    if (!isHeldProperty(index)) return false;
    auto held = heldMemberInfo();
    return held && held->queryPropertyInfoFlag(index - kFieldPropertyCount, argument);
}

}  // namespace drafel
