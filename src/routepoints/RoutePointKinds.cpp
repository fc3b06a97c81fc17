/*
 * Holds one constant row per route-point kind and answers look-ups in that table. A caller can
 * walk all rows through routePointKinds() or fetch one through findRoutePointKind(), then pass the
 * port of each default line in the row to defaultLineRect() to learn where the line runs. The rows
 * refer to the line arrays above them, and table and arrays alike are constants with static
 * storage, so the spans and pointers handed out stay valid for the whole run.
 */
#include "routepoints/RoutePointKinds.h"

#include <algorithm>
#include <array>

#include "interfaces/ClassIds.h"
#include "interfaces/CommandIds.h"
#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

constexpr tavo::Size kPointSize{20, 20};
// A switch point's transition bands need the height.
constexpr tavo::Size kSwitchPointSize{20, 64};

constexpr DefaultLine kLineBelow[] = {{kBottomPort, nullptr}};
// The branching point's three exits.
constexpr DefaultLine kThreeLinesBelow[] = {{kBottomPort, nullptr}, {kBottomPort, nullptr}, {kBottomPort, nullptr}};
// The condition point's two branches: "no" to the left, "yes" to the right.
constexpr DefaultLine kConditionBranches[] = {{kLeftPort, "IDS_STRING_NO"}, {kRightPort, "IDS_STRING_YES"}};
// An empty span, so a loop over the default lines of such a kind simply makes no pass.
constexpr std::span<const DefaultLine> kNoLines{};

constexpr std::int32_t kSwitchTransitionCount = 3;

constexpr std::array<RoutePointKind, 9> kKinds{{
    {kEntryPointKind, clsid::kEntryPointItem, kCmdEntryPoint, kPointSize, kLineBelow, 0},
    {kEndPointKind, clsid::kEndPointItem, kCmdEndPoint, kPointSize, kNoLines, 0},
    {kConditionPointKind, clsid::kConditionPointItem, kCmdConditionPoint, kPointSize, kConditionBranches, 0},
    {kActionPointKind, clsid::kActionPointItem, kCmdActionPoint, kPointSize, kLineBelow, 0},
    {kSwitchPointKind, clsid::kSwitchPointItem, kCmdNTransition, kSwitchPointSize, kNoLines, kSwitchTransitionCount},
    {kBranchingPointKind, clsid::kBranchingPointItem, kCmdBranching, kPointSize, kThreeLinesBelow, 0},
    {kGatheringPointKind, clsid::kGatheringPointItem, kCmdGathering, kPointSize, kLineBelow, 0},
    {kProcessingPointKind, clsid::kProcessingPointItem, kCmdProcessingPoint, kPointSize, kLineBelow, 0},
    {kSubprocessPointKind, clsid::kSubprocessPointItem, kCmdSubprocess, kPointSize, kLineBelow, 0},
}};

}  // namespace

std::span<const RoutePointKind> routePointKinds() { return kKinds; }

const RoutePointKind* findRoutePointKind(std::int32_t kind) {
    // The search compares the stored kind number, not the position, so a gap in the numbering does
    // no harm.
    const auto row = std::find_if(kKinds.begin(), kKinds.end(), [&](const RoutePointKind& k) { return k.kind == kind; });
    return row == kKinds.end() ? nullptr : &*row;
}

tavo::Rect defaultLineRect(const tavo::Rect& frame, PortSide port) {
    // The direction has a sign per axis. A frame of (0, 0, 20, 20) with the direction (0, 1)
    // starts at the centre's x and the bottom edge, (10, 20), and gives (10, 20, 10, 50).
    const tavo::Point out = sideDirection(port);
    const tavo::Point centre = frame.center();
    // The middle of the side the line leaves.
    const tavo::Point start{out.x < 0 ? frame.left : out.x > 0 ? frame.right : centre.x,
                            out.y < 0 ? frame.top : out.y > 0 ? frame.bottom : centre.y};
    return {start.x, start.y, start.x + out.x * kDefaultLineLength, start.y + out.y * kDefaultLineLength};
}

}  // namespace drafel
