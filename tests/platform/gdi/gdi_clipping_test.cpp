// Rectangular regions, region objects and the clip region of a context.
#include <vector>

#include "gdi/rect_region.h"
#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using platform::RectRegion;

// Tests region arithmetic first on plain RectRegion values, then through region handles, and last
// as the clip of a device context. The helper builds a value by OR-ing rectangles into an empty
// region one at a time. The handle tests combine, move and query regions through gdi, and the clip
// tests check the result with visibility queries or by copying the clip into a region. Selecting a
// region copies it, and a clip is held in device pixels while clip rectangles, boxes and points
// are logical.
RectRegion regionOf(std::initializer_list<RECT> rects) {
    RectRegion out;
    for (const RECT& r : rects) out = RectRegion::combine(out, RectRegion(r), RGN_OR);
    return out;
}

TEST(RectRegionForm, CombiningOverlappingSquares) {
    const RectRegion a(RECT{0, 0, 10, 10});
    const RectRegion b(RECT{5, 5, 15, 15});
    struct Case {
        int mode;
        std::vector<RECT> rects;
        int type;
    };
    // Rectangles are listed from top to bottom, then left to right, cut wherever the horizontal
    // extent changes. For RGN_OR the rows 0-5, 5-10 and 10-15 span x 0-10, 0-15 and 5-15, an area
    // of 50 + 75 + 50 = 175, which is 100 + 100 less the shared 25. RGN_COPY ignores the second
    // square.
    const Case cases[] = {
        {RGN_AND, {{5, 5, 10, 10}}, SIMPLEREGION},
        {RGN_OR, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}, COMPLEXREGION},
        {RGN_XOR, {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}, COMPLEXREGION},
        {RGN_DIFF, {{0, 0, 10, 5}, {0, 5, 5, 10}}, COMPLEXREGION},
        {RGN_COPY, {{0, 0, 10, 10}}, SIMPLEREGION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const RectRegion r = RectRegion::combine(a, b, c.mode);
        EXPECT_EQ(r.rects(), c.rects);
        EXPECT_EQ(r.type(), c.type);
    }
}

// Pieces that touch or overlap must merge into the same rectangles however the area was put
// together, or equality would depend on the order of construction.
TEST(RectRegionForm, EqualAreasHaveOneForm) {
    EXPECT_EQ(regionOf({{0, 0, 5, 10}, {5, 0, 10, 10}}), RectRegion(RECT{0, 0, 10, 10})) << "side by side";
    EXPECT_EQ(regionOf({{0, 0, 10, 5}, {0, 5, 10, 10}}), RectRegion(RECT{0, 0, 10, 10})) << "one above the other";
    EXPECT_EQ(regionOf({{0, 0, 10, 10}, {2, 2, 4, 4}}), RectRegion(RECT{0, 0, 10, 10})) << "one inside the other";
    const RectRegion square(RECT{0, 0, 10, 10});
    EXPECT_TRUE(RectRegion::combine(square, square, RGN_DIFF).empty());
    EXPECT_EQ(RectRegion::combine(square, square, RGN_DIFF).type(), NULLREGION);
    // The height of 4 does not help: a rectangle with left equal to right covers no pixel.
    EXPECT_TRUE(RectRegion(RECT{5, 5, 5, 9}).empty()) << "no width, no area";
    EXPECT_EQ(RectRegion(RECT{10, 10, 0, 0}).rects(), (std::vector<RECT>{{0, 0, 10, 10}})) << "normalised";
}

// Left and top edges belong to the region, right and bottom edges do not. The point (15, 6) lies
// inside the bounding box but in the gap between the rectangles, so contains cannot be answered
// from the box.
TEST(RectRegionForm, ContainsIsHalfOpenAndBoxBounds) {
    const RectRegion r = regionOf({{0, 0, 10, 10}, {20, 5, 30, 8}});
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_FALSE(r.contains(10, 0));
    EXPECT_FALSE(r.contains(15, 6));
    EXPECT_TRUE(r.contains(29, 7));
    EXPECT_EQ(r.box(), (RECT{0, 0, 30, 10}));
    // Only the pixel (9, 9) is shared. The next rectangle fills the gap exactly, from the excluded
    // edge 10 up to 20, and so touches both parts without overlapping either.
    EXPECT_TRUE(r.overlaps(RECT{9, 9, 12, 12}));
    EXPECT_FALSE(r.overlaps(RECT{10, 0, 20, 5}));
}

using GdiRegions = RecordingGdiTest;

TEST_F(GdiRegions, RegionObjects) {
    const pixan::HRGN a = gdi.createRectRgn(0, 0, 10, 10);
    const pixan::HRGN b = gdi.createRectRgnIndirect(RECT{5, 5, 15, 15});
    // combineRgn writes into an existing region, so the target has to be created first, even if
    // empty.
    const pixan::HRGN out = gdi.createRectRgn(0, 0, 0, 0);
    ASSERT_TRUE(a && b && out);
    EXPECT_EQ(gdi.getObjectType(out), OBJ_REGION);
    EXPECT_EQ(gdi.combineRgn(out, a, b, RGN_OR), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(gdi.getRgnBox(out, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 15, 15}));
    EXPECT_TRUE(gdi.ptInRegion(out, 14, 14));
    // The box reaches this corner, but the union has only x 0-10 in its top rows.
    EXPECT_FALSE(gdi.ptInRegion(out, 14, 0));
    // Part of the rectangle is enough: it meets the union in row 5, at x 12 to 14.
    EXPECT_TRUE(gdi.rectInRegion(out, RECT{12, 0, 20, 6}));
    EXPECT_EQ(gdi.offsetRgn(out, 100, 0), COMPLEXREGION);
    EXPECT_TRUE(gdi.ptInRegion(out, 114, 14));
    // Replaces the whole content, including the earlier shift by 100, so the region equals a
    // again.
    EXPECT_TRUE(gdi.setRectRgn(out, 0, 0, 10, 10));
    EXPECT_TRUE(gdi.equalRgn(out, a));
    EXPECT_EQ(gdi.combineRgn(out, a, pixan::HRGN{}, RGN_COPY), SIMPLEREGION) << "a copy needs no second region";

    // 0 and RGN_COPY + 1 are the nearest values outside the range of modes, RGN_AND to RGN_COPY.
    EXPECT_EQ(gdi.combineRgn(out, a, b, 0), RGN_ERROR);
    EXPECT_EQ(gdi.combineRgn(out, a, b, RGN_COPY + 1), RGN_ERROR);
    // The brush's id is wrapped in a region handle, so the types agree at compile time and the
    // refusal has to come from looking up the object.
    EXPECT_EQ(gdi.combineRgn(out, a, pixan::HRGN{newBrush().id}, RGN_AND), RGN_ERROR) << "a brush is no region";
    EXPECT_EQ(gdi.getObject(a, 0, nullptr), 0) << "regions have no record";
    EXPECT_TRUE(gdi.deleteObject(a));
    EXPECT_EQ(gdi.combineRgn(out, a, b, RGN_AND), RGN_ERROR) << "a deleted region cannot be used";
}

TEST_F(GdiRegions, ANewContextDrawsOnItsWholeSurface) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HRGN region = gdi.createRectRgn(1, 2, 3, 4);
    // The answers differ: 0 for no clip, 1 for a clip that was copied, and -1 for a failure such
    // as the null region below.
    EXPECT_EQ(gdi.getClipRgn(dc, region), 0);
    EXPECT_TRUE(gdi.ptInRegion(region, 1, 2)) << "without a clip region the region is left alone";
    RECT box;
    EXPECT_EQ(gdi.getClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, RecordingGdi::kScreenWidth, RecordingGdi::kScreenHeight}));
    EXPECT_EQ(gdi.getClipRgn(dc, pixan::HRGN{}), -1);
}

TEST_F(GdiRegions, ClipRectanglesNarrowAndCutTheClip) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_EQ(gdi.intersectClipRect(dc, 10, 10, 50, 50), SIMPLEREGION);
    // Cutting a hole out of the middle leaves a frame, which no single rectangle can describe.
    EXPECT_EQ(gdi.excludeClipRect(dc, 20, 20, 30, 30), COMPLEXREGION);
    EXPECT_TRUE(gdi.ptVisible(dc, 10, 10));
    EXPECT_FALSE(gdi.ptVisible(dc, 50, 10));
    EXPECT_FALSE(gdi.ptVisible(dc, 25, 25));
    // Reaches the clip with just the pixel (10, 10), which is enough. The rectangle after it lies
    // wholly in the hole.
    EXPECT_TRUE(gdi.rectVisible(dc, RECT{0, 0, 11, 11}));
    EXPECT_FALSE(gdi.rectVisible(dc, RECT{21, 21, 29, 29}));

    RECT box;
    EXPECT_EQ(gdi.getClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{10, 10, 50, 50}));
    const pixan::HRGN copy = gdi.createRectRgn(0, 0, 0, 0);
    const pixan::HRGN hole = gdi.createRectRgn(20, 20, 30, 30);
    const pixan::HRGN expected = gdi.createRectRgn(10, 10, 50, 50);
    // The target is also the first source, so the operands must be read before the target is
    // overwritten.
    gdi.combineRgn(expected, expected, hole, RGN_DIFF);
    EXPECT_EQ(gdi.getClipRgn(dc, copy), 1);
    EXPECT_TRUE(gdi.equalRgn(copy, expected));

    // The clip now spans x 15 to 55 and its hole x 25 to 35. The point (25, 25) is therefore still
    // hidden, and is seen below only because the clip has been removed.
    EXPECT_EQ(gdi.offsetClipRgn(dc, 5, 0), COMPLEXREGION);
    EXPECT_TRUE(gdi.ptVisible(dc, 54, 10));
    EXPECT_EQ(gdi.selectClipRgn(dc, pixan::HRGN{}), SIMPLEREGION) << "a null region removes the clip";
    EXPECT_TRUE(gdi.ptVisible(dc, 25, 25));
}

TEST_F(GdiRegions, ClipRectanglesAreLogicalAndTheClipIsInDevicePixels) {
    const pixan::_VDC dc = newDisplay();
    // Logical x becomes device x + 100, so the rectangle 0-10 is stored as 100-110.
    gdi.setViewportOrgEx(dc, 100, 0, nullptr);
    gdi.intersectClipRect(dc, 0, 0, 10, 10);
    const pixan::HRGN copy = gdi.createRectRgn(0, 0, 0, 0);
    gdi.getClipRgn(dc, copy);
    RECT box;
    gdi.getRgnBox(copy, &box);
    EXPECT_EQ(box, (RECT{100, 0, 110, 10}));
    EXPECT_EQ(gdi.getClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10})) << "the clip box is logical again";

    const pixan::HRGN device = gdi.createRectRgn(0, 0, 10, 10);
    gdi.selectClipRgn(dc, device);
    // Logical -95 is device -95 + 100 = 5, inside the selected 0-10.
    EXPECT_TRUE(gdi.ptVisible(dc, -95, 5)) << "a selected region is in device pixels";
}

TEST_F(GdiRegions, SelectingARegionCopiesItAsTheClip) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HRGN region = gdi.createRectRgn(0, 0, 10, 10);
    // For a region the result is a region type stored in the handle's id, not the object selected
    // before, so it must not be selected back.
    EXPECT_EQ(gdi.selectObject(dc, region).id, static_cast<pixan::HandleId>(SIMPLEREGION)) << "the answer is the type";
    EXPECT_TRUE(gdi.setRectRgn(region, 50, 50, 60, 60));
    EXPECT_TRUE(gdi.ptVisible(dc, 5, 5)) << "the clip is a copy";
    EXPECT_TRUE(gdi.deleteObject(region)) << "and the region is not held";

    const pixan::HRGN more = gdi.createRectRgn(5, 0, 20, 10);
    // Joins 0-10 and 5-20 into one rectangle, 0-20. Taking 5-20 away again leaves 0-5, whose
    // excluded right edge is the x = 5 tested after it.
    EXPECT_EQ(gdi.extSelectClipRgn(dc, more, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(gdi.ptVisible(dc, 19, 5));
    EXPECT_EQ(gdi.extSelectClipRgn(dc, more, RGN_DIFF), SIMPLEREGION);
    EXPECT_FALSE(gdi.ptVisible(dc, 5, 5));
    // With RGN_COPY a null region removes the clip; with RGN_AND, below, it is an error.
    EXPECT_EQ(gdi.extSelectClipRgn(dc, pixan::HRGN{}, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(gdi.ptVisible(dc, 500, 500));
    EXPECT_EQ(gdi.extSelectClipRgn(dc, pixan::HRGN{}, RGN_AND), RGN_ERROR);
    EXPECT_EQ(gdi.extSelectClipRgn(dc, more, 9), RGN_ERROR);
}

TEST_F(GdiRegions, DrawingKeepsTheClipOfItsMoment) {
    const pixan::_VDC dc = newDisplay();
    gdi.rectangle(dc, 0, 0, 5, 5);
    gdi.intersectClipRect(dc, 0, 0, 10, 10);
    gdi.rectangle(dc, 0, 0, 5, 5);
    const std::vector<GdiCall> calls = gdi.displayList(dc);
    // The clip change is recorded too and takes index 1. The first rectangle has no clip and the
    // second has the new one, so a later change does not reach back into calls already listed.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].drawnWith->clip);
    ASSERT_TRUE(calls[2].drawnWith->clip);
    EXPECT_EQ(calls[2].drawnWith->clip->rects(), (std::vector<RECT>{{0, 0, 10, 10}}));
}

}  // namespace
}  // namespace gdi_test
