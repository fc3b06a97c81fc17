// The stand-in's type picture strip: the platform object behind a module's type
// pictures. It knows which types have a picture at which image index of the module's
// picture strip, and gets the images from the image source the module attaches.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "process/process.h"

namespace platform {

inline constexpr GUID kTypePictureStripClass = com::guid("4257E456-2052-4746-BB3D-A867FDCF6238");

// One type of the picture strip and the index of its image.
struct TypePicture {
    GUID type;
    std::int32_t imageIndex;
};

// The types whose pictures stand in the module's picture strip "drafel/TypesImages.png",
// in the strip's order.
TIKO_API const std::vector<TypePicture>& typePictures();

}  // namespace platform
