// The module's pen, brush and screen context helpers.
#include "connector_test_support.h"

#include <algorithm>
#include <utility>

namespace connector_test {
namespace {

using DrawingHelpers = ConnectorDrawingTest;

// Calls the module's small drawing helpers directly and asks the recorder what came of it. Pens
// and brushes belong to the caller, so the tests delete them, or the fixture would report a leak;
// a DisplayContext deletes its context itself.
TEST_F(DrawingHelpers, PenFromStyleWidthAndColour) {
    const pixan::HPEN pen = drafel::createPen(PS_DASHDOT, 4, RGB(1, 2, 3));
    ASSERT_TRUE(pen);
    const auto d = recorder().describeObject(pen);
    EXPECT_EQ(d->penStyle, PS_DASHDOT);
    EXPECT_EQ(d->penWidth, 4u);
    EXPECT_EQ(d->penColour, RGB(1, 2, 3));
    // Not extended: this helper makes a plain pen even at width 4.
    EXPECT_FALSE(d->extended);
    EXPECT_TRUE(recorder().deleteObject(pen));
}

TEST_F(DrawingHelpers, SolidBrushOfAColour) {
    const pixan::HBRUSH brush = drafel::createSolidBrush(RGB(9, 8, 7));
    ASSERT_TRUE(brush);
    const auto d = recorder().describeObject(brush);
    EXPECT_EQ(d->kind, platform::GdiObjectKind::brush);
    EXPECT_EQ(d->brush, (LOGBRUSH{BS_SOLID, RGB(9, 8, 7), 0}));
    EXPECT_TRUE(recorder().deleteObject(brush));
}

TEST_F(DrawingHelpers, DisplayContextLivesAsLongAsItsHolder) {
    // Declared outside the block, so the handle can still be looked up after its holder is gone.
    pixan::_VDC made;
    {
        drafel::DisplayContext screen;
        made = screen.get();
        ASSERT_TRUE(made);
        // The fixture has a context open already; the holder must make a new one and not share it.
        EXPECT_NE(made, dc());
        const auto state = recorder().deviceState(made);
        ASSERT_TRUE(state);
        EXPECT_FALSE(state->memory) << "made on the screen, not in memory";
    }
    const auto live = recorder().liveDeviceContexts();
    EXPECT_EQ(std::find(live.begin(), live.end(), made), live.end()) << "the holder deletes its context";
}

TEST_F(DrawingHelpers, NothingIsMadeWithoutADrawingInterface) {
    IVirtualGdi* gdi = std::exchange(drafel::moduleVirtualGdi, nullptr);
    EXPECT_FALSE(drafel::createPen(PS_SOLID, 1, 0));
    EXPECT_FALSE(drafel::createSolidBrush(0));
    {
        drafel::DisplayContext screen;
        // An empty holder is a valid state. It is also destroyed while the interface is missing,
        // as the block ends before the interface is put back.
        EXPECT_FALSE(screen.get());
    }
    drafel::moduleVirtualGdi = gdi;
}

}  // namespace
}  // namespace connector_test
