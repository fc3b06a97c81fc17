// The port-to-port shapes: which shape the sides choose, the points of each shape
// for hand-worked layouts, and the helpers the shapes are made of.
#include "items/geometry/PortShapes.h"

#include <gtest/gtest.h>

#include "geometry_test_support.h"

namespace geometry_test {
namespace {

using drafel::PortPair;
using drafel::PortShape;
using tavo::Point;
using tavo::Rect;

PortPair between(Point beginPort, std::int32_t beginSide, Rect beginRect, Point endPort, std::int32_t endSide,
                 Rect endRect) {
    return {beginPort, endPort, beginSide, endSide, endPort - beginPort, beginRect, endRect};
}

TEST(PortShapes, ChoiceBySidesAndDistance) {
    const struct {
        std::int32_t beginSide, endSide;
        Point delta;
        PortShape shape;
    } cases[] = {
        {3, 3, {50, 0}, PortShape::SameSideAhead},
        {3, 3, {-50, 0}, PortShape::SameSideBehind},
        {7, 3, {-1, 0}, PortShape::SameSideBehind},  // 7 is a right port
        {6, 1, {5, 0}, PortShape::SameSideBehind},   // 6 is a left port: (5, 0) lies behind it
        {5, 5, {10, 10}, PortShape::SameSideAhead},  // no direction: nothing lies behind
        {3, 1, {20, 0}, PortShape::FacingApart},
        {3, 1, {19, 0}, PortShape::FacingClose},
        {3, 1, {-100, 0}, PortShape::FacingClose},
        {2, 4, {0, -30}, PortShape::FacingApart},
        {8, 3, {40, 0}, PortShape::FacingClose},     // 8 is a left port facing left
        {3, 2, {20, 50}, PortShape::CornerAhead},
        {3, 2, {19, 50}, PortShape::CornerClose},
        // A begin side without direction: with an opposite side (sum even) the measure
        // is 0; with a perpendicular one it takes the signs of the vector.
        {0, 2, {30, -40}, PortShape::FacingClose},
        {0, 1, {30, -40}, PortShape::CornerAhead},   // (1, -1) · (30, -40) = 70
        {0, 1, {5, 5}, PortShape::CornerClose},      // (1, 1) · (5, 5) = 10
    };
    for (const auto& c : cases)
        EXPECT_EQ(drafel::choosePortShape(c.beginSide, c.endSide, c.delta), c.shape)
            << c.beginSide << " -> " << c.endSide << " by " << testing::PrintToString(c.delta);
}

// One hand-worked layout per shape and branch; A is the begin item, B the end item.
struct ShapeCase {
    const char* what;
    PortPair ports;
    PortShape shape;
    Points points;
};

const Rect kA{0, 0, 100, 40};  // ports (0, 20), (50, 0), (99, 20), (50, 39)

class EachShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(EachShape, LaysTheHandWorkedPoints) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(drafel::choosePortShape(c.ports.beginSide, c.ports.endSide, c.ports.delta), c.shape);
    EXPECT_EQ(drafel::connectPortsOrthogonally(c.ports), c.points);
}

const Rect kFar{200, 0, 300, 40};
const Rect kFarLow{200, 100, 300, 140};

INSTANTIATE_TEST_SUITE_P(
    Table, EachShape,
    testing::Values(
        // Aligned facing ports: a straight run through the middle of the gap (the two
        // middle points coincide).
        ShapeCase{"facing aligned", between({99, 20}, 3, kA, {200, 20}, 1, kFar), PortShape::FacingApart,
                  {{99, 20}, {149, 20}, {149, 20}, {200, 20}}},
        ShapeCase{"facing offset: a Z", between({99, 20}, 3, kA, {200, 120}, 1, kFarLow), PortShape::FacingApart,
                  {{99, 20}, {149, 20}, {149, 120}, {200, 120}}},
        // End item just 10 right of the begin port, 10 below A: around its far side.
        ShapeCase{"facing close, narrow gap", between({99, 20}, 3, kA, {109, 70}, 1, {109, 50, 209, 90}),
                  PortShape::FacingClose, {{99, 20}, {119, 20}, {119, 110}, {89, 110}, {89, 70}, {109, 70}}},
        // The same 40 below A: through the middle of the vertical gap.
        ShapeCase{"facing close, wide gap", between({99, 20}, 3, kA, {109, 100}, 1, {109, 80, 209, 120}),
                  PortShape::FacingClose, {{99, 20}, {119, 20}, {119, 60}, {89, 60}, {89, 100}, {109, 100}}},
        // A gap of 20 is room enough to pass through its middle; 19 is not.
        ShapeCase{"facing close, gap of 20", between({99, 20}, 3, kA, {109, 80}, 1, {109, 60, 209, 100}),
                  PortShape::FacingClose, {{99, 20}, {119, 20}, {119, 50}, {89, 50}, {89, 80}, {109, 80}}},
        ShapeCase{"facing close, gap of 19", between({99, 20}, 3, kA, {109, 79}, 1, {109, 59, 209, 99}),
                  PortShape::FacingClose, {{99, 20}, {119, 20}, {119, 119}, {89, 119}, {89, 79}, {109, 79}}},
        ShapeCase{"same side ahead, free", between({99, 20}, 3, kA, {299, 120}, 3, kFarLow), PortShape::SameSideAhead,
                  {{99, 20}, {319, 20}, {319, 120}, {299, 120}}},
        // The straight leg would run through B: under it and back.
        ShapeCase{"same side ahead, around the end item", between({99, 20}, 3, kA, {299, 20}, 3, kFar),
                  PortShape::SameSideAhead, {{99, 20}, {149, 20}, {149, 60}, {319, 60}, {319, 20}, {299, 20}}},
        ShapeCase{"same side behind, free", between({99, 20}, 3, kA, {-101, 120}, 3, {-200, 100, -100, 140}),
                  PortShape::SameSideBehind, {{99, 20}, {119, 20}, {119, 120}, {-101, 120}}},
        ShapeCase{"same side behind, around the begin item", between({99, 20}, 3, kA, {-101, 20}, 3, {-200, 0, -100, 40}),
                  PortShape::SameSideBehind, {{99, 20}, {119, 20}, {119, 60}, {-51, 60}, {-51, 20}, {-101, 20}}},
        // B's centre lies beyond its top port as seen from the begin port: one corner.
        ShapeCase{"corner ahead: an L", between({99, 20}, 3, kA, {250, 100}, 2, kFarLow), PortShape::CornerAhead,
                  {{99, 20}, {250, 20}, {250, 100}}},
        ShapeCase{"corner ahead, leg through the end item", between({99, 20}, 3, kA, {250, 39}, 4, kFar),
                  PortShape::CornerAhead, {{99, 20}, {149, 20}, {149, 59}, {250, 59}, {250, 39}}},
        // Begin port below B, end port on B's top: round B's left through the gap.
        ShapeCase{"corner ahead, detour", between({99, 120}, 3, {0, 100, 100, 140}, {250, 0}, 2, kFar),
                  PortShape::CornerAhead, {{99, 120}, {150, 120}, {150, -20}, {250, -20}, {250, 0}}},
        ShapeCase{"corner close, B below: halfway down", between({99, 20}, 3, kA, {100, 100}, 2, {50, 100, 150, 140}),
                  PortShape::CornerClose, {{99, 20}, {119, 20}, {119, 70}, {100, 70}, {100, 100}}},
        // The end port level with the begin port on the end side's axis.
        ShapeCase{"corner close, level", between({99, 20}, 3, kA, {85, 20}, 4, {60, -40, 110, 21}),
                  PortShape::CornerClose, {{99, 20}, {119, 20}, {119, 80}, {85, 80}, {85, 20}}},
        ShapeCase{"corner close, near on the end axis", between({50, 39}, 4, kA, {80, 50}, 1, {80, 30, 180, 70}),
                  PortShape::CornerClose, {{50, 39}, {50, 59}, {-20, 59}, {-20, 50}, {80, 50}}},
        // B's centre lies between the ports on its side's axis, off the vertical leg:
        // out, up above both items by the distance left over, and down onto B.
        ShapeCase{"corner close, end item's centre between the ports",
                  between({99, 20}, 3, kA, {-50, -40}, 2, {-100, -40, 0, 40}), PortShape::CornerClose,
                  {{99, 20}, {119, 20}, {119, -60}, {-50, -60}, {-50, -40}}},
        ShapeCase{"corner close, leg through the end item", between({99, 20}, 3, kA, {110, -40}, 2, {60, -40, 160, 40}),
                  PortShape::CornerClose, {{99, 20}, {180, 20}, {180, -60}, {110, -60}, {110, -40}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return "case" + std::to_string(info.index); });

TEST(PortShapes, ExtraPortsFollowTheirParity) {
    const PortPair plain = between({99, 20}, 3, kA, {200, 120}, 1, kFarLow);
    PortPair extra = plain;
    extra.beginSide = 7;
    extra.endSide = 6;
    EXPECT_EQ(drafel::connectPortsOrthogonally(extra), drafel::connectPortsOrthogonally(plain));
}

TEST(PortShapes, MiddlePointsOnAPortAreDropped) {
    // Two sides without direction: both stub ends are the ports themselves.
    EXPECT_EQ(drafel::connectPortsOrthogonally(between({10, 10}, 0, {0, 0, 20, 20}, {200, 100}, 0, {190, 90, 210, 110})),
              (Points{{10, 10}, {200, 100}}));
    // An end side without direction puts the last stub end on the end port; it goes,
    // while the two coinciding detour points stay.
    EXPECT_EQ(drafel::connectPortsOrthogonally(between({99, 20}, 3, kA, {105, 60}, 5, {100, 50, 110, 70})),
              (Points{{99, 20}, {119, 20}, {130, 60}, {130, 60}, {105, 60}}));
}

TEST(ShapeHelpers, CornerPoint) {
    const struct {
        Point p, d, q, corner;
    } cases[] = {
        {{10, 20}, {1, 0}, {50, 70}, {50, 20}},
        {{10, 20}, {-1, 0}, {50, 70}, {50, 20}},
        {{10, 20}, {0, -1}, {50, 70}, {10, 70}},
        {{10, 20}, {1, 1}, {50, 70}, {50, 70}},
        {{10, 20}, {0, 0}, {50, 70}, {10, 20}},
    };
    for (const auto& c : cases) EXPECT_EQ(drafel::cornerPoint(c.p, c.d, c.q), c.corner);
}

TEST(ShapeHelpers, LegCrossesRect) {
    const struct {
        Point d, p, q;
        bool crosses;
    } cases[] = {
        {{1, 0}, {99, 20}, {299, 20}, true},
        {{1, 0}, {99, 120}, {299, 120}, false},  // beside the rectangle
        {{1, 0}, {-50, 40}, {50, 40}, true},     // on the bottom edge, which counts
        {{1, 0}, {-50, 41}, {50, 41}, false},
        {{1, 0}, {-60, 20}, {0, 20}, false},     // ends on the left edge
        {{1, 0}, {-60, 20}, {1, 20}, true},
        {{0, 1}, {50, -10}, {50, 10}, true},     // vertical legs use the other axis
        {{0, 0}, {101, -10}, {101, 10}, false},  // zero counts as vertical
    };
    const Rect r{0, 0, 100, 40};
    for (const auto& c : cases)
        EXPECT_EQ(drafel::legCrossesRect(c.d, r, c.p, c.q), c.crosses)
            << testing::PrintToString(c.p) << testing::PrintToString(c.q);
}

TEST(ShapeHelpers, RectGapAlong) {
    const Rect a{0, 0, 100, 40};
    EXPECT_EQ(drafel::rectGapAlong({1, 0}, a, {200, 0, 300, 40}), 100);
    EXPECT_EQ(drafel::rectGapAlong({-1, 0}, {200, 0, 300, 40}, a), 100);
    EXPECT_EQ(drafel::rectGapAlong({1, 0}, a, {50, 0, 150, 40}), -50);
    EXPECT_EQ(drafel::rectGapAlong({0, 1}, a, {0, 100, 100, 140}), 60);
    EXPECT_EQ(drafel::rectGapAlong({0, 0}, a, {0, 100, 100, 140}), 60);
}

TEST(ShapeHelpers, CentreOutsideSpan) {
    EXPECT_TRUE(drafel::centreOutsideSpan({200, 100, 300, 140}, {99, 20}, {250, 100}, {0, -1}));
    EXPECT_FALSE(drafel::centreOutsideSpan({200, 0, 300, 40}, {99, 120}, {250, 0}, {0, -1}));
    EXPECT_TRUE(drafel::centreOutsideSpan({0, 0, 20, 20}, {0, 0}, {0, 10}, {0, 1}));  // centre on q
    EXPECT_FALSE(drafel::centreOutsideSpan({0, 0, 20, 20}, {0, 0}, {0, 11}, {0, 1}));
}

TEST(ShapeHelpers, DetourPoint) {
    const Rect r{100, 100, 200, 140};
    const struct {
        Point p, d, q;
        Rect other;
        std::int32_t clearance;
        std::int64_t sign;
        Point detour;
    } cases[] = {
        // Vertical d: beside the rectangle's left or right edge at p's height.
        {{150, 50}, {0, 1}, {300, 0}, {}, 0, 1, {80, 50}},      // away from q
        {{150, 50}, {0, 1}, {300, 0}, {}, 0, -1, {220, 50}},    // towards q
        {{150, 50}, {0, -1}, {300, 0}, {}, 7, 1, {93, 50}},
        {{150, 50}, {0, 1}, {150, 0}, {200, 0, 300, 10}, 0, 1, {80, 50}},  // level: other's centre decides
        {{150, 50}, {0, 1}, {150, 0}, {100, 0, 200, 10}, 0, 1, {220, 50}},
        {{150, 50}, {0, 0}, {0, 0}, {}, 0, -29, {80, 50}},     // any sign, zero d as vertical
        // Horizontal d: above or below at p's x.
        {{50, 120}, {1, 0}, {0, 300}, {}, 0, 1, {50, 80}},
        {{50, 120}, {-1, 0}, {0, 300}, {}, 0, -1, {50, 160}},
        {{50, 120}, {1, 0}, {0, 120}, {0, 112, 10, 130}, 0, 1, {50, 80}},   // other's centre 121 lies below q: top
        {{50, 120}, {1, 0}, {0, 120}, {0, 110, 10, 130}, 0, 1, {50, 160}},  // level with q: below
    };
    for (const auto& c : cases)
        EXPECT_EQ(drafel::detourPoint(c.p, c.d, r, c.q, c.other, c.clearance, c.sign), c.detour)
            << testing::PrintToString(c.p) << " d " << testing::PrintToString(c.d) << " q "
            << testing::PrintToString(c.q) << " sign " << c.sign;
}

}  // namespace
}  // namespace geometry_test
