/*
 * Places the transition bands, the title area and the ports of a switch point. The scaled form of
 * transitionBandRect holds the band arithmetic; the shorter form calls it with a default
 * ViewScale. Port points and hit tests build on that shorter form, so they follow the bands in
 * model units and do not depend on the zoom.
 */
#include "routepoints/SwitchPointLayout.h"

#include "win/muldiv.h"

namespace drafel {

std::int32_t lengthScalePercent(const ViewScale& scale) {
    // Zoom 150 on a 144 DPI device gives MulDiv(150, 144, 96) = 225; in print mode factor 625 at
    // 100 percent gives 625.
    return scale.printMode ? MulDiv(scale.printFactor, scale.printPercent, 100)
                           : MulDiv(scale.zoomPercent, scale.deviceDpiY, 96);
}

std::int32_t scaleLength(std::int32_t length, std::int32_t percent) { return MulDiv(length, percent, 100); }

tavo::Rect transitionBandRect(const tavo::Rect& frame, std::int32_t index, std::int32_t count,
                              std::int32_t borderWidth, const ViewScale& scale) {
    if (index < 0 || index >= count) return {};
    const std::int32_t percent = lengthScalePercent(scale);
    const tavo::Rect device = scale.deviceRect(frame);
    // Subtracting the two converted edges cancels the origin that deviceRect takes off. Using one
    // height for all bands keeps their spacing even despite rounding.
    const tavo::Rect oneBand = scale.deviceRect({0, 0, 0, kTransitionBandHeight});
    const std::int32_t bandHeight = oneBand.bottom - oneBand.top;
    // The border line's full width on the left, half of it (and a pixel) elsewhere.
    const std::int32_t fullWidth = scaleLength(borderWidth, percent);
    const std::int32_t halfWidth = scaleLength(borderWidth / 2 + 1, percent);
    tavo::Rect band;
    band.left = device.left + 1 + (fullWidth - 1) / 2;
    band.right = device.right - halfWidth;
    // With a default scale, device.bottom 100, two bands and border width 1, halfWidth is 1: band
    // 0 runs from 63 to 82 and band 1 from 81 to 100.
    band.top = device.bottom + (index - count) * bandHeight - halfWidth;
    band.bottom = band.top + bandHeight + 1;
    return band;
}

tavo::Rect transitionBandRect(const tavo::Rect& frame, std::int32_t index, std::int32_t count,
                              std::int32_t borderWidth) {
    return transitionBandRect(frame, index, count, borderWidth, ViewScale{});
}

tavo::Rect switchTitleArea(const tavo::Rect& frame, std::int32_t count) {
    tavo::Rect area = frame;
    area.bottom -= count * kTransitionBandHeight;
    return area;
}

std::int32_t transitionOfPort(std::int32_t port) {
    // Ports 6 and 7 give 0, 8 and 9 give 1. Port 5 needs the test, because (5 - 6) / 2 truncates
    // to 0 and would name transition 0.
    return port >= kFirstTransitionPort ? (port - kFirstTransitionPort) / 2 : -1;
}

tavo::Point switchPortPoint(const tavo::Rect& frame, std::int32_t count, std::int32_t borderWidth,
                            std::int32_t port, bool exact) {
    if (port >= kFirstTransitionPort) {
        const std::int32_t index = transitionOfPort(port);
        // Without this return the empty band would yield a point at x = -1 for an even port.
        if (index >= count) return {};
        const tavo::Rect band = transitionBandRect(frame, index, count, borderWidth);
        const std::int32_t middle = band.center().y;
        return port % 2 == 0 ? tavo::Point{band.left - 1, middle} : tavo::Point{band.right, middle};
    }
    const tavo::Rect area = switchTitleArea(frame, count);
    const tavo::Point centre = area.center();
    const std::int32_t inside = exact ? 0 : 1;
    switch (port) {
        case 1: return {area.left, centre.y};
        case 2: return {centre.x, area.top};
        case 3: return {area.right - inside, centre.y};
        case 4: return {centre.x, area.bottom - inside};
        default: return {};
    }
}

std::int32_t transitionAtPoint(const tavo::Rect& frame, std::int32_t count, std::int32_t borderWidth,
                               const tavo::Point& point) {
    // Ascending order gives a row shared by two bands to the upper one.
    for (std::int32_t i = 0; i < count; ++i)
        if (transitionBandRect(frame, i, count, borderWidth).contains(point)) return i;
    return -1;
}

}  // namespace drafel
