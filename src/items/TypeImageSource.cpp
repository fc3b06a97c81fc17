/*
 * Loads one picture strip together with the size of its cells, then cuts a single cell out of it
 * for each image asked for. `initialize` has to run before `getImage`, because the strip and the
 * cell size that the cutting needs are set nowhere else.
 */
#include "items/TypeImageSource.h"

#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "tavo/url.h"

namespace drafel {

const com::InterfaceEntry* TypeImageSource::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<TypeImageSource, ITypeImageSource>(), com::endOfMap()};
    return map;
}

std::int32_t TypeImageSource::initialize() {
    const tavo::TqPicture picture(tavo::URL(u"tqres", kTypePicturesPath));
    IAppearanceService* appearance = getAppearanceService();
    const std::int32_t variant = appearance ? appearance->getInterfaceVariant() : 0;
    const std::int32_t scale = appearance ? appearance->getPictureScale() : 0;
    IPictureService* pictures = getPictureService();
    // Without a picture service the strip and the cell size keep their earlier values, and the
    // answer is the same 0 as after loading.
    if (!pictures) return 0;

    PictureInfo info;
    pictures->getPictureInfo(picture, 0, 0, 0, 0, variant, scale, 100, 0, &info);
    cellWidth_ = info.cellWidth;
    cellHeight_ = info.cellHeight;

    IUnknown* image = nullptr;
    pictures->getImage(&image, picture, 0, 100, variant, scale);
    stripImage_ = tavo::InterfacePtr<IUnknown>::adopt(image);  // releases any earlier image
    return 0;
}

IUnknown** TypeImageSource::getImage(IUnknown** out, std::int32_t index) {
    // A null `out` is handed back as it is; any other is cleared first, so it holds null when no
    // strip object can be made.
    if (!out) return out;
    *out = nullptr;
    tavo::InterfacePtr<IImageStrip> strip;
    createImageStrip(strip);
    if (!strip) return out;
    // The platform shows the cell, so the cell is what the caller gets.
    strip->cutCell(out, stripImage_.get(), cellWidth_, cellHeight_, index, 0);
    return out;
}

}  // namespace drafel
