// The module's type pictures for the platform: a platform type picture strip does the
// work, fed by an image source cut from the module's picture strip.
#pragma once

#include <cstdint>
#include <vector>

#include "com/object.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// The second id under which the provider answers its strip interface.
inline constexpr GUID kTypePicturesIid = com::guid("936EFFDE-1F59-4498-816F-8D495E205838");

class TypeImagesProvider : public com::ComObjectRoot, public ITypePictureStrip {
  public:
    static const com::InterfaceEntry* interfaceMap();

    TypeImagesProvider();

    std::int32_t getTypeCount() override;
    bool getTypePicture(const GUID& type, std::int32_t flags, IUnknown** picture) override;
    bool getTypeAt(std::int32_t position, GUID* type) override;
    bool hasTypePicture(const GUID& type) override;
    std::int32_t getImageIndex(const GUID& type) override;
    bool getImage(std::int32_t index, IUnknown** picture) override;
    bool findType(const GUID& type, std::int32_t* position) override;
    // The module's strip has pictures of one size and no states: both answer false, so
    // that the platform derives them from the usual picture.
    bool getLargeTypePicture(const GUID& type, IUnknown** picture) override;
    void listTypes(std::vector<GUID>& types) override;
    bool getTypeStatePicture(const GUID& type, std::int32_t state, IUnknown** picture) override;

  private:
    // Builds the image source and the inner strip, and attaches the one to the other.
    HRESULT finalConstruct();

    tavo::InterfacePtr<ITypePictureStrip> innerStrip_;
    tavo::InterfacePtr<ITypeImageSource> imageSource_;
};

}  // namespace drafel
