// Cuts the module's picture strip of type pictures into images for the platform's
// type picture strip.
#pragma once

#include <cstdint>

#include "com/object.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace drafel {

inline constexpr const char16_t* kTypePicturesPath = u"drafel/TypesImages.png";

class TypeImageSource : public com::ComObjectRoot, public ITypeImageSource {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // Loads the picture strip at the interface variant and picture scale in force now;
    // later changes of either do not reach images already loaded. Answers 0.
    std::int32_t initialize();

    IUnknown** getImage(IUnknown** out, std::int32_t index) override;

  private:
    std::int32_t cellWidth_ = 0;
    std::int32_t cellHeight_ = 0;
    tavo::InterfacePtr<IUnknown> stripImage_;
};

}  // namespace drafel
