// The screen DPI that the control's window conversions use, cached for the whole
// module: 0 until first use, then both axes take the window library's one context
// DPI, and they are asked again only when either has been set back to 0.
#pragma once

#include <cstdint>

#include "view/WindowMapping.h"
#include "tavo/geometry.h"

namespace drafel {

struct ScreenDpi {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The cache itself, as it stands (0 before first use).
ScreenDpi& screenDpiCache();

// The cached screen DPI, filled from the window library first when either is 0.
ScreenDpi currentScreenDpi();

// The control's window mapping at this moment: the cached screen DPI, the zoom in
// force from the control's two zoom factors, and its scroll position (model units).
WindowMapping controlWindowMapping(std::int32_t zoomNumerator, std::int32_t zoomDenominator, tavo::Point scrollPos);

}  // namespace drafel
