// Registration of document types and the recent documents.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/url.h"

struct IDocument;
struct IDocumentFactory;

// The description of one document type.
struct FileTypeDescription {
    GUID typeId{};
    orsa::BasicString description;
    orsa::BasicString filter;
    std::vector<orsa::BasicString> extensions;
    std::uint8_t flags[4] = {0, 0, 0, 0};
    double number = 100.0;
    GUID secondId{};
    tavo::TqPicture picture;
};

struct IDocumentManager : IUnknown {
    static constexpr GUID iid = com::guid("EA26B901-A5D1-11D4-942A-008048DA11F9");
    // Keeps the description and a reference to the factory (which may be null).
    virtual void registerDocumentType(const FileTypeDescription& description, IDocumentFactory* factory,
                                      std::int32_t options) = 0;
    // The text of a document error of `kind` about the file at `path`.
    virtual orsa::BasicString formatErrorText(std::int32_t kind, const orsa::BasicString& path) = 0;
    // Fills `description` with the registered description of the document type;
    // leaves it as it was for a type nobody registered.
    virtual void getFileType(const GUID& typeId, FileTypeDescription& description) = 0;
    // 6: takes over a document that left its host: the manager keeps it open (counted)
    // from now on.
    virtual void adoptDocument(IDocument* document) = 0;
};

namespace platform {
// Read-back of the stand-in's registrations, for tests and listings.
struct RegisteredDocumentType {
    FileTypeDescription description;
    bool hasFactory = false;
    std::int32_t options = 0;
};
__attribute__((visibility("default"))) const std::vector<RegisteredDocumentType>& registeredDocumentTypes(
    IDocumentManager* manager);
// The factory the manager opens and makes documents through: the one registered with
// the first type whose extensions hold `extension` (letter case does not count), with a
// reference added; null when no such type has a factory.
__attribute__((visibility("default"))) IDocumentFactory* documentFactoryFor(IDocumentManager* manager,
                                                                          const orsa::BasicString& extension);
// The documents the stand-in's manager took over, in order (not counted for the caller).
__attribute__((visibility("default"))) std::vector<IDocument*> adoptedDocuments(IDocumentManager* manager);
}  // namespace platform
