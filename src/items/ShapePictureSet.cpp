/*
 * Keeps one set of shape pictures for reuse and makes another when the service differs or nobody
 * holds the last one. The cache has only a weak reference, so the callers' shared pointers decide
 * how long the pictures stay loaded.
 */
#include "items/ShapePictureSet.h"

#include "tavo/url.h"

namespace drafel {

std::shared_ptr<const ShapePictureSet> ShapePictureSet::of(IPictureService* service) {
    // The set most recently made; a decoration view is built on one thread.
    static std::weak_ptr<const ShapePictureSet> latest;
    std::shared_ptr<const ShapePictureSet> set = latest.lock();
    if (set && set->service_.get() == service) return set;
    set = std::make_shared<const ShapePictureSet>(service);
    // Replaces the remembered set even while an older one is still held, so alternating between
    // two services makes a new set at each switch.
    latest = set;
    return set;
}

ShapePictureSet::ShapePictureSet(IPictureService* service) : service_(service) {
    if (!service) return;
    for (const DecorationShapeInfo& shape : kDecorationShapes) {
        const tavo::TqPicture picture(tavo::URL(u"tqres", orsa::fromUtf8(shape.picturePath)));
        service->getImage(pictures_[shape.pictureSlot].put(), picture, 0, 100);
    }
}

IUnknown* ShapePictureSet::picture(std::int32_t slot) const {
    return slot >= 0 && slot < kShapePictureCount ? pictures_[slot].get() : nullptr;
}

}  // namespace drafel
