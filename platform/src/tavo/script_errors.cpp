/*
 * Throws ScriptError for values of the wrong type or with a disallowed value. The exception
 * carries the parameter index counted from 0, while the message counts from 1: index 0 reads
 * "Parameter 1 has the wrong type".
 */
#include "tavo/script_errors.h"

#include <string>

namespace tavo {
namespace {

// The user reads parameters counted from 1.
orsa::BasicString aboutParameter(std::int32_t index, const char* what) {
    std::string text = "Parameter ";
    // Widened before adding 1, so the largest 32-bit index does not overflow.
    text += std::to_string(static_cast<std::int64_t>(index) + 1);
    text += what;
    return orsa::fromUtf8(text);
}

}  // namespace

ScriptError::ScriptError(const GUID& id, orsa::BasicString text, std::int32_t parameterIndex)
    : Exception(id, std::move(text)), parameterIndex_(parameterIndex) {}

ScriptError::~ScriptError() = default;

void property_type_mismatch() {
    // -1 stands for no parameter, as the error concerns a property.
    throw ScriptError(kPropertyTypeMismatchId, u"The value has the wrong type for the property", -1);
}

void parameter_type_mismatch(std::int32_t parameterIndex) {
    throw ScriptError(kParameterTypeMismatchId, aboutParameter(parameterIndex, " has the wrong type"), parameterIndex);
}

void parameter_value_mismatch(std::int32_t parameterIndex) {
    throw ScriptError(kParameterValueMismatchId, aboutParameter(parameterIndex, " has a value that is not allowed"),
                      parameterIndex);
}

}  // namespace tavo
