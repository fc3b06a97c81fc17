// What the control draws, read back from the recorded display list: the layers of a
// route map, the culling to the repaint rectangle grown by 8 units, the marks that
// only the screen gets, the extent border, the zoom of a full-scale rendering, the
// schema's paired draw notices, and the transparent control's bounds.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PaintFixture.h"
#include "control/base/PatternFill.h"
#include "control/base/WindowRects.h"
#include "pelta/printing.h"
#include "editing/format/FormatService.h"

namespace drafel::testing {
namespace {

using platform::GdiCall;

// The selection frame of an item masks what lies under it (R2_MASKNOTPEN); nothing
// else the control draws uses that mix.
std::size_t selectionFrameCalls(const std::vector<GdiCall>& list) {
    // `drawnWith` can be empty, so it is tested before the mix is read. Callers ask whether there
    // are such calls or none, not how many make up one frame.
    return std::count_if(list.begin(), list.end(), [](const GdiCall& call) {
        return call.operation == "rectangle" && call.drawnWith && call.drawnWith->rop2 == R2_MASKNOTPEN;
    });
}

// Fills of the whole control with the back colour's brush.
std::size_t backgroundFills(const std::vector<GdiCall>& list, const tavo::Rect& control) {
    // The arguments must match in full, as left, top, width, height and raster operation: {0, 0,
    // 400, 300, PATCOPY} for the fixture's device. A fill of part of the control is not counted.
    return std::count_if(list.begin(), list.end(), [&](const GdiCall& call) {
        return call.operation == "patBlt" && call.drawnWith &&
               call.arguments == std::vector<std::int64_t>{control.left, control.top, control.width(),
                                                           control.height(), PATCOPY};
    });
}

// The box around the points of a polygon call: {left, top, right, bottom}.
std::vector<std::int64_t> polygonBox(const GdiCall& call) {
    // An empty box equals none of the expected ones, so callers can run this over a whole display
    // list without filtering it first.
    if (call.operation != "polygon" || call.arguments.empty()) return {};
    std::int64_t left = call.arguments[1], top = call.arguments[2], right = left, bottom = top;
    // The coordinates are x, y pairs that start at index 1, after the point count. {4, 30, 40, 80,
    // 40, 80, 90, 30, 90} gives {30, 40, 80, 90}, whichever corner the polygon starts from.
    for (std::size_t i = 1; i + 1 < call.arguments.size(); i += 2) {
        left = std::min(left, call.arguments[i]);
        right = std::max(right, call.arguments[i]);
        top = std::min(top, call.arguments[i + 1]);
        bottom = std::max(bottom, call.arguments[i + 1]);
    }
    return {left, top, right, bottom};
}

class PaintingTest : public PaintFixture {
  protected:
    void TearDown() override {
        // The printers are shared by the whole test process. One left installed would reach later
        // tests, and the page-line test relies on there being none.
        pelta::Printers::instance().clear();
        PaintFixture::TearDown();
    }
};

TEST_F(PaintingTest, ARouteMapPaintsItsLayersBottomUpWhateverTheZOrder) {
    // The route map has to be shown before items are added, because addElement creates them in the
    // schema shown at that moment.
    showRouteMap();
    ISchemaItem* a = addRoutePoint({20, 20, 80, 60}, u"point A");
    ISchemaItem* b = addRoutePoint({220, 20, 280, 60}, u"point B");
    addLine({{80, 40}, {220, 40}}, a->getId(), b->getId(), false, u"joined");
    addDecoration({20, 120, 140, 180}, u"decoration");
    addLine({{50, 60}, {50, 110}}, a->getId(), -1, false, u"open");
    addLine({{160, 120}, {260, 180}}, -1, -1, true, u"decorative");

    // Shapes show by their titles, lines (which draw no title of their own) by the
    // polyline of their points.
    const std::vector<std::pair<std::vector<std::int64_t>, std::u16string>> polylines = {
        {{2, 80, 40, 220, 40}, u"joined"}, {{2, 50, 60, 50, 110}, u"open"}, {{2, 160, 120, 260, 180}, u"decorative"}};
    // The route points were made first and so have the lowest z-order, yet they must come out
    // last.
    draw(FlowchartControl::kDrawScreen);
    std::vector<std::u16string> bodies;
    for (const GdiCall& call : calls()) {
        // Calls recorded without drawing state are passed over; the rest count as a body by their
        // text or by an exact match of their points.
        if (!call.drawnWith) continue;
        if (!call.text.empty()) bodies.push_back(call.text);
        for (const auto& [points, name] : polylines)
            if (call.operation == "polyline" && call.arguments == points) bodies.push_back(name);
    }
    EXPECT_EQ(bodies, (std::vector<std::u16string>{u"decoration", u"decorative", u"joined", u"open", u"point A",
                                                   u"point B"}));
}

TEST_F(PaintingTest, MarksReachItemsWithinEightUnitsOfTheRepaintRectangle) {
    // The repaint rectangle is {100, 100, 300, 300}; a selected item left of it, its
    // right edge `gap` units short of the rectangle's left edge.
    struct Case {
        std::int32_t gap;
        bool marked;
    };
    // Grown by 8 units the rectangle begins at x = 92. With a gap of 7 the item ends at 93 and
    // reaches one unit into it; with a gap of 8 it ends at 92, and touching the edge is not
    // enough.
    for (const Case& c : {Case{0, true}, Case{7, true}, Case{8, false}, Case{30, false}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        // Items of earlier rounds are taken out of the control, so a frame can come from this
        // round's item alone.
        control->items.clear();
        ISchemaItem* item = addDecoration({40, 150, 100 - c.gap, 200}, u"outside");
        select({item});
        // The display list keeps growing from round to round, so each round reads from the count
        // it started at.
        const std::size_t before = callCount();
        // Called directly because draw() passes the whole device area as the repaint rectangle
        // too, and nothing would be culled.
        control->drawLocked(device, ViewScale{}, {0, 0, kWidth, kHeight}, {100, 100, 300, 300},
                            FlowchartControl::kDrawScreen, 2, 100);
        EXPECT_EQ(selectionFrameCalls(callsFrom(before)) > 0, c.marked);
    }
}

TEST_F(PaintingTest, OnlyTheScreenGetsMarksAndOnlyPrintingLeavesOutTheBackground) {
    ISchemaItem* item = addDecoration({40, 40, 160, 100}, u"selected");
    select({item});
    const tavo::Rect all{0, 0, kWidth, kHeight};
    // The marks can also be turned off through the view scale, which must leave the background of
    // a screen drawing in place.
    ViewScale noMarks;
    noMarks.noMarks = true;
    struct Case {
        const char* name;
        std::function<void()> render;
        bool marks;
        bool background;
    };
    const Case cases[] = {
        {"screen", [&] { draw(FlowchartControl::kDrawScreen); }, true, true},
        {"screen without marks", [&] { draw(FlowchartControl::kDrawScreen, noMarks); }, false, true},
        {"full scale", [&] { control->drawAtFullScale(device, all, all); }, false, true},
        {"print", [&] { control->drawForPrint(device, all, all, 0, 100); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = callCount();
        c.render();
        const std::vector<GdiCall> drawn = callsFrom(before);
        EXPECT_EQ(selectionFrameCalls(drawn) > 0, c.marks);
        // The fill must happen exactly once where it is expected; a second one would paint over
        // what was drawn before it.
        EXPECT_EQ(backgroundFills(drawn, {0, 0, kWidth, kHeight}), c.background ? 1u : 0u);
        EXPECT_EQ(textsOf(drawn), std::vector<std::u16string>{u"selected"}) << "the body is drawn in every mode";
    }
}

TEST_F(PaintingTest, TheCurrentItemIsHighlightedAndSeveralSelectedItemsAreMarkedAsSuch) {
    ISchemaItem* a = addRoutePoint({20, 20, 80, 60}, u"A");
    ISchemaItem* b = addRoutePoint({120, 20, 180, 60}, u"B");
    addRoutePoint({220, 20, 280, 60}, u"not selected");
    // Being current and being selected are separate: `b` is current throughout, and the selection
    // changes below.
    control->currentItemId = b->getId();

    select({b});
    draw(FlowchartControl::kDrawScreen);
    // One request in all: the unselected items are not asked for marks. With a single item
    // selected the last flag stays false, although the item is highlighted.
    EXPECT_EQ(MarkRecordingItem::overlays(), (std::vector<MarkRequest>{{b->getId(), true, false}}));

    // The requests are held in a static list shared by all items, so the first drawing's entry
    // would still be in it.
    MarkRecordingItem::overlays().clear();
    // `b` is chosen first, but `a` was made first and lies lower, so its request comes first. Both
    // now carry the flag for several, and only `b` is highlighted.
    select({b, a});
    draw(FlowchartControl::kDrawScreen);
    EXPECT_EQ(MarkRecordingItem::overlays(),
              (std::vector<MarkRequest>{{a->getId(), false, true}, {b->getId(), true, true}}))
        << "marks go in paint order, not in selection order";
}

TEST_F(PaintingTest, TabOrderModeBadgesEveryItemOnTheScreenTellingWhichAreNumbered) {
    ISchemaItem* a = addRoutePoint({20, 20, 80, 60}, u"A");
    ISchemaItem* b = addRoutePoint({120, 20, 180, 60}, u"B");
    // Tab order mode is entered before an index is assigned. Only `b` gets one, so the two items
    // must be told apart by their badges.
    control->tabOrder.enter();
    control->tabOrder.assignNextIndex(b->getId());
    ASSERT_TRUE(control->tabOrder.isNumbered(b->getId()));

    draw(FlowchartControl::kDrawScreen);
    // Nothing is selected here: in this mode the badge does not depend on the selection. The
    // middle flag tells whether the item is numbered; the last is always false for badges.
    EXPECT_EQ(MarkRecordingItem::badges(),
              (std::vector<MarkRequest>{{a->getId(), false, false}, {b->getId(), true, false}}));
    // Cleared so that the two renderings below, which are not for the screen, can be held to
    // adding nothing.
    MarkRecordingItem::badges().clear();
    const tavo::Rect all{0, 0, kWidth, kHeight};
    control->drawAtFullScale(device, all, all);
    control->drawForPrint(device, all, all, 0, 100);
    EXPECT_TRUE(MarkRecordingItem::badges().empty());
}

TEST_F(PaintingTest, TheExtentBorderRunsDashedAcrossTheClientAreaInTheDarkenedBackColour) {
    pelta::AttachOptions options;
    options.rect = RECT{0, 0, kWidth, kHeight};
    // The border spans the client area, so the control needs a window whose client rectangle can
    // be asked for.
    ASSERT_TRUE(static_cast<pelta::Window&>(*control).attach(HWND{}, options));
    control->setColor(visual::kBackColor, tavo::Color::fromRgb(RGB(200, 180, 60)));
    addDecoration({10, 10, 110, 70}, u"first");
    addDecoration({150, 40, 230, 120}, u"second");
    control->showItemsExtent = true;
    tavo::Rect client{};
    control->getClientRect(client);

    // This drawing also works out `itemsExtent`, the furthest right and bottom edges of the items:
    // 230 out of 110 and 230, and 120 out of 70 and 120.
    draw(FlowchartControl::kDrawScreen);
    EXPECT_EQ(control->itemsExtent.cx, 230);
    EXPECT_EQ(control->itemsExtent.cy, 120);
    // The strips are told from the background's patBlt by their brush, the control's grid pattern.
    std::vector<GdiCall> strips;
    for (const GdiCall& call : calls())
        if (call.operation == "patBlt" && call.drawnWith && call.drawnWith->brush == control->gridPatternBrush)
            strips.push_back(call);
    ASSERT_EQ(strips.size(), 2u);
    // The vertical strip is one unit wide at x = 230 and as high as the client area; the
    // horizontal one below is one unit high at y = 120 and as wide as the client area.
    EXPECT_EQ(strips[0].arguments, (std::vector<std::int64_t>{230, client.top, 1, client.height(), PATCOPY}));
    EXPECT_EQ(strips[1].arguments, (std::vector<std::int64_t>{client.left, 120, client.width(), 1, PATCOPY}));
    // For RGB(200, 180, 60) the channels become 98, 78 and 0, as 60 - 102 would fall below zero.
    // The other colour of the dashes is the back colour unchanged.
    for (const GdiCall& strip : strips) {
        // 40 % darker: each channel 102 lower, and none below 0.
        EXPECT_EQ(strip.drawnWith->textColour, RGB(98, 78, 0));
        EXPECT_EQ(strip.drawnWith->bkColour, RGB(200, 180, 60));
        EXPECT_EQ(strip.drawnWith->brushOrigin.x, strip.arguments[0]) << "the dashes start at the strip";
        EXPECT_EQ(strip.drawnWith->brushOrigin.y, strip.arguments[1]);
    }
    // The window is detached while the control still exists; TearDown lets go of the object
    // afterwards.
    static_cast<pelta::Window&>(*control).detach();
}

TEST_F(PaintingTest, AFullScaleRenderingDrawsAtOneHundredPercentOnTheTargetAndGivesTheZoomBack) {
    ISchemaItem* item = addDecoration({10, 20, 60, 50}, u"box");
    select({item});
    // Neither the zoom nor the scroll position is neutral, so either one taking part in the
    // rendering would move or resize the box looked for below.
    control->zoomNumerator = 150;
    control->zoomDenominator = 80;
    control->scrollPos = {40, 30};
    const tavo::Rect target{200, 100, 380, 280};

    // The second round starts from whatever the first left behind, so a zoom or scroll position
    // not given back would show in its result as well.
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = callCount();
        EXPECT_TRUE(control->drawAtFullScale(device, target, target));
        const std::vector<GdiCall> drawn = callsFrom(before);
        EXPECT_EQ(control->zoomNumerator, 150);
        EXPECT_EQ(control->zoomDenominator, 80);
        EXPECT_EQ(selectionFrameCalls(drawn), 0u);
        // The item's frame {10, 20, 60, 50} moved by the target's corner (200, 100) is {210, 120,
        // 260, 150}.
        const bool bodyOnTarget = std::any_of(drawn.begin(), drawn.end(), [](const GdiCall& call) {
            return polygonBox(call) == std::vector<std::int64_t>{210, 120, 260, 150};
        });
        EXPECT_TRUE(bodyOnTarget) << "model (0, 0) lies on the target's corner, unscaled and unscrolled";
    }
}

TEST_F(PaintingTest, EveryDrawingPairsTheSchemasNoticesEvenWithoutAPrinterForThePageLines) {
    ISchemaItem* item = addRoutePoint({20, 20, 80, 60}, u"A");
    control->showPageBreaks = true;  // no printer is installed
    control->focusMarkShown = true;
    control->focusMarkRect = {5, 5, 50, 50};
    // The selection matters for the last part: a selected item is asked for its overlay, and that
    // is where the exception is raised.
    select({item});

    for (std::int32_t mode : {FlowchartControl::kDrawScreen, FlowchartControl::kDrawFullScale,
                              FlowchartControl::kDrawPrint}) {
        const std::size_t before = callCount();
        draw(mode);
        const std::vector<GdiCall> drawn = callsFrom(before);
        EXPECT_TRUE(notices().balanced()) << "mode " << mode;
        // The focus mark serves as the sign that a screen drawing went on past the page lines. The
        // other two modes do not draw it at all.
        EXPECT_EQ(countOf(drawn, "drawFocusRect"), mode == FlowchartControl::kDrawScreen ? 1u : 0u)
            << "the screen feedback is drawn after the missing page lines";
    }
    // One notice for each of the three modes drawn, so being balanced is not just a matter of no
    // notices having been sent.
    EXPECT_EQ(notices().enterDraw, 3);
    // The printer setup exists but has no device, which shows that the drawings above really ran
    // without a printer.
    ASSERT_NE(control->printerSetup(), nullptr);
    EXPECT_FALSE(control->printerSetup()->printerDevice());

    MarkRecordingItem::throwOnOverlay() = true;
    EXPECT_THROW(draw(FlowchartControl::kDrawScreen), std::runtime_error);
    EXPECT_TRUE(notices().balanced()) << "an item that fails while drawing leaves the notices paired";
    // The fourth notice shows that the failing drawing had already begun, so its end had to be
    // told while the exception was on its way out.
    EXPECT_EQ(notices().enterDraw, 4);
}

TEST_F(PaintingTest, TheFocusMarkIsKeptInModelUnitsAndDrawnWhereTheItemIsOnTheScreen) {
    control->zoomNumerator = 200;
    // At 200 % the mark {20, 20, 40, 45} becomes {40, 40, 80, 90} and the scroll position {10, 5}
    // becomes {20, 10}. Their difference, {20, 30, 60, 80}, is what must reach the device.
    control->scrollPos = {10, 5};
    control->focusMarkShown = true;
    control->focusMarkRect = {20, 20, 40, 45};
    draw(FlowchartControl::kDrawScreen);
    const auto drawn = calls();
    const auto mark = std::find_if(drawn.begin(), drawn.end(),
                                   [](const platform::GdiCall& call) { return call.operation == "drawFocusRect"; });
    // Checked with ASSERT because `mark` is dereferenced next.
    ASSERT_NE(mark, drawn.end());
    // Twice the model size, less the scroll position at that zoom.
    EXPECT_EQ(mark->arguments, (std::vector<std::int64_t>{20, 30, 60, 80}));
}

TEST_F(PaintingTest, WithoutItemsTheSchemaIsNotToldOfADrawingButTheFeedbackIsDrawn) {
    // The rubber band gives the drawing some feedback to show although the control has no items.
    control->rubberBand.showRubberBand({10, 10, 90, 60});
    draw(FlowchartControl::kDrawScreen);
    // Tests that count notices therefore need at least one item in the control.
    EXPECT_EQ(notices(), schemamodel::DrawNoticeCounts{});
    EXPECT_EQ(countOf(calls(), "drawFocusRect"), 1u);
}

TEST_F(PaintingTest, TheGridLiesUnderAFlowchartAndUnderARouteMapOnlyWhenItBelongsToAnObject) {
    struct Case {
        const char* name;
        bool routeMap;
        bool ownedByAnObject;
        bool grid;
    };
    // The flowchart comes first because showRouteMap is not undone between rounds.
    const Case cases[] = {
        {"flowchart", false, false, true},
        {"route map of nothing", true, false, false},
        {"route map of an object", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.routeMap) showRouteMap();
        // What counts here is whether an object is set; the route map is merely one at hand.
        control->metadataObject = c.ownedByAnObject ? routeMap.get() : nullptr;
        const std::size_t before = callCount();
        draw(FlowchartControl::kDrawScreen);
        // The grid alone narrows the clip to the repaint rectangle while it draws.
        EXPECT_EQ(countOf(callsFrom(before), "intersectClipRect") > 0, c.grid);
        // The background is filled once in all three cases, so a missing grid does not mean that
        // the drawing was skipped.
        EXPECT_EQ(backgroundFills(callsFrom(before), {0, 0, kWidth, kHeight}), 1u);
    }
    // Taken back before TearDown releases the route map.
    control->metadataObject = nullptr;
}

TEST_F(PaintingTest, ATransparentControlIsNotFilledAndShowsItsBoundsOnlyWhileTheFormIsLaidOut) {
    struct Case {
        const char* name;
        bool transparent;
        std::int32_t controlMode;
        bool filled;
        bool bounds;
    };
    // The two transparent cases differ in the control mode alone: 0 while the form is laid out, 1
    // while it runs.
    const Case cases[] = {
        {"opaque", false, 0, true, false},
        {"transparent, running form", true, 1, false, false},
        {"transparent, form being laid out", true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->setTransparent(c.transparent);
        control->setMode(c.controlMode);
        control->setBorderDescr(pelta::BorderDescr{});
        const std::size_t before = callCount();
        draw(FlowchartControl::kDrawScreen);
        const std::vector<GdiCall> drawn = callsFrom(before);
        EXPECT_EQ(backgroundFills(drawn, {0, 0, kWidth, kHeight}) > 0, c.filled);
        // The bounds are four dotted lines, one for each side. The pen is looked up by its handle,
        // and the lookup can come back empty, so it is tested before its style is read.
        const auto dotted = std::count_if(drawn.begin(), drawn.end(), [](const GdiCall& call) {
            auto pen = platform::processGdi().describeObject(call.pen);
            return call.operation == "lineTo" && pen && pen->dashStyle() == PS_DOT;
        });
        EXPECT_EQ(dotted == 4, c.bounds);
    }
}

TEST_F(PaintingTest, TheWindowsPaintDrawsTheInvalidPartAtTheScrollPositionAndRefreshesTheFormatState) {
    pelta::AttachOptions options;
    options.rect = RECT{0, 0, kWidth, kHeight};
    auto& window = static_cast<pelta::Window&>(*control);
    // The paint below goes through the window, unlike the other tests that call the drawing
    // directly, so the control has to be attached first.
    ASSERT_TRUE(window.attach(HWND{}, options));
    addDecoration({50, 50, 100, 100}, u"scrolled");
    control->scrollPos = {20, 10};
    auto* format = control->editingServices.find<FormatService>();
    ASSERT_NE(format, nullptr);
    ASSERT_TRUE(format->formatStateStale()) << "a control not painted yet";
    // Compared as a difference, so notices sent before the paint do not matter.
    const schemamodel::DrawNoticeCounts before = notices();

    const RECT invalid{0, 0, 150, 150};
    window.InvalidateRect(&invalid, FALSE);
    // UpdateWindow paints the invalid part at once, so the test needs no message loop.
    window.UpdateWindow();
    ASSERT_TRUE(window.lastPaintDc());
    // The window paints into a device context of its own, so its list is read here and not that of
    // the fixture's device.
    const std::vector<GdiCall> drawn = platform::processGdi().displayList(window.lastPaintDc());
    EXPECT_FALSE(format->formatStateStale());
    EXPECT_EQ(notices().enterDraw, before.enterDraw + 1);
    EXPECT_TRUE(notices().balanced());
    // The frame {50, 50, 100, 100} less the scroll position {20, 10} is {30, 40, 80, 90}.
    const bool bodyScrolled = std::any_of(drawn.begin(), drawn.end(), [](const GdiCall& call) {
        return polygonBox(call) == std::vector<std::int64_t>{30, 40, 80, 90};
    });
    EXPECT_TRUE(bodyScrolled);
    window.detach();
}

// A small order flow, painted as the screen shows it with one step selected, written
// as SVG for a person to look at.
TEST_F(PaintingTest, ASmallFlowchartPaintsAsAPersonWouldDrawIt) {
    control->setColor(visual::kBackColor, tavo::Color::fromRgb(RGB(255, 255, 255)));
    // Hands the item back, so that colouring can wrap the call that makes it.
    const auto tinted = [this](ISchemaItem* item, COLORREF colour) {
        itemModel(item)->setColor(0, tavo::Color::fromRgb(colour));
        return item;
    };
    ISchemaItem* start = tinted(addDecoration({20, 20, 140, 60}, u"Start", 13), RGB(200, 240, 200));
    ISchemaItem* take = tinted(addDecoration({20, 100, 140, 150}, u"Take order"), RGB(200, 220, 250));
    ISchemaItem* check = tinted(addRoutePoint({20, 190, 140, 240}, u"Check stock"), RGB(250, 240, 200));
    ISchemaItem* invoice = tinted(addDecoration({240, 190, 360, 240}, u"Send invoice", 10), RGB(250, 220, 220));
    ISchemaItem* end = tinted(addDecoration({240, 100, 360, 140}, u"End", 13), RGB(220, 220, 220));
    // Joins two steps by their ids and puts an arrow at the line's end. The points are not worked
    // out from the steps, so they have to be given to fit the frames.
    const auto arrow = [this](std::vector<tavo::Point> points, ISchemaItem* from, ISchemaItem* to) {
        ISchemaItem* line = addLine(std::move(points), from->getId(), to->getId(), false, u"");
        lineModel(line)->setEndArrow(1);
    };
    // From the middle of Start's lower edge, (80, 60), to the middle of the upper edge of the next
    // step, (80, 100).
    arrow({{80, 60}, {80, 100}}, start, take);
    arrow({{80, 150}, {80, 190}}, take, check);
    arrow({{140, 215}, {240, 215}}, check, invoice);
    arrow({{300, 190}, {300, 140}}, invoice, end);
    // The selected step is also made current, so the picture shows a selection frame.
    select({take});
    control->currentItemId = take->getId();

    draw(FlowchartControl::kDrawScreen);
    const std::string svg = platform::SvgWriter(platform::processGdi()).writeContext(device);
    for (const char* title : {"Start", "Take order", "Check stock", "Send invoice", "End"})
        EXPECT_NE(svg.find(title), std::string::npos) << title;
    // A lower bound, one for each of the five steps, because other parts of the picture may be
    // polygons too.
    EXPECT_GE(countOf(calls(), "polygon"), 5u) << "every step has its outline";
    EXPECT_GT(selectionFrameCalls(calls()), 0u);
    // The checks above work on the string in memory; the file is an extra, and failing to write it
    // does not fail the test.
    std::ofstream(::testing::TempDir() + "painted_flowchart.svg") << svg;
}

}  // namespace
}  // namespace drafel::testing
