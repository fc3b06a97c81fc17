// The platform's standard script errors: a value of the wrong type for a property,
// a parameter of the wrong type, a parameter with a value the member refuses. Each
// is a tavo::Exception with its own id; the parameter errors carry the parameter's
// index (from 0).
#pragma once

#include <cstdint>

#include "tavo/exception.h"

namespace tavo {

inline constexpr GUID kPropertyTypeMismatchId = com::guid("C7A167C1-5BA6-42C3-996A-E78BA0FEA6E3");
inline constexpr GUID kParameterTypeMismatchId = com::guid("D0B1CDE7-D57B-4E82-8B12-5183C0000B72");
inline constexpr GUID kParameterValueMismatchId = com::guid("393535A4-D81A-4BC2-A7CD-6E814B295942");

class TAVO_API ScriptError : public Exception {
  public:
    ScriptError(const GUID& id, orsa::BasicString text, std::int32_t parameterIndex);
    ~ScriptError() override;
    // The parameter the error is about; -1 for a property.
    std::int32_t parameterIndex() const noexcept { return parameterIndex_; }

  private:
    std::int32_t parameterIndex_;
};

[[noreturn]] TAVO_API void property_type_mismatch();
[[noreturn]] TAVO_API void parameter_type_mismatch(std::int32_t parameterIndex);
[[noreturn]] TAVO_API void parameter_value_mismatch(std::int32_t parameterIndex);

}  // namespace tavo
