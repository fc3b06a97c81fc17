// The flowchart control's own window mapping: model units to device pixels by the
// screen DPI and the effective zoom (device = model × DPI × zoom / 9600, 9600 being
// 96 DPI × 100 %), and to client pixels, which also take the scroll position.
//
// The control builds one from its current fields at every conversion, so that a zoom
// change reaches every conversion, the scroll offset included, with no cached copy.
#pragma once

#include <algorithm>
#include <cstdint>

#include "view/ViewScale.h"
#include "tavo/geometry.h"
#include "win/muldiv.h"

namespace drafel {

// The zoom in force: the zoom command's step applied to the host's zoom.
constexpr std::int32_t effectiveZoom(std::int32_t zoomNumerator, std::int32_t zoomDenominator) {
    return MulDiv(zoomNumerator, zoomDenominator, 100);
}

struct WindowMapping {
    static constexpr std::int32_t kUnitScale = 9600;

    std::int32_t dpiX = 96;
    std::int32_t dpiY = 96;
    std::int32_t zoomPercent = 100;
    // The model point shown at the client area's top-left corner.
    tavo::Point scrollPos{};

    constexpr std::int32_t modelToDeviceX(std::int32_t v) const { return MulDiv(v, dpiX * zoomPercent, kUnitScale); }
    constexpr std::int32_t modelToDeviceY(std::int32_t v) const { return MulDiv(v, dpiY * zoomPercent, kUnitScale); }
    constexpr std::int32_t deviceToModelX(std::int32_t v) const { return MulDiv(v, kUnitScale, dpiX * zoomPercent); }
    constexpr std::int32_t deviceToModelY(std::int32_t v) const { return MulDiv(v, kUnitScale, dpiY * zoomPercent); }

    constexpr tavo::Point modelToDevicePoint(tavo::Point p) const { return {modelToDeviceX(p.x), modelToDeviceY(p.y)}; }
    constexpr tavo::Point deviceToModelPoint(tavo::Point p) const { return {deviceToModelX(p.x), deviceToModelY(p.y)}; }
    constexpr tavo::Size modelToDeviceSize(tavo::Size s) const { return {modelToDeviceX(s.cx), modelToDeviceY(s.cy)}; }
    constexpr tavo::Rect modelToDeviceRect(tavo::Rect r) const {
        return {modelToDeviceX(r.left), modelToDeviceY(r.top), modelToDeviceX(r.right), modelToDeviceY(r.bottom)};
    }
    constexpr tavo::Rect deviceToModelRect(tavo::Rect r) const {
        return {deviceToModelX(r.left), deviceToModelY(r.top), deviceToModelX(r.right), deviceToModelY(r.bottom)};
    }

    // The scroll position in device pixels, converted at the zoom of the moment.
    constexpr tavo::Point deviceScroll() const { return modelToDevicePoint(scrollPos); }

    constexpr tavo::Point modelToClientPoint(tavo::Point p) const { return modelToDevicePoint(p) - deviceScroll(); }
    constexpr tavo::Rect modelToClientRect(tavo::Rect r) const { return offset(modelToDeviceRect(r), deviceScroll(), -1); }
    constexpr tavo::Point clientToModelPoint(tavo::Point p) const { return deviceToModelPoint(p + deviceScroll()); }
    constexpr tavo::Rect clientToModelRect(tavo::Rect r) const { return deviceToModelRect(offset(r, deviceScroll(), 1)); }

    // The scroll position after one auto-scroll step of a gesture by `deviceStep`
    // device pixels: the step in model units added, never before the origin.
    constexpr tavo::Point scrolledByDeviceStep(tavo::Point deviceStep) const {
        const tavo::Point step = deviceToModelPoint(deviceStep);
        return {std::max(0, scrollPos.x + step.x), std::max(0, scrollPos.y + step.y)};
    }

    // Fills the fields of a screen view scale (zoom, device DPI, scroll origin) and
    // leaves the rest as they are, so a fresh view scale keeps the DPI mapping and
    // the source DPI of 96.
    constexpr void fillViewScale(ViewScale& scale) const {
        scale.zoomPercent = zoomPercent;
        scale.deviceDpiX = dpiX;
        scale.deviceDpiY = dpiY;
        scale.scrollOrigin = deviceScroll();
    }

  private:
    static constexpr tavo::Rect offset(tavo::Rect r, tavo::Point by, std::int32_t sign) {
        return {r.left + sign * by.x, r.top + sign * by.y, r.right + sign * by.x, r.bottom + sign * by.y};
    }
};

}  // namespace drafel
