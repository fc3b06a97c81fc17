/*
 * Makes a schema document and hands the caller its reference. An empty path gives an untitled
 * document with a fresh key and a numbered title; any other path is opened through the file
 * service and loaded. Until the last step a local pointer owns the document, so an early return or
 * an exception releases it and leaves the result null.
 */
#include "documents/document/SchemaDocumentFactory.h"

#include <string>

#include "documents/document/SchemaDocument.h"
#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "services/file_service.h"
#include "tavo/uuid.h"

namespace drafel {
namespace {

constexpr std::uint32_t kOpenForReading = 0x108;

// Without the platform's presentation object the title is the number alone.
orsa::BasicString newDocumentTitle(std::int32_t number) {
    orsa::BasicString title;
    tavo::InterfacePtr<IDocumentPresentation> presentation;
    createDocumentPresentation(presentation);
    if (presentation) presentation->getNewDocumentTitle(title);
    return title.append(orsa::fromUtf8(std::to_string(number)));
}

}  // namespace

const com::InterfaceEntry* SchemaDocumentFactory::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<SchemaDocumentFactory, IDocumentFactory>(), com::endOfMap()};
    return map;
}

IDocument** SchemaDocumentFactory::createDocument(IDocument** out, const orsa::BasicString& path,
                                                  IUnknown* observer) {
    if (out) *out = nullptr;
    void* made = nullptr;
    if (FAILED(com::createInstance<SchemaDocument>(nullptr, IDocument::iid, &made)) || !made) return out;
    auto document = tavo::InterfacePtr<IDocument>::adopt(static_cast<IDocument*>(made));
    // The observer is told before the document has a key, title or loaded content.
    if (auto created = tavo::queryInterface<IDocumentCreationObserver>(observer))
        created->onDocumentCreated(document.get());
    SchemaDocument& schemaDocument = *static_cast<SchemaDocument*>(document.get());
    if (path.empty()) {
        const orsa::BasicString key = orsa::fromUtf8(com::toString(tavo::create_UUID()) + ".0");
        // Counted up before use, so the first title gets 1; documents read from files do not use
        // up a number.
        schemaDocument.makeUntitled(key, newDocumentTitle(++untitledCounter_));
    } else {
        IFileService* files = getFileService();
        if (!files) return out;
        const tavo::URL url(u"file", path);
        auto stream = tavo::InterfacePtr<IUnknown>::adopt(files->openStream(url, kOpenForReading));
        if (!stream) return out;
        document->loadFrom(stream.get());
    }
    // Without a place for the result the document is released on return.
    if (out) *out = document.detach();
    return out;
}

}  // namespace drafel
