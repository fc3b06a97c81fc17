// The connection rules of a route map as the lines ask them: a line back to a point
// that already leads here, a line out of an end point and a second exit of an entry
// point are refused, in that order, with a message unless the control is offering
// an item to every line; a refusal during a re-lay is recorded for the gesture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RouteMapFixture.h"

namespace drafel::testing {
namespace {

class ConnectionRulesTest : public RouteMapFixture {
  protected:
    // Whether the rules let `line` join `begin` to `end`, and the messages shown.
    struct Verdict {
        bool allowed;
        std::vector<std::string> messages;
    };
    Verdict ask(std::int32_t begin, std::int32_t line, std::int32_t end) {
        ui().log().clear();
        const bool allowed = control->routePointServices()->isConnectionAllowed(
            begin, static_cast<std::uint32_t>(line), end);
        return {allowed, messages()};
    }
    static std::string told(const char* key) { return "message: " + text(key) + " (answered cancel: no answer queued)"; }
};

TEST_F(ConnectionRulesTest, RefusalsAreATableOfCases) {
    const std::int32_t a = addPoint(kActionPointKind), b = addPoint(kActionPointKind);
    const std::int32_t c = addPoint(kConditionPointKind), s = addPoint(kSwitchPointKind);
    const std::int32_t d = addPoint(kActionPointKind), f = addPoint(kActionPointKind);
    const std::int32_t end = addPoint(kEndPointKind), entry = addPoint(kEntryPointKind);
    const std::int32_t quietEntry = addPoint(kEntryPointKind);
    const std::int32_t decoration = addPoint(kDecorationKind);
    addLine(b, a);                      // b leads to a
    addLine(c, a);                      // the condition point leads to a
    addLine(a, s);                      // a leads to the switch point
    addLine(a, d);                      // and to d
    addLine(f, d, true);                // a decorative line from f to d
    const std::int32_t exit = addLine(entry, a);
    addLine(quietEntry, -1, true);      // an entry point with a decorative line alone
    addLine(a, end);                    // the end point is reached from a
    const std::int32_t fresh = addLine(-1, -1);
    show();
    const std::string loop = told("IDS_ERROR_ENDLESS_LOOP");
    const std::string outOfEnd = told("IDS_ERROR_LINE_OUT_OF_ENDPOINT");
    const std::string secondExit = told("IDS_ERROR_MULTIPLE_LINE_OUT_ENTRYPOINT");
    struct Case {
        const char* what;
        std::int32_t begin, line, end;
        bool allowed;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"back to a point that leads here", a, fresh, b, false, {loop}},
        {"back along a decorative line", d, fresh, f, false, {loop}},
        {"back to a condition point", a, fresh, c, true, {}},
        {"back from a switch point", s, fresh, a, true, {}},
        {"a second line alongside", b, fresh, a, true, {}},
        {"closing a loop through three points", d, fresh, b, true, {}},
        {"out of an end point", end, fresh, b, false, {outOfEnd}},
        {"out of an end point back to where it came from: the loop alone", end, fresh, a, false, {loop}},
        {"a second exit of an entry point", entry, fresh, b, false, {secondExit}},
        {"the only exit moving to another port", entry, exit, a, true, {}},
        {"a decorative line out of an entry point is no exit", quietEntry, fresh, b, true, {}},
        {"an id that names no item", 9999, fresh, b, true, {}},
        {"an item that is no route point", decoration, fresh, end, true, {}},
        {"a free begin", -1, fresh, end, true, {}},
    };
    for (const Case& k : cases) {
        const Verdict verdict = ask(k.begin, k.line, k.end);
        EXPECT_EQ(verdict.allowed, k.allowed) << k.what;
        EXPECT_EQ(verdict.messages, k.messages) << k.what;
    }
    EXPECT_FALSE(control->connectionRuleFailed) << "nothing was being re-laid";
}

TEST_F(ConnectionRulesTest, TheMessageBoxHasTheOkButtonAlone) {
    const std::int32_t end = addPoint(kEndPointKind), a = addPoint(kActionPointKind);
    const std::int32_t line = addLine(-1, -1);
    show();
    ui().script().push(platform::UIAnswer::button(platform::UIAnswer::Kind::ok));
    EXPECT_FALSE(ask(end, line, a).allowed);
    EXPECT_EQ(messages(), (std::vector<std::string>{"message: " + text("IDS_ERROR_LINE_OUT_OF_ENDPOINT") + " (answered ok)"}));
}

TEST_F(ConnectionRulesTest, OfferingAnItemToEveryLineRefusesSilently) {
    const std::int32_t a = addPoint(kActionPointKind), b = addPoint(kActionPointKind);
    const std::int32_t end = addPoint(kEndPointKind);
    addLine(b, a);
    const std::int32_t line = addLine(-1, -1);
    show();
    control->fittingLines = true;
    EXPECT_EQ(ask(a, line, b).allowed, false);
    EXPECT_EQ(ask(end, line, b).allowed, false);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(control->connectionRuleFailed);
}

TEST_F(ConnectionRulesTest, DuringAReLayTheFirstRefusalIsRecordedAndNoLoopMessageFollows) {
    const std::int32_t a = addPoint(kActionPointKind), b = addPoint(kActionPointKind);
    const std::int32_t end = addPoint(kEndPointKind);
    addLine(b, a);
    const std::int32_t line = addLine(-1, -1);
    show();
    control->refittingLines = true;
    EXPECT_TRUE(ask(a, line, end).allowed);
    EXPECT_FALSE(control->connectionRuleFailed) << "an allowed connection records nothing";
    EXPECT_EQ(ask(a, line, b).messages, (std::vector<std::string>{told("IDS_ERROR_ENDLESS_LOOP")}));
    EXPECT_TRUE(control->connectionRuleFailed);
    EXPECT_EQ(ask(a, line, b).messages, (std::vector<std::string>{})) << "the loop is not told twice";
    EXPECT_EQ(ask(end, line, b).messages, (std::vector<std::string>{told("IDS_ERROR_LINE_OUT_OF_ENDPOINT")}));
}

TEST_F(ConnectionRulesTest, TheKindOfAPointAndNoBranchesYet) {
    const std::int32_t c = addPoint(kConditionPointKind);
    const std::int32_t line = addLine(-1, -1);
    show();
    RoutePointServices& services = *control->routePointServices();
    auto point = control->findItemById(c);
    auto notPoint = control->findItemById(line);
    EXPECT_EQ(services.getPointKind(point.get()), kConditionPointKind);
    EXPECT_EQ(services.getPointKind(notPoint.get()), -1);
    EXPECT_EQ(services.getPointKind(nullptr), -1);
    services.setFirstBranchLineId(point.get(), 4);
    EXPECT_EQ(services.getFirstBranchLineId(point.get()), -1);
    EXPECT_EQ(services.getSecondBranchLineId(point.get()), -1);
}

// A line whose free end lies where a point is dropped: the line is offered the point,
// and joining it would close a loop, so the whole drop is taken back.
TEST_F(ConnectionRulesTest, ADropThatBreaksARuleIsUndoneWithNoRedoLeft) {
    const std::int32_t a = addPoint(kActionPointKind, {0, 0, 40, 40});
    const std::int32_t b = addPoint(kActionPointKind, {200, 0, 240, 40});
    addLine(b, a, false, 1, 3, {{200, 20}, {40, 20}});
    // From a's bottom down to a free end at (120, 120).
    addLine(a, -1, false, 4, 0, {{20, 40}, {20, 120}, {120, 120}});
    show();
    auto moved = control->findItemById(b);
    control->selection.emplace_back(moved);
    control->currentItemId = b;
    const std::size_t steps = control->undoCount();
    // b goes from (200, 0) to (100, 100), onto the free end.
    control->drag.applyDragTransform({-100, 100}, 0);
    tavo::Rect frame{};
    control->findItemById(b)->getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{200, 0, 240, 40}));
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_FALSE(control->canRedo());
    EXPECT_FALSE(control->connectionRuleFailed);
}

}  // namespace
}  // namespace drafel::testing
