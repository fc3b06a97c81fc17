// The appearance service: interface variant, configuration compatibility version,
// picture scale, the default style object and the resolution of borders.
#pragma once

#include <cstdint>
#include <string>

#include "com/object.h"
#include "orsa/string.h"
#include "pelta/window.h"
#include "process/process.h"
#include "tavo/composite_id.h"
#include "tavo/interface_ptr.h"
#include "win/gdi_types.h"

namespace tavo {
struct Font;
struct TqLine;
struct TqBorder;
}  // namespace tavo

// A style context: the styles that style colours, fonts and borders resolve against.
struct IStyleContext : IUnknown {
    static constexpr GUID iid = com::guid("31657E84-1363-4B5A-ADD2-0A76772D4FE8");
};

// How wide a border line is drawn.
struct BorderMetrics {
    std::int32_t kind = 0;
    std::int32_t width = 0;  // model units
    std::int32_t reserved[2] = {0, 0};
};

// A style entry as the style source describes it: its own text, or a text key of a
// module's bundle.
struct StyleEntryDescription {
    orsa::BasicString text;
    std::string moduleName;
    std::string textKey;
};

struct IAppearanceService : IUnknown {
    static constexpr GUID iid = com::guid("C09E12F6-7FC0-4840-8B69-B16DDE91E2EC");
    // The interface variant (8, 16 and 32 are the large ones).
    virtual std::int32_t getInterfaceVariant() = 0;  // 3
    // The configuration's compatibility version, such as 80308.
    virtual std::int32_t getCompatibilityVersion() = 0;  // 4
    // The scale of pictures in percent.
    virtual std::int32_t getPictureScale() = 0;  // 5
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    // *out gets a new reference to the default style object (an IStyleContext).
    virtual void getDefaultStyleProvider(IUnknown** out, std::int32_t reserved) = 0;  // 14
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    virtual void reserved18() {}
    virtual void reserved19() {}
    virtual void reserved20() {}
    virtual void reserved21() {}
    virtual void reserved22() {}
    virtual void reserved23() {}
    virtual void reserved24() {}
    virtual void reserved25() {}
    // Fills the border descriptor of a window from a border value and a style source.
    virtual void resolveBorder(const tavo::TqBorder& border, IUnknown* styleSource, pelta::BorderDescr* out) = 0;  // 26
    virtual void reserved27() {}
    // The drawn width of a border line.
    virtual void getBorderMetrics(const tavo::TqLine& border, IUnknown* styleProvider, BorderMetrics* out) = 0;  // 28
    // The caption of a border type of a border class.
    virtual orsa::BasicString getBorderTypeName(const GUID& borderClass, std::int32_t type) = 0;  // 29
    // True (and *out filled) when the style source has the entry.
    virtual bool findStyleEntry(const tavo::CompositeID& entry, StyleEntryDescription* out,
                                IUnknown* styleSource) = 0;  // 30
    // The device font of a font value at a scale, for the screen's DPI.
    virtual void resolveFont(const tavo::Font& font, IUnknown* styleProvider, std::int32_t percent,
                             LOGFONTW* out) = 0;  // 31
};

namespace platform {

// The font of a font value as the stand-in resolves it (it has no font styles): the
// height in tenths of a point (0: 10 points) at `percent` and `dpi`, lfHeight negative
// as a character height; the weight, italic, underline, strike-out and face as given.
TIKO_API LOGFONTW resolveFontValue(const tavo::Font& font, std::int32_t percent, std::int32_t dpi);

// The stand-in's appearance service: settable values and one default style object.
class TIKO_API AppearanceService : public com::ComObjectRoot, public IAppearanceService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static AppearanceService* from(IUnknown* service);

    void setInterfaceVariant(std::int32_t variant) { variant_ = variant; }
    void setCompatibilityVersion(std::int32_t version) { version_ = version; }
    void setPictureScale(std::int32_t percent) { pictureScale_ = percent; }
    IUnknown* defaultStyleProvider() const { return defaultStyle_.get(); }

    std::int32_t getInterfaceVariant() override { return variant_; }
    std::int32_t getCompatibilityVersion() override { return version_; }
    std::int32_t getPictureScale() override { return pictureScale_; }
    void getDefaultStyleProvider(IUnknown** out, std::int32_t reserved) override;
    void resolveBorder(const tavo::TqBorder& border, IUnknown* styleSource, pelta::BorderDescr* out) override;
    void getBorderMetrics(const tavo::TqLine& border, IUnknown* styleProvider, BorderMetrics* out) override;
    orsa::BasicString getBorderTypeName(const GUID& borderClass, std::int32_t type) override;
    bool findStyleEntry(const tavo::CompositeID& entry, StyleEntryDescription* out, IUnknown* styleSource) override;
    void resolveFont(const tavo::Font& font, IUnknown* styleProvider, std::int32_t percent, LOGFONTW* out) override;

  protected:
    AppearanceService();
    ~AppearanceService() override;

  private:
    std::int32_t variant_ = 0;
    std::int32_t version_ = 80400;
    std::int32_t pictureScale_ = 100;
    tavo::InterfacePtr<IUnknown> defaultStyle_;
};

}  // namespace platform
