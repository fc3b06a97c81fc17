// The control's bookkeeping of lines that follow their items: the queue of lines to
// lay again, the pass that empties it, the offers of items to lines, the router's
// obstacles and the attached-line records.
#include "LookupFixture.h"
#include "../../items/fakes/ElementViews.h"
#include "services/ui_script.h"

namespace drafel::testing {
namespace {

using Log = std::vector<std::string>;

// Scripted items stand in for shapes and lines, and their shared log shows which ones the control
// called and in what order. Marking only puts ids into pendingLines; updatePendingLines later
// looks the ids up, has the lines repair their points and leaves the set empty. Offers run both
// ways, shapes to one line or one item to the lines, and the control raises a flag while they
// last. The last test swaps the scripted items for real schema elements to see a line move.
class LineRefitTest : public LookupFixture {
  protected:
    // Copies the set into a vector so that a test can compare it with a literal list; the order is
    // the container's own.
    std::vector<std::uint32_t> pending() const {
        return {control->pendingLines.begin(), control->pendingLines.end()};
    }
};

TEST_F(LineRefitTest, QueuedLinesAreLaidAgainInIdOrderAndTheQueueEmpties) {
    make<ScriptedLine>("l9", 9);
    make<ScriptedLine>("l2", 2);
    make("shape", 5);
    // The repeated 9 is kept once, and the ids come out ascending whatever order they were marked
    // in.
    control->markLinesForUpdate({9, 2, 9});
    control->markLinesForUpdate({5, 44});  // a shape and an item deleted meanwhile
    // Marking does not check the ids: 5 is no line and 44 has no item, yet both wait in the queue
    // until the pass skips them.
    EXPECT_EQ(pending(), (std::vector<std::uint32_t>{2, 5, 9, 44}));

    platform::UILog& ui = platform::UIService::from(static_cast<IUIService*>(process->getService(IUIService::iid)))->log();
    ui.clear();
    // The first argument is the id of a line to leave alone; -1 matches no item here, so both
    // queued lines are laid.
    control->updatePendingLines(static_cast<std::uint32_t>(-1), false);
    EXPECT_EQ(log, (Log{"l2.repairPoints", "l9.repairPoints"}));
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(ui.lines("commands"), (Log{"commands: refresh"})) << "the window's commands are refreshed once";

    log.clear();
    ui.clear();
    control->updatePendingLines(static_cast<std::uint32_t>(-1), false);
    EXPECT_TRUE(log.empty()) << "an empty queue without adjusting does nothing at all";
    EXPECT_TRUE(ui.entries().empty());
}

TEST_F(LineRefitTest, ARectangleQueuesTheLinesThatTouchIt) {
    make<ScriptedLine>("through", 1, {0, 40, 200, 42});
    make<ScriptedLine>("beside", 2, {0, 300, 200, 302});
    // Overlaps the probe as well, but the queue takes lines only, so id 3 must not appear.
    make("shape", 3, {0, 0, 100, 100});
    control->markLinesInRect({50, 30, 80, 60});
    EXPECT_EQ(pending(), (std::vector<std::uint32_t>{1}));
}

// Right and bottom edges are exclusive: near ends at column 80 and the line starts at 100, a gap
// of 20, while far ends at column 79 and misses by one. Near is also 20 away vertically and is
// still offered, so the limit holds for each axis and not for the diagonal.
TEST_F(LineRefitTest, ALineIsOfferedTheShapesWithinTwentyUnitsOfIt) {
    ScriptedLine& line = make<ScriptedLine>("line", 1, {100, 100, 200, 110});
    // Distances from a shape's last column or row to the line's first.
    make("near", 2, {0, 0, 81, 81});         // 20 units to the left
    make("far", 3, {0, 0, 80, 81});          // 21 units to the left
    make("below", 4, {150, 129, 170, 150});  // 20 units below
    // The line's last row is 109, so a top of 130 is 21 units away and one too many.
    make("farBelow", 7, {150, 130, 170, 150});
    make<ScriptedRoutePoint>("point", 5, {205, 95, 220, 120});
    make<ScriptedLine>("other", 6, {100, 100, 200, 110});  // lines are not offered to lines
    bool flagDuringOffer = false;
    // The flag is down again once the call returns, so it has to be read from inside the offer.
    line.onOffer = [&] { flagDuringOffer = control->refittingLines; };

    control->fitLineAroundShapes(face(line));
    EXPECT_EQ(log, (Log{"line.offered 2", "line.offered 4", "line.offered 5"}));
    EXPECT_TRUE(flagDuringOffer) << "a refusal of the connection rules is remembered while shapes are offered";
    EXPECT_FALSE(control->refittingLines);

    log.clear();
    control->lineFittingOff = true;
    control->fitLineAroundShapes(face(line));
    // items[1] is near, which the line was offered above; lineFittingOff stops this opposite
    // direction too.
    control->fitLinesAroundItem(control->items[1].get());
    EXPECT_TRUE(log.empty()) << "arrow-key moves fit no lines";
}

TEST_F(LineRefitTest, AnItemIsOfferedToTheLinesUntilOneTakesIt) {
    ScriptedShape& shape = make("shape", 1, {0, 0, 50, 50});
    ScriptedLine& first = make<ScriptedLine>("first", 2);
    ScriptedLine& second = make<ScriptedLine>("second", 3);
    make<ScriptedLine>("third", 4);
    bool silent = false;
    first.onOffer = [&] { silent = control->fittingLines; };
    // first has an empty takes list and refuses, so the search goes on to second, whose acceptance
    // ends it before third is asked.
    second.takes = {1};

    control->fitLinesAroundItem(face(shape));
    EXPECT_EQ(log, (Log{"first.offered 1", "second.offered 1"})) << "the third line's free end stays free";
    EXPECT_TRUE(silent);
    EXPECT_FALSE(control->fittingLines);
}

TEST_F(LineRefitTest, AdjustingAlsoOffersShapesToEveryLineWithAFreeEnd) {
    make("shape", 1, {0, 0, 100, 100});
    ScriptedLine& queued = make<ScriptedLine>("queued", 2, {0, 0, 100, 100});
    // With its end linked, queued is in the same position as openBegin; it is offered the shape
    // because it is in the queue, not because of its free begin.
    queued.end = {1, 4};
    ScriptedLine& open = make<ScriptedLine>("open", 3, {0, 0, 100, 100});
    open.begin = {1, 2};  // its end is free
    ScriptedLine& openBegin = make<ScriptedLine>("openBegin", 4, {0, 0, 100, 100});
    openBegin.end = {1, 3};  // only its begin is free: not visited
    ScriptedLine& spared = make<ScriptedLine>("spared", 5, {0, 0, 100, 100});
    (void)spared;  // free at both ends, but named as the line to leave alone

    control->markLinesForUpdate({2});
    control->updatePendingLines(5, true);
    EXPECT_EQ(log, (Log{"queued.repairPoints", "queued.offered 1", "open.offered 1"}));
}

TEST_F(LineRefitTest, APerItemChangeRefreshesOnceAfterTheLastSelectedItem) {
    ScriptedShape& a = make("a", 1);
    ScriptedShape& b = make("b", 2);
    make<ScriptedLine>("line", 3);
    control->selection.emplace_back(face(a));
    control->selection.emplace_back(face(b));

    control->markLinesForUpdate({3});
    // Two items are selected, so the first notice only raises the counter to 1; the second reaches
    // 2, runs the pass and sets the counter back to 0.
    control->noteSelectedItemChanged();
    EXPECT_TRUE(log.empty());
    control->noteSelectedItemChanged();
    EXPECT_EQ(log, (Log{"line.repairPoints"}));
    EXPECT_EQ(control->changeCounter, 0);

    // With nothing selected the counter only grows and nothing is ever refreshed.
    log.clear();
    control->selection.clear();
    control->markLinesForUpdate({3});
    for (int i = 0; i < 3; ++i) control->noteSelectedItemChanged();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(control->changeCounter, 3);

    // Those stray notices do not put the next selection's run out of step.
    control->selection.emplace_back(face(a));
    // The selection is filled directly, so the counter still stands at 3 when this notice arrives.
    // Waiting for it to equal the selection size of 1 would miss the refresh.
    control->noteSelectedItemChanged();
    EXPECT_EQ(log, (Log{"line.repairPoints"}));
}

TEST_F(LineRefitTest, ObstaclesAreTheRoutePointsWithTheLinesOwnEndsShrunk) {
    ScriptedRoutePoint& from = make<ScriptedRoutePoint>("from", 1, {0, 0, 40, 40});
    ScriptedRoutePoint& to = make<ScriptedRoutePoint>("to", 2, {100, 0, 140, 40});
    make<ScriptedRoutePoint>("other", 3, {200, 200, 220, 220});
    make("decoration", 4, {300, 300, 400, 400});
    make<ScriptedLine>("line", 5, {0, 0, 140, 40});

    // The leftover rectangle shows that the list is replaced, not appended to.
    std::vector<tavo::Rect> rects{{1, 1, 2, 2}};
    control->collectObstacleRects(rects, nullptr, nullptr, 5);
    // Without named ends each route point grows by 5 on every side, so {0, 0, 40, 40} becomes {-5,
    // -5, 45, 45}. The decoration and the line itself are no obstacles.
    EXPECT_EQ(rects, (std::vector<tavo::Rect>{{-5, -5, 45, 45}, {95, -5, 145, 45}, {195, 195, 225, 225}}));
    control->collectObstacleRects(rects, face(from), face(to), 5);
    // The line's own two items shrink by 1 instead, {0, 0, 40, 40} to {1, 1, 39, 39}, which leaves
    // a point on their frame outside the obstacle; the third keeps its margin of 5.
    EXPECT_EQ(rects, (std::vector<tavo::Rect>{{1, 1, 39, 39}, {101, 1, 139, 39}, {195, 195, 225, 225}}));
}

TEST_F(LineRefitTest, AttachedLinesAndOutgoingConnectionsOfAnItem) {
    make("item", 1);
    ScriptedLine& out = make<ScriptedLine>("out", 2);
    out.begin = {1, 3};
    out.end = {7, 1};
    ScriptedLine& in = make<ScriptedLine>("in", 3);
    in.begin = {7, 2};
    in.end = {1, 4};
    ScriptedLine& loop = make<ScriptedLine>("loop", 4);
    loop.begin = {1, 2};
    loop.end = {1, 1};
    ScriptedLine& drawn = make<ScriptedLine>("drawn", 5);
    drawn.begin = {1, 4};
    drawn.decorative = true;
    make<ScriptedLine>("elsewhere", 6);

    std::vector<AttachedLine> lines{{99, 9, 9}};
    control->collectAttachedLines(1, lines);
    // Each record holds the line's id, the port on the item and which end is attached. The loop
    // gives two records, begin before end, and links to item 7 give none.
    EXPECT_EQ(lines, (std::vector<AttachedLine>{{2, 3, kLineBeginEnd},
                                                {3, 4, kLineEndEnd},
                                                {4, 2, kLineBeginEnd},
                                                {4, 1, kLineEndEnd},
                                                {5, 4, kLineBeginEnd}}));

    std::vector<std::uint32_t> outgoing{99};
    control->collectOutgoingConnections(1, outgoing);
    // Only lines that begin at the item count: in merely ends there, and the loop is listed once.
    EXPECT_EQ(outgoing, (std::vector<std::uint32_t>{2, 4})) << "decorative lines are no connections";
}

// The module's own decoration and line over elements of the control's schema: the
// moved decoration queues its line, and the pass lays it to the port's new place.
TEST_F(LineRefitTest, ALineFollowsTheItemThatMoved) {
    IGraphicalSchema* schema = control->getCurrentSchema();
    std::vector<tavo::InterfacePtr<IItemModel>> models;
    // models keeps a reference to every element for the whole test, and the owner is set before
    // the item joins the list, so the later move can reach this control's queue.
    const auto show = [&](std::int32_t kind, const tavo::Rect& frame) {
        models.push_back(createSchemaElement(*schema, kind));
        models.back()->setRect(frame);
        auto* item = static_cast<ISchemaItem*>(itemViewOf(*models.back()));
        item->setOwner(control);
        control->items.emplace_back(item);
        return item;
    };
    ISchemaItem* from = show(0, {0, 0, 100, 60});
    ISchemaItem* to = show(0, {300, 0, 400, 60});
    ISchemaItem* lineItem = show(1, {});
    auto line = tavo::queryInterface<ILineItem>(lineItem);
    ASSERT_TRUE(line);
    line->setBeginLink({from->getId(), 3});
    line->setEndLink({to->getId(), 1});
    line->setPoints({{100, 30}, {300, 30}});  // from the right port to the left one

    // The lambda's deduced return type drops the reference that getEndPoint returns, so a copy
    // leaves the lambda and not a reference to the local point.
    const auto endPoint = [&] {
        tavo::Point point;
        return line->getEndPoint(point, 1);
    };
    const auto leftPort = [&] {
        tavo::Point point;
        return to->getPortPoint(point, 1, kNoReferencePoint, false);
    };
    // Line and port must agree before the move, or the comparison after it would prove nothing.
    ASSERT_EQ(endPoint(), leftPort());

    to->setRect({300, 200, 400, 260});
    // The move alone queues the line, with no call to markLinesForUpdate from the test.
    EXPECT_EQ(pending(), (std::vector<std::uint32_t>{static_cast<std::uint32_t>(lineItem->getId())}));
    control->updatePendingLines(static_cast<std::uint32_t>(-1), true);
    EXPECT_EQ(endPoint(), leftPort());
    // The port sits halfway down the left edge, (200 + 260) / 2 = 230; the fixed number rules out
    // that both points simply stayed at 30.
    EXPECT_EQ(leftPort().y, 230);
    EXPECT_TRUE(pending().empty());
}

}  // namespace
}  // namespace drafel::testing
