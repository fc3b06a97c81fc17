// SchemaDocumentFactory: how the platform's document manager makes schema documents,
// new and untitled (numbered 1, 2, 3, ... by this factory) or read from a stored
// schema file.
#pragma once

#include <cstdint>

#include "com/object.h"
#include "services/platform_objects.h"

namespace drafel {

class SchemaDocumentFactory : public com::ComObjectRoot, public IDocumentFactory {
  public:
    static const com::InterfaceEntry* interfaceMap();

    IDocument** createDocument(IDocument** out, const orsa::BasicString& path, IUnknown* observer) override;

  private:
    // The untitled documents made so far; never reset.
    std::int32_t untitledCounter_ = 0;
};

}  // namespace drafel
