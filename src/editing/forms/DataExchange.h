// The exchange of one form field with one member of a controller, in the direction
// and for the fields its context names: with field id -1 every call takes part, with
// another id only the call for that field. Every failure (no form, a field the form
// cannot read or write, a value of the wrong type, a write of a value that may only be
// read) leaves the field's id in the context and throws quent::DataExchangeException;
// a typed read checks the type before it touches the member.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "quent/form.h"
#include "tavo/value.h"

namespace drafel {

// A number field (the form's value must be a number).
void exchangeNumeric(quent::DataExchangeContext& context, std::int32_t fieldId, double& member);
// A text field (the form's value must be a string).
void exchangeString(quent::DataExchangeContext& context, std::int32_t fieldId, orsa::BasicString& member);
// A check box (the form's value must be a Boolean).
void exchangeBoolean(quent::DataExchangeContext& context, std::int32_t fieldId, bool& member);
// A field of any value, taken and given unchanged.
void exchangeValue(quent::DataExchangeContext& context, std::int32_t fieldId, tavo::Value& member);
// A value written into the form only; reading it fails.
void putFormValue(quent::DataExchangeContext& context, std::int32_t fieldId, const tavo::Value& value);

// Names the field in the context and throws the exchange error.
[[noreturn]] void throwDataExchangeError(quent::DataExchangeContext& context, std::int32_t fieldId);

}  // namespace drafel
