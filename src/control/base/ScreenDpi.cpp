/*
 * Keeps one screen DPI for the module and builds the control's window mapping from it.
 */
#include "control/base/ScreenDpi.h"

#include "pelta/metrics.h"

namespace drafel {

ScreenDpi& screenDpiCache() {
    static ScreenDpi cache;
    return cache;
}

ScreenDpi currentScreenDpi() {
    ScreenDpi& cache = screenDpiCache();
    // One zero axis is enough to refill both. Callers receive a copy, so only screenDpiCache()
    // gives access to reset the stored values.
    if (cache.x == 0 || cache.y == 0) {
        const std::int32_t dpi = pelta::getContextDPI();
        cache.x = dpi;
        cache.y = dpi;
    }
    return cache;
}

WindowMapping controlWindowMapping(std::int32_t zoomNumerator, std::int32_t zoomDenominator, tavo::Point scrollPos) {
    const ScreenDpi dpi = currentScreenDpi();
    WindowMapping mapping;
    mapping.dpiX = dpi.x;
    mapping.dpiY = dpi.y;
    mapping.zoomPercent = effectiveZoom(zoomNumerator, zoomDenominator);
    mapping.scrollPos = scrollPos;
    return mapping;
}

}  // namespace drafel
