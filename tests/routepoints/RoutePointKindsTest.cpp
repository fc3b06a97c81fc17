// The table of route-point kinds against the values each kind is given: its item
// class, its insertion tool, the size a click gives it and what a new point of it
// starts with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/guid.h"
#include "routepoints/RoutePointKinds.h"

namespace drafel::testing {
namespace {

// The group half of each tool's composite id; the tool numbers in the table below are the other
// half.
constexpr GUID kOwnGroup = com::guid("B42B6639-26CD-4F96-81CD-DC4F3E115AD1");

struct ExpectedLine {
    // Not a normalised rectangle but a start point followed by an end point, so right may be
    // smaller than left.
    tavo::Rect rect;  // for the frame {40, 20, 80, 60}, centre (60, 40)
    std::int32_t port;
    std::string titleKey;
};

struct ExpectedKind {
    std::int32_t kind;
    GUID classId;
    std::int32_t toolNumber;
    tavo::Size size;
    std::vector<ExpectedLine> lines;
    std::int32_t transitions;
};

const tavo::Rect kFrame{40, 20, 80, 60};
// The bottom port's line: it starts at (60, 60), the middle of the lower side, and runs 30 units
// down to y 90. The empty key stands for a line without a title.
const ExpectedLine kBelow{{60, 60, 60, 90}, 4, ""};

const std::vector<ExpectedKind>& expectedKinds() {
    // The order counts, since the test compares row by row. Kind 4 has its lines at the sides,
    // from x 40 to 10 and from 80 to 110. Kind 7 has three lines that all start from the same
    // bottom port, and kind 6 has transitions in place of lines.
    static const std::vector<ExpectedKind> kinds = {
        {2, com::guid("AA99874D-6B39-49FB-ADA6-E0AD086DC2E2"), 1, {20, 20}, {kBelow}, 0},
        {3, com::guid("36F353FF-76C7-4A22-BF28-15ADA9C971D1"), 2, {20, 20}, {}, 0},
        {4, com::guid("6A69FBFC-C7C4-45E1-8F12-76E9DF4D71B7"), 4, {20, 20},
         {{{40, 40, 10, 40}, 1, "IDS_STRING_NO"}, {{80, 40, 110, 40}, 3, "IDS_STRING_YES"}}, 0},
        {5, com::guid("B00664F8-D77D-4A9E-A123-35C3AC76764A"), 3, {20, 20}, {kBelow}, 0},
        {6, com::guid("39FF319D-E865-4620-A5C6-746A3A22D633"), 11, {20, 64}, {}, 3},
        {7, com::guid("C3C85533-E655-419D-A39F-423CE59DB71F"), 14, {20, 20}, {kBelow, kBelow, kBelow}, 0},
        {8, com::guid("7A855053-B093-4DBE-86BB-6ACAF46A35A8"), 15, {20, 20}, {kBelow}, 0},
        {9, com::guid("C22B7019-FB34-4179-9DC3-A8F00362B5AC"), 17, {20, 20}, {kBelow}, 0},
        {10, com::guid("184FF1D1-67AF-421F-9BF2-E0DAA04C55E7"), 18, {20, 20}, {kBelow}, 0},
    };
    return kinds;
}

TEST(RoutePointKindsTest, EveryKindHasItsClassToolSizeAndDefaultsInKindOrder) {
    const auto rows = routePointKinds();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), expectedKinds().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RoutePointKind& row = rows[i];
        const ExpectedKind& expected = expectedKinds()[i];
        SCOPED_TRACE("kind " + std::to_string(expected.kind));
        EXPECT_EQ(row.kind, expected.kind);
        EXPECT_EQ(row.classId, expected.classId);
        EXPECT_EQ(row.toolCommand, (tavo::CompositeID{kOwnGroup, expected.toolNumber}));
        EXPECT_EQ(row.defaultSize, expected.size);
        EXPECT_EQ(row.defaultTransitions, expected.transitions);
        ASSERT_EQ(row.defaultLines.size(), expected.lines.size());
        for (std::size_t l = 0; l < expected.lines.size(); ++l) {
            const DefaultLine& line = row.defaultLines[l];
            EXPECT_EQ(line.port, expected.lines[l].port) << "line " << l;
            // A row without a title holds a null key, which must not reach the std::string
            // constructor, so it is turned into an empty text first.
            EXPECT_EQ(line.titleKey ? std::string(line.titleKey) : std::string(), expected.lines[l].titleKey)
                << "line " << l;
            EXPECT_EQ(defaultLineRect(kFrame, line.port), expected.lines[l].rect) << "line " << l;
        }
        // Compares addresses: the lookup has to return the row of the shared table, not an equal
        // copy.
        EXPECT_EQ(findRoutePointKind(expected.kind), &row);
    }
}

TEST(RoutePointKindsTest, TheDecorationTheLineAndUnknownKindsAreNoRoutePointKinds) {
    // The table's kinds run from 2 to 10, so 11 is the first number past it and -1 lies below it.
    for (const std::int32_t kind : std::vector<std::int32_t>{kDecorationKind, kLineKind, 11, -1})
        EXPECT_EQ(findRoutePointKind(kind), nullptr) << kind;
}

TEST(RoutePointKindsTest, ADefaultLineLeavesTheMiddleOfItsSideOutwards) {
    // An odd-sized frame: the middle is rounded as the frame's centre is.
    const tavo::Rect frame{10, 10, 31, 41};
    // The centre is (20.5, 25.5) before rounding and (20, 25) after it. The left line goes from x
    // 10 to 10 - 30 = -20, so a negative coordinate is kept as it is.
    EXPECT_EQ(defaultLineRect(frame, kLeftPort), (tavo::Rect{10, 25, -20, 25}));
    EXPECT_EQ(defaultLineRect(frame, kTopPort), (tavo::Rect{20, 10, 20, -20}));
    EXPECT_EQ(defaultLineRect(frame, kRightPort), (tavo::Rect{31, 25, 61, 25}));
    EXPECT_EQ(defaultLineRect(frame, kBottomPort), (tavo::Rect{20, 41, 20, 71}));
}

}  // namespace
}  // namespace drafel::testing
