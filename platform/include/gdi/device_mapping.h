// How a device context turns logical units into device pixels:
//   device = (logical - window origin) * viewport extent / window extent + viewport origin,
// rounded to the nearest pixel, halves away from zero.
#pragma once

#include "win/gdi_types.h"

#define PIXAN_MAPPING_API __attribute__((visibility("default")))

namespace platform {

struct PIXAN_MAPPING_API DeviceMapping {
    int mode = MM_TEXT;
    POINT windowOrigin;
    POINT viewportOrigin;
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};

    POINT toDevice(POINT logical) const;
    POINT toLogical(POINT device) const;
    // Both corners mapped, then normalised (a y axis growing upwards flips it).
    RECT toDevice(const RECT& logical) const;
    RECT toLogical(const RECT& device) const;
    // Device pixels per logical unit, signed.
    double scaleX() const { return static_cast<double>(viewportExtent.cx) / windowExtent.cx; }
    double scaleY() const { return static_cast<double>(viewportExtent.cy) / windowExtent.cy; }

    // The extents a map mode fixes on a device of this resolution; MM_TEXT,
    // MM_ISOTROPIC and MM_ANISOTROPIC keep those they have.
    void applyMode(int newMode, int dpiX, int dpiY);
    // After an extent changes in MM_ISOTROPIC: the viewport extent shrinks on one
    // axis so that a logical unit is as long on both (pixels of dpiX by dpiY).
    void keepIsotropic(int dpiX, int dpiY);

    friend bool operator==(const DeviceMapping&, const DeviceMapping&) = default;
};

}  // namespace platform
