// The form library's document exception: a stored document cannot be read.
#pragma once

#include <cstdint>
#include <memory>

#include "tavo/exception.h"

namespace quent {

inline constexpr GUID kDocumentExceptionId = com::guid("BABB3B7C-1E8C-4D44-9EBA-E1CD06DBA9EB");

class TAVO_API DocumentException : public tavo::Exception {
  public:
    // Kind 1 (the document cannot be read), with the text the document manager of the
    // current process composes for it and the path.
    DocumentException(const orsa::BasicString& path, std::shared_ptr<const tavo::Exception> inner);
    DocumentException(const DocumentException&) = default;
    ~DocumentException() override;

    std::int32_t kind() const noexcept { return kind_; }
    const orsa::BasicString& path() const noexcept { return path_; }

  private:
    std::int32_t kind_;
    orsa::BasicString path_;
};

}  // namespace quent
