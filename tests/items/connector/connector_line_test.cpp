// drawConnectorLine: the pen it picks, the strokes it draws and what it puts back.
#include "connector_test_support.h"

#include <limits>
#include <utility>

namespace connector_test {
namespace {

using drafel::drawConnectorLine;

// Draws connector lines into a recording context and checks the recorded calls. A drawing selects
// a new pen, makes the background transparent, issues its strokes as moveToEx and lineTo pairs,
// then puts back the old pen and an opaque background and deletes its own pen. The tests look at
// this sequence from several sides: pen kind, stroke geometry, restored state, and the cases where
// no strokes appear. The context's list keeps growing within a test, so the loops remember its
// length before each drawing.
constexpr COLORREF kColour = RGB(12, 34, 56);

using ConnectorLine = ConnectorDrawingTest;

TEST(ConnectorPenStyle, OfEachLineType) {
    struct Case {
        std::int32_t lineType;
        UINT style;
    };
    // Types 0 to 5 each have their own style. Values outside that range, negative ones included,
    // fall back to a solid pen.
    const Case cases[] = {{0, PS_NULL},       {1, PS_SOLID},      {2, PS_DASH},  {3, PS_DOT},
                          {4, PS_DASHDOT},    {5, PS_DASHDOTDOT}, {6, PS_SOLID}, {-1, PS_SOLID},
                          {std::numeric_limits<std::int32_t>::max(), PS_SOLID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineType);
        EXPECT_EQ(drafel::connectorPenStyle(c.lineType), c.style);
    }
}

// A one-pixel line gets a geometric pen unless it is patterned on one of the oldest
// systems (codes 0 to 3); any other width gets a cosmetic pen of width 0.
TEST_F(ConnectorLine, PenByWidthLineTypeAndSystem) {
    struct Case {
        std::int32_t lineType;
        std::int32_t width;
        int version;
        bool geometric;
        DWORD dash;
    };
    // A dashed line of width 1 is cosmetic at version 3 and geometric at version 4. Type 9 falls
    // back to solid, so it is geometric even at version 1, while the null style counts as
    // patterned and is cosmetic at version 3. Version -1 is not one of the old codes. The last
    // three rows have widths other than 1 and are cosmetic at version 10.
    const Case cases[] = {
        {1, 1, 0, true, PS_SOLID},       {1, 1, 2, true, PS_SOLID},     {1, 1, 10, true, PS_SOLID},
        {2, 1, 0, false, PS_DASH},       {2, 1, 2, false, PS_DASH},     {2, 1, 3, false, PS_DASH},
        {2, 1, 4, true, PS_DASH},        {2, 1, 10, true, PS_DASH},     {2, 1, -1, true, PS_DASH},
        {5, 1, 1, false, PS_DASHDOTDOT}, {9, 1, 1, true, PS_SOLID},     {0, 1, 10, true, PS_NULL},
        {0, 1, 3, false, PS_NULL},       {1, 2, 10, false, PS_SOLID},   {3, 3, 10, false, PS_DOT},
        {2, 0, 10, false, PS_DASH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.lineType << " width " << c.width << " version " << c.version);
        // Changes a global setting; the fixture's TearDown puts the earlier version back.
        tavo::set_win_ver(c.version);
        const auto before = calls().size();
        drawConnectorLine(dc(), tavo::Rect{0, 0, 10, 0}, c.lineType, kColour, c.width);
        const std::vector<GdiCall> all = calls();
        ASSERT_GT(all.size(), before);
        // The drawing's first call selects its new pen, and the handle in its first argument leads
        // to the pen's description.
        ASSERT_EQ(all[before].operation, "selectObject");
        // The recorder still describes a pen after its deletion, with live set to false, so the
        // pen can be examined once the drawing is over.
        const auto pen = recorder().describeObject(pixan::HGDIOBJ{static_cast<pixan::HandleId>(all[before].arguments[0])});
        ASSERT_TRUE(pen);
        EXPECT_EQ(pen->kind, platform::GdiObjectKind::pen);
        EXPECT_EQ(pen->isGeometricPen(), c.geometric);
        EXPECT_EQ(pen->extended, c.geometric) << "geometric pens come from extCreatePen, cosmetic ones from a LOGPEN";
        EXPECT_EQ(pen->dashStyle(), c.dash);
        EXPECT_EQ(pen->penColour, kColour);
        if (c.geometric) {
            EXPECT_EQ(pen->penWidth, 1u);
            // A geometric pen takes its colour from a brush, so the brush is checked as well.
            EXPECT_EQ(pen->brush, (LOGBRUSH{BS_SOLID, kColour, 0}));
        } else {
            EXPECT_EQ(pen->penWidth, 0u);
        }
        EXPECT_FALSE(pen->live) << "the pen is deleted after drawing";
    }
}

TEST_F(ConnectorLine, NothingIsDrawnAtWidthZeroOrLess) {
    for (std::int32_t width : {0, -1, -7, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(width);
        const auto before = calls().size();
        drawConnectorLine(dc(), tavo::Rect{0, 0, 40, 0}, 1, kColour, width);
        const std::vector<GdiCall> all = calls();
        // The four calls are the frame around the strokes: pen in, transparent, pen out, opaque. A
        // width of zero or less skips the strokes but not this frame.
        ASSERT_EQ(all.size(), before + 4);
        const pixan::HandleId pen = static_cast<pixan::HandleId>(all[before].arguments[0]);
        // The stock black pen is what the context held before the drawing, so it has to be
        // selected again at the end.
        const pixan::HandleId black = recorder().getStockObject(BLACK_PEN).id;
        EXPECT_EQ(all[before], (GdiCall{"selectObject", {pen}, {}}));
        EXPECT_EQ(all[before + 1], (GdiCall{"setBkMode", {TRANSPARENT}, {}}));
        EXPECT_EQ(all[before + 2], (GdiCall{"selectObject", {black}, {}}));
        EXPECT_EQ(all[before + 3], (GdiCall{"setBkMode", {OPAQUE}, {}}));
        EXPECT_FALSE(recorder().describeObject(pixan::HGDIOBJ{pen})->live);
    }
    EXPECT_TRUE(strokes().empty());
}

// Each case draws one segment; the strokes lie side by side across it, shifted by
// half the width, and are lengthened by half the width at both ends.
TEST_F(ConnectorLine, StrokesAcrossTheSegment) {
    // The extreme coordinates test the arithmetic: the distance from kMin to kMax does not fit in
    // 32 bits.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        tavo::Rect segment;
        std::int32_t width;
        std::vector<Stroke> strokes;
    };
    // Take the horizontal line three wide from (10, 20) to (50, 20). Half of 3 in whole numbers is
    // 1, so the strokes start at y = 19 and run to 21, and the ends move from 10 to 9 and from 50
    // to 51. With width 2 the half is also 1, giving offsets -1 and 0. With width 1 it is 0 and
    // the segment stays as it is. At the limits kMin - 1 stays kMin and kMax + 1 stays kMax.
    const Case cases[] = {
        {"one pixel is the segment itself", {3, 4, 30, 4}, 1, {{{3, 4}, {30, 4}}}},
        {"horizontal, three wide", {10, 20, 50, 20}, 3,
         {{{9, 19}, {51, 19}}, {{9, 20}, {51, 20}}, {{9, 21}, {51, 21}}}},
        {"horizontal, two wide: the extra stroke lies above", {0, 0, 10, 0}, 2, {{{-1, -1}, {11, -1}}, {{-1, 0}, {11, 0}}}},
        {"vertical, three wide", {30, 10, 30, 40}, 3,
         {{{29, 9}, {29, 41}}, {{30, 9}, {30, 41}}, {{31, 9}, {31, 41}}}},
        {"vertical drawn upwards is lengthened too", {30, 40, 30, 10}, 3,
         {{{29, 41}, {29, 9}}, {{30, 41}, {30, 9}}, {{31, 41}, {31, 9}}}},
        {"mostly horizontal diagonal", {0, 0, 10, 4}, 3,
         {{{-1, -1}, {11, 3}}, {{-1, 0}, {11, 4}}, {{-1, 1}, {11, 5}}}},
        {"a diagonal at 45 degrees counts as horizontal", {0, 0, 5, 5}, 3,
         {{{-1, -1}, {6, 4}}, {{-1, 0}, {6, 5}}, {{-1, 1}, {6, 6}}}},
        {"mostly vertical diagonal", {0, 0, 2, 9}, 3, {{{-1, -1}, {1, 10}}, {{0, -1}, {2, 10}}, {{1, -1}, {3, 10}}}},
        // The direction of the ends follows the vertical extent even when the segment is
        // mostly horizontal: rising to the right it is shortened rather than lengthened.
        {"mostly horizontal, rising", {0, 10, 20, 5}, 3, {{{1, 9}, {19, 4}}, {{1, 10}, {19, 5}}, {{1, 11}, {19, 6}}}},
        {"a point", {7, 7, 7, 7}, 1, {{{7, 7}, {7, 7}}}},
        {"the whole coordinate range saturates", {kMin, 0, kMax, 0}, 3,
         {{{kMin, -1}, {kMax, -1}}, {{kMin, 0}, {kMax, 0}}, {{kMin, 1}, {kMax, 1}}}},
        {"a vertical one at the edge", {kMax, kMin, kMax, kMax}, 2,
         {{{kMax - 1, kMin}, {kMax - 1, kMax}}, {{kMax, kMin}, {kMax, kMax}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = strokes().size();
        drawConnectorLine(dc(), c.segment, 1, kColour, c.width);
        const std::vector<Stroke> all = strokes();
        // Compares just the strokes added by this case, in the order they were drawn.
        EXPECT_EQ(std::vector<Stroke>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.strokes);
    }
}

TEST_F(ConnectorLine, DrawsWithItsOwnPenOnATransparentBackground) {
    drawConnectorLine(dc(), tavo::Rect{0, 0, 0, 30}, 2, kColour, 3);
    const std::vector<GdiCall> all = calls();
    // Four framing calls, and two calls, moveToEx and lineTo, for each of the three strokes.
    ASSERT_EQ(all.size(), 4u + 6u);
    const pixan::HPEN pen{static_cast<pixan::HandleId>(all[0].arguments[0])};
    EXPECT_EQ(all[0].operation, "selectObject");
    EXPECT_EQ(all[1], (GdiCall{"setBkMode", {TRANSPARENT}, {}})) << "the gaps of a dashed line must show through";
    // The recorder notes the pen in use at each lineTo, which proves that all three strokes were
    // drawn with the new pen.
    EXPECT_EQ(strokePens(all), std::vector<pixan::HPEN>(3, pen));
    EXPECT_EQ(all[all.size() - 2].operation, "selectObject");
    EXPECT_EQ(all.back(), (GdiCall{"setBkMode", {OPAQUE}, {}}));
    EXPECT_FALSE(recorder().describeObject(pen)->live);
}

TEST_F(ConnectorLine, PutsBackTheObjectTheContextHad) {
    // A pen of the test's own replaces the stock one, so that a drawing which simply selected the
    // black pen at the end would be caught.
    const pixan::HPEN own = drafel::createPen(PS_SOLID, 5, RGB(1, 1, 1));
    const pixan::HGDIOBJ black = recorder().selectObject(dc(), own);
    drawConnectorLine(dc(), tavo::Rect{0, 0, 9, 0}, 3, kColour, 2);
    EXPECT_EQ(recorder().deviceState(dc())->pen, own);
    // Selecting black again returns the pen it replaces, a second proof that own was in the
    // context. It also frees own for deletion and leaves the context as TearDown expects it.
    EXPECT_EQ(recorder().selectObject(dc(), black), own);
    EXPECT_TRUE(recorder().deleteObject(own));
}

TEST_F(ConnectorLine, NullLineTypeDrawsWithANullPen) {
    drawConnectorLine(dc(), tavo::Rect{0, 0, 20, 0}, 0, kColour, 2);
    const std::vector<GdiCall> all = calls();
    const std::vector<pixan::HPEN> pens = strokePens(all);
    ASSERT_EQ(pens.size(), 2u) << "the strokes are still issued";
    // The pen has been deleted by now; its description is still there to read.
    EXPECT_EQ(recorder().describeObject(pens[0])->dashStyle(), PS_NULL);
}

TEST_F(ConnectorLine, DoesNothingWithoutADrawingInterface) {
    // Taken away only for the one call and put back before the check. The recorder is reached by
    // another way, so its list can still be read.
    IVirtualGdi* gdi = std::exchange(drafel::moduleVirtualGdi, nullptr);
    drawConnectorLine(dc(), tavo::Rect{0, 0, 20, 0}, 1, kColour, 1);
    drafel::moduleVirtualGdi = gdi;
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace connector_test
