// The calls a laid-out outline makes on a recording device context.
#include "items/DecorationOutlineDrawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "gdi/recording_gdi.h"
#include "geometry_test_support.h"

namespace {

using namespace drafel;
using platform::GdiCall;
using platform::RecordingGdi;

class OutlineDrawingTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the recorder and the context start without
    // calls from another test. TearDown gives the context back.
    void SetUp() override { dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr); }
    void TearDown() override { gdi.deleteDC(dc); }

    // The path calls of the display list, as (operation, arguments).
    std::vector<GdiCall> pathCalls() const {
        // Keeps the drawing calls and drops whatever else was recorded. Only the operation and its
        // arguments are copied, so other fields of a call cannot upset a comparison.
        std::vector<GdiCall> out;
        for (const GdiCall& call : gdi.displayList(dc))
            if (call.operation == "moveToEx" || call.operation == "polylineTo" || call.operation == "polyBezierTo")
                out.push_back(GdiCall{call.operation, call.arguments});
        return out;
    }
    // Use it once in a test: pathCalls reads the whole display list, so a second shape would come
    // back behind the first.
    std::vector<GdiCall> drawn(std::int32_t shape, const tavo::Rect& frame) {
        DecorationShapeOutline outline(shape, 0);
        outline.layout(frame, 100);
        drawStrokedPaths(gdi, dc, outline);
        return pathCalls();
    }

    RecordingGdi gdi;
    pixan::_VDC dc{};
};

GdiCall move(int x, int y) { return {"moveToEx", {x, y}}; }
// The leading 1 is the number of points, as the 3 is in curve. Each line element is a call of its
// own; neighbouring lines are not merged.
GdiCall line(int x, int y) { return {"polylineTo", {1, x, y}}; }
GdiCall curve(int x1, int y1, int x2, int y2, int x3, int y3) { return {"polyBezierTo", {3, x1, y1, x2, y2, x3, y3}}; }

TEST_F(OutlineDrawingTest, EveryStrokedPathIsDrawnElementByElement) {
    EXPECT_EQ(drawn(kShapeFile, {0, 0, 141, 91}),
              (std::vector<GdiCall>{move(0, 0), line(120, 0), line(140, 20), line(140, 90), line(0, 90), line(0, 0),
                                    move(120, 0), line(120, 20), line(140, 20)}));
}

TEST_F(OutlineDrawingTest, CurvesAreDrawnAsOneBezierOfThreePoints) {
    EXPECT_EQ(drawn(kShapeDocument, {0, 0, 101, 61}),
              (std::vector<GdiCall>{move(0, 0), line(100, 0), line(100, 60), curve(50, 49, 50, 71, 0, 60),
                                    line(0, 0)}));
}

TEST_F(OutlineDrawingTest, TheEllipseIsFourQuartersFromItsLeftMiddle) {
    EXPECT_EQ(drawn(kShapeEllipse, {0, 0, 101, 51}),
              (std::vector<GdiCall>{move(0, 25), curve(0, 11, 23, 0, 50, 0), curve(78, 0, 100, 11, 100, 25),
                                    curve(100, 39, 78, 50, 50, 50), curve(23, 50, 0, 39, 0, 25)}));
}

TEST_F(OutlineDrawingTest, AnEmptyOutlineDrawsNothing) { EXPECT_TRUE(drawn(kShapeNone, {0, 0, 50, 50}).empty()); }

TEST_F(OutlineDrawingTest, AnIncompleteCurveOrAMissingPointIsLeftOut) {
    // An element is a point index and a kind. With two points, index 7 has no point and its line
    // is skipped, while the line to index 1 is still drawn. The two Bezier elements at the end are
    // one short of the three a curve needs, so they draw nothing.
    const PathElement elements[] = {{0, kPathMove}, {7, kPathLine}, {1, kPathLine}, {0, kPathBezier}, {1, kPathBezier}};
    const tavo::Point points[] = {{1, 2}, {3, 4}};
    drawOutlinePath(gdi, dc, OutlinePath(elements, kPathStroked), points);
    EXPECT_EQ(pathCalls(), (std::vector<GdiCall>{move(1, 2), line(3, 4)}));
}

}  // namespace
