/*
 * Resolves fonts, borders and style lookups to plain built-in results. Fonts go through
 * resolveFontValue, which needs no service object and takes the resolution as an argument;
 * resolveFont supplies the current one. The style context parameters are not consulted, and one
 * shared default style object is created with the service and handed out on request.
 */
#include "services/appearance_service.h"

#include <algorithm>
#include <string>

#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "tavo/base_values.h"
#include "win/muldiv.h"

namespace platform {
namespace {

// The cast fixes which base pointer leaves the factory as IUnknown; the new object's first
// reference goes with it.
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

// Ten points, used when a font gives no positive height.
constexpr std::int32_t kDefaultHeightTenths = 100;

}  // namespace

LOGFONTW resolveFontValue(const tavo::Font& font, std::int32_t percent, std::int32_t dpi) {
    LOGFONTW f;
    const std::int32_t tenths = font.height > 0 ? font.height : kDefaultHeightTenths;
    if (percent <= 0) percent = 100;
    // Heights are tenths of a point, hence 720 to the inch, and 100 removes the percent. A height
    // of 100 at 96 dpi and 100 percent gives 13.33, rounded by MulDiv to 13; at 150 percent it
    // gives 20. The minus sign requests a character height.
    f.lfHeight = -MulDiv(tenths, dpi * percent, 720 * 100);
    f.lfWeight = font.weight;
    f.lfItalic = font.italic ? 1 : 0;
    f.lfUnderline = font.underline ? 1 : 0;
    f.lfStrikeOut = font.strikeOut ? 1 : 0;
    // Leaves the last element of lfFaceName free for the terminating null.
    const std::size_t n = std::min<std::size_t>(font.faceName.length(), LF_FACESIZE - 1);
    std::copy_n(font.faceName.c_str(), n, f.lfFaceName);
    return f;
}

const com::InterfaceEntry* AppearanceService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<AppearanceService, IAppearanceService>(), com::endOfMap()};
    return map;
}

// Gives null when the service is another implementation of the interface. The reference taken by
// the query ends with this function, so the result is borrowed and the caller must keep the
// service alive.
AppearanceService* AppearanceService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IAppearanceService>(service);
    return dynamic_cast<AppearanceService*>(s.get());
}

// adopt takes over the creation reference, so the style object lives as long as the service or any
// client that still holds it.
AppearanceService::AppearanceService()
    : defaultStyle_(tavo::InterfacePtr<IUnknown>::adopt(
          static_cast<IStyleContext*>(com::makeObject<DefaultStyleContext>()))) {}

AppearanceService::~AppearanceService() = default;

// The caller receives a reference of its own and must release it.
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

// The name depends on the type number alone: type 3 gives "Border 3".
orsa::BasicString AppearanceService::getBorderTypeName(const GUID&, std::int32_t type) {
    return orsa::fromUtf8("Border " + std::to_string(type));
}

// Reports that no entry was found and leaves the description untouched.
bool AppearanceService::findStyleEntry(const tavo::CompositeID&, StyleEntryDescription*, IUnknown*) { return false; }

void AppearanceService::resolveFont(const tavo::Font& font, IUnknown*, std::int32_t percent, LOGFONTW* out) {
    // The resolution is read on each call, so a result is not valid for a context with a different
    // one.
    if (out) *out = resolveFontValue(font, percent, pelta::getContextDPI());
}

}  // namespace platform
