/*
 * Forwards most queries to a strip object of the platform, which the constructor has connected to
 * an image source of this module. The inner strip may be missing, so the forwarding methods test
 * it at each call and otherwise answer 0, -1, false, a null picture or an empty list.
 */
#include "items/TypeImagesProvider.h"

#include "foundation/ComUtilities.h"
#include "items/TypeImageSource.h"
#include "quent/form_control.h"

namespace drafel {

const com::InterfaceEntry* TypeImagesProvider::interfaceMap() {
    static const com::InterfaceEntry map[] = {
        com::entry<TypeImagesProvider, ITypePictureStrip>(),
        com::entryAs<TypeImagesProvider, ITypePictureStrip, kTypePicturesIid>(), com::endOfMap()};
    return map;
}

// Nothing here hands out `this`, so the set-up may run before the object has its first
// reference.
TypeImagesProvider::TypeImagesProvider() { finalConstruct(); }

HRESULT TypeImagesProvider::finalConstruct() {
    auto source = tavo::InterfacePtr<TypeImageSource>::adopt(com::makeObject<TypeImageSource>());
    // The source is loaded before it is attached, so the strip's first request can already find
    // the picture and its cell size.
    source->initialize();
    assignObjectAs(imageSource_, source.get());

    tavo::InterfacePtr<ITypePictureStrip> strip;
    createTypePictureStrip(strip);
    innerStrip_ = strip;

    // A strip that does not offer `IAttachedObjects` stays in use, only without this module's
    // image source.
    if (auto attached = tavo::queryInterface<IAttachedObjects>(innerStrip_.get()))
        attached->attachObject(imageSource_.get(), ITypeImageSource::iid);
    // The answer is the same with or without a strip, and the constructor ignores it; a missing
    // strip shows only in what the methods below return.
    return S_OK;
}

std::int32_t TypeImagesProvider::getTypeCount() { return innerStrip_ ? innerStrip_->getTypeCount() : 0; }

namespace {
// Without the platform's strip there is no picture to give.
bool noPicture(IUnknown** picture) {
    // Clearing the caller's pointer keeps an earlier picture from being taken for the answer.
    if (picture) *picture = nullptr;
    return false;
}
}  // namespace

bool TypeImagesProvider::getTypePicture(const GUID& type, std::int32_t flags, IUnknown** picture) {
    return innerStrip_ ? innerStrip_->getTypePicture(type, flags, picture) : noPicture(picture);
}

bool TypeImagesProvider::getTypeAt(std::int32_t position, GUID* type) {
    return innerStrip_ && innerStrip_->getTypeAt(position, type);
}

bool TypeImagesProvider::hasTypePicture(const GUID& type) { return innerStrip_ && innerStrip_->hasTypePicture(type); }

std::int32_t TypeImagesProvider::getImageIndex(const GUID& type) {
    return innerStrip_ ? innerStrip_->getImageIndex(type) : -1;
}

bool TypeImagesProvider::getImage(std::int32_t index, IUnknown** picture) {
    return innerStrip_ ? innerStrip_->getImage(index, picture) : noPicture(picture);
}

bool TypeImagesProvider::findType(const GUID& type, std::int32_t* position) {
    return innerStrip_ && innerStrip_->findType(type, position);
}

// Answered here without asking the inner strip, even when there is one.
bool TypeImagesProvider::getLargeTypePicture(const GUID&, IUnknown** picture) { return noPicture(picture); }

void TypeImagesProvider::listTypes(std::vector<GUID>& types) {
    // The list is emptied without a strip, so that entries the caller already had in it do not
    // pass for types.
    if (innerStrip_) innerStrip_->listTypes(types);
    else types.clear();
}

bool TypeImagesProvider::getTypeStatePicture(const GUID&, std::int32_t, IUnknown** picture) {
    return noPicture(picture);
}

}  // namespace drafel
