// The scroll bars that follow the schema's extent, and the auto-scroll step of a drag
// that runs into the window's edge.
#include "GridFixture.h"
#include "pelta/printing.h"
#include "view/ScrollGeometry.h"
#include "../../items/fakes/ElementViews.h"

namespace drafel::testing {
namespace {

// The page end is the position plus the width of the outer client rectangle, not of the inner one:
// 40 + 300 = 340 although only 283 pixels remain beside the scroll bar. The range reaches the
// extent or the page end if that lies further, so a position of 350 over an extent of 400 gives
// 650. An extent of 290 fits the client's 300 but not the inner 283, so that row still gets a
// scrolling range.
TEST(ScrollRangeArithmetic, RangesCoverExtentAndPageAndScrollBackWhenAllFits) {
    const tavo::Rect client{0, 0, 300, 200};
    const tavo::Rect inner{0, 0, 283, 183};  // without the scroll bars
    struct Case {
        const char* what;
        tavo::Rect inner;
        tavo::Size extent;
        tavo::Point scroll;
        // Filled as position, page end and range across, then the same three down.
        ScrollRanges expected;
        tavo::Point scrollAfter;
    } const cases[] = {
        {"the whole extent fits: back to the origin, page end = range", client, {200, 100}, {50, 30},
         {0, 300, 300, 0, 200, 200}, {0, 0}},
        {"wider than the window: 100 to spare across, none down", inner, {500, 100}, {40, 0},
         {40, 340, 500, 0, 200, 200}, {40, 0}},
        {"scrolled past the extent: the range reaches the page end", inner, {400, 100}, {350, 0},
         {350, 650, 650, 0, 200, 200}, {350, 0}},
        {"a spare of 100 beyond a small extent", inner, {290, 100}, {0, 0}, {0, 300, 400, 0, 200, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The function changes the scroll position it is given, so each row works on a copy and
        // checks it afterwards.
        tavo::Point scroll = c.scroll;
        EXPECT_EQ(scrollRangesFor(client, c.inner, c.extent, scroll), c.expected) << c.what;
        EXPECT_EQ(scroll, c.scrollAfter) << c.what;
    }
}

// One negative dimension is enough: the height of 200 and the extent of 500 by 500 are valid, yet
// all ranges stay at their defaults and the scroll position returns to the origin.
TEST(ScrollRangeArithmetic, AClientAreaOfNegativeSizeHasNoRanges) {
    tavo::Point scroll{40, 10};
    EXPECT_EQ(scrollRangesFor({0, 0, -5, 200}, {0, 0, -5, 200}, {500, 500}, scroll), ScrollRanges{});
    EXPECT_EQ(scroll, (tavo::Point{0, 0}));
}

TEST(AutoScrollArithmetic, TheStepGrowsTowardsAnEdgeAndStopsAtTheOrigin) {
    const tavo::Rect client{0, 0, 200, 100};
    struct Case {
        // The rows give the point first and the scroll second, while autoScrollStepAt takes them
        // the other way round.
        tavo::Point point, scrolled;
        AutoScrollStep expected;
    } const cases[] = {
        {{100, 50}, {0, 0}, {{0, 0}, false}},
        {{195, 50}, {0, 0}, {{7, 0}, false}},    // 5 pixels inside the right edge: 15 / 2
        {{250, 50}, {0, 0}, {{10, 0}, true}},    // beyond it: 20 / 2
        {{-10, 50}, {3, 0}, {{-1, 0}, true}},    // only the 3 pixels scrolled: -3 / 2
        {{5, 50}, {0, 0}, {{0, 0}, false}},      // never before the origin
        {{5, 50}, {100, 0}, {{-7, 0}, false}},   // 5 - 20 = -15
        {{100, 95}, {0, 0}, {{0, 7}, false}},
        {{100, -4}, {0, 30}, {{0, -10}, true}},
        {{200, 100}, {0, 0}, {{10, 10}, true}},  // right and bottom edges are outside
    };
    // The rows agree on a band of 20 pixels along each edge. The step is half the depth into it,
    // capped at 20 / 2 = 10 and, going back, at half the distance scrolled. Halves round towards
    // zero, so -15 gives -7.
    for (const Case& c : cases)
        EXPECT_EQ(autoScrollStepAt(client, c.scrolled, c.point), c.expected)
            << c.point.x << "," << c.point.y << " scrolled " << c.scrolled.x;
}

class ScrollBarsTest : public GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        openWindowedControl(300, 200);
    }
    // The control leaves its window before the base fixture takes down what it was built on.
    void TearDown() override {
        control().detach();
        GridFixture::TearDown();
    }
    // An element of the control's schema shown by an item of the control.
    void addItemAt(const tavo::Rect& rect) {
        // A failed assertion in here ends only this helper, not the test that called it.
        auto model = createSchemaElement(*control().flowchartSchema, 0);
        ASSERT_TRUE(model);
        model->setRect(rect);
        tavo::InterfacePtr<IUnknown> view;
        model->getView(view.put());
        auto schemaItem = tavo::queryInterface<ISchemaItem>(view.get());
        ASSERT_TRUE(schemaItem);
        control().items.push_back(schemaItem);
    }
    ScrollRanges ranges() {
        ScrollRanges r;
        // The six results come back through references, position, page end and range for each axis
        // in turn.
        control().computeScrollRanges(r.posX, r.pageEndX, r.rangeX, r.posY, r.pageEndY, r.rangeY);
        return r;
    }
};

TEST_F(ScrollBarsTest, TheRangesFollowTheItemsAtTheZoomInForce) {
    RECT area{};
    // The border takes part of the 300 by 200 window, so the expected pages are measured rather
    // than written as constants.
    control().GetClientRect(&area);  // inside the control's border
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    EXPECT_EQ(ranges(), (ScrollRanges{0, width, width, 0, height, height})) << "an empty schema fits";
    addItemAt({0, 0, 1000, 50});
    control().scrollPos = {40, 0};
    const ScrollRanges wide = ranges();
    EXPECT_EQ(wide.posX, 40);
    EXPECT_EQ(wide.pageEndX, 40 + width);
    // Only a lower bound, as the extent may reach past the item's own rectangle.
    EXPECT_GE(wide.rangeX, 1000);
    EXPECT_EQ(wide.rangeY, height);
    control().zoomNumerator = 200;  // the window shows half as many units
    const ScrollRanges zoomed = ranges();
    // At 200 percent a page 300 pixels wide would cover 150 units.
    EXPECT_EQ(zoomed.pageEndX - zoomed.posX, width / 2);
}

TEST_F(ScrollBarsTest, UpdatingSetsTheScrollersAndDropsAPageLayoutTheItemsOutgrew) {
    addItemAt({0, 0, 1000, 50});
    FlowchartControl& c = control();
    c.scrollPos = {40, 0};
    c.updateScrollBars();
    const pelta::ScrollerState across = c.scroller(SB_HORZ);
    EXPECT_TRUE(across.visible);
    EXPECT_EQ(across.pos, 40);

    c.showPageBreaks = true;
    tavo::Size extent;
    c.owner().getItemsExtent(extent);
    // Recording the present extent makes the next update see no change, so that only the later,
    // larger item can drop the layout.
    c.itemsExtent = extent;
    PrinterSetup* printer = c.printerSetup();
    ASSERT_NE(printer, nullptr);
    pelta::PrinterEntry office;
    office.name = u"Office";
    pelta::Printers::instance().install(office);
    ASSERT_TRUE(printer->createPrinterDevice(orsa::BasicString()));
    c.updateScrollBars();
    EXPECT_TRUE(printer->printerDevice()) << "the same extent keeps the layout";
    addItemAt({0, 0, 1200, 60});
    tavo::Size grown;
    c.owner().getItemsExtent(grown);
    // If both extents were equal, the check for a dropped layout would prove nothing.
    ASSERT_NE(grown, extent);
    c.updateScrollBars();
    EXPECT_FALSE(printer->printerDevice()) << "the layout is prepared again for the next drawing";
    EXPECT_EQ(c.itemsExtent, grown);
    // The printer list is reached through a shared instance, so the entry is removed before other
    // tests can see it.
    pelta::Printers::instance().clear();
}

// The distance left to scroll back caps the step, so its unit shows in the result: two device
// pixels give -2 / 2 = -1, while the unscaled 1 would give -1 / 2 = 0.
TEST_F(ScrollBarsTest, TheAutoScrollStepUsesTheScrollInDevicePixels) {
    FlowchartControl& c = control();
    c.zoomNumerator = 200;
    c.scrollPos = {1, 0};  // two device pixels
    tavo::Point step;
    bool outside = false;
    c.computeAutoScrollStep(step, {-10, 50}, outside);
    EXPECT_TRUE(outside);
    EXPECT_EQ(step, (tavo::Point{-1, 0}));
}

}  // namespace
}  // namespace drafel::testing
