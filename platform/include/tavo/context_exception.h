// tavo::ContextException: the error a script object raises from its members, with a
// message and the set of categories it belongs to; or the wrapper of a platform
// exception that a member's call caught, so that the script receives it.
#pragma once

#include <cstdint>
#include <memory>

#include "tavo/exception.h"

namespace tavo {

inline constexpr GUID kContextExceptionClassId = com::guid("F08D92F8-9EB2-4E19-9DD9-977D907CEC2D");
inline constexpr GUID kContextExceptionId = com::guid("AB1674DF-D2D4-4E38-B24D-FC5AC6CC7C9E");

class TAVO_API ContextException : public Exception {
  public:
    ContextException(orsa::BasicString message, std::uint32_t categories);
    // Wraps `cause`: its text, and the cause as the inner exception.
    explicit ContextException(std::shared_ptr<const Exception> cause);
    // A message of its own that carries the exception that caused it.
    ContextException(orsa::BasicString message, std::uint32_t categories, std::shared_ptr<const Exception> cause);
    ~ContextException() override;

    std::uint32_t categories() const noexcept { return categories_; }
    // The category set of one category.
    static constexpr std::uint32_t categoryOf(std::int32_t category) noexcept {
        return category >= 0 && category < 32 ? 1u << category : 0u;
    }

  private:
    std::uint32_t categories_;
};

}  // namespace tavo
