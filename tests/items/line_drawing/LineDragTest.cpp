// The offset of a dragged segment and the rubber outline of a dragged line. The
// fake control maps client pixels to model units one to one.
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

}  // namespace
}  // namespace drafel::testing
