/*
 * Checks how ViewScale maps points, rectangles and sizes from model to device coordinates, and
 * rectangles back. On screen an axis is scaled by device DPI × zoom / (source DPI × 100); in print
 * mode both axes use factor × percent / 10000. Results round to the nearest integer with halves
 * away from zero, and only then is the scroll origin, draw origin or print offset subtracted. The
 * way back adds that origin first and divides afterwards. Small builders make the scales, which
 * feed two parameterized tables and a number of single tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "view/ViewScale.h"

namespace drafel::test {
namespace {

using tavo::Point;
using tavo::Rect;
using tavo::Size;

// Builders for the view scales the tables use.
ViewScale screen(std::int32_t dpiX, std::int32_t dpiY, std::int32_t zoom, Point scroll = {}) {
    // Source DPI keeps its default of 96 and print mode stays off, so 96 DPI at zoom 100 is the
    // identity and 144 DPI at zoom 50 gives 144 × 50 / 9600 = 0.75.
    ViewScale s;
    s.deviceDpiX = dpiX;
    s.deviceDpiY = dpiY;
    s.zoomPercent = zoom;
    s.scrollOrigin = scroll;
    return s;
}

// Factor 625 at 100 percent scales by 625 × 100 / 10000 = 6.25, and at 50 percent by 3.125.
ViewScale print(std::int32_t factor, std::int32_t percent, Point offset = {}) {
    ViewScale s;
    s.printMode = true;
    s.printFactor = factor;
    s.printPercent = percent;
    s.printOffset = offset;
    return s;
}

// Equal source and device DPI, zoom 100 and zero origins together make the default mapping the
// identity, which the next test relies on.
TEST(ViewScaleTest, ConstructorSetsTheDefaults) {
    const ViewScale s;
    EXPECT_FALSE(s.printMode);
    EXPECT_EQ(s.printFactor, 625);
    EXPECT_EQ(s.printOffset, Point(0, 0));
    EXPECT_EQ(s.pageCount, 1);
    EXPECT_EQ(s.pagesAcross, 1);
    EXPECT_EQ(s.pagesDown, 1);
    EXPECT_EQ(s.printPercent, 100);
    EXPECT_FALSE(s.printBlack);
    EXPECT_FALSE(s.useDrawOrigin);
    EXPECT_FALSE(s.noMarks);
    EXPECT_EQ(s.drawOrigin, Point(0, 0));
    EXPECT_EQ(s.scrollOrigin, Point(0, 0));
    EXPECT_EQ(s.zoomPercent, 100);
    EXPECT_EQ(s.sourceDpiX, 96);
    EXPECT_EQ(s.sourceDpiY, 96);
    EXPECT_EQ(s.deviceDpiX, 96);
    EXPECT_EQ(s.deviceDpiY, 96);
    EXPECT_EQ(s.currentPercent(), 100);
}

TEST(ViewScaleTest, DefaultScaleLeavesEverythingUnchanged) {
    const ViewScale s;
    // The outermost coordinates would overflow 32 bits if they were multiplied by DPI or zoom in
    // that width, yet they must come back exactly.
    for (const Point p : {Point(0, 0), Point(17, -23), Point(-2147483647, 2147483647)}) {
        Point q = p;
        s.toDevicePoint(q);
        EXPECT_EQ(q, p);
    }
    Rect r{-5, 3, 1000, 77};
    s.toDeviceRect(r);
    EXPECT_EQ(r, (Rect{-5, 3, 1000, 77}));
    s.toModelRect(r);
    EXPECT_EQ(r, (Rect{-5, 3, 1000, 77}));
    Size z{13, -4};
    s.toDeviceSize(z);
    EXPECT_EQ(z, (Size{13, -4}));
}

// The name also becomes the googletest parameter name, so it must be unique in its table and hold
// only letters, digits and underscores.
struct PointCase {
    std::string name;
    ViewScale scale;
    Point model;
    Point device;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class ViewScalePointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(ViewScalePointTest, MapsModelToDevice) {
    const PointCase& c = GetParam();
    Point p = c.model;
    c.scale.toDevicePoint(p);
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);
    // The returning form must agree with the in-place form checked above.
    EXPECT_EQ(c.scale.devicePoint(c.model), c.device);
}

// The scale is taken by value, and its scroll origin is left set so that a case can show it being
// ignored.
ViewScale withDrawOrigin(ViewScale s, Point origin) {
    s.useDrawOrigin = true;
    s.drawOrigin = origin;
    return s;
}

// Source DPI is the divisor: 192 against a device at 96 halves x.
ViewScale withSourceDpi(ViewScale s, std::int32_t x, std::int32_t y) {
    s.sourceDpiX = x;
    s.sourceDpiY = y;
    return s;
}

// With zoom200MinusScroll, x is 10 × 2 - 30 = -10 and y is 20 × 2 - 40 = 0. Subtracting a negative
// draw origin moves the drawing right and down: 10 + 100 = 110. In printIgnoresDrawOrigin, 16 ×
// 6.25 = 100 less the offset 100 gives 0, so the draw origin of 5 has no part in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewScalePointTest,
    ::testing::Values(
        // 144 DPI: 1.5 device pixels per unit on x only.
        PointCase{"dpi144", screen(144, 96, 100), {10, 10}, {15, 10}},
        // 7.5 and -7.5 round away from zero.
        PointCase{"dpi144Zoom50", screen(144, 96, 50), {10, -10}, {8, -5}},
        PointCase{"dpi144Zoom50Negative", screen(144, 96, 50), {-10, 3}, {-8, 2}},
        // 150 %: 4.5 -> 5 and -4.5 -> -5.
        PointCase{"zoom150Halves", screen(96, 96, 150), {3, -3}, {5, -5}},
        PointCase{"zoom200MinusScroll", screen(96, 96, 200, {30, 40}), {10, 20}, {-10, 0}},
        // A draw origin replaces the scroll origin.
        PointCase{"drawOrigin", withDrawOrigin(screen(96, 96, 100, {7, 7}), {-100, -50}), {10, 20}, {110, 70}},
        // Rendering at 100 % with model (0, 0) on a target rectangle's corner (200, 100).
        PointCase{"renderIntoTarget", withDrawOrigin(ViewScale{}, {-200, -100}), {0, 0}, {200, 100}},
        // Model units finer than the device: 7.5 -> 8.
        PointCase{"source192", withSourceDpi(screen(96, 96, 100), 192, 96), {15, -15}, {8, -15}},
        // Equal products (192 × 50 = 96 × 100) leave the axis alone.
        PointCase{"equalProducts", screen(192, 192, 50), {123457, -99}, {123457, -99}},
        // Default print factor 625 at 100 %: 96 units are 600 device pixels (one inch at 600 DPI).
        PointCase{"printInch", print(625, 100), {96, 192}, {600, 1200}},
        // 6.25 -> 6, 12.5 -> 13, -12.5 -> -13.
        PointCase{"printRounding", print(625, 100), {1, 2}, {6, 13}},
        PointCase{"printRoundingNegative", print(625, 100), {-2, -3}, {-13, -19}},
        PointCase{"printHalfPercent", print(625, 50), {96, 1}, {300, 3}},
        PointCase{"printOffset", print(625, 100, {600, 1200}), {96, 192}, {0, 0}},
        // Print mode subtracts its page offset whatever the origin flags say.
        PointCase{"printIgnoresDrawOrigin", withDrawOrigin(print(625, 100, {100, 0}), {5, 5}), {16, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(ViewScaleTest, PrintModeIgnoresZoomAndDeviceDpi) {
    ViewScale s = print(625, 100);
    s.zoomPercent = 300;
    s.deviceDpiX = 1200;
    s.scrollOrigin = {50, 50};
    // Only 6.25 applies, 96 × 6.25 = 600; neither the zoom, the device DPI nor the scroll origin
    // set above may show.
    EXPECT_EQ(s.devicePoint({96, 96}), Point(600, 600));
    EXPECT_EQ(s.currentPercent(), 100);
}

// The order matters for halves: 1 becomes 1.5, then 2, then 2 - 3 = -1, whereas subtracting first
// would give -1.5 and round to -2.
TEST(ViewScaleTest, RectConvertsEachCoordinateThenSubtractsTheOrigin) {
    // x at 144 DPI: 1 -> 1.5 -> 2, 3 -> 4.5 -> 5; then minus the scroll origin's 3.
    EXPECT_EQ(screen(144, 96, 100, {3, 0}).deviceRect({1, 1, 3, 3}), (Rect{-1, 1, 2, 3}));
    EXPECT_EQ(screen(96, 96, 200, {10, 20}).deviceRect({-5, -5, 10, 10}), (Rect{-20, -30, 10, 0}));
    EXPECT_EQ(withDrawOrigin(screen(96, 96, 100, {9, 9}), {-4, -6}).deviceRect({0, 0, 1, 1}), (Rect{4, 6, 5, 7}));
    EXPECT_EQ(print(625, 100, {600, 0}).deviceRect({96, 0, 192, 96}), (Rect{0, 0, 600, 600}));

    Rect inPlace{1, 1, 3, 3};
    screen(144, 96, 100, {3, 0}).toDeviceRect(inPlace);
    EXPECT_EQ(inPlace, (Rect{-1, 1, 2, 3}));
}

// Edges are rounded one by one, so rectangles sharing a model edge still share it on the device.
// The price is that a converted size cannot stand in for the width of a converted rectangle.
TEST(ViewScaleTest, RectWidthMayDifferByOnePixelFromTheConvertedSize) {
    const ViewScale s = screen(144, 96, 100);
    // 1 -> 2 and 2 -> 3 make a rectangle one pixel wide; a size of 1 converts to 2.
    EXPECT_EQ(s.deviceRect({1, 0, 2, 0}).width(), 1);
    EXPECT_EQ(s.deviceSize({1, 0}).cx, 2);
}

TEST(ViewScaleTest, SizeIgnoresOriginAndOffset) {
    Size z{10, 10};
    screen(144, 96, 100, {50, 50}).toDeviceSize(z);
    EXPECT_EQ(z, (Size{15, 10}));
    EXPECT_EQ(print(625, 100, {1000, 1000}).deviceSize({96, 16}), (Size{600, 100}));
    EXPECT_EQ(withDrawOrigin(screen(96, 96, 50), {3, 3}).deviceSize({-3, 5}), (Size{-2, 3}));

    // A Point passed as a size is scaled but not shifted; as a position it would end at 15 - 50 =
    // -35 on x.
    Point asSize{10, -10};
    screen(144, 96, 100, {50, 50}).toDeviceSize(asSize);
    EXPECT_EQ(asSize, Point(15, -10));
}

// Here the device rectangle is the input and the model rectangle the expected result.
struct ModelRectCase {
    std::string name;
    ViewScale scale;
    Rect device;
    Rect model;
};

void PrintTo(const ModelRectCase& c, std::ostream* os) { *os << c.name; }

class ViewScaleModelRectTest : public ::testing::TestWithParam<ModelRectCase> {};

TEST_P(ViewScaleModelRectTest, MapsDeviceToModel) {
    const ModelRectCase& c = GetParam();
    Rect r = c.device;
    c.scale.toModelRect(r);
    EXPECT_EQ(r, c.model);
}

// In the drawOrigin case, x is (20 - 20) / 2 = 0 and (60 - 20) / 2 = 20. In print, (0 + 600) /
// 6.25 = 96. In printHalfPercent, 3 / 3.125 = 0.96 rounds to 1. A factor of 0 would mean dividing
// by zero, so the rectangle is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewScaleModelRectTest,
    ::testing::Values(
        // Plus the origin first, then 15 / 1.5 = 10 and 30 / 1.5 = 20 on x; y untouched.
        ModelRectCase{"dpi144", screen(144, 96, 100, {10, 20}), {5, 0, 20, 30}, {10, 20, 20, 50}},
        // 5 / 2 = 2.5 -> 3 and -5 / 2 -> -3.
        ModelRectCase{"zoom200Halves", screen(96, 96, 200), {5, -5, 6, -6}, {3, -3, 3, -3}},
        ModelRectCase{"drawOrigin", withDrawOrigin(screen(96, 96, 200, {100, 100}), {-20, -40}), {20, 40, 60, 80},
                      {0, 0, 20, 20}},
        ModelRectCase{"print", print(625, 100, {600, 0}), {0, 0, 600, 600}, {96, 0, 192, 96}},
        ModelRectCase{"printHalfPercent", print(625, 50), {0, 0, 300, 3}, {0, 0, 96, 1}},
        // No factor, no inverse: the rectangle stays, offset included.
        ModelRectCase{"printWithoutFactor", print(0, 100, {600, 600}), {1, 2, 3, 4}, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<ModelRectCase>& info) { return info.param.name; });

TEST(ViewScaleTest, ModelRectUndoesDeviceRectOnWholeSteps) {
    for (const ViewScale& s : {screen(192, 144, 100, {-31, 17}), screen(96, 96, 200, {5, 5}),
                               withDrawOrigin(screen(120, 120, 50, {1, 1}), {-300, -7}), print(625, 100, {-12, 40})}) {
        // These multiples of 48 land on whole device pixels in all four scales, so nothing is lost
        // to rounding. Other values need not return: at 120 DPI and 50 percent, 1 becomes 0.625,
        // then 1, and comes back as 1.6, then 2.
        const Rect model{-48, 96, 192, 480};
        EXPECT_EQ(s.modelRect(s.deviceRect(model)), model);
    }
}

// Both percentages are kept side by side, and switching the mode selects one without altering the
// other.
TEST(ViewScaleTest, CurrentPercentFollowsTheMode) {
    ViewScale s;
    s.zoomPercent = 150;
    s.printPercent = 80;
    EXPECT_EQ(s.currentPercent(), 150);
    s.printMode = true;
    EXPECT_EQ(s.currentPercent(), 80);
}

TEST(ViewScaleTest, SchemaModelDrawingSeesTheSameMapping) {
    const ViewScale s = screen(144, 96, 200, {10, 10});
    const schemamodel::IViewTransform& transform = s;
    // x runs 3 device pixels per unit, y 2; lengths take no origin.
    EXPECT_EQ(transform.toDevice(Point(10, 10)), Point(20, 10));
    EXPECT_EQ(transform.toDevice(Rect{0, 0, 10, 10}), (Rect{-10, -10, 20, 10}));
    // A length has no axis of its own and takes the x scale: 10 × 3 = 30, where y would give 20.
    EXPECT_EQ(transform.lengthToDevice(10), 30);
    EXPECT_EQ(transform.lengthToDevice(-1), -3);

    const ViewScale printed = print(625, 100, {600, 600});
    const schemamodel::IViewTransform& printTransform = printed;
    EXPECT_EQ(printTransform.toDevice(Point(96, 96)), Point(0, 0));
    EXPECT_EQ(printTransform.lengthToDevice(96), 600);
}

TEST(ViewScaleTest, MappingsAreUsableInConstantExpressions) {
    // The lambda sets the field before the object becomes constant. The assertions then run while
    // compiling, so a mapping that is no longer constexpr breaks the build rather than a test run.
    constexpr ViewScale s = [] {
        ViewScale v;
        v.deviceDpiX = 144;
        return v;
    }();
    static_assert(s.devicePoint({10, 10}) == Point(15, 10));
    static_assert(s.deviceSize({2, 2}) == Size{3, 2});
    SUCCEED();
}

}  // namespace
}  // namespace drafel::test
