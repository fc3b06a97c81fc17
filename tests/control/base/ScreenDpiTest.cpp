#include <gtest/gtest.h>

#include "control/base/ScreenDpi.h"
#include "pelta/metrics.h"

namespace drafel::test {
namespace {

using tavo::Point;

// Leaves the window library's DPI and the module's cache as it found them.
class ScreenDpiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedContextDpi = pelta::getContextDPI();
        savedCache = screenDpiCache();
        screenDpiCache() = {};
    }
    void TearDown() override {
        pelta::setContextDPI(savedContextDpi);
        screenDpiCache() = savedCache;
    }

    int savedContextDpi = 0;
    ScreenDpi savedCache;
};

TEST_F(ScreenDpiTest, FilledFromTheContextDpiOnFirstUseAndKept) {
    pelta::setContextDPI(144);
    EXPECT_EQ(screenDpiCache().x, 0);
    const ScreenDpi first = currentScreenDpi();
    EXPECT_EQ(first.x, 144);
    EXPECT_EQ(first.y, 144);

    // Cached: a later change of the context DPI is not seen.
    pelta::setContextDPI(120);
    EXPECT_EQ(currentScreenDpi().x, 144);
}

TEST_F(ScreenDpiTest, EitherAxisAtZeroRefreshesBoth) {
    screenDpiCache() = {200, 0};
    pelta::setContextDPI(120);
    const ScreenDpi refreshed = currentScreenDpi();
    EXPECT_EQ(refreshed.x, 120);
    EXPECT_EQ(refreshed.y, 120);
}

TEST_F(ScreenDpiTest, ControlMappingTakesTheCachedDpiAndTheZoomInForce) {
    screenDpiCache() = {144, 96};
    const WindowMapping mapping = controlWindowMapping(150, 50, {10, 20});
    EXPECT_EQ(mapping.dpiX, 144);
    EXPECT_EQ(mapping.dpiY, 96);
    EXPECT_EQ(mapping.zoomPercent, 75);
    EXPECT_EQ(mapping.scrollPos, Point(10, 20));
    // 144 DPI at 75 %: 1.125 device pixels per unit on x, 0.75 on y.
    EXPECT_EQ(mapping.modelToClientPoint({18, 40}), Point(9, 15));

    // A new zoom reaches the next mapping at once, the scroll offset included.
    EXPECT_EQ(controlWindowMapping(200, 100, {10, 20}).modelToClientPoint({18, 40}), Point(24, 40));
}

}  // namespace
}  // namespace drafel::test
