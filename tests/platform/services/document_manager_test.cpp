// The stand-in's document manager finds the factory it opens and makes documents
// through by a file's extension.
#include <gtest/gtest.h>

#include "com/object.h"
#include "platform/catalog.h"
#include "services/document_manager.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace {

// A factory that makes nothing: only which one the manager gives out counts here.
class IdleFactory : public com::ComObjectRoot, public IDocumentFactory {
  public:
    // Objects of this class answer interface queries through this map, so the manager can treat
    // them like a real factory.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<IdleFactory, IDocumentFactory>(), com::endOfMap()};
        return map;
    }
    IDocument** createDocument(IDocument** out, const orsa::BasicString&, IUnknown*) override {
        // The result is set to null if there is a place for it, so a caller never reads an old
        // pointer. Returning out follows the interface's signature.
        if (out) *out = nullptr;
        return out;
    }
};

// Fills in the extensions alone and leaves the other fields of the description at their defaults,
// as the lookup under test goes by extension.
FileTypeDescription typeWith(std::initializer_list<const char16_t*> extensions) {
    FileTypeDescription description;
    for (const char16_t* e : extensions) description.extensions.emplace_back(e);
    return description;
}

TEST(DocumentManager, TheFactoryForAnExtensionIsTheFirstRegisteredTypeWithItThatHasOne) {
    auto process = platform::createStandardProcess();
    auto* manager = static_cast<IDocumentManager*>(process->getService(IDocumentManager::iid));
    ASSERT_NE(manager, nullptr);
    // Two separate objects of the same class: the test tells them apart by address, so it can see
    // which registration won.
    auto schemas = tavo::InterfacePtr<IDocumentFactory>::adopt(com::makeObject<IdleFactory>());
    auto pictures = tavo::InterfacePtr<IDocumentFactory>::adopt(com::makeObject<IdleFactory>());
    // A type may be registered without a factory. It is known to the manager but gives null when
    // looked up.
    manager->registerDocumentType(typeWith({u"txt"}), nullptr, 0);
    manager->registerDocumentType(typeWith({u"qsh"}), schemas.get(), 0);
    // "qsh" is now listed by two types with different factories. The earlier registration must
    // win, so its lookup gives schemas, while "png" leads to pictures.
    manager->registerDocumentType(typeWith({u"png", u"qsh"}), pictures.get(), 0);
    manager->registerDocumentType(typeWith({u"PNG"}), pictures.get(), 0);
    // "QSH" finds the type registered in small letters, so case does not matter. "qs" is just the
    // beginning of a known extension and must not match, nor may the empty one.
    const struct {
        const char16_t* extension;
        IDocumentFactory* factory;
    } cases[] = {{u"qsh", schemas.get()}, {u"QSH", schemas.get()}, {u"png", pictures.get()},
                 {u"txt", nullptr},       {u"", nullptr},          {u"qs", nullptr}};
    for (const auto& c : cases) {
        // Adds the extension to the message of a failing check, as all rows share the same line.
        SCOPED_TRACE(orsa::toUtf8(orsa::BasicString(c.extension)));
        // The lookup returns a reference that the caller owns. adopt takes it over and releases it
        // at the end of each pass.
        auto found = tavo::InterfacePtr<IDocumentFactory>::adopt(platform::documentFactoryFor(manager, c.extension));
        EXPECT_EQ(found.get(), c.factory);
    }
    // The process is a local variable that is destroyed right after this line, so the pointer to
    // it is cleared first.
    tavo::set_current_process(nullptr);
}

}  // namespace
