/*
 * Builds exceptions that share one id and carry a category value, with or without an inner cause.
 */
#include "tavo/context_exception.h"

namespace tavo {

ContextException::ContextException(orsa::BasicString message, std::uint32_t categories)
    : Exception(kContextExceptionId, std::move(message)), categories_(categories) {}

// Repeats the cause's text, or an empty one for null. The cause is not moved, because the same
// argument list also reads it.
ContextException::ContextException(std::shared_ptr<const Exception> cause)
    : Exception(kContextExceptionId, cause ? cause->text() : orsa::BasicString(), cause), categories_(0) {}

ContextException::ContextException(orsa::BasicString message, std::uint32_t categories,
                                   std::shared_ptr<const Exception> cause)
    : Exception(kContextExceptionId, std::move(message), std::move(cause)), categories_(categories) {}

ContextException::~ContextException() = default;

}  // namespace tavo
