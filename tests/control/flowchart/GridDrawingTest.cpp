// The grid drawn under the items, read back from the recorded display list: its
// points, chess points and lines, where they fall when the view is scrolled or a
// rendering has an origin of its own, and the device left as it was found.
#include <string>
#include <utility>
#include <vector>

#include "GridFixture.h"
#include "control/base/PatternFill.h"

namespace drafel::testing {
namespace {

using Dots = std::vector<std::pair<int, int>>;
using Segments = std::vector<std::vector<int>>;  // x0, y0, x1, y1

class GridDrawingTest : public GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
        control().setGridStepSize({10, 10});
    }
    void TearDown() override {
        gdi.deleteDC(dc);
        GridFixture::TearDown();
    }

    std::vector<platform::GdiCall> draw(std::int32_t mode, const tavo::Rect& clip = {0, 0, 25, 15},
                                        std::int32_t drawingMode = 0, const ViewScale& scale = {}) {
        control().setDrawGridMode(mode);
        const std::size_t before = gdi.displayList(dc).size();
        control().drawGrid(dc, scale, clip, clip, drawingMode);
        const auto all = gdi.displayList(dc);
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    // The one-pixel fills: opaque text output of no text over a 1 x 1 rectangle.
    static Dots dotsOf(const std::vector<platform::GdiCall>& calls) {
        Dots dots;
        for (const auto& call : calls) {
            if (call.operation != "extTextOut") continue;
            // x, y, options, whether a rectangle is given, the rectangle, ...
            const auto& a = call.arguments;
            EXPECT_EQ(a[2], ETO_OPAQUE);
            EXPECT_EQ(a[6] - a[4], 1);
            EXPECT_EQ(a[7] - a[5], 1);
            dots.emplace_back(static_cast<int>(a[4]), static_cast<int>(a[5]));
        }
        return dots;
    }
    static Segments segmentsOf(const std::vector<platform::GdiCall>& calls) {
        Segments segments;
        for (const auto& call : calls) {
            if (call.operation != "polylineTo") continue;
            // arguments: count, then x and y of the point reached
            segments.push_back({call.start.x, call.start.y, static_cast<int>(call.arguments[1]),
                                static_cast<int>(call.arguments[2])});
        }
        return segments;
    }

    platform::RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc{};
};

TEST_F(GridDrawingTest, EachModeDrawsItsPointsAtOneDevicePixelPerUnit) {
    // Steps of 10 over a clip of 25 x 15 at 96 DPI and 100 %: columns 0 to 2, rows 0
    // and 1, with no margin.
    const Dots all{{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}};
    struct Case {
        std::int32_t mode;
        Dots expected;
    } const cases[] = {
        {1, all},
        // Where column and row differ in parity: not (0, 0), but (1, 0).
        {2, {{0, 10}, {10, 0}, {20, 10}}},
        {7, all},  // a mode this build does not know draws points
    };
    for (const Case& c : cases) EXPECT_EQ(dotsOf(draw(c.mode)), c.expected) << "mode " << c.mode;
}

TEST_F(GridDrawingTest, LinesRunAcrossTheWholeIndexRangeInTheDarkenedBackColour) {
    const auto calls = draw(3);
    EXPECT_TRUE(dotsOf(calls).empty());
    EXPECT_EQ(segmentsOf(calls),
              (Segments{{0, 0, 0, 20}, {10, 0, 10, 20}, {20, 0, 20, 20}, {0, 0, 30, 0}, {0, 10, 30, 10}}));
    const platform::GdiCall* line = nullptr;
    for (const auto& call : calls)
        if (call.operation == "polylineTo") line = &call;
    ASSERT_NE(line, nullptr);
    const auto pen = gdi.describeObject(line->pen);
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->penWidth, 1u);
    EXPECT_EQ(pen->dashStyle(), PS_SOLID);
    EXPECT_EQ(pen->penColour, darkenColor(control().getBackColorValue(), 10));
    EXPECT_FALSE(pen->live) << "the pen goes with the drawing";
}

TEST_F(GridDrawingTest, AwayFromOneHundredPercentMarginColumnsAndRowsAreAdded) {
    // At 200 % a step of 10 units is 20 pixels; the clip of 50 x 30 pixels would take
    // columns 0 to 2 and rows 0 and 1, and 640 / 200 = 3 more go to either side.
    control().zoomNumerator = 200;
    const Dots dots = dotsOf(draw(1, {0, 0, 50, 30}));
    std::vector<int> xs, ys;
    for (const auto& dot : dots) {
        if (dot.second == dots.front().second) xs.push_back(dot.first);
        if (dot.first == dots.front().first) ys.push_back(dot.second);
    }
    EXPECT_EQ(xs, (std::vector<int>{-60, -40, -20, 0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(ys, (std::vector<int>{-60, -40, -20, 0, 20, 40, 60, 80}));
    EXPECT_EQ(dots.size(), xs.size() * ys.size());
}

TEST_F(GridDrawingTest, NothingIsDrawnWithoutAModeWithTheGridOffOrBelowADevicePixel) {
    struct Case {
        const char* what;
        bool gridOn;
        std::int32_t mode;
        tavo::Size step;
        std::int32_t zoom;
    } const cases[] = {
        {"mode none", true, 0, {10, 10}, 100},
        {"grid off", false, 1, {10, 10}, 100},
        {"a step of one unit at 40 %", true, 1, {1, 10}, 40},
        {"a step of 0 units, used as 1, at 40 %", true, 1, {10, 0}, 40},
    };
    for (const Case& c : cases) {
        control().setGridEnabled(c.gridOn);
        control().setGridStepSize(c.step);
        control().zoomNumerator = c.zoom;
        EXPECT_TRUE(draw(c.mode).empty()) << c.what;
    }
}

TEST_F(GridDrawingTest, AStepOfZeroDrawsAPointAtEveryPixel) {
    control().setGridStepSize({0, 0});
    EXPECT_EQ(dotsOf(draw(1, {0, 0, 2, 1})).size(), 3u * 2u) << "columns 0 to 2, rows 0 and 1";
}

TEST_F(GridDrawingTest, TheGridStaysWithTheSchemaWhenTheViewScrolls) {
    control().scrollPos = {15, 0};
    // The clip in unscrolled pixels is 15..40: columns 1 to 4, each 15 pixels left.
    const Dots dots = dotsOf(draw(1));
    Dots columnsAtTop;
    for (const auto& dot : dots)
        if (dot.second == 0) columnsAtTop.push_back(dot);
    EXPECT_EQ(columnsAtTop, (Dots{{-5, 0}, {5, 0}, {15, 0}, {25, 0}}));
}

TEST_F(GridDrawingTest, ARenderingAtFullScaleStartsItsGridAtItsOwnOrigin) {
    control().scrollPos = {15, 0};
    ViewScale scale;
    scale.useDrawOrigin = true;
    scale.drawOrigin = {3, 2};
    // The index range is that of the clip, counted from 0 at the rendering's corner.
    const Dots dots = dotsOf(draw(1, {0, 0, 25, 15}, 1, scale));
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front(), (std::pair<int, int>{-3, -2}));
    EXPECT_EQ(dots.size(), 4u * 2u);
}

TEST_F(GridDrawingTest, TheDeviceKeepsItsClipAndBackColour) {
    gdi.setBkColor(dc, RGB(1, 2, 3));
    for (const bool clipped : {false, true}) {
        pixan::HRGN region = gdi.createRectRgn(5, 5, 50, 50);
        if (clipped) gdi.selectClipRgn(dc, region);
        const auto before = gdi.deviceState(dc);
        const auto calls = draw(1);
        ASSERT_FALSE(dotsOf(calls).empty());
        const platform::GdiCall* dot = nullptr;
        for (const auto& call : calls)
            if (call.operation == "extTextOut") dot = &call;
        ASSERT_TRUE(dot->drawnWith);
        EXPECT_EQ(dot->drawnWith->bkColour, RGB(0, 0, 0)) << "points are black";
        const auto after = gdi.deviceState(dc);
        EXPECT_EQ(after->bkColour, RGB(1, 2, 3));
        EXPECT_EQ(after->clip.has_value(), before->clip.has_value()) << "clipped before " << clipped;
        if (clipped) {
            EXPECT_TRUE(*after->clip == *before->clip);
        }
        gdi.selectClipRgn(dc, pixan::HRGN{});
        gdi.deleteObject(region);
    }
}

}  // namespace
}  // namespace drafel::testing
