/*
 * Pins down the arithmetic of WindowMapping, which converts between model units, device pixels and
 * client pixels from two DPI values, a zoom percentage and a scroll position. Client coordinates
 * are device coordinates minus the scaled scroll position, so the later tests build on the plain
 * scaling checked first. Expected values are worked out by hand, except in the last test, which
 * holds ViewScale to the results of WindowMapping itself.
 */
#include <gtest/gtest.h>

#include "view/ViewScale.h"
#include "view/WindowMapping.h"

namespace drafel::test {
namespace {

using tavo::Point;
using tavo::Rect;
using tavo::Size;

// The scroll position is in model units, not pixels; leaving it out puts the view at the origin.
WindowMapping mapping(std::int32_t dpiX, std::int32_t dpiY, std::int32_t zoom, Point scroll = {}) {
    WindowMapping m;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    m.zoomPercent = zoom;
    m.scrollPos = scroll;
    return m;
}

TEST(WindowMappingTest, EffectiveZoomMultipliesBothFactorsRounded) {
    EXPECT_EQ(effectiveZoom(100, 100), 100);
    EXPECT_EQ(effectiveZoom(150, 50), 75);
    // 187.5 goes up.
    EXPECT_EQ(effectiveZoom(125, 150), 188);
    // 56.25 goes down, so the rounding is to nearest and not always upwards.
    EXPECT_EQ(effectiveZoom(75, 75), 56);
}

TEST(WindowMappingTest, ScalesByDpiTimesZoomOver9600) {
    // The x factor is 120 * 100 / 9600 = 1.25 and the y factor 144 * 100 / 9600 = 1.5; unequal
    // values expose swapped axes.
    const WindowMapping m = mapping(120, 144, 100);
    // 12.5 and -12.5 round away from zero; y runs 1.5 device pixels per unit.
    EXPECT_EQ(m.modelToDeviceX(10), 13);
    EXPECT_EQ(m.modelToDeviceX(-10), -13);
    EXPECT_EQ(m.modelToDeviceY(3), 5);
    // 13 / 1.25 = 10.4 rounds back to 10, undoing the rounding above.
    EXPECT_EQ(m.deviceToModelX(13), 10);
    EXPECT_EQ(m.deviceToModelY(-5), -3);
    EXPECT_EQ(m.modelToDevicePoint({8, 8}), Point(10, 12));
    EXPECT_EQ(m.deviceToModelPoint({10, 12}), Point(8, 8));
    EXPECT_EQ(m.modelToDeviceSize({8, -8}), (Size{10, -12}));
    EXPECT_EQ(m.modelToDeviceRect({0, 2, 8, 4}), (Rect{0, 3, 10, 6}));
    EXPECT_EQ(m.deviceToModelRect({0, 3, 10, 6}), (Rect{0, 2, 8, 4}));
}

TEST(WindowMappingTest, ClientMappingSubtractsTheScrollPositionAtTheCurrentZoom) {
    // At 200 % the scroll position becomes (20, 10) device pixels, so model x 30 lands at 60 - 20
    // = 40.
    const WindowMapping zoomed = mapping(96, 96, 200, {10, 5});
    EXPECT_EQ(zoomed.modelToClientPoint({30, 20}), Point(40, 30));
    EXPECT_EQ(zoomed.clientToModelPoint({40, 30}), Point(30, 20));
    EXPECT_EQ(zoomed.modelToClientRect({10, 5, 20, 15}), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(zoomed.clientToModelRect({0, 0, 20, 20}), (Rect{10, 5, 20, 15}));

    // The same scroll position at another zoom: the offset follows, nothing is cached.
    WindowMapping plain = zoomed;
    plain.zoomPercent = 100;
    EXPECT_EQ(plain.modelToClientPoint({30, 20}), Point(20, 15));
    EXPECT_EQ(plain.clientToModelPoint({20, 15}), Point(30, 20));
}

TEST(WindowMappingTest, ClientToModelAddsTheDeviceScrollBeforeUnscaling) {
    // At 50 % the scroll position 3 is 1.5 -> 2 device pixels, so client 0 is
    // model 2 / 0.5 = 4 (unscaling first and adding the model scroll would give 3).
    const WindowMapping m = mapping(96, 96, 50, {3, 0});
    EXPECT_EQ(m.clientToModelPoint({0, 0}), Point(4, 0));
    EXPECT_EQ(m.clientToModelPoint({1, 0}), Point(6, 0));
    EXPECT_EQ(m.clientToModelRect({0, 0, 1, 1}), (Rect{4, 0, 6, 2}));
    // Both the point and the scroll position round to 2 and cancel out. Model 3 thus maps to
    // client 0, yet client 0 maps back to 4: the round trip is not exact at this zoom.
    EXPECT_EQ(m.modelToClientPoint({3, 0}), Point(0, 0));
}

TEST(WindowMappingTest, AnAutoScrollStepMovesTheScrollPositionInModelUnitsButNeverBeforeTheOrigin) {
    struct Case {
        const char* name;
        std::int32_t zoom;
        Point scroll, deviceStep, expected;
    };
    // The step is unscaled before it is added, and each axis is clamped separately: in the third
    // case x gives 4 - 10 = -6, held at 0, while y still moves to 20.
    const Case cases[] = {
        {"a step at 100 %", 100, {40, 0}, {10, 5}, {50, 5}},
        {"a step at 200 % is half as many units", 200, {40, 20}, {10, -10}, {45, 15}},
        {"a step back stops at the origin", 100, {4, 30}, {-10, -10}, {0, 20}},
        {"both axes stop there", 50, {3, 3}, {-10, -10}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapping(96, 96, c.zoom, c.scroll).scrolledByDeviceStep(c.deviceStep), c.expected) << c.name;
}

TEST(WindowMappingTest, FilledViewScaleMapsLikeTheClientMapping) {
    const WindowMapping m = mapping(144, 120, 150, {-7, 33});
    ViewScale scale;
    // Values set beforehand show that filling leaves unrelated fields alone.
    scale.printFactor = 1234;
    scale.noMarks = true;
    m.fillViewScale(scale);
    EXPECT_EQ(scale.zoomPercent, 150);
    EXPECT_EQ(scale.deviceDpiX, 144);
    EXPECT_EQ(scale.deviceDpiY, 120);
    EXPECT_EQ(scale.scrollOrigin, m.modelToDevicePoint({-7, 33}));
    // Everything else stays as it was.
    EXPECT_FALSE(scale.printMode);
    EXPECT_EQ(scale.printFactor, 1234);
    EXPECT_TRUE(scale.noMarks);
    EXPECT_EQ(scale.sourceDpiX, 96);
    // The factors 2.25 and 1.875 make rounding matter: the origin is (-16, 62), and x 11 gives
    // 24.75 -> 25, then 25 + 16 = 41. Both sides must round point and origin separately to agree.
    for (const Point p : {Point(0, 0), Point(11, -3), Point(-250, 999)}) {
        EXPECT_EQ(scale.devicePoint(p), m.modelToClientPoint(p)) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace drafel::test
