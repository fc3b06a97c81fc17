// The stand-in's presentation texts of documents, from the form library's bundle.
#include "com/object.h"
#include "platform/catalog.h"
#include "services/platform_objects.h"
#include "tavo/resource_bundle.h"

namespace platform {
namespace {

// Holds no state: each text is loaded from the "quent" bundle anew at every call, so nothing has
// to be refreshed here if the bundle starts to give other texts. The out string is replaced and
// not appended to.
class DocumentPresentation : public com::ComObjectRoot, public IDocumentPresentation {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DocumentPresentation, IDocumentPresentation>(),
                                                  com::endOfMap()};
        return map;
    }
    void getReadOnlyMark(orsa::BasicString& mark) override {
        mark = tavo::load_module_wstring("quent", "IDS_DOCUMENT_READONLY_MARK");
    }
    void getSaveQuestion(orsa::BasicString& question) override {
        question = tavo::load_module_wstring("quent", "IDS_DOCUMENT_SAVE_QUESTION");
    }
    void getNewDocumentTitle(orsa::BasicString& text) override {
        text = tavo::load_module_wstring("quent", "IDS_DOCUMENT_UNTITLED");
    }
};

// The empty braces name no interface for this class, so it is meant to be created by its class id.
// The object registers the class when it is constructed during static initialization.
PlatformClassRegistration documentPresentationClass{com::guid("85B1A2C0-6600-4554-BC74-9525FDE574FF"),
                                                    &com::createInstance<DocumentPresentation>, {},
                                                    "DocumentPresentation"};

}  // namespace
}  // namespace platform
