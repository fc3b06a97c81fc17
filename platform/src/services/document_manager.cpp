/*
 * Keeps the registered document types with their factories and the documents handed over for
 * keeping. The free functions at the end read this state by casting the interface back to the
 * concrete manager, so for a different implementation they answer with null or an empty list.
 */
#include "services/document_manager.h"

#include <algorithm>

#include "com/object.h"
#include "platform/catalog.h"
#include "quent/document.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"
#include "tavo/resource_bundle.h"

namespace platform {
namespace {

class DocumentManager : public com::ComObjectRoot, public IDocumentManager {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DocumentManager, IDocumentManager>(), com::endOfMap()};
        return map;
    }
    // factories_ holds raw pointers, so the references taken in registerDocumentType are released
    // by hand.
    ~DocumentManager() override {
        for (IDocumentFactory* f : factories_)
            if (f) f->Release();
    }

    // The factory may be null: the type is still listed, and the null is stored too, so that both
    // lists keep the same indexes.
    void registerDocumentType(const FileTypeDescription& description, IDocumentFactory* factory,
                              std::int32_t options) override {
        if (factory) factory->AddRef();
        types_.push_back({description, factory != nullptr, options});
        factories_.push_back(factory);
    }

    // Kind 1 selects the read error and any other value the general text. For the path "a.txt" the
    // result ends in ": a.txt".
    orsa::BasicString formatErrorText(std::int32_t kind, const orsa::BasicString& path) override {
        orsa::BasicString text = tavo::load_module_wstring("quent", kind == 1 ? "IDS_DOCUMENT_READ_ERROR"
                                                                              : "IDS_DOCUMENT_ERROR");
        text.append(u": ");
        text.append(path);
        return text;
    }

    // Without a match the description stays as the caller passed it. The loop does not stop at a
    // match, so of two types with one id the later registration wins.
    void getFileType(const GUID& typeId, FileTypeDescription& description) override {
        for (const auto& type : types_)
            if (type.description.typeId == typeId) description = type.description;
    }

    void adoptDocument(IDocument* document) override {
        if (document) adopted_.emplace_back(document);
    }

    // types_[i] and factories_[i] describe the same registration, so the two must grow together.
    std::vector<RegisteredDocumentType> types_;
    std::vector<IDocumentFactory*> factories_;
    std::vector<tavo::InterfacePtr<IDocument>> adopted_;
};

ServiceRegistration registration{IDocumentManager::iid,
                                 []() -> IUnknown* { return static_cast<IDocumentManager*>(com::makeObject<DocumentManager>()); }};

// Folds only the letters A to Z: "DOC" equals "doc", but accented letters must match exactly.
bool equalNoCase(const orsa::BasicString& a, const orsa::BasicString& b) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (a.length() != b.length()) return false;
    for (std::size_t i = 0; i < a.length(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

// Takes the first registration that has a factory and lists the extension. The caller owns the
// returned reference and must release it.
IDocumentFactory* documentFactoryFor(IDocumentManager* manager, const orsa::BasicString& extension) {
    auto* stand = dynamic_cast<DocumentManager*>(manager);
    if (!stand) return nullptr;
    for (std::size_t i = 0; i < stand->types_.size(); ++i) {
        const auto& extensions = stand->types_[i].description.extensions;
        IDocumentFactory* factory = stand->factories_[i];
        if (!factory || std::none_of(extensions.begin(), extensions.end(),
                                     [&](const orsa::BasicString& e) { return equalNoCase(e, extension); }))
            continue;
        factory->AddRef();
        return factory;
    }
    return nullptr;
}

const std::vector<RegisteredDocumentType>& registeredDocumentTypes(IDocumentManager* manager) {
    // A static empty list, so that the returned reference stays valid when there is no matching
    // manager.
    static const std::vector<RegisteredDocumentType> none;
    auto* stand = dynamic_cast<DocumentManager*>(manager);
    return stand ? stand->types_ : none;
}

// The pointers are not counted; they hold as long as the manager keeps the documents.
std::vector<IDocument*> adoptedDocuments(IDocumentManager* manager) {
    std::vector<IDocument*> documents;
    if (auto* stand = dynamic_cast<DocumentManager*>(manager))
        for (const auto& document : stand->adopted_) documents.push_back(document.get());
    return documents;
}

}  // namespace platform
