// Tells the platform the module's names and where its help content lies.
#pragma once

#include "com/object.h"
#include "services/module_resources.h"

namespace drafel {

class ModuleResourceProvider : public com::ComObjectRoot, public IModuleResources {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void listModuleNames(std::vector<orsa::BasicString>& names) override;
    void moduleResourceLocation(IUnknown** content, std::int32_t section) override;
};

}  // namespace drafel
