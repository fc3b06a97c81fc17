/*
 * Reports the one module name served here and opens that module's content, at the section asked
 * for, from the directory stored under kPropDirBin. The caller gets either a content object it
 * owns or null.
 */
#include "foundation/ModuleResourceProvider.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "siro/help.h"
#include "tavo/text.h"

namespace drafel {

const com::InterfaceEntry* ModuleResourceProvider::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ModuleResourceProvider, IModuleResources>(), com::endOfMap()};
    return map;
}

void ModuleResourceProvider::listModuleNames(std::vector<orsa::BasicString>& names) {
    names.clear();
    names.push_back(tavo::widen(kModuleName));
}

void ModuleResourceProvider::moduleResourceLocation(IUnknown** content, std::int32_t section) {
    if (!content) return;
    *content = nullptr;
    orsa::BasicString directory = getSettingsStorage()->getAppProperty(tavo::kPropDirBin);
    tavo::URL location(u"file", directory);
    // A HelpException from any step inside becomes a null result; other exceptions pass on to the
    // caller.
    try {
        tavo::InterfacePtr<IModuleContentFactory> factory;
        createModuleContentFactory(factory);
        if (!factory) return;
        tavo::InterfacePtr<IModuleContent> opened;
        factory->openModuleContent(opened.put(), location, kModuleName);
        factory.reset();
        if (!opened) return;
        // The section is selected before the hand-over, so if this throws, opened still holds the
        // content and releases it.
        opened->selectSection(section);
        *content = opened.detach();
    } catch (const siro::HelpException&) {
        *content = nullptr;
    }
}

}  // namespace drafel
