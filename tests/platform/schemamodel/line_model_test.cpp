// The body of lines and frames: segment hit tests, movable segments, bounds.
#include <gtest/gtest.h>

#include <limits>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

// A line of three segments: right, down, right.
//   (0,0) ---- (100,0)
//                 |
//              (100,100) ---- (200,100)
class LineModelTest : public SchemaModelTest {
  protected:
    void SetUp() override {
        schema = newSchema();
        schema->createElement(model.put(), kLine, 0, 0);
        line = tavo::queryInterface<ILineModel>(model.get());
        line->setPoints({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    }
    static tavo::Rect pixel(std::int32_t x, std::int32_t y) { return {x, y, x + 1, y + 1}; }

    InterfacePtr<IGraphicalSchema> schema;
    InterfacePtr<IItemModel> model;
    InterfacePtr<ILineModel> line;
};

struct SegmentCase {
    tavo::Rect rect;
    std::int32_t tolerance;
    std::int32_t rule;
    bool hit;
    std::int32_t index;
    tavo::Point direction;
    bool movable;
    bool onEnd;
};

TEST_F(LineModelTest, HitTestSegmentReportsTheFirstSegmentWithinTheTolerance) {
    const SegmentCase cases[] = {
        {pixel(50, 2), 1, kInnerSegmentsMovable, false, -1, {}, false, false},  // too far
        {pixel(50, 2), 2, kInnerSegmentsMovable, true, 0, {100, 0}, false, false},
        {pixel(50, -2), 2, kInnerSegmentsMovable, true, 0, {100, 0}, false, false},
        {pixel(103, 50), 3, kInnerSegmentsMovable, true, 1, {0, 100}, true, false},
        {pixel(150, 100), 0, kInnerSegmentsMovable, true, 2, {100, 0}, false, false},
        {pixel(50, 0), 0, kAllSegmentsMovable, true, 0, {100, 0}, true, false},  // k = 0 reachable
        {pixel(100, 50), 0, kNoSegmentMovable, true, 1, {0, 100}, false, false},
        {pixel(1, 1), 1, kInnerSegmentsMovable, true, 0, {100, 0}, false, true},  // at the begin
        {pixel(199, 99), 1, kInnerSegmentsMovable, true, 2, {100, 0}, false, true},
        {{90, 90, 110, 110}, 0, kInnerSegmentsMovable, true, 1, {0, 100}, true, false},  // corner: first segment
        {{101, 1, 201, 99}, 0, kInnerSegmentsMovable, false, -1, {}, false, false},  // half-open: right edge out
        {{0, 0, 0, 0}, 5, kInnerSegmentsMovable, false, -1, {}, false, false},  // an empty rectangle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + " tolerance " +
                     std::to_string(c.tolerance) + " rule " + std::to_string(c.rule));
        line->setMovableSegmentRule(c.rule);
        bool onEnd = true, movable = true;
        tavo::Point direction{7, 7};
        std::int32_t index = 99;
        EXPECT_EQ(line->hitTestSegment({}, c.rect, onEnd, direction, movable, index, c.tolerance), c.hit);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(direction, c.direction);
        EXPECT_EQ(movable, c.movable);
        EXPECT_EQ(onEnd, c.onEnd);
    }
}

TEST_F(LineModelTest, TheBodyIsTheSegmentsWidenedByTheTolerance) {
    EXPECT_TRUE(model->intersectsRect({}, pixel(50, kLineBodyTolerance)));
    EXPECT_FALSE(model->intersectsRect({}, pixel(50, kLineBodyTolerance + 1)));
    EXPECT_FALSE(model->intersectsRect({}, {40, 3, 60, 10})) << "just below the first segment";
    // Left of the middle segment (x = 100): a rectangle's last column is right - 1.
    EXPECT_TRUE(model->intersectsRect({}, {90, 40, 99, 60}));
    EXPECT_FALSE(model->intersectsRect({}, {90, 40, 98, 60}));
}

TEST_F(LineModelTest, LineBoundsHoldThePointsThePenAndTheArrowheads) {
    line->setBeginArrow(0);
    line->setEndArrow(0);
    line->setLineStyle({0, 1});
    tavo::Rect bounds;
    line->getLineBounds(bounds);
    EXPECT_EQ(bounds, (tavo::Rect{0, 0, 201, 101}));
    line->setLineStyle({0, 6});
    line->getLineBounds(bounds);
    EXPECT_EQ(bounds, (tavo::Rect{-3, -3, 204, 104}));
    line->setEndArrow(1);
    line->getLineBounds(bounds);
    EXPECT_EQ(bounds, (tavo::Rect{-8, -8, 209, 109}));
    line->setPoints({});
    line->getLineBounds(bounds);
    EXPECT_TRUE(bounds.isEmpty());
    EXPECT_FALSE(model->intersectsRect({}, {-100, -100, 100, 100})) << "no points, no body";
}

// A stored point or pen width at the ends of the coordinate range gives bounds that
// stop at the range's edge instead of wrapping round.
TEST_F(LineModelTest, LineBoundsNearTheEndsOfTheRangeStopAtItsEdge) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::vector<tavo::Point> points;
        std::int32_t width;
        tavo::Rect bounds;
    } const cases[] = {
        {"a point at the top", {{0, 0}, {top, 5}}, 1, {0, 0, top, 6}},
        {"a point at the bottom", {{bottom, bottom}, {0, 0}}, 6, {bottom, bottom, 4, 4}},
        {"the widest pen", {{0, 0}, {10, 10}}, top, {-(top / 2), -(top / 2), 11 + top / 2, 11 + top / 2}},
        {"the widest pen on the whole range", {{bottom, bottom}, {top, top}}, top, {bottom, bottom, top, top}},
    };
    line->setBeginArrow(0);
    line->setEndArrow(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->setPoints(c.points);
        line->setLineStyle({0, c.width});
        tavo::Rect bounds;
        line->getLineBounds(bounds);
        EXPECT_EQ(bounds, c.bounds);
    }
}

TEST_F(LineModelTest, FramesAreHalfOpen) {
    InterfacePtr<IItemModel> block;
    schema->createElement(block.put(), kDecoration, 0, 0);
    block->setRect({10, 10, 20, 20});
    EXPECT_TRUE(block->intersectsRect({}, pixel(10, 10)));
    EXPECT_TRUE(block->intersectsRect({}, pixel(19, 19)));
    EXPECT_FALSE(block->intersectsRect({}, pixel(20, 15)));
    EXPECT_FALSE(block->intersectsRect({}, pixel(15, 20)));
    EXPECT_FALSE(block->intersectsRect({}, pixel(9, 9)));
    block->setRect({20, 20, 10, 10});  // a frame given right to left counts as normalised
    EXPECT_TRUE(block->intersectsRect({}, pixel(15, 15)));
}

}  // namespace
}  // namespace model_test
