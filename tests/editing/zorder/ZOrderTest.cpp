// The z-order moves: the pure arithmetic on slots, the service over a fake edit
// context (one undo step, the list and the z-indexes together) and the commands
// through a real control.
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "editing/zorder/ZOrderMoves.h"
#include "editing/zorder/ZOrderService.h"
#include "interfaces/CommandIds.h"
#include "services/command_state_script.h"

namespace drafel::testing {
namespace {

// Slots named by letters from the bottom, z-index = place, `selected` the letters picked.
std::vector<ZOrderSlot> slotsOf(const std::string& letters, const std::string& selected) {
    // The item number is the letter's distance from A, and it stays with the slot when the slot
    // moves. With "ABCD" and "BC" the slots are items 0 to 3, with 1 and 2 selected.
    std::vector<ZOrderSlot> slots;
    for (std::size_t at = 0; at < letters.size(); ++at)
        slots.push_back({static_cast<std::size_t>(letters[at] - 'A'), selected.find(letters[at]) != std::string::npos,
                         static_cast<std::int32_t>(at)});
    return slots;
}

std::string orderOf(const std::vector<ZOrderSlot>& slots) {
    // Reads the order from the positions in the vector, not from the z-indexes, so a test can
    // check the two independently.
    std::string letters;
    for (const ZOrderSlot& slot : slots) letters += static_cast<char>('A' + slot.item);
    return letters;
}

std::vector<std::int32_t> zIndexesOf(const std::vector<ZOrderSlot>& slots) {
    std::vector<std::int32_t> z;
    for (const ZOrderSlot& slot : slots) z.push_back(slot.zIndex);
    return z;
}

// One row of the table: the letters from bottom to top, those selected, the move, and the order
// expected afterwards.
struct MoveCase {
    std::string items;
    std::string selected;
    ZOrderMove move;
    std::string order;
};

TEST(ZOrderMoves, MoveTheSelectedSlotsAsABlockAndTheZIndexesFollowTheList) {
    // The first row shows why forward steps must be taken from the top: C passes D to give ABDC,
    // then B passes D to give ADBC. From the bottom, B and C would merely change places twice and
    // stay below D.
    const MoveCase cases[] = {
        {"ABCD", "BC", ZOrderMove::forwardOne, "ADBC"},
        {"ABCD", "BC", ZOrderMove::backwardOne, "BCAD"},
        // The top one cannot rise; the one below it then exchanges with it.
        {"ABC", "BC", ZOrderMove::forwardOne, "ACB"},
        {"ABC", "AB", ZOrderMove::backwardOne, "BAC"},
        {"ABCD", "AC", ZOrderMove::toFront, "BDAC"},
        {"ABCD", "BD", ZOrderMove::toBack, "BDAC"},
        {"ABCD", "", ZOrderMove::forwardOne, "ABCD"},
    };
    for (const MoveCase& c : cases) {
        std::vector<ZOrderSlot> slots = slotsOf(c.items, c.selected);
        applyZOrderMove(slots, c.move);
        EXPECT_EQ(orderOf(slots), c.order) << c.items << " with " << c.selected << " selected";
        // Steps of one exchange neighbours, so the z-indexes must still equal the places 0, 1, 2
        // and so on. Moves to an end may leave gaps, which the next test checks.
        if (c.move == ZOrderMove::forwardOne || c.move == ZOrderMove::backwardOne) {
            std::vector<std::int32_t> places(slots.size());
            for (std::size_t at = 0; at < places.size(); ++at) places[at] = static_cast<std::int32_t>(at);
            EXPECT_EQ(zIndexesOf(slots), places) << c.items << " with " << c.selected << " selected";
        }
    }
}

TEST(ZOrderMoves, ToFrontTakesTheLargestZIndexPlusOneAndToBackShiftsTheOthersUp) {
    // C is already on top, so the order stays, but its z-index still rises from 9 to 10: the
    // largest value includes the selected slot's own.
    std::vector<ZOrderSlot> slots = {{0, false, 0}, {1, false, 4}, {2, true, 9}};
    applyZOrderMove(slots, ZOrderMove::toFront);
    EXPECT_EQ(orderOf(slots), "ABC");
    EXPECT_EQ(zIndexesOf(slots), (std::vector<std::int32_t>{0, 4, 10}));

    // C takes 0 at the bottom, and the others make room: A goes from 0 to 1 and B from 1 to 2.
    slots = {{0, false, 0}, {1, false, 1}, {2, true, 2}};
    applyZOrderMove(slots, ZOrderMove::toBack);
    EXPECT_EQ(orderOf(slots), "CAB");
    EXPECT_EQ(zIndexesOf(slots), (std::vector<std::int32_t>{0, 1, 2}));
}

class ZOrderServiceTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        for (char letter : std::string("ABCD")) {
            // The letter and the item are added together, so named[at] belongs to items[at];
            // listOrder() depends on the two staying in step.
            named += letter;
            items.push_back(addItem({10, 10, 50, 40}));
        }
    }
    std::string listOrder() {
        std::string letters;
        // Matches the context's list by pointer. An item that this fixture did not add gives no
        // letter.
        for (const auto& held : context.itemList)
            for (std::size_t at = 0; at < items.size(); ++at)
                if (items[at] == held.get()) letters += named[at];
        return letters;
    }
    std::vector<std::int32_t> zIndexes() {
        std::vector<std::int32_t> z;
        for (const auto& held : context.itemList) z.push_back(held->getZOrder());
        return z;
    }

    std::string named;
    std::vector<ISchemaItem*> items;
    ZOrderService service{context};
};

TEST_F(ZOrderServiceTest, AMoveIsOneStepBeforeTheChangeAndTheListAndZIndexesChangeTogether) {
    // Selects B and C. The selection also serves the second command, which is why none is made
    // before it.
    selectInContext({items[1], items[2]});
    service.executeZOrderCommand(CommandInvocation{kCmdBringForward});
    EXPECT_EQ(listOrder(), "ADBC");
    EXPECT_EQ(zIndexes(), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // The undo step comes first, while the old order still stands; recorded after the change, it
    // would have nothing to go back to.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"undo IDS_UNDO_ZORDER", "order", "redraw", "window commands",
                                                     "command state"}));
    EXPECT_EQ(context.ownerFake.calls, (std::vector<std::string>{"onSelectionChanged:0"}));

    service.executeZOrderCommand(CommandInvocation{kCmdSendToBack});
    // From ADBC, B and C go to the bottom in their own order with z-indexes 0 and 1, and A and D
    // follow with 2 and 3.
    EXPECT_EQ(listOrder(), "BCAD");
    EXPECT_EQ(zIndexes(), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(ZOrderServiceTest, AnEmptySelectionRecordsNothingAndChangesNothing) {
    service.executeZOrderCommand(CommandInvocation{kCmdBringToFront});
    // No undo step either, so a command without a selection leaves no empty entry for the user to
    // undo.
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(listOrder(), "ABCD");
}

TEST_F(ZOrderServiceTest, TheCommandsAreEnabledWhileAnythingIsSelectedAndNotReadOnlyOrLocked) {
    struct StateCase {
        bool selected;
        bool readOnly;
        bool locked;
        bool enabled;
    };
    // The second row is the enabled case. Each of the others changes one condition of it, so every
    // condition is shown to disable the commands by itself.
    const StateCase cases[] = {
        {false, false, false, false}, {true, false, false, true}, {true, true, false, false}, {true, false, true, false}};
    for (const StateCase& c : cases) {
        selectInContext(c.selected ? std::vector<ISchemaItem*>{items[0]} : std::vector<ISchemaItem*>{});
        context.readOnly = c.readOnly;
        context.locked = c.locked;
        for (const tavo::CompositeID& command : {kCmdBringForward, kCmdSendBackward, kCmdBringToFront, kCmdSendToBack}) {
            auto state = newState(command);
            service.updateState(*state);
            EXPECT_EQ(state->enabled(), c.enabled) << "command " << command.number << " selected " << c.selected
                                                  << " read-only " << c.readOnly << " locked " << c.locked;
        }
    }
}

TEST_F(ZOrderServiceTest, ThroughTheControlOneUndoRestoresTheOrderAndTheZIndexes) {
    control->items.clear();
    for (ISchemaItem* item : items) {
        // The items were made for the fake context. The real control must own them and hold them
        // in its list before its commands can move them.
        item->setOwner(control);
        control->items.emplace_back(item);
    }
    control->selection.emplace_back(items[3]);
    const auto idsAndZ = [&] {
        // Pairs in list order cover the order and the z-indexes with one comparison.
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const auto& held : control->items) pairs.emplace_back(held->getId(), held->getZOrder());
        return pairs;
    };
    const auto before = idsAndZ();
    auto handler = tavo::queryInterface<ICommandHandler>(object.get());
    ASSERT_TRUE(handler->executeCommand(CommandInvocation{kCmdSendToBack}));
    // D was on top; it goes to the front of the list, which is the bottom of the drawing, with
    // z-index 0, and A moves up from 0 to 1.
    EXPECT_EQ(control->items.front().get(), items[3]);
    EXPECT_EQ(items[3]->getZOrder(), 0);
    EXPECT_EQ(items[0]->getZOrder(), 1);
    // Asserted before the undo, since the single executeUndo below restores everything only if the
    // move was recorded as one step.
    ASSERT_EQ(control->undoCount(), 1u);
    control->executeUndo();
    // Ids are compared and not pointers, so the check does not depend on the undo putting back the
    // same objects.
    EXPECT_EQ(idsAndZ(), before);
}

}  // namespace
}  // namespace drafel::testing
