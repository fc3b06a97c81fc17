/*
 * Converts points and rectangles between logical and device units, and sets the extents that give
 * the scale. Both directions subtract one origin, scale, round and add the other origin, so the
 * origins themselves are not scaled.
 */
#include "gdi/device_mapping.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
LONG rounded(double value) { return static_cast<LONG>(std::lround(value)); }

// Logical units to the inch of the fixed map modes.
int unitsPerInch(int mode) {
    switch (mode) {
        case MM_LOMETRIC: return 254;
        case MM_HIMETRIC: return 2540;
        case MM_LOENGLISH: return 100;
        case MM_HIENGLISH: return 1000;
        case MM_TWIPS: return 1440;
        default: return 0;
    }
}

// A negative scale swaps edges, so the corners are sorted again to keep left <= right and top <=
// bottom.
RECT normalised(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

POINT DeviceMapping::toDevice(POINT logical) const {
    return POINT{rounded((logical.x - windowOrigin.x) * scaleX()) + viewportOrigin.x,
                 rounded((logical.y - windowOrigin.y) * scaleY()) + viewportOrigin.y};
}

POINT DeviceMapping::toLogical(POINT device) const {
    return POINT{rounded((device.x - viewportOrigin.x) / scaleX()) + windowOrigin.x,
                 rounded((device.y - viewportOrigin.y) / scaleY()) + windowOrigin.y};
}

RECT DeviceMapping::toDevice(const RECT& logical) const {
    return normalised(toDevice(POINT{logical.left, logical.top}), toDevice(POINT{logical.right, logical.bottom}));
}

RECT DeviceMapping::toLogical(const RECT& device) const {
    return normalised(toLogical(POINT{device.left, device.top}), toLogical(POINT{device.right, device.bottom}));
}

// A mode that is neither MM_TEXT nor a fixed one is stored but leaves both extents as they were.
void DeviceMapping::applyMode(int newMode, int dpiX, int dpiY) {
    mode = newMode;
    if (newMode == MM_TEXT) {
        windowExtent = SIZE{1, 1};
        viewportExtent = SIZE{1, 1};
    } else if (const int units = unitsPerInch(newMode)) {
        windowExtent = SIZE{units, units};
        // The minus makes y grow upwards, as the fixed modes require. MM_LOMETRIC at 96 dpi maps
        // 254 units to 96 pixels across and -96 down.
        viewportExtent = SIZE{dpiX, -dpiY};
    }
}

// Shrinks the viewport axis with the longer unit and leaves the other alone; the sign of each
// extent survives. With a 100x100 window, a 200x100 viewport and 96 dpi, x is twice y, so cx
// becomes 100. The window extents and dpi must not be zero.
void DeviceMapping::keepIsotropic(int dpiX, int dpiY) {
    // Length of one logical unit on each axis, in inches.
    const double x = std::fabs(static_cast<double>(viewportExtent.cx) / windowExtent.cx) / dpiX;
    const double y = std::fabs(static_cast<double>(viewportExtent.cy) / windowExtent.cy) / dpiY;
    if (x > y)
        viewportExtent.cx = rounded(viewportExtent.cx * (y / x));
    else if (y > x)
        viewportExtent.cy = rounded(viewportExtent.cy * (x / y));
}

}  // namespace platform
