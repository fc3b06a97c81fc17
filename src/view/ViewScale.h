// ViewScale: how model units (one pixel at 96 DPI and 100 %) become device pixels
// for whoever draws or measures items. It is either a DPI mapping with a zoom and an
// origin (the screen, rendering into a target rectangle) or a fixed-factor mapping
// with a page offset (printing). A plain value: copied freely, owns nothing.
//
// Every mapping is a const function: the value-returning forms are pure, and the
// in-place forms that drawing code calls (`toDevicePoint` and the rest) wrap them.
// The schema model's drawing receives it through its IViewTransform.
#pragma once

#include <cstdint>

#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "win/muldiv.h"

namespace drafel {

struct ViewScale final : schemamodel::IViewTransform {
    // True: fixed-factor mapping for printing; false: DPI mapping.
    bool printMode = false;
    // Device pixels per model unit times 100 in print mode; 625 is 600 DPI,
    // MulDiv(600, 100, 96).
    std::int32_t printFactor = 625;
    // Subtracted after print-mode scaling: the current page's origin, device pixels.
    tavo::Point printOffset{};
    // Print pages in all, side by side, and one under the other.
    std::int32_t pageCount = 1;
    std::int32_t pagesAcross = 1;
    std::int32_t pagesDown = 1;
    // Scale percent of print mode.
    std::int32_t printPercent = 100;
    // Items draw strokes and outlines in the print black colour instead of their own.
    bool printBlack = false;
    // The DPI mapping subtracts `drawOrigin` instead of `scrollOrigin`.
    bool useDrawOrigin = false;
    // Selection marks and tab-order badges are left out of the drawing.
    bool noMarks = false;
    // Device-pixel origins of the DPI mapping: a target rectangle's (negated) corner
    // when rendering, the control's scroll position otherwise.
    tavo::Point drawOrigin{};
    tavo::Point scrollOrigin{};
    // Zoom of the DPI mapping.
    std::int32_t zoomPercent = 100;
    // DPI of model units and of the target device.
    std::int32_t sourceDpiX = 96;
    std::int32_t sourceDpiY = 96;
    std::int32_t deviceDpiX = 96;
    std::int32_t deviceDpiY = 96;

    // The percent that is in force: print mode has its own.
    constexpr std::int32_t currentPercent() const { return printMode ? printPercent : zoomPercent; }

    // What the mapping subtracts after scaling: the page offset in print mode, else
    // the draw or the scroll origin.
    constexpr tavo::Point deviceOrigin() const {
        if (printMode) return printOffset;
        return useDrawOrigin ? drawOrigin : scrollOrigin;
    }

    // One coordinate scaled from model units to device pixels, no origin.
    constexpr std::int32_t scaleX(std::int32_t v) const { return scaleAxis(v, deviceDpiX, sourceDpiX); }
    constexpr std::int32_t scaleY(std::int32_t v) const { return scaleAxis(v, deviceDpiY, sourceDpiY); }

    constexpr tavo::Point devicePoint(tavo::Point p) const {
        const tavo::Point origin = deviceOrigin();
        return {scaleX(p.x) - origin.x, scaleY(p.y) - origin.y};
    }

    // The four coordinates are converted independently, so a converted rectangle's
    // width may differ by one pixel from the separately converted size.
    constexpr tavo::Rect deviceRect(tavo::Rect r) const {
        const tavo::Point origin = deviceOrigin();
        return {scaleX(r.left) - origin.x, scaleY(r.top) - origin.y, scaleX(r.right) - origin.x,
                scaleY(r.bottom) - origin.y};
    }

    constexpr tavo::Size deviceSize(tavo::Size s) const { return {scaleX(s.cx), scaleY(s.cy)}; }

    // Device pixels back to model units. A print mapping without a factor has no
    // inverse and leaves the rectangle as it is.
    constexpr tavo::Rect modelRect(tavo::Rect r) const {
        if (printMode && printFactor == 0) return r;
        const tavo::Point origin = deviceOrigin();
        return {unscaleAxis(r.left + origin.x, deviceDpiX, sourceDpiX),
                unscaleAxis(r.top + origin.y, deviceDpiY, sourceDpiY),
                unscaleAxis(r.right + origin.x, deviceDpiX, sourceDpiX),
                unscaleAxis(r.bottom + origin.y, deviceDpiY, sourceDpiY)};
    }

    // The in-place forms the drawing code uses.
    constexpr void toDevicePoint(tavo::Point& p) const { p = devicePoint(p); }
    constexpr void toDeviceRect(tavo::Rect& r) const { r = deviceRect(r); }
    constexpr void toDeviceSize(tavo::Size& s) const { s = deviceSize(s); }
    // A point taken as a size (an offset, a pair of lengths): scaled, no origin.
    constexpr void toDeviceSize(tavo::Point& p) const { p = {scaleX(p.x), scaleY(p.y)}; }
    constexpr void toModelRect(tavo::Rect& r) const { r = modelRect(r); }

    // IViewTransform; a length is measured along x, as item code measures its marks.
    tavo::Point toDevice(const tavo::Point& model) const override { return devicePoint(model); }
    tavo::Rect toDevice(const tavo::Rect& model) const override { return deviceRect(model); }
    std::int32_t lengthToDevice(std::int32_t model) const override { return scaleX(model); }

  private:
    // An axis of the DPI mapping whose two products agree is left alone, so at
    // 96 DPI and 100 % model values pass through untouched.
    constexpr std::int32_t scaleAxis(std::int32_t v, std::int32_t deviceDpi, std::int32_t sourceDpi) const {
        if (printMode) return MulDiv(v, printFactor * printPercent, 10000);
        const std::int32_t numerator = deviceDpi * zoomPercent;
        const std::int32_t denominator = sourceDpi * 100;
        return numerator == denominator ? v : MulDiv(v, numerator, denominator);
    }

    constexpr std::int32_t unscaleAxis(std::int32_t v, std::int32_t deviceDpi, std::int32_t sourceDpi) const {
        if (printMode) return MulDiv(v, 10000, printFactor * printPercent);
        const std::int32_t numerator = sourceDpi * 100;
        const std::int32_t denominator = deviceDpi * zoomPercent;
        return numerator == denominator ? v : MulDiv(v, numerator, denominator);
    }
};

}  // namespace drafel
