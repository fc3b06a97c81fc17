#include "services/appearance_service.h"

#include <string>

#include "platform/catalog.h"
#include "schemamodel/base_values.h"

namespace platform {
namespace {

ServiceRegistration appearanceRegistration{IAppearanceService::iid, []() -> IUnknown* {
                                               return static_cast<IAppearanceService*>(
                                                   com::makeObject<AppearanceService>());
                                           }};

// The default styles: an object that style values resolve against; it holds no
// styles of its own, so every style value takes its built-in default.
class DefaultStyleContext : public com::ComObjectRoot, public IStyleContext {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DefaultStyleContext, IStyleContext>(), com::endOfMap()};
        return map;
    }
};

}  // namespace

const com::InterfaceEntry* AppearanceService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<AppearanceService, IAppearanceService>(), com::endOfMap()};
    return map;
}

AppearanceService* AppearanceService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IAppearanceService>(service);
    return dynamic_cast<AppearanceService*>(s.get());
}

AppearanceService::AppearanceService()
    : defaultStyle_(tavo::InterfacePtr<IUnknown>::adopt(
          static_cast<IStyleContext*>(com::makeObject<DefaultStyleContext>()))) {}

AppearanceService::~AppearanceService() = default;

void AppearanceService::getDefaultStyleProvider(IUnknown** out, std::int32_t) {
    if (!out) return;
    *out = defaultStyle_.get();
    (*out)->AddRef();
}

// Every border is drawn as a one-pixel frame of the window library's default class.
void AppearanceService::resolveBorder(const tavo::TqBorder&, IUnknown*, pelta::BorderDescr* out) {
    if (!out) return;
    out->kind = 1;
    out->variant = 1;
}

// The stand-in has no border styles: a line is as wide as it says, and at least 1.
void AppearanceService::getBorderMetrics(const tavo::TqLine& border, IUnknown*, BorderMetrics* out) {
    if (!out) return;
    out->kind = border.type;
    out->width = border.width > 0 ? border.width : 1;
}

orsa::BasicString AppearanceService::getBorderTypeName(const GUID&, std::int32_t type) {
    return orsa::fromUtf8("Border " + std::to_string(type));
}

bool AppearanceService::findStyleEntry(const tavo::CompositeID&, StyleEntryDescription*, IUnknown*) { return false; }

}  // namespace platform
