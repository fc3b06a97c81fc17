// Outlines of every shape laid out in a chosen frame, against points worked out by
// hand from the shape's anchor rules: W and H are the frame's size less one, the
// design box is the largest extent of the tables' design points.
#include "items/DecorationOutlines.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "geometry_test_support.h"

namespace {

using namespace drafel;
using tavo::Point;
using tavo::Rect;

// Lays a shape out at scale 100 with the angle set before the layout, which is the step that
// computes the points. The points are copied into a vector because the outline is a local and its
// storage ends with the call.
std::vector<Point> laidOut(std::int32_t shape, const Rect& frame, std::int32_t mirror = 0, double angle = 0.0) {
    DecorationShapeOutline outline(shape, mirror);
    outline.setAngle(angle);
    outline.layout(frame, 100);
    return {outline.points().begin(), outline.points().end()};
}

struct HandleAt {
    Point point;
    // Compared whole, so both the code and the flag must match. A miss is the default HandleHit{},
    // whose code is 0.
    HandleHit hit;
};

struct ShapeCase {
    std::string name;
    std::int32_t shape;
    // Left, top, right, bottom. {10, 20, 111, 81} is 101 by 61, so W = 100 and H = 60, and the
    // Block's right edge lies at 10 + 100 = 110, its bottom edge at 20 + 60 = 80.
    Rect frame;
    // The divisor of the proportional rule. File has W = 140 against a design width of 70, a
    // factor of 2, which takes the top middle from its design x of 35 to 70.
    tavo::Size designBox;
    // The position in this list is the index by which path elements refer to a point, so the order
    // matters as much as the values. Points that serve handles and not the drawn line, such as
    // edge middles, are listed too.
    std::vector<Point> points;     // every laid-out point, in index order
    // May be empty or cover some of the handles, as in the tall Document row. Handles not listed
    // are not checked, so an empty list makes the handle test pass over the row.
    std::vector<HandleAt> handles; // each handle at its point, in table order
};

// In the Block row the codes run in reading order: 1, 2, 3 along the top, 4 and 5 at the left and
// right middles, 6, 7, 8 along the bottom, and 9 in the centre.
constexpr HandleHit plain(std::int32_t code) { return {code, false}; }
// In the rows below, the centre handle 9 carries the flag wherever it is listed, and so do the end
// handles 4 and 5 of the horizontal arrows.
constexpr HandleHit flagged(std::int32_t code) { return {code, true}; }

// The table behind both the point test and the handle test, so a row's handles are checked against
// the same frame as its points. When a shape's anchor rules change, its points and the handles
// that sit on them must be changed together.
const std::vector<ShapeCase>& shapeCases() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and callers need not copy the nested vectors.
    static const std::vector<ShapeCase> cases = {
        // Twice as wide as designed, as high: the fold keeps its 20 × 20.
        {"File", kShapeFile, {0, 0, 141, 91}, {70, 90},
         {{0, 0}, {120, 0}, {120, 20}, {140, 20}, {140, 90}, {0, 90}, {70, 0}, {130, 10}, {140, 45}, {70, 90}, {0, 45}},
         {{{0, 0}, plain(1)}, {{130, 10}, plain(3)}, {{140, 90}, plain(8)}, {{0, 90}, plain(6)},
          {{70, 0}, plain(2)}, {{140, 45}, plain(5)}, {{70, 90}, plain(7)}, {{0, 45}, plain(4)}}},
        // Everything proportional; 55 · 0.5 = 27.5 rounds up to 28, midpoints halve toward zero.
        {"Folder", kShapeFolder, {0, 0, 361, 56}, {180, 110},
         {{20, 0}, {100, 0}, {120, 5}, {320, 5}, {320, 28}, {360, 28}, {320, 55}, {0, 55}, {0, 5},
          {160, 5}, {160, 55}, {0, 30}, {10, 2}, {160, 30}},
         {{{10, 2}, plain(1)}, {{320, 5}, plain(3)}, {{320, 55}, plain(8)}, {{0, 55}, plain(6)},
          {{160, 5}, plain(2)}, {{360, 28}, plain(5)}, {{160, 55}, plain(7)}, {{0, 30}, plain(4)},
          {{160, 30}, flagged(9)}}},
        // k = 0.5: the head keeps its proportions against the right edge.
        {"ArrowRight", kShapeArrowRight, {0, 0, 101, 61}, {160, 120},
         {{70, 15}, {70, 0}, {100, 30}, {70, 60}, {70, 45}, {0, 45}, {0, 15}, {0, 30}, {35, 15}, {35, 45},
          {85, 15}, {85, 45}},
         {{{100, 30}, flagged(5)}, {{0, 30}, flagged(4)}, {{35, 15}, plain(2)}, {{35, 45}, plain(7)},
          {{70, 0}, plain(3)}, {{70, 60}, plain(8)}, {{0, 15}, plain(1)}, {{0, 45}, plain(6)}}},
        // Points 7 to 9 belong to no table and stay at the origin.
        {"ArrowLeft", kShapeArrowLeft, {0, 0, 101, 61}, {160, 120},
         {{30, 15}, {30, 0}, {0, 30}, {30, 60}, {30, 45}, {100, 45}, {100, 15}, {0, 0}, {0, 0}, {0, 0},
          {15, 15}, {15, 45}},
         {}},
        {"ArrowUp", kShapeArrowUp, {0, 0, 61, 101}, {120, 160},
         {{15, 30}, {0, 30}, {30, 0}, {60, 30}, {45, 30}, {45, 100}, {15, 100}},
         {}},
        {"ArrowDown", kShapeArrowDown, {0, 0, 61, 101}, {120, 160},
         {{45, 70}, {60, 70}, {30, 100}, {0, 70}, {15, 70}, {15, 0}, {45, 0}},
         {}},
        {"ArrowLeftRight", kShapeArrowLeftRight, {0, 0, 481, 61}, {240, 120},
         {{30, 15}, {30, 0}, {0, 30}, {30, 60}, {30, 45}, {450, 15}, {450, 0}, {480, 30}, {450, 60}, {450, 45},
          {240, 15}, {240, 45}},
         {{{480, 30}, flagged(5)}, {{0, 30}, flagged(4)}, {{30, 0}, plain(1)}, {{450, 0}, plain(3)},
          {{450, 60}, plain(8)}, {{30, 60}, plain(6)}, {{240, 15}, plain(2)}, {{240, 45}, plain(7)}}},
        {"ArrowUpDown", kShapeArrowUpDown, {0, 0, 61, 481}, {120, 240},
         {{15, 30}, {0, 30}, {30, 0}, {60, 30}, {45, 30}, {45, 450}, {60, 450}, {30, 480}, {0, 450}, {15, 450}},
         {}},
        // The serifs stay 5 long however wide the frame is.
        {"BracketsVert", kShapeBracketsVert, {0, 0, 201, 101}, {90, 100},
         {{5, 0}, {0, 0}, {0, 100}, {5, 100}, {195, 0}, {200, 0}, {200, 100}, {195, 100}, {100, 0}, {200, 50},
          {100, 100}, {0, 50}},
         {{{0, 0}, plain(1)}, {{200, 0}, plain(3)}, {{200, 100}, plain(8)}, {{0, 100}, plain(6)},
          {{100, 0}, plain(2)}, {{200, 50}, plain(5)}, {{100, 100}, plain(7)}, {{0, 50}, plain(4)}}},
        // The extent table alone sets the 80 × 80 box (point 4 lies below it); the
        // wave's control points are (50, 49) and (50, 71), the second below the frame.
        {"Document", kShapeDocument, {0, 0, 101, 61}, {80, 80},
         {{0, 0}, {100, 0}, {100, 60}, {50, 49}, {50, 71}, {0, 60}, {25, 60}, {75, 45}, {50, 0}, {100, 30},
          {50, 60}, {0, 30}, {50, 30}},
         {{{0, 0}, plain(1)}, {{100, 0}, plain(3)}, {{100, 60}, plain(8)}, {{0, 60}, plain(6)},
          {{50, 0}, plain(2)}, {{100, 30}, plain(5)}, {{50, 60}, plain(7)}, {{0, 30}, plain(4)},
          {{50, 30}, flagged(9)}}},
        // Twice as high as designed: the wave keeps its design depth (factor DW/DH = 1).
        {"Document, tall", kShapeDocument, {0, 0, 81, 161}, {80, 80},
         {{0, 0}, {80, 0}, {80, 160}, {40, 145}, {40, 175}, {0, 160}, {20, 160}, {60, 140}, {40, 0}, {80, 80},
          {40, 160}, {0, 80}, {40, 80}},
         {{{40, 160}, plain(7)}, {{40, 80}, flagged(9)}}},
        // The outline runs one unit inside the frame's right and bottom edges.
        {"Block", kShapeBlock, {10, 20, 111, 81}, {60, 40},
         {{10, 20}, {110, 20}, {110, 80}, {10, 80}, {60, 20}, {110, 50}, {60, 80}, {10, 50}, {60, 50}},
         {{{10, 20}, plain(1)}, {{110, 20}, plain(3)}, {{110, 80}, plain(8)}, {{10, 80}, plain(6)},
          {{60, 20}, plain(2)}, {{110, 50}, plain(5)}, {{60, 80}, plain(7)}, {{10, 50}, plain(4)},
          {{60, 50}, flagged(9)}}},
        {"BracketsHor", kShapeBracketsHor, {0, 0, 61, 201}, {100, 90},
         {{0, 5}, {0, 0}, {60, 0}, {60, 5}, {0, 195}, {0, 200}, {60, 200}, {60, 195}},
         {}},
        // Quarter-unit halves (11.25, 38.75, 7.5, 42.5, 22.5, 77.5) round half away from zero.
        {"Ellipse", kShapeEllipse, {0, 0, 101, 51}, {200, 200},
         {{0, 25}, {0, 11}, {23, 0}, {50, 0}, {78, 0}, {100, 11}, {100, 25}, {100, 39}, {78, 50}, {50, 50},
          {23, 50}, {0, 39}, {50, 25}, {15, 8}, {85, 8}, {85, 43}, {15, 43}, {10, 5}, {90, 5}, {90, 45}, {10, 45}},
         {{{50, 25}, flagged(9)}, {{50, 0}, plain(2)}, {{100, 25}, plain(5)}, {{50, 50}, plain(7)},
          {{0, 25}, plain(4)}, {{10, 5}, plain(1)}, {{90, 5}, plain(3)}, {{90, 45}, plain(8)},
          {{10, 45}, plain(6)}}},
    };
    return cases;
}

TEST(DecorationOutlinesTest, EachShapeLaysItsPointsOutByItsAnchorRules) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        // A new outline for each row, with no mirror and no angle, so the numbers come from the
        // anchor rules alone.
        DecorationShapeOutline outline(c.shape, 0);
        outline.layout(c.frame, 100);
        EXPECT_EQ(outline.designBox(), c.designBox);
        // Comparing whole vectors checks the number of points as well, so a shape that gains or
        // loses a point fails even if the others are right.
        EXPECT_EQ(std::vector<Point>(outline.points().begin(), outline.points().end()), c.points);
    }
}

TEST(DecorationOutlinesTest, EachShapeHasItsHandlesAtTheirPointsWithTheirFlags) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        DecorationShapeOutline outline(c.shape, 0);
        outline.layout(c.frame, 100);
        // Asked at the handle's exact point. No two handles listed in a row lie so close that an
        // earlier one could claim the point of a later one; the overlap rule has its own test on a
        // tiny frame.
        for (const HandleAt& h : c.handles) EXPECT_EQ(outline.hitTestHandle(h.point), h.hit) << "at " << h.point;
    }
}

TEST(DecorationOutlinesTest, ShapesWithoutAHandleTableHaveNoHandles) {
    // The same shapes that have an empty handle list in shapeCases, where the handle test has
    // nothing to check for them.
    for (const DecorationShapeCode shape :
         {kShapeArrowLeft, kShapeArrowUp, kShapeArrowDown, kShapeArrowUpDown, kShapeBracketsHor}) {
        DecorationShapeOutline outline(shape, 0);
        outline.layout({0, 0, 101, 101}, 100);
        EXPECT_TRUE(outline.handles().empty()) << shape;
        // The laid-out points are the likeliest places for a stray handle, so each of them is
        // probed and must give the default, a miss.
        for (const Point& p : outline.points()) EXPECT_EQ(outline.hitTestHandle(p), HandleHit{}) << shape << " " << p;
    }
}

TEST(DecorationOutlinesTest, CodesOutsideOneToThirteenGiveAnEmptyOutline) {
    // The braces turn the enumerator into a std::int32_t, because the elements of the list must
    // share one type for the loop to deduce it.
    for (const std::int32_t shape : {std::int32_t{kShapeNone}, 14, -1}) {
        // Both mirror bits and an angle are set on purpose: reflecting and turning must also cope
        // with a list that holds no points and so has no middle or extent.
        DecorationShapeOutline outline(shape, kMirrorHorizontal | kMirrorVertical);
        outline.setAngle(1.0);
        outline.layout({0, 0, 100, 100}, 100);
        EXPECT_TRUE(outline.isEmpty()) << shape;
        EXPECT_TRUE(outline.points().empty());
        EXPECT_TRUE(outline.paths().empty());
        EXPECT_TRUE(outline.anchorTables().empty());
        EXPECT_EQ(outline.hitTestHandle({0, 0}), HandleHit{});
        // No value rather than a rectangle of zeros, so a caller can tell an outline without
        // points from one that has shrunk to the origin.
        EXPECT_EQ(outline.getBounds(), std::nullopt);
    }
}

TEST(DecorationOutlinesTest, ProportionalRuleDividesBeforeItMultiplies) {
    // W = 47: 47/70 · 35 is 23.499999999999996 in double, so it rounds down, where
    // 47 · 35 / 70 = 23.5 would round up.
    const std::vector<Point> points = laidOut(kShapeFile, {0, 0, 48, 91});
    // Points 6 and 9 are the middles of the top and bottom edges. They share the proportional x,
    // so both must show the rounded-down 23; multiplying first would move them to 24.
    EXPECT_EQ(points[6], (Point{23, 0}));
    EXPECT_EQ(points[9], (Point{23, 90}));
}

TEST(DecorationOutlinesTest, FramesOfSizeOneOrLessPlacePointsOnOrBeyondTheTopLeft) {
    // W = H = 0: fixed offsets from the right and bottom go 5 beyond the left edge.
    EXPECT_EQ(laidOut(kShapeBracketsVert, {0, 0, 1, 1}),
              (std::vector<Point>{{5, 0}, {0, 0}, {0, 0}, {5, 0}, {-5, 0}, {0, 0}, {0, 0}, {-5, 0}, {0, 0}, {0, 0},
                                  {0, 0}, {0, 0}}));
    // W = H = -1: -1/200 · 100 = -0.5 rounds away from zero to -1, -1/200 · 45 to 0.
    EXPECT_EQ(laidOut(kShapeEllipse, {0, 0, 0, 0}),
              (std::vector<Point>{{0, -1},  {0, 0},   {0, 0},   {-1, 0},  {-1, 0}, {-1, 0},  {-1, -1},
                                  {-1, -1}, {-1, -1}, {-1, -1}, {0, -1},  {0, -1}, {-1, -1}, {0, 0},
                                  {-1, 0},  {-1, -1}, {0, -1},  {0, 0},   {-1, 0}, {-1, -1}, {0, -1}}));
}

TEST(DecorationOutlinesTest, ScaleEnlargesWhatFixedOffsetsKeep) {
    DecorationShapeOutline outline(kShapeBracketsVert, 0);
    // The scale is a percentage: at 200 the 5-long serifs become 10 long, so the right-hand ones
    // start at 200 - 10 = 190. The edges at 0, 100 and 200 come from the frame and do not move.
    outline.layout({0, 0, 201, 101}, 200);
    // The first eight points are the corners and ends of the two brackets; the four after them are
    // edge middles, which have no fixed offset.
    const std::vector<Point> points(outline.points().begin(), outline.points().begin() + 8);
    EXPECT_EQ(points, (std::vector<Point>{{10, 0}, {0, 0}, {0, 100}, {10, 100}, {190, 0}, {200, 0}, {200, 100},
                                          {190, 100}}));
}

TEST(DecorationOutlinesTest, LayoutTranslatesToTheFrameAndHalvesTheCentreTowardZero) {
    DecorationShapeOutline outline(kShapeBlock, 0);
    outline.layout({-111, -81, -10, -20}, 100);
    EXPECT_EQ(outline.origin(), (Point{-111, -81}));
    // Integer division drops the fraction toward zero, so -121 / 2 is -60 and -101 / 2 is -50.
    // Left plus half the width would give -111 + 50 = -61, and the two ways differ only for some
    // frames, which is why this one has negative coordinates.
    EXPECT_EQ(outline.centre(), (Point{-60, -50})) << "(-121 / 2, -101 / 2), not left + width / 2";
    const std::vector<Point> corners(outline.points().begin(), outline.points().begin() + 4);
    EXPECT_EQ(corners, (std::vector<Point>{{-111, -81}, {-11, -81}, {-11, -21}, {-111, -21}}));
    // The bounds are the smallest and largest points, both included, so the right end is -11 and
    // not the frame's -10.
    EXPECT_EQ(outline.getBounds(), (OutlineBounds{-111, -81, -11, -21}));

    outline.layout({0, 0, 101, 61}, 100);  // a second layout starts afresh
    // W = 100 and H = 60 from the new origin. Points built on the previous layout would still
    // carry its shift of -111 and -81.
    EXPECT_EQ(outline.points()[2], (Point{100, 60}));
}

TEST(DecorationOutlinesTest, RotationTurnsEveryPointAboutTheFrameCentre) {
    // A half turn maps x to twice the centre less x: 2 · -60 + 111 = -9, and for y 2 · -50 + 81 =
    // -19. An error of one in the centre would therefore show up as two in every point.
    EXPECT_EQ(laidOut(kShapeBlock, {-111, -81, -10, -20}, 0, std::numbers::pi),
              (std::vector<Point>{{-9, -19}, {-109, -19}, {-109, -79}, {-9, -79}, {-59, -19}, {-109, -49},
                                  {-59, -79}, {-9, -49}, {-59, -49}}));
    // A quarter turn takes an offset (dx, dy) from the centre (50, 30) to (-dy, dx), clockwise as
    // y grows downward. The first point (70, 15) is (20, -15) from the centre and lands at (50 +
    // 15, 30 + 20) = (65, 50). Turned points may leave the frame, as those at y = 80 and y = -20
    // do.
    EXPECT_EQ(laidOut(kShapeArrowRight, {0, 0, 101, 61}, 0, std::numbers::pi / 2),
              (std::vector<Point>{{65, 50}, {80, 50}, {50, 80}, {20, 50}, {35, 50}, {35, -20}, {65, -20}, {50, -20},
                                  {65, 15}, {35, 15}, {65, 65}, {35, 65}}));
}

TEST(DecorationOutlinesTest, HandlesOfARotatedOutlineAreFoundWhereTheyTurnedTo) {
    DecorationShapeOutline outline(kShapeBlock, 0);
    outline.setAngle(std::numbers::pi / 2);
    outline.layout({0, 0, 101, 61}, 100);
    // The top-left corner (0, 0) is (-50, -30) from the centre, so it turns to (50 + 30, 30 - 50)
    // = (80, -20) and takes its handle along.
    EXPECT_EQ(outline.hitTestHandle({80, -20}), plain(1));
    // The place where the corner lay before the turn no longer answers.
    EXPECT_EQ(outline.hitTestHandle({0, 0}), HandleHit{});
    EXPECT_EQ(outline.hitTestHandle({50, 30}), flagged(9)) << "the centre stays";
}

TEST(DecorationOutlinesTest, MirrorBitsReflectAboutTheMiddleOfThePoints) {
    // The points span 0 to 100 in x, so x becomes 100 - x: 70 turns into 30. The points keep their
    // indices, so the tip is still point 2, now at x = 0, and the paths need no change.
    EXPECT_EQ(laidOut(kShapeArrowRight, {0, 0, 101, 61}, kMirrorHorizontal),
              (std::vector<Point>{{30, 15}, {30, 0}, {0, 30}, {30, 60}, {30, 45}, {100, 45}, {100, 15}, {100, 30},
                                  {65, 15}, {65, 45}, {15, 15}, {15, 45}}));
    EXPECT_EQ(laidOut(kShapeArrowUp, {0, 0, 61, 101}, kMirrorVertical),
              (std::vector<Point>{{15, 70}, {0, 70}, {30, 100}, {60, 70}, {45, 70}, {45, 0}, {15, 0}}));
    // With both bits each axis is reflected on its own: x becomes 100 - x and y becomes 60 - y, so
    // (70, 15) goes to (30, 45).
    EXPECT_EQ(laidOut(kShapeArrowRight, {0, 0, 101, 61}, kMirrorHorizontal | kMirrorVertical),
              (std::vector<Point>{{30, 45}, {30, 60}, {0, 30}, {30, 0}, {30, 15}, {100, 15}, {100, 45}, {100, 30},
                                  {65, 45}, {65, 15}, {15, 45}, {15, 15}}));
}

TEST(DecorationOutlinesTest, MirroringAnOddSpanShiftsTheOutlineOneUnitTowardTheLowEnd) {
    // Span 0..101: middle 50, so x becomes 100 − x and the outline covers −1..100.
    const std::vector<Point> corners = laidOut(kShapeBlock, {0, 0, 102, 62}, kMirrorHorizontal | kMirrorVertical);
    // In y the span is 0 to 61 with its middle halved to 30, so y becomes 60 - y: 0 goes to 60 and
    // 61 to -1. Even spans, as in the test above, map onto themselves.
    EXPECT_EQ(std::vector<Point>(corners.begin(), corners.begin() + 4),
              (std::vector<Point>{{100, 60}, {-1, 60}, {-1, -1}, {100, -1}}));
}

TEST(DecorationOutlinesTest, MirroredHandlesKeepTheirCodes) {
    DecorationShapeOutline outline(kShapeArrowRight, kMirrorHorizontal);
    outline.layout({0, 0, 101, 61}, 100);
    // Code 5 starts at (100, 30) and is reflected to x = 0. A code therefore names a handle of the
    // shape and not a side of the screen.
    EXPECT_EQ(outline.hitTestHandle({0, 30}), flagged(5)) << "the head's handle, now on the left";
    EXPECT_EQ(outline.hitTestHandle({100, 30}), flagged(4));
}

TEST(DecorationOutlinesTest, HandleSquareReachesThreeUnitsBackAndStopsShortOfThreeAhead) {
    DecorationShapeOutline outline(kShapeBlock, 0);
    outline.layout({10, 20, 111, 81}, 100);  // top-left handle at (10, 20)
    // The square around (10, 20) covers 7 to 12 in x and 17 to 22 in y, both ends included: six
    // units each way, not centred on the handle. The next handle along either edge is at least 30
    // away, so a probe outside this square finds none and gives code 0.
    const struct {
        Point p;
        std::int32_t code;
    } cases[] = {
        {{7, 17}, 1}, {{12, 22}, 1}, {{10, 20}, 1}, {{13, 20}, 0}, {{10, 23}, 0}, {{6, 20}, 0}, {{10, 16}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(outline.hitTestHandle(c.p).code, c.code) << c.p;
}

TEST(DecorationOutlinesTest, WhereHandleSquaresOverlapTheFirstInTableOrderWins) {
    DecorationShapeOutline outline(kShapeBlock, 0);
    // The square of handle 1 at (0, 0) reaches to 2 in both directions, so it holds the points of
    // the top middle and of the centre, and the corners come before both in the table. At (3, 1)
    // it has ended and handle 3, from x = 1 to 6, is the next to match.
    outline.layout({0, 0, 5, 5}, 100);  // corners 4 apart, middles and centre at 2
    EXPECT_EQ(outline.hitTestHandle({2, 0}), plain(1)) << "the top middle's own point";
    EXPECT_EQ(outline.hitTestHandle({2, 2}), plain(1)) << "the centre's own point";
    EXPECT_EQ(outline.hitTestHandle({3, 1}), plain(3));
    EXPECT_EQ(outline.hitTestHandle({3, 3}), plain(8));
}

TEST(DecorationOutlinesTest, PathsCarryTheirStrokeAndContourFlags) {
    DecorationShapeOutline file(kShapeFile, 0);
    // An assertion that ends the test, since the lines after it index the paths without a check.
    // No layout is needed here: a path holds point indices and flags, not coordinates.
    ASSERT_EQ(file.paths().size(), 2u);
    EXPECT_TRUE(file.paths()[0].isStroked() && file.paths()[0].isContour());
    EXPECT_TRUE(file.paths()[1].isStroked() && !file.paths()[1].isContour()) << "the fold";
    DecorationShapeOutline brackets(kShapeBracketsHor, 0);
    ASSERT_EQ(brackets.paths().size(), 1u);
    // The flags are compared whole, which also rules out any further bit besides the stroke.
    EXPECT_EQ(brackets.paths()[0].flags(), kPathStroked) << "brackets have no closed contour";
}

using Segment = std::pair<Point, Point>;

// Collects the straight segments of one path of an unmirrored, unturned outline. The path index is
// used unchecked, so the shape must have that path.
std::vector<Segment> segmentsOf(std::int32_t shape, const Rect& frame, std::size_t path) {
    DecorationShapeOutline outline(shape, 0);
    outline.layout(frame, 100);
    std::vector<Segment> out;
    // The path knows only indices, so the points go in beside it. The callback copies both ends,
    // because the outline is gone once the function returns.
    outline.paths()[path].forEachSegment(outline.points(),
                                         [&](const Point& from, const Point& to) { out.emplace_back(from, to); });
    return out;
}

TEST(DecorationOutlinesTest, ForEachSegmentHandsOutTheStraightSegmentsAsDrawn) {
    EXPECT_EQ(segmentsOf(kShapeFile, {0, 0, 141, 91}, 1),
              (std::vector<Segment>{{{120, 0}, {120, 20}}, {{120, 20}, {140, 20}}}));
    // No segment joins (5, 100) to (195, 0): the move between the two brackets sets a new start
    // without handing anything out.
    EXPECT_EQ(segmentsOf(kShapeBracketsVert, {0, 0, 201, 101}, 0),
              (std::vector<Segment>{{{5, 0}, {0, 0}},
                                    {{0, 0}, {0, 100}},
                                    {{0, 100}, {5, 100}},
                                    {{195, 0}, {200, 0}},
                                    {{200, 0}, {200, 100}},
                                    {{200, 100}, {195, 100}}}))
        << "a move starts a new run";
    // Three segments for four sides: the bottom edge from (100, 60) to (0, 60) is the wave, yet
    // the last line must still begin at (0, 60).
    EXPECT_EQ(segmentsOf(kShapeDocument, {0, 0, 101, 61}, 0),
              (std::vector<Segment>{{{0, 0}, {100, 0}}, {{100, 0}, {100, 60}}, {{0, 60}, {0, 0}}}))
        << "the curve is left out; the line after it starts at the curve's end";
    // An ellipse consists of curves alone, so code that walks the segments gets nothing from it.
    EXPECT_TRUE(segmentsOf(kShapeEllipse, {0, 0, 101, 51}, 0).empty());
}

}  // namespace
