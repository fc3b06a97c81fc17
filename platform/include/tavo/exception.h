// The platform's exception family: every error is raised with an id and a text.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "com/guid.h"
#include "orsa/string.h"

#define TAVO_API __attribute__((visibility("default")))

namespace tavo {

class TAVO_API Exception : public std::exception {
  public:
    Exception(const GUID& id, orsa::BasicString text);
    Exception(const GUID& id, orsa::BasicString text, std::shared_ptr<const Exception> inner);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override;

    const GUID& id() const noexcept { return id_; }
    const orsa::BasicString& text() const noexcept { return text_; }
    const Exception* inner() const noexcept { return inner_.get(); }
    // The inner exception as it is shared, to wrap it into another.
    const std::shared_ptr<const Exception>& innerShared() const noexcept { return inner_; }
    // A second id, a set of categories (bits of categoryOf) and a second text; the
    // null id, no category and an empty text unless the raising type gives them.
    const GUID& secondId() const noexcept { return secondId_; }
    std::uint32_t categories() const noexcept { return categories_; }
    const orsa::BasicString& secondText() const noexcept { return secondText_; }
    // The set holding one category (0 to 31).
    static constexpr std::uint32_t categoryOf(int category) noexcept { return 1u << category; }
    // The text in UTF-8.
    const char* what() const noexcept override;

  protected:
    // The whole record, for the exception types of the platform's libraries.
    Exception(const GUID& id, orsa::BasicString text, std::shared_ptr<const Exception> inner, const GUID& secondId,
              std::uint32_t categories, orsa::BasicString secondText);

  private:
    GUID id_;
    orsa::BasicString text_;
    std::shared_ptr<const Exception> inner_;
    std::string utf8_;
    GUID secondId_{};
    std::uint32_t categories_ = 0;
    orsa::BasicString secondText_;
};

// Ids of the exceptions the platform itself raises.
inline constexpr GUID kGeneralExceptionId = com::guid("6A1F4A70-32C1-4D0E-9F6B-0B0C3E1D2A01");
inline constexpr GUID kStreamExceptionId = com::guid("6A1F4A70-32C1-4D0E-9F6B-0B0C3E1D2A02");
inline constexpr GUID kArgumentExceptionId = com::guid("6A1F4A70-32C1-4D0E-9F6B-0B0C3E1D2A03");

// Damaged, truncated or mistyped input of a list stream.
class TAVO_API StreamException : public Exception {
  public:
    explicit StreamException(orsa::BasicString text);
    ~StreamException() override;
};

}  // namespace tavo
