// The offset of a dragged segment and the rubber outline of a dragged line. The
// fake control maps client pixels to model units one to one, except where a test
// gives it the control's own mapping with a zoom and a scroll position.
#include "view/WindowMapping.h"
#include "items/LineEndGrab.h"

#include "LineDrawingFixture.h"

namespace drafel::testing {
namespace {

using Points = std::vector<tavo::Point>;

// Inner segment horizontal (100..300 at y 200) and vertical (x 200, 100..200).
const Points kZigzag{{100, 100}, {100, 200}, {300, 200}, {300, 300}};
const Points kStepped{{100, 100}, {200, 100}, {200, 200}, {300, 200}};

struct SegmentDragCase {
    Points points;
    tavo::Point grab;
    tavo::Point offset;
    bool grid;
    tavo::Point feedbackMove;
    tavo::Rect delta;
    const char* what;
};

TEST_F(LineDrawingFixture, ADraggedSegmentMovesAcrossOnlySnapsAndStopsBeforeItsNeighbour) {
    host.gridStep = 10;
    const SegmentDragCase cases[] = {
        {kZigzag, {200, 200}, {7, 13}, true, {0, 13}, {0, 0, 0, 210}, "horizontal, 213 snapped to the row 210"},
        {kZigzag, {200, 200}, {7, 16}, true, {0, 16}, {0, 0, 0, 220}, "horizontal, 216 snapped to 220"},
        {kZigzag, {200, 200}, {0, 95}, false, {0, 89}, {0, 0, 0, 289}, "stops 11 before the next segment's end"},
        {kZigzag, {200, 200}, {0, -95}, false, {0, -89}, {0, 0, 0, 111}, "stops 11 before the previous one's start"},
        {kStepped, {200, 150}, {13, 7}, true, {13, 0}, {0, 0, 210, 0}, "vertical, 213 snapped to the column 210"},
        {kStepped, {200, 150}, {-150, 7}, false, {-89, 0}, {0, 0, 111, 0}, "vertical, stopped by the first segment"},
    };
    for (const SegmentDragCase& c : cases) {
        const auto line = addLine(c.points, false);
        select(line);
        host.gridEnabled = c.grid;
        tavo::Rect feedback{10, 20, 30, 40};
        tavo::Rect delta{};
        line.item->getSegmentDragRect(c.offset, c.grab, 0, feedback, delta);
        const tavo::Point m = c.feedbackMove;
        EXPECT_EQ(feedback, (tavo::Rect{10 + m.x, 20 + m.y, 30 + m.x, 40 + m.y})) << c.what;
        EXPECT_EQ(delta, c.delta) << c.what;
    }
}

TEST_F(LineDrawingFixture, AGrabOffAMovableSegmentMovesTheFeedbackWhole) {
    const auto line = addLine(kZigzag, false);
    tavo::Rect feedback{10, 20, 30, 40};
    tavo::Rect delta{};
    line.item->getSegmentDragRect({7, 13}, {200, 200}, 0, feedback, delta);  // not selected
    EXPECT_EQ(feedback, (tavo::Rect{17, 33, 37, 53}));
    EXPECT_EQ(delta, (tavo::Rect{0, 0, 0, 13}));
    select(line);
    feedback = {10, 20, 30, 40};
    line.item->getSegmentDragRect({7, 13}, {100, 150}, 0, feedback, delta);  // the first segment
    EXPECT_EQ(feedback, (tavo::Rect{17, 33, 37, 53}));
    EXPECT_EQ(delta, (tavo::Rect{0, 0, 0, 13}));
}

class LineOutlineTest : public LineDrawingFixture {
  protected:
    // The one polyline drawn, its points in order; it must be drawn dotted by XOR.
    Points outlineOf(const Element<RecordingLineItem>& line, const tavo::Point& press, const tavo::Point& offset) {
        mark();
        const Points before = pointsOf(line);
        const auto markers = markersOf(line);
        line.item->drawDragOutline(screen, dc, press, {offset.x, offset.y, offset.x, offset.y});
        EXPECT_EQ(pointsOf(line), before) << "the preview leaves the points";
        EXPECT_EQ(markersOf(line), markers) << "and the pinned segments";
        EXPECT_FALSE(line.item->isRedrawSuppressed());
        EXPECT_EQ(host.count("redraw"), 0u);
        const auto drawn = calls("polyline");
        if (drawn.empty()) return {};
        EXPECT_EQ(drawn.size(), 1u);
        const auto& state = *drawn[0].drawnWith;
        EXPECT_EQ(state.rop2, R2_XORPEN);
        EXPECT_EQ(gdi.describeObject(state.pen)->dashStyle(), static_cast<DWORD>(PS_DOT));
        Points out;
        const auto& a = drawn[0].arguments;
        for (std::size_t i = 1; i + 1 < a.size(); i += 2)
            out.push_back({static_cast<std::int32_t>(a[i]), static_cast<std::int32_t>(a[i + 1])});
        return out;
    }
};

TEST_F(LineOutlineTest, AnInnerSegmentIsPreviewedMovedAcrossOntoTheGrid) {
    host.gridStep = 10;
    const auto line = addLine(kZigzag, false);
    lineModel(line)->setLineMarkers({{{100, 200}, {300, 200}, 1}});
    select(line);
    EXPECT_EQ(outlineOf(line, {200, 200}, {7, 13}), (Points{{100, 100}, {100, 210}, {300, 210}, {300, 300}}));
}

// A line whose model lets every segment move: a drag of its first segment pins it
// but moves no point, and the outline shows the line where it stays.
TEST_F(LineOutlineTest, ADraggedFirstSegmentIsPreviewedWhereItStays) {
    const auto previewed = addLine(kZigzag, false);
    const auto dropped = addLine(kZigzag, false);
    for (const auto* line : {&previewed, &dropped})
        lineModel(*line)->setMovableSegmentRule(schemamodel::kAllSegmentsMovable);
    host.selectedIds = {static_cast<std::uint32_t>(previewed.id()), static_cast<std::uint32_t>(dropped.id())};
    ASSERT_TRUE(previewed.item->hitTestMovableSegment(100, 150));

    EXPECT_EQ(outlineOf(previewed, {100, 150}, {20, 5}), kZigzag);
    dropped.item->LineItem::dragBy({100, 150}, {20, 5, 20, 5});
    EXPECT_EQ(pointsOf(dropped), kZigzag);
    EXPECT_EQ(markersOf(dropped), (std::vector<LineMarker>{{{120, 100}, {120, 200}, 0}})) << "pinned where dragged";
}

TEST_F(LineOutlineTest, AMovedLineShowsWhatMovesWithIt) {
    const auto item = addItem({0, 0, 50, 50});
    const Points bent{{100, 100}, {200, 100}, {200, 200}};
    const auto decorative = addLine(bent, true);
    EXPECT_EQ(outlineOf(decorative, {150, 100}, {10, 20}), (Points{{110, 120}, {210, 120}, {210, 220}}));
    const auto freeConnection = addLine(bent, false);
    EXPECT_EQ(outlineOf(freeConnection, {150, 100}, {10, 20}), (Points{{110, 120}, {210, 120}}))
        << "a free connection line shows its first segment";
    const auto held = addLine(bent, false, item.id(), -1);
    EXPECT_TRUE(outlineOf(held, {150, 100}, {10, 20}).empty()) << "a line held by an item shows nothing";
}

// A control that offers one item and port under the pointer.
class PortOfferingHost : public FakeItemHost {
  public:
    ISchemaItem* offered = nullptr;
    std::int32_t port = 0;
    std::int32_t hitTestItem(const tavo::Point&, tavo::InterfacePtr<ISchemaItem>& item, std::uint32_t,
                             std::int32_t) override {
        item = tavo::InterfacePtr<ISchemaItem>(offered);
        return offered ? port : 0;
    }
};

class LineEndOutlineTest : public LineOutlineTest {
  protected:
    LineEndOutlineTest() {
        offering.gridEnabled = false;
        offering.itemsById = host.itemsById;
    }
    void offer(const Element<PortItem>& item, std::int32_t port) {
        offering.offered = item.item;
        offering.port = port;
    }
    Element<RecordingLineItem> lineOffered(const Points& points, bool decorative, std::int32_t beginItem = -1) {
        auto line = addLine(points, decorative, beginItem, -1);
        offering.itemsById = host.itemsById;
        line.item->setOwner(&offering);
        return line;
    }
    PortOfferingHost offering;
};

TEST_F(LineEndOutlineTest, AFreeEndDraggedNearlyInLinePreviewsAStraightLine) {
    const auto line = lineOffered({{100, 100}, {200, 100}}, true);
    // The end end dragged to (250, 103): 3 off its begin's row.
    EXPECT_EQ(outlineOf(line, {200, 100}, {50, 3}), (Points{{100, 100}, {250, 100}}));
    // The begin end dragged to (100, 90): a vertical drag, too far off to straighten.
    const Points moved = outlineOf(line, {100, 100}, {0, -10});
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved.front(), (tavo::Point{100, 90}));
    EXPECT_EQ(moved.back(), (tavo::Point{200, 100}));
    EXPECT_TRUE(calls("patBlt").empty());
}

TEST_F(LineEndOutlineTest, TheBodyOfAnItemIsFramedAndItsPortMarked) {
    auto target = addItem({300, 50, 350, 150});
    target.item->portPoint = {300, 100};
    const auto line = lineOffered({{100, 100}, {200, 100}}, true);
    offer(target, 5);
    const Points preview = outlineOf(line, {200, 100}, {110, 0});
    ASSERT_GE(preview.size(), 2u);
    EXPECT_EQ(preview.front(), (tavo::Point{100, 100}));
    EXPECT_EQ(preview.back(), (tavo::Point{300, 100}));
    const auto frames = calls("drawFocusRect");
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto g = static_cast<std::int32_t>(i);
        EXPECT_EQ(rectOf(frames[i]), (tavo::Rect{300 - g, 50 - g, 350 + g, 150 + g})) << i;
    }
    const auto marks = calls("patBlt");
    ASSERT_EQ(marks.size(), 1u);
    // The port mark (half size 1) grown by 1, inverted.
    EXPECT_EQ(marks[0].arguments, (std::vector<std::int64_t>{298, 98, 5, 5, PATINVERT}));
}

TEST_F(LineEndOutlineTest, AConnectionLineOverItsOwnOtherItemGetsNoPort) {
    auto begin = addItem({0, 50, 100, 150});
    begin.item->portPoint = {100, 100};
    const auto line = lineOffered({{100, 100}, {200, 100}}, false, begin.id());
    offer(begin, 3);
    const Points preview = outlineOf(line, {200, 100}, {-120, 0});
    EXPECT_TRUE(calls("patBlt").empty());
    ASSERT_GE(preview.size(), 2u);
    EXPECT_EQ(preview.back(), (tavo::Point{80, 100})) << "the end stays free under the pointer";
}

// A free end of a decorative line of three or more points dragged: the outline shows
// the points the drop stores, whether the line straightens (a tie of |dx| = |dy|
// within 5 goes vertical), keeps its shape with its end segments following, or is
// laid afresh from the side its free fixed end leaves by (that of the first
// segment). A fixed end on a shape's facing port faces the dragged end in both.
TEST_F(LineEndOutlineTest, ADraggedEndOfAShapedLinePreviewsWhatTheDropStores) {
    const Points bent{{100, 100}, {200, 100}, {200, 200}};
    const Points fiveBends{{100, 100}, {150, 100}, {150, 200}, {250, 200}, {250, 300}};
    const struct {
        const char* what;
        Points points;
        tavo::Point press, drag;
        bool grid;
        bool fixedOnFacingPort;
        Points dropped;  // worked out by hand where it shows the rule
    } cases[] = {
        {"a tie of 3 goes vertical", bent, {200, 200}, {-97, -97}, false, false, {{100, 100}, {100, 103}}},
        {"a tie of 5 goes vertical", bent, {200, 200}, {-95, -95}, false, false, {{100, 100}, {100, 105}}},
        {"a tie beyond 5 does not straighten", bent, {200, 200}, {-94, -94}, false, false, {}},
        {"4 off the row goes horizontal", bent, {200, 200}, {-40, -96}, false, false, {{100, 100}, {160, 100}}},
        {"the begin dragged straight onto the end's column", bent, {100, 100}, {98, 60}, false, false,
         {{200, 160}, {200, 200}}},
        {"the end segments follow", bent, {200, 200}, {30, 10}, false, false, {{100, 100}, {230, 100}, {230, 210}}},
        {"the end segments follow onto the grid", bent, {200, 200}, {31, 9}, true, false, {}},
        {"the begin dragged past its knee: laid afresh", bent, {100, 100}, {150, 0}, false, false, {}},
        {"laid afresh, the fixed end leaving by its first segment's side", fiveBends, {100, 100}, {80, 0}, false,
         false, {}},
        {"the fixed begin on a facing port", {{149, 100}, {250, 100}, {250, 200}}, {250, 200}, {-130, 100}, false,
         true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        offering.gridEnabled = c.grid;
        std::int32_t beginItem = -1;
        if (c.fixedOnFacingPort) {
            auto shape = addItem({50, 50, 150, 150});
            shape.item->portsOnFrame = true;
            shape.item->setOwner(&offering);
            beginItem = shape.id();
        }
        auto previewed = lineOffered(c.points, true, beginItem);
        auto dropped = lineOffered(c.points, true, beginItem);
        if (c.fixedOnFacingPort)
            offering.attachedLines[beginItem] = {
                {static_cast<std::uint32_t>(previewed.id()), kFacingPort, kLineBeginEnd},
                {static_cast<std::uint32_t>(dropped.id()), kFacingPort, kLineBeginEnd}};
        const Points preview = outlineOf(previewed, c.press, c.drag);
        dropped.item->LineItem::dragBy(c.press, {c.drag.x, c.drag.y, c.drag.x, c.drag.y});
        EXPECT_EQ(preview, pointsOf(dropped));
        if (!c.dropped.empty()) {
            EXPECT_EQ(pointsOf(dropped), c.dropped);
        }
        if (c.fixedOnFacingPort) {
            EXPECT_EQ(pointsOf(dropped).front(), (tavo::Point{100, 149})) << "its bottom port";
        }
    }
}

// A control that converts as the real one does: the screen DPI, a zoom and a scroll
// position (model units) between client pixels, device pixels and model units.
class MappedHost : public FakeItemHost {
  public:
    WindowMapping mapping;
    ViewScale viewScale() const {
        ViewScale scale;
        mapping.fillViewScale(scale);
        return scale;
    }
    tavo::Point getScrollPos() override { return mapping.scrollPos; }
    void clientToModelPoint(tavo::Point& p) override { p = mapping.clientToModelPoint(p); }
    void modelToDevicePoint(tavo::Point& p) override { p = mapping.modelToDevicePoint(p); }
    void modelToDeviceX(std::int32_t& x) override { x = mapping.modelToDeviceX(x); }
    void modelToDeviceY(std::int32_t& y) override { y = mapping.modelToDeviceY(y); }
    void deviceToModelRect(tavo::Rect& r) override { r = mapping.deviceToModelRect(r); }
};

// The mark that a free end drags along is the end's grab area shrunk to 6 x 6 model
// units around the dragged point, at any zoom and wherever the view is scrolled.
TEST(LineEndGrabMark, LiesAroundTheDraggedPointWhateverTheZoomAndScroll) {
    struct Case {
        std::int32_t zoom;
        tavo::Point scroll;
    };
    const Case cases[] = {{100, {0, 0}}, {100, {30, 40}}, {200, {30, 40}}, {150, {31, 17}}};
    for (const Case& c : cases) {
        MappedHost host;
        host.mapping.zoomPercent = c.zoom;
        host.mapping.scrollPos = c.scroll;
        EXPECT_EQ(movedLineEndGrabMark(host, host.viewScale(), {200, 100}, {50, 30}, 5), (tavo::Rect{247, 127, 253, 133}))
            << c.zoom << "% scrolled to " << c.scroll.x << "," << c.scroll.y;
    }
}

// A free decorative end dragged in a scrolled view: what the outline shows is what
// the drop lays, the mark the dragged end keeps clear of included.
TEST_F(LineOutlineTest, AFreeEndsPreviewInAScrolledViewIsTheShapeTheDropLays) {
    MappedHost mapped;
    mapped.gridEnabled = false;
    mapped.mapping.scrollPos = {30, 40};
    const ViewScale scrolled = mapped.viewScale();
    // (-85, 10) comes so close to the begin that the shape turns back around the mark.
    const tavo::Point drags[] = {{-90, -30}, {-90, 30}, {-120, -10}, {-95, 60}, {40, 70}, {-85, 10}};
    for (const tavo::Point& d : drags) {
        SCOPED_TRACE(::testing::Message() << "dragged by " << d.x << "," << d.y);
        auto previewed = addLine({{100, 100}, {200, 100}}, true);
        auto dropped = addLine({{100, 100}, {200, 100}}, true);
        previewed.item->setOwner(&mapped);
        dropped.item->setOwner(&mapped);
        mark();
        previewed.item->drawDragOutline(scrolled, dc, {200 - 30, 100 - 40}, {d.x, d.y, d.x, d.y});
        const auto drawn = calls("polyline");
        ASSERT_EQ(drawn.size(), 1u);
        Points preview;
        const auto& a = drawn[0].arguments;
        for (std::size_t i = 1; i + 1 < a.size(); i += 2)
            preview.push_back(mapped.mapping.clientToModelPoint(
                {static_cast<std::int32_t>(a[i]), static_cast<std::int32_t>(a[i + 1])}));
        dropped.item->LineItem::dragBy({200, 100}, {d.x, d.y, d.x, d.y});
        EXPECT_EQ(preview, pointsOf(dropped));
        EXPECT_EQ(pointsOf(previewed), (Points{{100, 100}, {200, 100}}));
    }
}

}  // namespace
}  // namespace drafel::testing
