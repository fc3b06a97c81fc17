/*
 * Turns a style into what a picker shows: a small bitmap with a sample, and a caption. Both
 * renderers take the same path: resolve the colours, make a filled image, let a line or border
 * class draw the sample into it, then store the picture and the caption in the entry. Each step
 * tolerates a missing service, so an entry may end up with a bare background or without a caption,
 * but rendering does not fail. Colours are resolved at the time of the call and baked into the
 * bitmap.
 */
#include "editing/stylepickers/StyleEntry.h"

#include <string>
#include <utility>

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "gdi/virtual_gdi.h"
#include "items/ConnectorLineTypeClass.h"
#include "pelta/window.h"
#include "services/appearance_service.h"
#include "services/border_class_registry.h"
#include "services/line_class_registry.h"
#include "services/ui_service.h"
#include "tavo/resource_bundle.h"
#include "tavo/value_objects.h"

namespace drafel {

namespace {

// Style colours of the platform in the null group.
constexpr std::int32_t kBackgroundStyleColour = -1;
constexpr std::int32_t kLineStyleColour = -11;
constexpr std::int32_t kBorderStyleColour = -22;

tavo::Color styleColour(std::int32_t number) { return tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, number}); }

// Null when there is no appearance service; the renderers pass the pointer on without testing it.
tavo::InterfacePtr<IUnknown> defaultStyleSource() {
    tavo::InterfacePtr<IUnknown> source;
    if (IAppearanceService* appearance = getAppearanceService()) appearance->getDefaultStyleProvider(source.put(), 0);
    return source;
}

// Falls back to 0, which is black as a COLORREF. Without a UI service the background and the
// sample colour are therefore the same.
COLORREF resolve(std::int32_t number, IUnknown* source) {
    IUIService* ui = getUIService();
    return ui ? ui->resolveStyleColor(styleColour(number), source, tavo::kInvalidTqStyleEntryId) : 0;
}

// A new image with its background filled; null when the image cannot be made.
tavo::InterfacePtr<IBitmapImage> newFilledImage(COLORREF background) {
    tavo::InterfacePtr<IBitmapImage> image;
    createBitmapImage(image);
    // The empty pointer tells the renderers to skip the sample; they still go on to the caption.
    if (!image || !image->create(kStylePictureSide, kStylePictureSide, tavo::kLastPixel, 24)) return {};
    const pixan::_VDC dc = image->getSurface();
    if (moduleVirtualGdi) {
        LOGBRUSH solid{BS_SOLID, background, 0};
        const pixan::HBRUSH brush = moduleVirtualGdi->createBrushIndirect(solid);
        const pixan::HGDIOBJ old = moduleVirtualGdi->selectObject(dc, brush);
        moduleVirtualGdi->patBlt(dc, 0, 0, kStylePictureSide, kStylePictureSide, PATCOPY);
        // The previous brush goes back in before the new one is deleted, because GDI does not
        // delete an object properly while it is selected into a device context.
        moduleVirtualGdi->selectObject(dc, old);
        moduleVirtualGdi->deleteObject(brush);
    }
    return image;
}

// The rectangle the sample is drawn in: the image shrunk by 1, its top down by 1 more.
constexpr tavo::Rect kSampleRect{1, 2, kStylePictureSide - 1, kStylePictureSide - 1};

template <class Style>
void takePicture(StyleEntry<Style>& entry, const tavo::InterfacePtr<IBitmapImage>& image) {
    // Runs for a null image as well, since both renderers call it after their drawing block and
    // not inside it.
    const auto picture = tavo::queryInterface<IStripCell>(image.get());
    entry.picture.assign(picture.get());
}

}  // namespace

void renderLineStyleEntry(LineStyleEntry& entry) {
    const tavo::InterfacePtr<IUnknown> source = defaultStyleSource();
    const COLORREF background = resolve(kBackgroundStyleColour, source.get());
    const COLORREF colour = resolve(kLineStyleColour, source.get());
    const tavo::InterfacePtr<IBitmapImage> image = newFilledImage(background);
    if (image) {
        tavo::InterfacePtr<ILineClass> lineClass;
        if (ILineClassRegistry* registry = getLineClassRegistry())
            registry->findLineClass(kConnectorLineTypeClassId, lineClass.put());
        // Without a line class the image keeps its plain background and is still used as the
        // picture.
        if (lineClass)
            lineClass->drawSample(entry.style.type, image->getSurface(), &kSampleRect, 1, entry.style.width, colour,
                                  static_cast<std::int32_t>(background));
    }
    takePicture(entry, image);
    // Named by type alone, so the default solid lines of widths 1, 2 and 3 share one caption and
    // can be told apart only by their pictures.
    entry.caption = connectorLineTypeName(entry.style.type);
}

void renderBorderStyleEntry(BorderStyleEntry& entry) {
    const COLORREF background = resolve(kBackgroundStyleColour, nullptr);
    const COLORREF colour = resolve(kBorderStyleColour, nullptr);
    const tavo::InterfacePtr<IUnknown> source = defaultStyleSource();
    IAppearanceService* appearance = getAppearanceService();
    pelta::BorderDescr resolved;
    // A style border carries only an id and an empty descriptor, so it has to be resolved before
    // there is a kind and a variant to draw. The drawing and the caption below use this result,
    // not the entry's own descriptor.
    if (appearance) appearance->resolveBorder(entry.style, source.get(), &resolved);

    const tavo::InterfacePtr<IBitmapImage> image = newFilledImage(background);
    if (image) {
        tavo::InterfacePtr<IBorderClass> borderClass;
        if (IBorderClassRegistry* registry = getBorderClassRegistry())
            registry->getBorderClass(tavo::kControlsBordersClass, borderClass.put());
        if (borderClass)
            borderClass->drawSample(resolved.kind, image->getSurface(), &kSampleRect, 1, resolved.variant, colour,
                                    background);
    }
    takePicture(entry, image);

    // Cleared first, so that the early return and a style entry that is not found leave an empty
    // caption instead of one from an earlier rendering.
    entry.caption = orsa::BasicString();
    if (!appearance) return;
    if (entry.style.kind == tavo::TqBorder::kDescribed) {
        entry.caption = appearance->getBorderTypeName(resolved.borderClass, resolved.kind);
        // Variant 1 is the plain case and gets the type name only; any other value is added as a
        // suffix.
        if (resolved.variant != 1) {
            std::string format = orsa::toUtf8(loadModuleText("IDS_STRING_BORDER_WIDTH_FORMAT"));
            std::string width = std::to_string(resolved.variant);
            // The placeholder is replaced by hand, without printf. With a text such as "x %d" and
            // variant 3, at is 2 and the two characters there become "3"; a text without a
            // placeholder gets the number at its end.
            const std::size_t at = format.find("%d");
            if (at != std::string::npos) format.replace(at, 2, width);
            else format += width;
            // The limit of 50 counts UTF-8 bytes and applies to the suffix, not to the type name
            // before it.
            entry.caption = std::move(entry.caption) + orsa::fromUtf8(format.substr(0, 50));
        }
    } else if (entry.style.kind == tavo::TqBorder::kStyle) {
        StyleEntryDescription description;
        // The entry's own text wins; when it is empty, the text is loaded from the module and key
        // that the description names.
        if (appearance->findStyleEntry(entry.style.styleId, &description, source.get()))
            entry.caption = loadModuleText("IDS_STRING_STYLE_SEPARATOR") +
                            (description.text.empty() ? tavo::load_module_wstring(description.moduleName.c_str(),
                                                                                   description.textKey.c_str())
                                                      : description.text);
    }
}

}  // namespace drafel
