// What the drawing calls put into the display list: their arguments, and the
// state they drew with.
#include <sstream>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using GdiDrawing = RecordingGdiTest;

// Issues drawing calls on a fresh display context and compares the recorded GdiCall entries with
// what was passed in. A call that succeeds carries a snapshot of the state it drew with, and a
// refused one is listed without a snapshot. The tests also follow the current position from call
// to call and check that a record does not change when the region or state it came from is altered
// later.
TEST_F(GdiDrawing, ArraysAndRecordsAreFlattenedIntoTheArguments) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HPEN black{stock(BLACK_PEN)};
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    const pixan::HBRUSH brush = newBrush();
    const int dx[] = {7, 8};
    const RECT box{1, 2, 3, 4};
    // The count limits what is recorded: three of the four points, written as 3 followed by their
    // coordinates.
    gdi.polyline(dc, points, 3);
    gdi.polyBezier(dc, points, 4);
    gdi.fillRect(dc, box, brush);
    gdi.extTextOut(dc, 5, 6, ETO_OPAQUE, &box, u"ab", 2, dx);
    gdi.extTextOut(dc, 5, 6, 0, nullptr, u"ab", 2, nullptr);
    gdi.patBlt(dc, 1, 2, -3, 4, PATINVERT);
    gdi.roundRect(dc, 0, 0, 10, 10, 4, 6);
    // For extTextOut the arguments are the position, the options, 1 or 0 for whether a rectangle
    // was given, its four edges, the text length and then the spacings. Without a rectangle the
    // edges are zeros, so the length stays in the same place; without spacings the list ends
    // there.
    const std::vector<GdiCall> expected = {
        {"polyline", {3, 1, 2, 3, 4, 5, 6}, black},
        {"polyBezier", {4, 1, 2, 3, 4, 5, 6, 7, 8}, black},
        {"fillRect", {1, 2, 3, 4, brush.id}, black},
        {"extTextOut", {5, 6, ETO_OPAQUE, 1, 1, 2, 3, 4, 2, 7, 8}, black, u"ab"},
        {"extTextOut", {5, 6, 0, 0, 0, 0, 0, 0, 2}, black, u"ab"},
        {"patBlt", {1, 2, -3, 4, PATINVERT}, black},
        {"roundRect", {0, 0, 10, 10, 4, 6}, black},
    };
    // The expected calls have no drawnWith although the recorded ones do: equality leaves the
    // snapshot out.
    EXPECT_EQ(gdi.displayList(dc), expected);
}

TEST_F(GdiDrawing, ADrawingCallKeepsEverythingItDrewWith) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HBRUSH brush = newBrush();
    const pixan::HFONT font = newFont(-12);
    gdi.selectObject(dc, brush);
    gdi.selectObject(dc, font);
    gdi.setROP2(dc, R2_XORPEN);
    gdi.setTextColor(dc, RGB(1, 1, 1));
    gdi.setBkColor(dc, RGB(2, 2, 2));
    gdi.setBkMode(dc, TRANSPARENT);
    gdi.setTextAlign(dc, TA_BASELINE | TA_CENTER);
    gdi.setPolyFillMode(dc, WINDING);
    gdi.setBrushOrgEx(dc, 3, 4, nullptr);
    gdi.setViewportOrgEx(dc, 10, 20, nullptr);
    ASSERT_TRUE(gdi.ellipse(dc, 0, 0, 5, 5));
    // Holds on to the snapshot itself, so the comparisons below can tell a shared one from an
    // equal copy.
    const auto state = lastCall(dc).drawnWith;
    ASSERT_TRUE(state);
    // No pen was selected, so this is the one a new context starts with.
    EXPECT_EQ(state->pen, stock(BLACK_PEN));
    EXPECT_EQ(state->brush, brush);
    EXPECT_EQ(state->font, font);
    EXPECT_EQ(state->rop2, R2_XORPEN);
    EXPECT_EQ(state->textColour, RGB(1, 1, 1));
    EXPECT_EQ(state->bkColour, RGB(2, 2, 2));
    EXPECT_EQ(state->bkMode, TRANSPARENT);
    EXPECT_EQ(state->textAlign, TA_BASELINE | TA_CENTER);
    EXPECT_EQ(state->polyFillMode, WINDING);
    EXPECT_EQ(state->brushOrigin, (POINT{3, 4}));
    EXPECT_EQ(state->mapping.viewportOrigin, (POINT{10, 20}));

    gdi.rectangle(dc, 0, 0, 5, 5);
    EXPECT_EQ(lastCall(dc).drawnWith, state) << "calls drawn with the same state share it";
    // A changed state needs a new snapshot for the next drawing call; writing into the old one
    // would alter the record of the ellipse.
    gdi.setROP2(dc, R2_COPYPEN);
    gdi.rectangle(dc, 0, 0, 5, 5);
    EXPECT_NE(lastCall(dc).drawnWith, state);
    EXPECT_EQ(lastCall(dc).drawnWith->rop2, R2_COPYPEN);
    EXPECT_EQ(state->rop2, R2_XORPEN) << "a kept state does not change afterwards";
}

TEST_F(GdiDrawing, RefusedDrawingCallsAreListedButDrewNothing) {
    const pixan::_VDC dc = newDisplay();
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    const pixan::HBRUSH gone = newBrush();
    // The handle keeps its value but no longer names a brush, which is what the fill has to
    // notice.
    gdi.deleteObject(gone);
    struct Case {
        const char* what;
        bool made;
    };
    // The calls are made while the table is filled in. A braced list is evaluated from first to
    // last, so the row at index i belongs to entry i of the display list. polyBezier needs one
    // point plus three for each curve, and polyBezierTo a multiple of three, so 5 and 2 points do
    // not fit.
    const Case cases[] = {
        {"polyline of one point", gdi.polyline(dc, points, 1)},
        {"polygon of one point", gdi.polygon(dc, points, 1)},
        {"Bezier of five points", gdi.polyBezier(dc, points, 5)},
        {"Bezier-to of two points", gdi.polyBezierTo(dc, points, 2)},
        {"polyline-to of nothing", gdi.polylineTo(dc, points, 0)},
        {"fill with a deleted brush", gdi.fillRect(dc, RECT{0, 0, 1, 1}, gone) != 0},
        {"pattern blit with a source operation", gdi.patBlt(dc, 0, 0, 1, 1, SRCCOPY)},
        {"text of a negative count", gdi.textOut(dc, 0, 0, u"a", -1)},
    };
    const std::vector<GdiCall> calls = gdi.displayList(dc);
    ASSERT_EQ(calls.size(), std::size(cases));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_FALSE(cases[i].made);
        EXPECT_FALSE(calls[i].drawnWith);
    }
}

TEST_F(GdiDrawing, CurveAndLineCallsToMoveTheCurrentPosition) {
    const pixan::_VDC dc = newDisplay();
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
    gdi.moveToEx(dc, 9, 9, nullptr);
    // With a count of 2 the line ends at the second point, (3, 4), which becomes the current
    // position; start is the position before the call.
    ASSERT_TRUE(gdi.polylineTo(dc, points, 2));
    EXPECT_EQ(lastCall(dc).start, (POINT{9, 9}));
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{3, 4}));
    ASSERT_TRUE(gdi.polyBezierTo(dc, points, 3));
    EXPECT_EQ(lastCall(dc).start, (POINT{3, 4}));
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{5, 6}));
    ASSERT_TRUE(gdi.polyline(dc, points, 3));
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{5, 6})) << "polyline leaves the position alone";
}

TEST_F(GdiDrawing, FillRegionKeepsTheRegionAsItWas) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HRGN region = gdi.createRectRgn(0, 0, 10, 10);
    const pixan::HBRUSH brush = newBrush();
    ASSERT_TRUE(gdi.fillRgn(dc, region, brush));
    // Changes the region after the fill; the recorded edges must still be 0, 0, 10, 10.
    gdi.setRectRgn(region, 50, 50, 60, 60);
    EXPECT_EQ(lastCall(dc).arguments, (std::vector<std::int64_t>{region.id, brush.id, 1, 0, 0, 10, 10}));
    EXPECT_FALSE(gdi.fillRgn(dc, pixan::HRGN{}, brush));
}

TEST_F(GdiDrawing, SetPixelAnswersTheColourSet) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_EQ(gdi.setPixel(dc, 1, 1, RGB(10, 20, 30)), RGB(10, 20, 30));
    // Failure needs a value of its own, since 0 would be the colour black.
    EXPECT_EQ(gdi.setPixel(pixan::_VDC{}, 1, 1, 0), CLR_INVALID);
}

TEST_F(GdiDrawing, CallsWithTextPrintTheirText) {
    std::ostringstream out;
    out << GdiCall{"textOut", {1, 2, 3}, pixan::HPEN{7}, u"a\u00e9b"};
    // The text is printed as UTF-8, so U+00E9 becomes C3 A9. The literal is split before the b
    // because a hex escape would otherwise take it as another digit.
    EXPECT_EQ(out.str(), "textOut(1, 2, 3) \"a\xc3\xa9" "b\" pen=obj#7");
}

}  // namespace
}  // namespace gdi_test
