// The find service of a control: the find and replace commands with their forms, the
// find flags they leave, the repeated find and the commands' state.
#include <string>
#include <vector>

#include "../../control/flowchart/SnapshotFixture.h"
#include "../../control/flowchart/routemap/RouteMapFixture.h"
#include "../../editing/FakeEditContext.h"
#include "documents/find/FindService.h"
#include "interfaces/CommandIds.h"
#include "services/appearance_service.h"
#include "services/command_state_script.h"
#include "services/notification_service.h"

namespace drafel::testing {
namespace {

using Texts = std::vector<std::string>;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Runs the find commands on a control showing three points titled order A, B and C, with forms
// answered from a script. A test queues its answers, then runs a command; the form takes the next
// answer, and the command leaves its effects in the flags, the session, the titles, the messages
// and the log. The session's place is known as a location text, which currentItem turns into an
// index from 0 to 2. In the flags 0x1 is the match-case option, 0x4000 means backward and 0x8000
// means step item by item.
class FindCommandsTest : public RouteMapFixture {
  protected:
    void SetUp() override {
        RouteMapFixture::SetUp();
        for (const char16_t* title : {u"order A", u"order B", u"order C"}) {
            const std::int32_t id = addPoint(kActionPointKind);
            tavo::LocalWString text;
            text.setString(u"en", title);
            elements.back()->setTitleText(text);
            ids.push_back(id);
        }
        // The points must be in the map before it is shown, and the find service is looked up on
        // the control after that.
        show();
        find = control->editingServices.find<FindService>();
        ASSERT_NE(find, nullptr);
        handler = tavo::queryInterface<ICommandHandler>(object.get());
        // Drops what the setup logged, so that the first form line comes from the test's own
        // command.
        ui().log().clear();
    }
    void TearDown() override {
        handler.reset();
        RouteMapFixture::TearDown();
    }

    bool run(const tavo::CompositeID& command, std::int32_t entry = 0, tavo::Value value = {}) {
        return handler->executeCommand(CommandInvocation{command, entry, std::move(value)});
    }
    // Must be called before the command, as the form is answered while the command runs. Fields
    // are keyed by control number: 12 is the text to find, 13 the replacement, 6 the match-case
    // box and 8 the direction. A "press" entry clicks that button before the form ends.
    void answer(const std::string& button, Fields fields = {}) {
        ui().script().push(platform::UIAnswer::formEnd(button, std::move(fields)));
    }
    std::string title(std::size_t index) {
        tavo::LocalWString text;
        elements[index]->getTitleText(text);
        return orsa::toUtf8(text.getString(u"en"));
    }
    // The item the current match is in, by its place among the three; -1 for none.
    int currentItem() {
        std::int32_t field = 0;
        std::uint32_t id = 0;
        orsa::BasicString rest;
        // After a reset the location names no field, so field stays 0 and no item is matched,
        // whatever id holds.
        parseLocation(find->session().currentLocation(), field, id, rest);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (field != 0 && static_cast<std::uint32_t>(ids[i]) == id) return static_cast<int>(i);
        return -1;
    }
    std::string stepName() {
        orsa::BasicString name;
        control->getUndoName(name);
        return orsa::toUtf8(name);
    }

    FindService* find = nullptr;
    tavo::InterfacePtr<ICommandHandler> handler;
    std::vector<std::int32_t> ids;
};

TEST_F(FindCommandsTest, TheFindFormShowsTheFlagsAndGivesThemBackWithoutTheItemStepBit) {
    find->setFindFlags(0x4001);
    // Accepted as it opened: the second check box on, the first off, backward.
    answer("OK", {{"12", "order"}});
    EXPECT_TRUE(run(kCmdFind));
    // The form sets 0x8000 while it is open, and OK takes it out again, so 0x4001 comes back
    // unchanged.
    EXPECT_EQ(find->findFlags(), 0x4001u);
    EXPECT_EQ(orsa::toUtf8(find->searchParameters().findText), "order");
    EXPECT_EQ(currentItem(), 2) << "backward, every match is collected and the last one shown";
    EXPECT_EQ(orsa::toUtf8(ui().lastFindText().getString()), "order");
    EXPECT_EQ(ui().log().lines("form").front(), "form: form file FindDialog.f");

    // A direction field holding 2 reads as backward; 0 forward.
    for (const auto& [direction, flags] : {std::pair{"2", 0x4000u}, std::pair{"0", 0x0u}}) {
        answer("OK", {{"12", "order"}, {"8", direction}, {"6", "false"}});
        run(kCmdFind);
        // Unticking the box clears 0x1, leaving the direction alone: 0x4000 for 2, and 0 for the
        // forward round, which also shows that the earlier backward bit is not kept.
        EXPECT_EQ(find->findFlags(), flags) << direction;
    }
    // Closed with its second button, it changes nothing but the item-step bit it set.
    const std::size_t messagesBefore = messages().size();
    // Without this reset the match of the last round would still be current, and -1 could not
    // prove that no find ran.
    find->session().reset();
    answer("Cancel", {{"12", "absent"}});
    run(kCmdFind);
    // The flags were 0 after the forward round; 0x8000 is what opening the form added and Cancel
    // does not remove.
    EXPECT_EQ(find->findFlags(), 0x8000u);
    EXPECT_EQ(currentItem(), -1) << "no find ran";
    EXPECT_EQ(messages().size(), messagesBefore);
}

TEST_F(FindCommandsTest, AFindThatFindsNothingSaysSo) {
    answer("OK", {{"12", "absent"}});
    run(kCmdFind);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].starts_with("message: " + text("IDS_STRING_NOTFOUND") + " ")) << messages()[0];
}

TEST_F(FindCommandsTest, TheLargeFormsServeTheLargeInterfaceVariants) {
    platform::AppearanceService::from(static_cast<IAppearanceService*>(process->getService(IAppearanceService::iid)))
        ->setInterfaceVariant(16);
    answer("Cancel");
    run(kCmdFind);
    answer("Cancel");
    run(kCmdReplace);
    const Texts files = ui().log().lines("form");
    // Each form is opened once and cancelled at once, so its large file must appear exactly once
    // in the log.
    EXPECT_EQ(std::count(files.begin(), files.end(), "form: form file FindDialog_Large.f"), 1);
    EXPECT_EQ(std::count(files.begin(), files.end(), "form: form file ReplaceDialog_Large.f"), 1);
}

TEST_F(FindCommandsTest, ReplaceAllReplacesEveryItemAsAStepOfItsOwnAndLeavesOnlyTheOptionBits) {
    find->setFindFlags(0x4001);
    const std::size_t stepsBefore = control->undoCount();
    // Button 11 replaces all. The form then ends with Cancel, which does not take back the
    // replacements already made.
    answer("Cancel", {{"12", "order"}, {"13", "task"}, {"press", "11"}});
    EXPECT_TRUE(run(kCmdReplace));
    EXPECT_EQ(title(0), "task A");
    EXPECT_EQ(title(1), "task B");
    EXPECT_EQ(title(2), "task C");
    // Three items changed give three undo steps, so a single undo would bring back one title and
    // not all of them.
    EXPECT_EQ(control->undoCount(), stepsBefore + 3);
    EXPECT_EQ(stepName(), text("IDS_UNDO_CHANGE_REPLACE"));
    // Both the backward bit and the item-step bit are gone, so 0x4001 ends as 0x1.
    EXPECT_EQ(find->findFlags(), 0x1u);
    EXPECT_EQ(currentItem(), -1) << "the session is reset when the form ends";
    EXPECT_EQ(orsa::toUtf8(ui().lastReplaceText().getString()), "task");
    EXPECT_TRUE(messages().empty()) << "replace all shows no message";
    // Both notifications go out before the action.
    auto* notifications = platform::NotificationService::from(
        static_cast<INotificationService*>(process->getService(INotificationService::iid)));
    ASSERT_GE(notifications->posted().size(), 2u);
}

TEST_F(FindCommandsTest, FindNextAndReplaceInTheReplaceFormGoItemByItem) {
    // Button 2 finds the next match and button 10 replaces the current one. The presses run in the
    // order given.
    answer("Cancel", {{"12", "order"}, {"13", "task"}, {"press", "2"}, {"press", "10"}, {"press", "10"}});
    run(kCmdReplace);
    // Find next shows A; the first replace replaces A and moves on to B, the second B.
    EXPECT_EQ(title(0), "task A");
    EXPECT_EQ(title(1), "task B");
    EXPECT_EQ(title(2), "order C");
    const Texts form = ui().log().lines("form");
    EXPECT_NE(std::find_if(form.begin(), form.end(), [](const std::string& l) { return l.starts_with("form: screen rect"); }),
              form.end())
        << "the window host learns where the match is";
    // A replace that finds nothing more says so.
    answer("Cancel", {{"12", "absent"}, {"13", "x"}, {"press", "10"}});
    run(kCmdReplace);
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages().back().starts_with("message: " + text("IDS_STRING_NOTFOUND") + " "));
}

TEST_F(FindCommandsTest, TheReplaceFormIsRefusedWhileTheControlIsReadOnly) {
    control->owner().setReadOnly(true);
    FormState::modeOf(*control) = 1;
    answer("Cancel", {{"12", "order"}, {"13", "task"}, {"press", "11"}});
    run(kCmdReplace);
    EXPECT_EQ(title(0), "order A");
    // The answer is still queued, which shows that no form asked for it; the unchanged title alone
    // would not prove that.
    EXPECT_EQ(ui().script().size(), 1u) << "no form was shown";
    // The find form still opens.
    answer("OK", {{"12", "order"}});
    // Throws away the unused replace answer too, which the find form would otherwise receive
    // first. The single answer queued next must then be gone after the command.
    ui().script().clear();
    answer("OK", {{"12", "order"}});
    run(kCmdFind);
    EXPECT_TRUE(ui().script().empty());
    EXPECT_EQ(currentItem(), 0);
}

TEST_F(FindCommandsTest, RepeatFindUsesTheLastTextInTheChosenDirection) {
    // Without a last find text nothing happens, the flags included.
    EXPECT_TRUE(run(kCmdRepeatFind, 62));
    EXPECT_EQ(find->findFlags(), 0u);
    EXPECT_EQ(currentItem(), -1);

    // The last text is kept by the UI service, not by the find service, so a repeat needs no form
    // to have run before.
    ui().setLastFindText(tavo::Value(orsa::BasicString(u"order")));
    run(kCmdRepeatFind, 61);
    run(kCmdRepeatFind, 61);
    // Entry 61 goes forward one item at a time: the first run stops at A, the second at B.
    EXPECT_EQ(currentItem(), 1);
    EXPECT_EQ(find->findFlags(), 0x8000u);
    run(kCmdRepeatFind, 62);
    EXPECT_EQ(currentItem(), 0);
    // Entry 62 goes backward, from B to A, and adds 0x4000 to the step bit 0x8000.
    EXPECT_EQ(find->findFlags(), 0xC000u);
    // Entry 65 goes by the value: any number but 0 forward.
    run(kCmdRepeatFind, 65, tavo::Value(1.0));
    EXPECT_EQ(find->findFlags(), 0x8000u);
    run(kCmdRepeatFind, 65, tavo::Value(0.0));
    EXPECT_EQ(find->findFlags(), 0xC000u);
    // Another entry keeps the direction.
    run(kCmdRepeatFind, 7);
    // An entry without a direction of its own finds backward here because the run before it did.
    EXPECT_EQ(find->findFlags(), 0xC000u);
}

TEST_F(FindCommandsTest, APressOnTheControlStartsTheWalkAfresh) {
    ui().setLastFindText(tavo::Value(orsa::BasicString(u"order")));
    run(kCmdRepeatFind, 61);
    ASSERT_EQ(currentItem(), 0);
    // Clearing the selection by a click on empty space also resets the find session, so the next
    // repeat does not go on from the old match.
    control->clearSelectionOnEmptyClick(true);
    EXPECT_EQ(currentItem(), -1);
}

// Uses the service alone over a fake context, with no control or form. The context changes after
// the service is built, so the service has to ask for the editing state at each update.
TEST(FindCommandState, TheFindCommandsAreDisabledWhileATitleIsEditedInPlace) {
    FakeEditContext context;
    FindService service(context);
    auto* state = com::makeObject<platform::ScriptedCommandState>();
    for (const tavo::CompositeID& command : {kCmdFind, kCmdRepeatFind, kCmdReplace}) {
        for (bool editing : {false, true}) {
            context.editingTitle = editing;
            // The recorded calls are compared as a whole, so those of the pass before must be
            // dropped. What remains must be one single enabled call.
            state->reset();
            state->setCommand(command);
            ASSERT_TRUE(service.gateOf(command));
            service.updateState(*state);
            EXPECT_EQ(state->calls(), Texts{editing ? "enabled 0" : "enabled 1"}) << command.number;
        }
    }
    EXPECT_FALSE(service.gateOf(kCmdFindBackward)) << "a direction is an entry of command 66";
    // makeObject gave the test a raw pointer with a reference to it, which is released here.
    static_cast<ICommandUIState*>(state)->Release();
}

}  // namespace
}  // namespace drafel::testing
