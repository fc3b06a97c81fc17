/*
 * Stores an exception's id, text and optional inner cause; the other constructors delegate to the
 * one that does this.
 */
#include "tavo/exception.h"

namespace tavo {

Exception::Exception(const GUID& id, orsa::BasicString text) : Exception(id, std::move(text), nullptr) {}

// The UTF-8 copy is made from text_, since the parameter has been moved from by then. It is made
// here so that what() converts nothing and its pointer lasts as long as the exception.
Exception::Exception(const GUID& id, orsa::BasicString text, std::shared_ptr<const Exception> inner)
    : id_(id), text_(std::move(text)), inner_(std::move(inner)), utf8_(orsa::toUtf8(text_)) {}

Exception::Exception(const GUID& id, orsa::BasicString text, std::shared_ptr<const Exception> inner,
                     const GUID& secondId, std::uint32_t categories, orsa::BasicString secondText)
    : Exception(id, std::move(text), std::move(inner)) {
    secondId_ = secondId;
    categories_ = categories;
    secondText_ = std::move(secondText);
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept { return utf8_.c_str(); }

StreamException::StreamException(orsa::BasicString text) : Exception(kStreamExceptionId, std::move(text)) {}
StreamException::~StreamException() = default;

}  // namespace tavo
