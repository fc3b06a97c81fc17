// The overlay of a selected line, its label, hint areas, hit codes, distance and
// cursors. At 100 % and 96 DPI device pixels equal model units, so the expected
// marks are worked out by hand in model units.
#include <string>

#include "pelta/cursors.h"
#include "pelta/metrics.h"
#include "win/system_colors.h"
#include "win/user.h"

#include "LineDrawingFixture.h"

namespace drafel::testing {
namespace {

using Points = std::vector<tavo::Point>;

class LineOverlayTest : public LineDrawingFixture {};

// One row of the end square table: how the line is attached, and which of its two squares must
// then be red. `what` is added to each failed check, so the failing row can be told from the
// others.
struct EndMarkCase {
    bool decorative;
    bool beginAttached;
    bool endAttached;
    bool beginRed;
    bool endRed;
    const char* what;
};

// Red needs both conditions at once: the line is not decorative and the end in question has no
// item. The last row has two free ends and still expects the text colour twice, because the line
// is decorative.
TEST_F(LineOverlayTest, EndSquaresShowRedOnlyOnAFreeEndOfAConnectionLine) {
    const auto item = addItem({0, 0, 50, 50});
    const EndMarkCase cases[] = {
        {false, true, false, false, true, "connection line, end end free"},
        {false, false, true, true, false, "connection line, begin end free"},
        {false, true, true, false, false, "connection line, both attached"},
        {true, false, false, false, false, "decorative line, both free"},
    };
    // The expected colour is read from the system at run time, so the test holds under any colour
    // scheme.
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    for (const EndMarkCase& c : cases) {
        // The recorded list keeps growing on the same context. Without a new mark in each round,
        // the second case would count four rectangles instead of two.
        mark();
        // An id of -1 stands for an end with no item.
        const auto line = addLine({{100, 100}, {200, 100}, {200, 200}}, c.decorative, c.beginAttached ? item.id() : -1,
                                  c.endAttached ? item.id() : -1);
        line.item->drawOverlay(screen, dc, {}, false, false);
        const auto marks = calls("rectangle");
        // This has to stop the test on failure, since the checks below index both marks.
        ASSERT_EQ(marks.size(), 2u) << c.what;
        // Half size (28 / 5) / 2 = 2: 5 x 5 pixels around each end.
        EXPECT_EQ(rectOf(marks[0]), (tavo::Rect{98, 98, 103, 103})) << c.what;
        // The begin square is recorded first, then the end square. Around (200, 200) the pixels
        // 198 to 202 are covered, and the right and bottom edges are exclusive, hence 203.
        EXPECT_EQ(rectOf(marks[1]), (tavo::Rect{198, 198, 203, 203})) << c.what;
        EXPECT_EQ(brushColour(marks[0]), c.beginRed ? RGB(255, 0, 0) : text) << c.what;
        EXPECT_EQ(brushColour(marks[1]), c.endRed ? RGB(255, 0, 0) : text) << c.what;
    }
}

// The fourth argument of drawOverlay is true here, and the end squares are then filled with the
// window background colour. The line is decorative, so red for a free end plays no part.
TEST_F(LineOverlayTest, TheCurrentLineHasLightMarks) {
    const auto line = addLine({{100, 100}, {200, 100}}, true);
    line.item->drawOverlay(screen, dc, {}, true, false);
    for (const auto& mark : calls("rectangle")) EXPECT_EQ(brushColour(mark), GetSysColor(COLOR_WINDOW));
}

TEST_F(LineOverlayTest, InnerSegmentsGetMiddleSquaresAndInnerVerticesDiamonds) {
    // Three points: no inner segment; the one vertex drawn from both its segments.
    const auto bent = addLine({{100, 100}, {200, 100}, {200, 200}}, true);
    bent.item->drawOverlay(screen, dc, {}, false, false);
    // These two are the end squares. The path has only a first and a last segment, so no middle
    // square is added.
    EXPECT_EQ(rectangles().size(), 2u);
    const auto diamonds = calls("polygon");
    ASSERT_EQ(diamonds.size(), 2u);
    // Count 4, then the corners top, right, bottom, left; half diagonal 12 / 5 = 2.
    const std::vector<std::int64_t> at200x100{4, 200, 98, 202, 100, 200, 102, 198, 100};
    EXPECT_EQ(diamonds[0].arguments, at200x100);
    EXPECT_EQ(diamonds[1].arguments, at200x100);

    // Drops the marks of the bent line, whose two squares and two diamonds would otherwise be
    // counted with those of the stepped one.
    mark();
    const auto stepped = addLine({{100, 100}, {200, 100}, {200, 200}, {300, 200}}, true);
    stepped.item->drawOverlay(screen, dc, {}, false, false);
    const auto squares = rectangles();
    // Two end squares come first, followed by one middle square for the single inner segment from
    // (200, 100) to (200, 200).
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_EQ(squares[2], (tavo::Rect{198, 148, 203, 153}));  // the middle of the vertical inner segment
    // Two inner vertices, each drawn once by the segment before it and once by the segment after
    // it, make four.
    EXPECT_EQ(calls("polygon").size(), 4u);
}

TEST_F(LineOverlayTest, ALineOfOnePointDrawsNothing) {
    const auto line = addLine({{100, 100}}, false);
    line.item->drawOverlay(screen, dc, {}, false, false);
    EXPECT_TRUE(calls("rectangle").empty());
    EXPECT_TRUE(calls("polygon").empty());
    // 1'000'000 is the answer when no segment lies beside the point. One point makes no segment,
    // so even the point itself gets that answer.
    EXPECT_EQ(line.item->distanceToPoint({100, 100}), 1'000'000);
}

// --- label ----------------------------------------------------------------------------

class LineLabelTest : public LineDrawingFixture {
  protected:
    // The rectangle the label was drawn into.
    tavo::Rect labelOf(const Points& points, std::int32_t location = 0) {
        // Lets a test call this several times: each call adds another line to the same context,
        // and only the newest label may be counted.
        mark();
        const auto line = addLine(points, true);
        giveContext(*line.item);
        line.item->setTitleText(u"Label text");
        line.item->setTextLocation(location);
        line.item->drawOverlay(screen, dc, {}, false, false);
        const auto texts = calls("drawText");
        EXPECT_EQ(texts.size(), 1u);
        // ASSERT_EQ cannot be used in a function that returns a value, so the empty case is
        // handled by hand. The caller then gets a zero rectangle and the failure is already
        // recorded.
        if (texts.empty()) return {};
        EXPECT_EQ(texts[0].text, u"Label text");
        return rectOf(texts[0], 1);  // after the count
    }
    // The right edge is exclusive, so the last pixel is right - 1. For left 100 and right 105 the
    // centre is 100 + 4 / 2 = 102; an even width rounds down to the left.
    static std::int32_t centreX(const tavo::Rect& r) { return r.left + (r.right - r.left - 1) / 2; }
    static std::int32_t centreY(const tavo::Rect& r) { return r.top + (r.bottom - r.top - 1) / 2; }
};

// The exclusive bottom of 100 puts the last label row at 99, directly above the line. Horizontally
// the label is centred on the first segment, (100 + 300) / 2 = 200, and the second segment has no
// influence.
TEST_F(LineLabelTest, OnAHorizontalFirstSegmentTheLabelSitsOnTheLine) {
    const tavo::Rect r = labelOf({{100, 100}, {300, 100}, {300, 200}});
    EXPECT_EQ(r.bottom, 100);
    EXPECT_LT(r.top, 99);
    EXPECT_EQ(centreX(r), 200);
}

TEST_F(LineLabelTest, OnAVerticalFirstSegmentTheLabelIsCentred) {
    const tavo::Rect r = labelOf({{100, 100}, {100, 300}});
    EXPECT_EQ(centreX(r), 100);
    EXPECT_EQ(centreY(r), 200);
}

// The first segment is only 10 long, too short to centre the text on it. The label therefore keeps
// to the start point and runs on in the direction of the segment: its left edge is 100 + 1 when
// running right, and its exclusive right edge 300 + 1 when running left.
TEST_F(LineLabelTest, AShortFirstSegmentPushesTheLabelPastTheStart) {
    const tavo::Rect right = labelOf({{100, 100}, {110, 100}, {110, 300}});
    EXPECT_EQ(right.left, 101);
    EXPECT_EQ(right.bottom, 100);
    // Running left, the label ends on the start point.
    const tavo::Rect left = labelOf({{300, 100}, {290, 100}, {290, 300}});
    EXPECT_EQ(left.right, 301);
}

// Location 1 measures along the whole path, while location 0 uses the first segment alone. In the
// first case the total is 150, so the label centres on x = 100 + 75 = 175, not on the segment's
// own middle at 150.
TEST_F(LineLabelTest, AtTheMiddleOfTheLineTheLabelGoesHalfWayAlongIt) {
    // Legs of 100 and 50: half-way is 75 along the first leg.
    const tavo::Rect r = labelOf({{100, 100}, {200, 100}, {200, 150}}, 1);
    EXPECT_EQ(r.bottom, 100);
    EXPECT_EQ(centreX(r), 175);
    // Legs of 50 and 100: half-way is 25 down the second, vertical leg, centred there.
    const tavo::Rect down = labelOf({{100, 100}, {150, 100}, {150, 200}}, 1);
    EXPECT_EQ(centreX(down), 150);
    EXPECT_EQ(centreY(down), 125);
}

// The label is one line in the line's text colour, or in print black when the view
// draws for print, over a transparent background; the context keeps its own state.
TEST_F(LineLabelTest, TheLabelIsOneLineInTheTextColourOrInPrintBlack) {
    const auto line = addLine({{100, 100}, {300, 100}}, true);
    giveContext(*line.item);
    line.item->setTitleText(u"Label text");
    line.model->setColor(schemamodel::kTextColor, tavo::Color::fromRgb(RGB(200, 100, 50)));
    // A colour used nowhere else in the test, so that a text colour left behind by the drawing
    // would show up in the state check below.
    gdi.setTextColor(dc, RGB(9, 9, 9));
    // A copy that differs from the screen scale only in the print flag, so a change of colour can
    // come from nothing else.
    ViewScale printing = screen;
    printing.printBlack = true;
    const std::pair<const ViewScale*, COLORREF> cases[] = {{&screen, RGB(200, 100, 50)},
                                                           {&printing, pelta::kPrintBlackColor}};
    for (const auto& [scale, colour] : cases) {
        mark();
        line.item->drawOverlay(*scale, dc, {}, false, false);
        const auto texts = calls("drawText");
        ASSERT_EQ(texts.size(), 1u);
        ASSERT_TRUE(texts[0].drawnWith);
        EXPECT_EQ(texts[0].drawnWith->textColour, colour);
        // `drawnWith` holds the state at the moment of the call, while deviceState gives the state
        // after drawOverlay has returned. Comparing both shows that the mode was changed for the
        // text and then put back.
        EXPECT_EQ(texts[0].drawnWith->bkMode, TRANSPARENT);
        // The format flags are the last argument. DT_NOPREFIX keeps an ampersand in a title as a
        // plain character instead of underlining the next one.
        EXPECT_EQ(texts[0].arguments.back(), DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(gdi.deviceState(dc)->textColour, RGB(9, 9, 9));
        EXPECT_EQ(gdi.deviceState(dc)->bkMode, OPAQUE);
    }
}

TEST_F(LineLabelTest, ALineWithoutTitleHasNoLabel) {
    const auto line = addLine({{100, 100}, {300, 100}}, true);
    line.item->drawOverlay(screen, dc, {}, false, false);
    EXPECT_TRUE(calls("drawText").empty());
}

TEST_F(LineLabelTest, TheLabelCountsForTheDistance) {
    // distanceToPoint takes no device context, so the host has to offer one on which the label
    // text can be measured.
    host.referenceDevice = dc;
    const auto line = addLine({{100, 100}, {300, 100}}, true);
    const tavo::Point above{200, 70};
    EXPECT_EQ(line.item->distanceToPoint(above), 30);
    giveContext(*line.item);
    line.item->setTitleText(u"Label text");
    // labelOf draws a second line with the same points and title, which gives the label rectangle
    // to expect for the first line. The distance is then taken to the label's top edge instead of
    // the 30 down to the segment.
    const tavo::Rect r = labelOf({{100, 100}, {300, 100}});
    EXPECT_EQ(line.item->distanceToPoint(above), std::abs(70 - r.top));
}

TEST_F(LineLabelTest, TheTitleEditorOpensOverTheLabelWithRoomForTheCaret) {
    host.referenceDevice = dc;
    host.backColor = RGB(1, 2, 3);
    const Points points{{100, 100}, {300, 100}};
    const tavo::Rect label = labelOf(points);
    const auto line = addLine(points, true);
    giveContext(*line.item);
    line.item->setTitleText(u"Label text");
    TitleEditLayout layout;
    EXPECT_TRUE(line.item->getTitleEditLayout(layout));
    // One pixel is added on each side and two more on the right for the caret. A label of {150,
    // 84, 250, 100} would give {149, 83, 253, 101}.
    EXPECT_EQ(layout.titleRect, (tavo::Rect{label.left - 1, label.top - 1, label.right + 3, label.bottom + 1}));
    EXPECT_EQ(std::u16string(layout.titleText.view()), u"Label text");
    EXPECT_EQ(layout.backColorValue, RGB(1, 2, 3));
    EXPECT_EQ(layout.horizontalAlignment, 0);
    EXPECT_EQ(layout.borderValue, 1);
}

// --- distance, hint areas -------------------------------------------------------------------

TEST_F(LineDrawingFixture, TheDistanceIsTheNearestSegmentAcrossItsDirection) {
    const auto line = addLine({{100, 100}, {200, 100}, {200, 200}}, true);
    struct Case {
        tavo::Point point;
        std::int32_t distance;
    };
    // A segment counts only if the point lies within its extent, and the smallest distance wins.
    // For (170, 150) the horizontal segment is 50 away and the vertical one 30, so 30 is expected;
    // (230, 150) lies past the horizontal one, which leaves only the vertical.
    const Case cases[] = {
        {{150, 130}, 30}, {{150, 90}, 10}, {{230, 150}, 30}, {{170, 150}, 30},
        {{200, 200}, 1'000'000},  // the end of the vertical segment lies outside it (half-open)
        {{300, 300}, 1'000'000},
    };
    for (const Case& c : cases) EXPECT_EQ(line.item->distanceToPoint(c.point), c.distance) << c.point.x << "," << c.point.y;
}

class LineHintTest : public LineDrawingFixture {
  protected:
    // The members declared below are built before this body runs, so both items exist when they
    // are named.
    LineHintTest() {
        begin.item->setName(u"Start");
        end.item->setName(u"Stop");
    }
    // The tests build their expected texts from this, so they depend on the added names and not on
    // the wording of the line's own description.
    std::u16string presentation(LineItem& line) {
        orsa::BasicString text;
        line.getPresentationText(text);
        return std::u16string(text.view());
    }
    Element<PortItem> begin = addItem({0, 0, 50, 50});
    Element<PortItem> end = addItem({300, 300, 350, 350});
};

TEST_F(LineHintTest, AnAttachedConnectionLineNamesItsItemsInEditMode) {
    const auto line = addLine({{50, 25}, {200, 25}, {200, 300}}, false, begin.id(), end.id());
    std::vector<ToolTipArea> areas;
    line.item->collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 2u);
    const std::u16string expected = presentation(*line.item) + u" (Start --> Stop)";
    EXPECT_EQ(std::u16string(areas[0].text.view()), expected);
    EXPECT_EQ(std::u16string(areas[1].text.view()), expected);
    // Each segment widened by 10 across its direction.
    EXPECT_EQ(areas[0].rect, (tavo::Rect{50, 15, 200, 35}));
    // The vertical segment at x = 200 becomes 190 to 210, while its length from 25 to 300 stays as
    // it is.
    EXPECT_EQ(areas[1].rect, (tavo::Rect{190, 25, 210, 300}));
}

TEST_F(LineHintTest, WithoutBothEndsOrReadOnlyTheNamesAreLeftOut) {
    const auto free = addLine({{50, 25}, {200, 25}}, false, begin.id(), -1);
    std::vector<ToolTipArea> areas;
    free.item->collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(std::u16string(areas[0].text.view()), presentation(*free.item));

    // Stays in force for the rest of the test. The line below has both ends attached, so only the
    // read-only state can keep the names out.
    host.owner.readOnly = true;
    const auto attached = addLine({{50, 25}, {200, 25}}, false, begin.id(), end.id());
    areas.clear();
    attached.item->collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(std::u16string(areas[0].text.view()).find(u"-->"), std::u16string::npos);

    // One point gives no segment and therefore no area at all.
    const auto single = addLine({{50, 25}}, false);
    areas.clear();
    single.item->collectToolTipAreas(areas);
    EXPECT_TRUE(areas.empty());
}

// --- hit tests and cursors --------------------------------------------------------------------

struct HitCase {
    Points points;
    tavo::Point point;
    std::int32_t code;
    const char* what;
};

// The side follows the drawing direction from the first point to the last, at both ends alike: a
// line from (300, 100) to (200, 100) gives kHitLeft at its begin as well as at its end.
TEST_F(LineDrawingFixture, EndsGiveTheSideTheirSegmentArrivesFrom) {
    // The squares reach 3 pixels each way. In the short U the begin's covers x from 97 to 103 and
    // the end's from 99 to 105, so x = 101 lies in both and x = 98 only in the begin's.
    const HitCase cases[] = {
        {{{100, 100}, {200, 100}, {200, 200}}, {200, 200}, kHitBottom, "last segment down"},
        {{{100, 100}, {200, 100}, {200, 200}}, {203, 203}, kHitBottom, "corner of the 7 x 7 square"},
        {{{100, 100}, {200, 100}, {200, 200}}, {100, 100}, kHitRight, "first segment to the right"},
        {{{100, 100}, {200, 100}, {200, 200}}, {97, 97}, kHitRight, "other corner of the square"},
        {{{300, 100}, {200, 100}}, {200, 100}, kHitLeft, "last segment to the left"},
        {{{300, 100}, {200, 100}}, {300, 100}, kHitLeft, "first segment to the left"},
        {{{100, 200}, {100, 100}}, {100, 100}, kHitTop, "last segment up"},
        // A short U: the two squares overlap, and there the end end wins.
        {{{100, 100}, {100, 110}, {102, 110}, {102, 100}}, {101, 100}, kHitTop, "in both squares: the end's code"},
        {{{100, 100}, {100, 110}, {102, 110}, {102, 100}}, {98, 100}, kHitBottom, "in the begin's square only"},
        {{{100, 100}, {150, 150}}, {150, 150}, kHitBody, "slanted: no end code"},
        {{{100, 100}, {200, 100}}, {150, 100}, kHitBody, "on the segment"},
        {{{100, 100}, {200, 100}}, {150, 300}, kHitNothing, "away"},
    };
    for (const HitCase& c : cases) {
        const auto line = addLine(c.points, true);
        EXPECT_EQ(line.item->hitTest(pixan::_VDC{}, c.point), c.code) << c.what;
        // The frame test knows only the end codes, so a body hit has to come back as nothing and
        // other codes stay unchanged.
        EXPECT_EQ(line.item->hitTestFrame(pixan::_VDC{}, c.point), c.code == kHitBody ? kHitNothing : c.code)
            << c.what;
    }
}

TEST_F(LineDrawingFixture, OnlyInnerSegmentsOfASelectedLineAreMovable) {
    const auto line = addLine({{100, 100}, {200, 100}, {200, 200}, {300, 200}}, false);
    // Asked before select(), at the same point as the check after it, so the selection alone makes
    // the difference.
    EXPECT_FALSE(line.item->hitTestMovableSegment(200, 150)) << "not selected";
    select(line);
    EXPECT_TRUE(line.item->hitTestMovableSegment(200, 150));
    EXPECT_FALSE(line.item->hitTestMovableSegment(150, 100)) << "first segment";
    EXPECT_FALSE(line.item->hitTestMovableSegment(250, 200)) << "last segment";
    EXPECT_FALSE(line.item->hitTestMovableSegment(500, 500));
}

class LineCursorTest : public LineDrawingFixture {
  protected:
    // The cursor belongs to the process and not to the fixture, so it is put back for whichever
    // test runs next.
    ~LineCursorTest() override { SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW)); }
    // With the fake control, screen, client and model points coincide.
    std::pair<bool, std::string> pointAt(LineItem& line, const tavo::Point& p) {
        // Starting from the arrow makes a call that sets no cursor visible; otherwise the cursor
        // of the previous case would be reported.
        SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW));
        // updateCursor is given no point here, so the pointer itself has to be moved first.
        SetCursorPos(p.x, p.y);
        const bool set = line.updateCursor(pixan::_VDC{}, 0, 0);
        return {set, pelta::cursorName(GetCursor())};
    }
};

struct CursorCase {
    Points points;
    tavo::Point point;
    bool selected;
    // The expected return value of updateCursor: true where the line has set a cursor, false away
    // from it.
    bool answer;
    const char* cursor;
    const char* what;
};

// The sizing cursor points across the segment, the way it can be dragged: west-east for the
// vertical one at x = 200, north-south for the horizontal one at y = 200. Without a selection,
// ends and inner segments alike show the cursor for moving the whole line.
TEST_F(LineCursorTest, EndsShowTheCrossAndMovableSegmentsTheirAxis) {
    const Points stepped{{100, 100}, {200, 100}, {200, 200}, {300, 200}};
    const Points zigzag{{100, 100}, {100, 200}, {300, 200}, {300, 300}};
    const CursorCase cases[] = {
        {{{300, 100}, {200, 100}}, {200, 100}, true, true, "IDC_CROSS", "end of a line running left"},
        {{{300, 100}, {200, 100}}, {200, 100}, false, true, "IDC_SIZEALL", "the same end, not selected"},
        {stepped, {200, 150}, true, true, "IDC_SIZEWE", "vertical inner segment"},
        {zigzag, {200, 200}, true, true, "IDC_SIZENS", "horizontal inner segment"},
        {stepped, {200, 150}, false, true, "IDC_SIZEALL", "inner segment, not selected"},
        {stepped, {150, 100}, true, true, "IDC_SIZEALL", "first segment"},
        {stepped, {500, 500}, true, false, "IDC_ARROW", "away"},
    };
    for (const CursorCase& c : cases) {
        const auto line = addLine(c.points, false);
        // select() is called only for some rows, so the id chosen in an earlier row has to be
        // removed here.
        host.selectedIds.clear();
        if (c.selected) select(line);
        const auto [answer, cursor] = pointAt(*line.item, c.point);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(cursor, c.cursor) << c.what;
    }
}

}  // namespace
}  // namespace drafel::testing
