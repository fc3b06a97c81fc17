// Which port of a condition, gathering or branching point takes a dropped line end,
// on points placed by their tools at (100, 100)-(140, 140), and the branching point's
// command that adds an outgoing line.
#include "KindsFixture.h"

#include "interfaces/CommandIds.h"
#include "interfaces/ISchemaOwner.h"
#include "items/RoutePointServices.h"

namespace drafel::testing {
namespace {

// Hit tests need the id of a line as well as a place, and the answer depends on whose line it is.
// The entry point made for each test supplies a line that belongs to none of the points under
// test.
class PortRulesTest : public KindsFixture {
  protected:
    void SetUp() override {
        KindsFixture::SetUp();
        // An entry point far off whose line's end a test drops.
        auto entry = place(kEntryPointKind, {300, 40, 340, 80});
        ASSERT_TRUE(entry);
        // This counts on the entry tool having attached a line; front() needs a list that is not
        // empty.
        arriving = linesOf(*entry).front().lineId;
    }
    // The line leaving the item at the port.
    std::uint32_t lineAt(ISchemaItem& item, std::int32_t port) {
        // The first match in record order wins, so on a branching point, whose three lines all
        // begin at port 4, this gives the line recorded first. The result 0 means that no line
        // begins at the port.
        for (const AttachedLine& record : linesOf(item))
            if (record.endFlag == kLineBeginEnd && record.port == port) return record.lineId;
        return 0;
    }
    // Just outside the middle of each side, and inside near the centre.
    static constexpr tavo::Point kTop{120, 97}, kLeft{97, 120}, kRight{142, 120}, kBottom{120, 142},
        kCentre{120, 122};
    std::uint32_t arriving = 0;
};

TEST_F(PortRulesTest, AConditionPointTakesArrivalsAtTheTopAndMovesABranchOnlyToTheOtherExits) {
    auto condition = place(kConditionPointKind, {100, 100, 140, 140});
    // Port 0 means that the end is not taken. The point's top edge is at 100, so kTop at 97 shows
    // that a drop three units outside still reaches port 2.
    for (const auto& [at, port] : {std::pair{kTop, 2}, {kLeft, 0}, {kRight, 0}, {kBottom, 0}, {kCentre, 0}})
        EXPECT_EQ(condition->hitTestPort(at, arriving, kLineEndEnd), port) << at.x << "," << at.y;
    // The tool starts one of the two branches at port 3, on the right. That line's begin may go to
    // port 1, where the other branch already begins, or to port 4, but a drop back on the right
    // gives 0.
    const std::uint32_t yes = lineAt(*condition, 3);
    ASSERT_NE(yes, 0u);
    for (const auto& [at, port] : {std::pair{kLeft, 1}, {kBottom, 4}, {kTop, 0}, {kRight, 0}})
        EXPECT_EQ(condition->hitTestPort(at, yes, kLineBeginEnd), port) << at.x << "," << at.y;
    // The branch above got port 1 at this same place, so the 0 comes from the line being another
    // point's and not from where it was dropped.
    EXPECT_EQ(condition->hitTestPort(kLeft, arriving, kLineBeginEnd), 0) << "a begin that starts elsewhere";
}

TEST_F(PortRulesTest, TheControlsBranchCallsReachTheConditionPointsModel) {
    auto condition = place(kConditionPointKind, {100, 100, 140, 140});
    RoutePointServices& services = *control->routePointServices();
    // Two different values show that the two branches are kept apart. Reading 4 again from the
    // model below shows that the service stored it there.
    services.setFirstBranchLineId(condition.get(), 4);
    services.setSecondBranchLineId(condition.get(), 1);
    EXPECT_EQ(services.getFirstBranchLineId(condition.get()), 4);
    EXPECT_EQ(services.getSecondBranchLineId(condition.get()), 1);
    tavo::InterfacePtr<IUnknown> model;
    condition->getModel(model);
    EXPECT_EQ(tavo::queryInterface<IConditionPointModel>(model.get())->getFirstBranchLineId(), 4);
    // SetUp keeps only the id of the line, so the entry point is found again through the item at
    // that line's end 0.
    auto entry = control->findItemById(control->findItemById(static_cast<std::int32_t>(arriving))
                                           ? lineById(arriving)->getEndItemId(0)
                                           : -1);
    ASSERT_TRUE(entry);
    // The call must be accepted without effect: 4 is offered and the getter still answers -1.
    services.setFirstBranchLineId(entry.get(), 4);
    EXPECT_EQ(services.getFirstBranchLineId(entry.get()), -1) << "no other kind has branches";
}

TEST_F(PortRulesTest, AGatheringPointTakesArrivalsAtTheTopOnly) {
    auto gathering = place(kGatheringPointKind, {100, 100, 140, 140});
    for (const auto& [at, port] : {std::pair{kTop, 2}, {kLeft, 0}, {kRight, 0}, {kCentre, 0}})
        EXPECT_EQ(gathering->hitTestPort(at, arriving, kLineEndEnd), port) << at.x << "," << at.y;
    // The gathering point's own line already begins at the bottom, and a drop at that same side
    // still gives 0.
    const std::uint32_t own = lineAt(*gathering, 4);
    EXPECT_EQ(gathering->hitTestPort(kBottom, own, kLineBeginEnd), 0);
}

TEST_F(PortRulesTest, ABranchingPointTakesNoEndBelowItAndNoBegin) {
    auto branching = place(kBranchingPointKind, {100, 100, 140, 140});
    // This place is ten units below the bottom edge at 140.
    EXPECT_EQ(branching->hitTestPort({120, 150}, arriving, kLineEndEnd), 0) << "just below the bottom's middle";
    EXPECT_EQ(branching->hitTestPort(kLeft, arriving, kLineEndEnd), 1);
    EXPECT_EQ(branching->hitTestPort(kTop, arriving, kLineEndEnd), 2);
    EXPECT_EQ(branching->hitTestPort(kCentre, arriving, kLineEndEnd), 5);
    // The left side has just taken an arriving end as port 1, so the refusal here is about the
    // begin of the line.
    EXPECT_EQ(branching->hitTestPort(kLeft, lineAt(*branching, 4), kLineBeginEnd), 0);
    // The bottom is not given as a side even for a target straight below it, so a caller gets port
    // 1 in its place.
    EXPECT_EQ(branching->getSideTowards({120, 400}), 1) << "straight below gives the left side";
}

TEST_F(PortRulesTest, TheBranchingCommandAddsOneLineAtTheBottomAsOneStep) {
    auto branching = place(kBranchingPointKind, {100, 100, 140, 140});
    // Counted after the placing, which is an undo step of its own.
    const std::size_t steps = control->undoCount();
    std::vector<CommandState> commands;
    branching->getCommandStates(commands);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].id, kSeparator) << "the separator comes first";
    EXPECT_EQ(commands[1].id, kCmdAddOutgoingConnector);
    ASSERT_TRUE(branching->executeCommand(kCmdAddOutgoingConnector));
    // Three lines come with the point and the command adds the fourth, at the same port 4.
    EXPECT_EQ(exitPorts(*branching), (std::vector<std::int32_t>{4, 4, 4, 4}));
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_ADD_OUTGOING_TRANSITION"));
    EXPECT_FALSE(branching->executeCommand(kCmdAddTransition));

    control->schemaOwner()->setReadOnly(true);
    // The list still holds the two entries of the first call, so it is emptied to show that this
    // call adds none.
    commands.clear();
    branching->getCommandStates(commands);
    EXPECT_TRUE(commands.empty()) << "a read-only control offers no command";
}

}  // namespace
}  // namespace drafel::testing
