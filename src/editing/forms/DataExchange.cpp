/*
 * Moves single values between a form's fields and a controller's members, in the direction
 * context.fromForm gives. The exchange functions start from takesPart, so a controller can call
 * them in a row for its fields and let the context pick one field or, with -1, the whole row.
 * Writes end in the form's setFieldValue. The typed reads go through a local value, so a wrong
 * type throws before the member is assigned.
 */
#include "editing/forms/DataExchange.h"

#include "quent/form_exceptions.h"

namespace drafel {

namespace {

// The call for `fieldId` takes part in the exchange; it fails at once without a form.
bool takesPart(quent::DataExchangeContext& context, std::int32_t fieldId) {
    // With context.fieldId 33 a call for 36 ends here, before the form is looked at, so a null
    // form fails only calls that take part.
    if (context.fieldId != -1 && context.fieldId != fieldId) return false;
    if (!context.form) throwDataExchangeError(context, fieldId);
    return true;
}

// The field's value, read into a fresh value.
tavo::Value readField(quent::DataExchangeContext& context, std::int32_t fieldId) {
    tavo::Value value;
    if (!context.form->getFieldValue(fieldId, value)) throwDataExchangeError(context, fieldId);
    return value;
}

void writeField(quent::DataExchangeContext& context, std::int32_t fieldId, const tavo::Value& value) {
    if (!context.form->setFieldValue(fieldId, value)) throwDataExchangeError(context, fieldId);
}

}  // namespace

void throwDataExchangeError(quent::DataExchangeContext& context, std::int32_t fieldId) {
    // The exception is thrown without arguments, so the context is where a handler finds the
    // failed field. A context that held -1 is narrowed to this field from here on.
    context.fieldId = fieldId;
    throw quent::DataExchangeException();
}

void exchangeNumeric(quent::DataExchangeContext& context, std::int32_t fieldId, double& member) {
    if (!takesPart(context, fieldId)) return;
    if (!context.fromForm) return writeField(context, fieldId, tavo::Value(member));
    const tavo::Value value = readField(context, fieldId);
    if (!value.isNumber()) throwDataExchangeError(context, fieldId);
    member = value.getNumber();
}

void exchangeString(quent::DataExchangeContext& context, std::int32_t fieldId, orsa::BasicString& member) {
    if (!takesPart(context, fieldId)) return;
    if (!context.fromForm) return writeField(context, fieldId, tavo::Value(member));
    const tavo::Value value = readField(context, fieldId);
    if (!value.isString()) throwDataExchangeError(context, fieldId);
    member = value.getString();
}

void exchangeValue(quent::DataExchangeContext& context, std::int32_t fieldId, tavo::Value& member) {
    if (!takesPart(context, fieldId)) return;
    if (!context.fromForm) return writeField(context, fieldId, member);
    // The form fills the member itself and no type is checked, which is why exchangeBoolean tests
    // the type afterwards.
    if (!context.form->getFieldValue(fieldId, member)) throwDataExchangeError(context, fieldId);
}

void exchangeBoolean(quent::DataExchangeContext& context, std::int32_t fieldId, bool& member) {
    if (!context.fromForm) {
        tavo::Value value(member);
        return exchangeValue(context, fieldId, value);
    }
    tavo::Value value;
    exchangeValue(context, fieldId, value);
    // For another field exchangeValue has returned without reading and the value is still empty;
    // going on would throw for a field that was not asked for.
    if (context.fieldId != -1 && context.fieldId != fieldId) return;
    if (!value.isBoolean()) throwDataExchangeError(context, fieldId);
    member = value.getBoolean();
}

void putFormValue(quent::DataExchangeContext& context, std::int32_t fieldId, const tavo::Value& value) {
    if (!takesPart(context, fieldId)) return;
    // Tested after takesPart, so a read of a different field passes by quietly.
    if (context.fromForm) throwDataExchangeError(context, fieldId);
    writeField(context, fieldId, value);
}

}  // namespace drafel
