// The command dispatcher as the platform reaches it: through the control's
// ICommandHandler, in its three modes, with the gates of each family of commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnapshotFixture.h"
#include "interfaces/UndoInterfaces.h"
#include "interfaces/CommandIds.h"
#include "pelta/printing.h"
#include "schemamodel/class_ids.h"
#include "services/command_state_script.h"
#include "services/ui_script.h"
#include "../../items/fakes/TestItem.h"

namespace drafel::testing {
namespace {

using Calls = std::vector<std::string>;

// What the host's form item hears of the control's insertion tool.
class ToolListeningFormItem : public com::ComObjectRoot, public IControlHostNotify {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ToolListeningFormItem, IControlHostNotify>(),
                                                  com::endOfMap()};
        return map;
    }
    // The notice carries no data, so a count is enough for the tests to tell one notification from
    // none or two.
    void onToolChanged() override { ++toolChanges; }
    bool acceptsShortCut(const tavo::ShortCut&) override { return true; }
    int toolChanges = 0;
};

// The owner the host hands the control: it names the form item.
class FormOwner : public com::ComObjectRoot, public IControlOwner {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormOwner, IControlOwner>(), com::endOfMap()};
        return map;
    }
    // The pointer is handed out without adding a reference. A test that sets it has to keep the
    // form item alive until the control has let go of this owner.
    IUnknown* getFormItem() override { return formItem; }
    IUnknown* formItem = nullptr;
};

// A parent history's link; `manager` null stands for a link whose parent is gone.
class ParentLink : public com::ComObjectRoot, public IUndoParentLink {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ParentLink, IUndoParentLink>(), com::endOfMap()};
        return map;
    }
    // As with the owner, the manager is borrowed. It may change while the link exists, which lets
    // one test reuse a single link for several cases.
    IUndoManager* getManager() override { return manager; }
    IUndoManager* manager = nullptr;
};

// An item over an element of any kind: it records the commands it is given.
class CommandRecordingItem : public TestItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // The chained entry hands other requests on to the map of TestItem, so the item still
        // answers for the interfaces a schema item needs.
        static const com::InterfaceEntry map[] = {com::chain<CommandRecordingItem, TestItem>(), com::endOfMap()};
        return map;
    }
    // The number is recorded without its group. Returning true reports the command as done, so the
    // dispatcher sees a success.
    bool executeCommand(const tavo::CompositeID& command) override {
        executed().push_back(command.number);
        return true;
    }
    void getModel(tavo::InterfacePtr<IUnknown>& out) override { out = model; }
    tavo::InterfacePtr<IUnknown> model;
    // The list is shared by all items of this class, so a test can read it without knowing which
    // item ran the command. It outlives a single test, which is why SetUp empties it.
    static std::vector<std::int32_t>& executed() {
        static std::vector<std::int32_t> numbers;
        return numbers;
    }
};

// These are the element kinds that the tests pass to createSchemaElement. An element of kind 10
// answers for ISubprocessPointModel, which the last test relies on.
constexpr std::int32_t kSubprocessKind = 10;
constexpr std::int32_t kEntryPointKind = 2;

class CommandDispatchTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        CommandRecordingItem::executed().clear();
        // Two elements with a fixed z-order give the control two items, the smallest number with
        // which a walk, a wrap or a double selection can be observed.
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0}, {.rect = {100, 0, 140, 30}, .zOrder = 1}});
        control->owner().setSchema(shown.get());
        // The handler is obtained by an interface query and not by using the control's class, so
        // the tests also cover what the control exposes to the platform.
        handler = tavo::queryInterface<ICommandHandler>(unknown.get());
        ASSERT_TRUE(handler);
        state = com::makeObject<platform::ScriptedCommandState>();
        // Most command families need this mode. The test about host mode zero overrides it by
        // itself.
        FormState::modeOf(*control) = 1;
    }
    void TearDown() override {
        // A test that stops early at a failed assertion may leave a parent link set, so it is
        // dropped here in any case.
        control->setParentLink(nullptr);
        // The pointer is still null when SetUp stopped at the assertion on the handler, because
        // the state object is made after it.
        if (state) static_cast<ICommandUIState*>(state)->Release();
        handler.reset();
        // The items refer to elements of the schema, so the selection and the kept items are
        // released first, then the schema, and the base fixture last.
        control->selection.clear();
        madeItems.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }

    bool canHandle(const tavo::CompositeID& id) { return handler->canHandleCommand(id); }
    // The list index matters just to commands that offer a choice; the tests here run with the
    // default of 0.
    bool execute(const tavo::CompositeID& id, std::int32_t listIndex = 0) {
        return handler->executeCommand(CommandInvocation{id, listIndex});
    }
    // Asks the state of `id` afresh; false when the control does not answer for it.
    bool queryState(const tavo::CompositeID& id) {
        // The state object is shared by all queries of a test. Without the reset, calls from an
        // earlier command would be mixed into the answer for this one.
        state->reset();
        state->setCommand(id);
        return handler->updateCommandState(state);
    }
    // The boolean answer is dropped here, so a test that has to know whether the control answered
    // at all uses queryState.
    Calls stateCalls(const tavo::CompositeID& id) {
        queryState(id);
        return state->calls();
    }
    // Whether each of the three modes answers for the command, execute last (it acts).
    struct Answers {
        bool mine, state, execute;
        // The defaulted comparison lets a test check all three answers in one expectation.
        bool operator==(const Answers&) const = default;
    };
    Answers answersFor(const tavo::CompositeID& id) {
        Answers answers{};
        answers.mine = canHandle(id);
        answers.state = queryState(id);
        answers.execute = execute(id);
        return answers;
    }
    // The service is looked up in the process on each call and then narrowed to the platform's own
    // class, which has the counters that the interface lacks.
    platform::UIService& ui() {
        return *platform::UIService::from(static_cast<IUIService*>(process->getService(IUIService::iid)));
    }
    // An item over a new element of `kind`, selected alone.
    CommandRecordingItem* selectNew(std::int32_t kind) {
        tavo::InterfacePtr<IUnknown> object;
        // The item is created through the object factory, so it starts as a plain IUnknown. The
        // next two lines lead back to the class: the base interface gives the SchemaItem, and the
        // static cast is valid because this very class was just created.
        EXPECT_EQ(com::createInstance<CommandRecordingItem>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(object.get());
        auto* item = static_cast<CommandRecordingItem*>(SchemaItem::fromBase(base.get()));
        // The element is created in the schema on display, so the item has a real model whose kind
        // the dispatcher can examine.
        item->model.assign(createSchemaElement(*shown, kind).get());
        // The returned pointer holds no reference of its own. This list keeps the item alive until
        // TearDown, even after another call has replaced the selection.
        madeItems.push_back(object);
        control->selection.clear();
        control->selection.emplace_back(static_cast<ISchemaItem*>(item));
        return item;
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    std::vector<tavo::InterfacePtr<IUnknown>> madeItems;
    tavo::InterfacePtr<ICommandHandler> handler;
    platform::ScriptedCommandState* state = nullptr;
};

constexpr GUID kUnknownGroup = com::guid("5E1F0C3A-2B4D-4E6F-8A9B-0C1D2E3F4A5B");

TEST_F(CommandDispatchTest, UnknownCommandsAndUnknownModesAreNotTheControlsAndLeaveTheStateUntouched) {
    // The list covers unknown numbers in known groups and an unknown group. The number 1 is a tool
    // command among the control's own commands, so its refusal under the unknown group shows that
    // the number alone does not decide.
    const std::vector<tavo::CompositeID> unknown = {standardCommand(9999), ownCommand(999), {kUnknownGroup, 1},
                                                    {kUnknownGroup, 540}, {kDesignCommandGroup, 2}};
    for (const auto& id : unknown) {
        EXPECT_EQ(answersFor(id), (Answers{false, false, false})) << id.number;
        // An untouched state matters as much as the false answer: a handler that does not own a
        // command must not enable or check it.
        EXPECT_TRUE(state->untouched()) << id.number;
    }
    // The values 3 and -1 lie outside the modes of the dispatcher. The command would set the zoom
    // to 75 if it ran, so a zoom still at 100 shows that nothing was executed.
    EXPECT_FALSE(control->handleCommand(3, CommandInvocation{kCmdScale541, 0}, nullptr));
    EXPECT_FALSE(control->handleCommand(-1, CommandInvocation{kCmdScale541, 0}, nullptr));
    EXPECT_EQ(control->zoomNumerator, 100);
    // A missing state object is answered with false and is not used.
    EXPECT_FALSE(handler->updateCommandState(nullptr));
}

TEST_F(CommandDispatchTest, EveryToolCommandChoosesItsKindAndTellsTheFormItem) {
    const auto formItem = com::makeObject<ToolListeningFormItem>();
    const auto owner = com::makeObject<FormOwner>();
    owner->formItem = formItem;
    control->setOwner(owner);
    // Each pair is a command number and the tool kind it chooses. The two do not run in parallel:
    // command 3 gives kind 5 and command 6 gives kind 0. Since 0 is a valid kind, the test asks
    // isActive separately to know that a tool is chosen.
    const std::vector<std::pair<std::int32_t, std::int32_t>> tools = {{1, 2},  {2, 3},  {3, 5},  {4, 4},  {6, 0},
                                                                       {11, 6}, {14, 7}, {15, 8}, {17, 9}, {18, 10}};
    int heard = 0;
    for (const auto& [command, kind] : tools) {
        // The former tool is dropped first, so an active one afterwards comes from this command.
        control->insertion.cancel();
        EXPECT_TRUE(canHandle(ownCommand(command))) << command;
        EXPECT_TRUE(execute(ownCommand(command))) << command;
        EXPECT_TRUE(control->insertion.isActive()) << command;
        EXPECT_EQ(control->insertion.toolKind(), kind) << command;
        // The expected count rises by exactly one in each round, so neither the cancelling above
        // nor a second notice inside the command may reach the form item.
        EXPECT_EQ(formItem->toolChanges, ++heard) << command;
    }
    // The control lets go of the owner before the test releases its own references, because the
    // owner lends out the form item without a reference.
    control->setOwner(nullptr);
    // Without a form item to tell, the tool is still chosen.
    EXPECT_TRUE(execute(kCmdDecoration));
    EXPECT_EQ(control->insertion.toolKind(), 0);
    owner->Release();
    formItem->Release();
}

TEST_F(CommandDispatchTest, TheLineToolCommandMakesItsDecorativeLineAtOnceAndTellsTheFormItem) {
    const auto formItem = com::makeObject<ToolListeningFormItem>();
    const auto owner = com::makeObject<FormOwner>();
    owner->formItem = formItem;
    control->setOwner(owner);
    // The edit state has to allow insertion, or the state query further down would report the tool
    // as disabled.
    FormState::editStateOf(*control) = 1;
    // The count before the command is kept because this tool adds its item when it is chosen and
    // not when it is placed.
    const std::size_t itemCount = control->items.size();
    EXPECT_TRUE(canHandle(kCmdDecorativeLine));
    EXPECT_TRUE(execute(kCmdDecorativeLine));
    EXPECT_TRUE(control->insertion.isActive());
    EXPECT_EQ(control->insertion.toolKind(), 1);
    EXPECT_EQ(formItem->toolChanges, 1);
    ASSERT_TRUE(control->insertion.placingLine());
    EXPECT_TRUE(control->insertion.placingLine()->isDecorative());
    EXPECT_EQ(control->items.size(), itemCount + 1);
    // The snapshot for undo is held back while the line is unplaced. The undo count of 0 at the
    // end shows that it has not entered the history.
    EXPECT_TRUE(control->insertion.hasPendingSnapshot());
    EXPECT_EQ(stateCalls(kCmdDecorativeLine), (Calls{"checked 1", "enabled 1"}));
    // Choosing it again replaces the unplaced line instead of leaving it behind.
    const std::int32_t first = tavo::queryInterface<ISchemaItem>(control->insertion.placingLine().get())->getId();
    EXPECT_TRUE(execute(kCmdDecorativeLine));
    EXPECT_NE(tavo::queryInterface<ISchemaItem>(control->insertion.placingLine().get())->getId(), first);
    // The count is still one above the start although a line with another id is being placed, so
    // the first line was removed.
    EXPECT_EQ(control->items.size(), itemCount + 1);
    EXPECT_EQ(control->undoCount(), 0u);
    control->setOwner(nullptr);
    owner->Release();
    formItem->Release();
}

TEST_F(CommandDispatchTest, TheChosenToolIsTheOnlyCheckedOneAndNoToolIsEnabledWhereNothingMayBeInserted) {
    FormState::editStateOf(*control) = 1;
    // The entry point stays chosen during the cases below, where even this tool must report no
    // checked state.
    ASSERT_TRUE(execute(kCmdEntryPoint));
    EXPECT_EQ(stateCalls(kCmdEndPoint), (Calls{"checked 0", "enabled 1"}));
    EXPECT_EQ(stateCalls(kCmdEntryPoint), (Calls{"checked 1", "enabled 1"}));

    struct Case {
        const char* name;
        bool readOnly, tabOrder, locked, noSchema;
    };
    // Each case closes a single gate. The case without a schema comes last because the loop does
    // not put the schema back.
    const std::vector<Case> cases = {{"read-only", true, false, false, false},
                                     {"tab-order mode", false, true, false, false},
                                     {"locked", false, false, true, false},
                                     {"no schema", false, false, false, true}};
    const std::vector<tavo::CompositeID> tools = {kCmdEntryPoint, kCmdEndPoint, kCmdActionPoint, kCmdConditionPoint,
                                                  kCmdDecoration, kCmdNTransition, kCmdBranching, kCmdGathering,
                                                  kCmdProcessingPoint, kCmdSubprocess};
    for (const Case& test : cases) {
        control->readOnly = test.readOnly;
        if (test.tabOrder) control->tabOrder.enter();
        FormState::lockedOf(*control) = test.locked;
        if (test.noSchema) control->flowchartSchema.reset();
        for (const auto& tool : tools) {
            EXPECT_TRUE(queryState(tool)) << test.name << " " << tool.number;
            // A blocked tool makes one call and stops: it is disabled, and no checked state is
            // reported.
            EXPECT_EQ(state->calls(), Calls{"enabled 0"}) << test.name << " " << tool.number;
        }
        // All gates are opened again after each case, so a later one cannot pass because of an
        // earlier one. Leaving the tab-order mode is done even when it was not entered.
        control->readOnly = false;
        control->tabOrder.leave();
        FormState::lockedOf(*control) = false;
    }
}

TEST_F(CommandDispatchTest, FamiliesOfAnEditableControlAreNotTheControlsWhileTheHostModeIsZeroAndItIsNotEdited) {
    // Both values are needed: the families become unavailable when the host mode is 0 and the
    // control is not being edited either.
    FormState::modeOf(*control) = 0;
    FormState::editStateOf(*control) = 0;
    // The list takes commands from several families, such as aligning, sizing, stacking, colouring
    // and grouping, so a gate missing from one of them is noticed.
    const std::vector<tavo::CompositeID> editing = {kCmdAlignLeft, kCmdSameSize, kCmdDistributeVertical,
                                                    kCmdBringToFront, kCmdTextColour, standardCommand(214),
                                                    standardCommand(204), standardCommand(201), standardCommand(200),
                                                    standardCommand(207), standardCommand(213), standardCommand(217),
                                                    kCmdGroupItems, kCmdUngroupItems, kStdCommand108,
                                                    kStdCommand107, kStdCommand41, kStdCommand42, kStdCommand40,
                                                    kStdCommand51};
    for (const auto& id : editing) {
        EXPECT_EQ(answersFor(id), (Answers{false, false, false})) << id.number;
        EXPECT_TRUE(state->untouched()) << id.number;
    }
    // What the host mode does not gate stays the control's.
    const std::vector<tavo::CompositeID> always = {kCmdScale540, kStdCommand44, kStdCommand704, kCmdGridEnabled,
                                                   kCmdEntryPoint, kCmdEditTabOrder, kCmdAddTransition, kCmdUndo};
    // Just the ownership question is asked here. Executing would change the zoom, the selection or
    // the mode and disturb the commands after it.
    for (const auto& id : always) EXPECT_TRUE(canHandle(id)) << id.number;
}

TEST_F(CommandDispatchTest, CommandsWithoutAServiceAreAnsweredAsUnknownWithoutFailing) {
    // Every gate open: an editable control in document mode with the metadata flag.
    control->documentMode = true;
    control->metadataFlags[1] = true;
    // The directions of a repeated find are entries of command 66, not commands.
    const std::vector<tavo::CompositeID> awaiting = {kCmdFindForward, kCmdFindBackward, kCmdFindByRequestFlag};
    const std::size_t itemCount = control->items.size();
    for (const auto& id : awaiting) {
        // An exception counts as a failed check for its own command, and the loop goes on with the
        // next one. The closing expectations make sure that no tool was started, no check begun
        // and no item added.
        EXPECT_NO_THROW(EXPECT_EQ(answersFor(id), (Answers{false, false, false})) << id.number);
        EXPECT_TRUE(state->untouched()) << id.number;
    }
    EXPECT_FALSE(control->insertion.isActive());
    EXPECT_FALSE(control->checkingSchema);
    EXPECT_EQ(control->items.size(), itemCount);
}

TEST_F(CommandDispatchTest, NextAndPreviousItemWalkTheTabOrderOfAReadOnlySchema) {
    // The walk is tried on a read-only control, and the flag is set back at the end of the test.
    control->readOnly = true;
    ASSERT_EQ(control->items.size(), 2u);
    const std::int32_t first = control->items[0]->getId();
    const std::int32_t second = control->items[1]->getId();
    // The walk starts from the current item (with nothing selected the arrows scroll)
    // and wraps at either end.
    control->selection.push_back(control->items.front());
    control->currentItemId = first;
    struct Step {
        tavo::CompositeID command;
        std::int32_t selected;
    };
    // With two items each step either moves or wraps. Command 107 goes from the first to the
    // second and then wraps to the first; command 108 wraps back to the second and then returns to
    // the first.
    for (const Step& step : {Step{kStdCommand107, second}, Step{kStdCommand107, first}, Step{kStdCommand108, second},
                             Step{kStdCommand108, first}}) {
        // answersFor executes the command once, as its last question, so each row of the table is
        // exactly one step.
        EXPECT_EQ(answersFor(step.command), (Answers{true, true, true})) << step.command.number;
        ASSERT_EQ(control->selection.size(), 1u) << step.command.number;
        EXPECT_EQ(control->selection.front()->getId(), step.selected) << step.command.number;
        // The selection and the current item have to move together, since the next step starts
        // from the current item.
        EXPECT_EQ(control->currentItemId, step.selected) << step.command.number;
    }
    control->readOnly = false;
}

TEST_F(CommandDispatchTest, UndoAndRedoAreNotTheControlsWhileItsHistoryHasAParentManager) {
    // A second control supplies a real undo manager to act as the parent. It has to live as long
    // as the link refers to it.
    auto parentUnknown = newControl();
    auto parentManager = tavo::queryInterface<IUndoManager>(parentUnknown.get());
    ASSERT_TRUE(parentManager);
    const auto link = com::makeObject<ParentLink>();
    struct Case {
        const char* name;
        bool linked;
        IUndoManager* manager;
        bool expected;
    };
    // A link alone does not hand over the history. Undo and redo leave the control when the link
    // names a manager, and a link with a null manager is treated like no link.
    const std::vector<Case> cases = {{"no link", false, nullptr, true},
                                     {"a link without a manager", true, nullptr, true},
                                     {"a link to a manager", true, parentManager.get(), false}};
    for (const Case& test : cases) {
        // The manager is put into the link before the link is given to the control, so the control
        // never sees the manager of the former case.
        link->manager = test.manager;
        control->setParentLink(test.linked ? static_cast<IUndoParentLink*>(link) : nullptr);
        for (const auto& id : {kCmdUndo, kCmdRedo}) {
            EXPECT_EQ(canHandle(id), test.expected) << test.name << " " << id.number;
            EXPECT_EQ(queryState(id), test.expected) << test.name << " " << id.number;
        }
    }
    // The link is taken from the control before the test gives up its reference and before the
    // parent control goes away.
    control->setParentLink(nullptr);
    link->Release();
}

TEST_F(CommandDispatchTest, UndoCommandsRunTheHistoryAndReportItsState) {
    // The snapshot is taken before the change, so undo has the earlier state to return to.
    control->owner().pushUndoSnapshot(orsa::BasicString(u"Move"));
    const std::string before = schemaText(shown.get());
    createSchemaElement(*shown, 0);
    // Just the first call is compared here, because an available undo or redo may report more than
    // that it is enabled. When none is available, the complete list is the single "enabled 0".
    EXPECT_EQ(stateCalls(kCmdUndo).front(), "enabled 1");
    EXPECT_EQ(stateCalls(kCmdRedo), Calls{"enabled 0"});
    EXPECT_TRUE(execute(kCmdUndo));
    // The schemas are compared as text, so a difference in any written property would be noticed
    // and not just a wrong number of elements.
    EXPECT_EQ(schemaText(shown.get()), before);
    EXPECT_EQ(stateCalls(kCmdRedo).front(), "enabled 1");
    EXPECT_TRUE(execute(kCmdRedo));
    EXPECT_EQ(stateCalls(kCmdRedo), Calls{"enabled 0"});
}

TEST_F(CommandDispatchTest, StatusFieldsAreAnsweredInStateQueriesOnlyEachWithItsOwnText) {
    // The position is the left and top edge, 12 and 40. The size is the difference of the edges:
    // 92 - 12 = 80 and 100 - 40 = 60.
    control->selectionBounds = {12, 40, 92, 100};
    const std::vector<std::pair<tavo::CompositeID, orsa::BasicString>> fields = {
        {kCmdStatusPosition, orsa::BasicString(u"12, 40")}, {kCmdStatusSize, orsa::BasicString(u"80 x 60")}};
    for (const auto& [id, text] : fields) {
        // These fields break the usual pattern: the control answers a state query for them but
        // neither claims nor executes them as commands.
        EXPECT_FALSE(canHandle(id)) << id.number;
        EXPECT_FALSE(execute(id)) << id.number;
        EXPECT_TRUE(queryState(id)) << id.number;
        EXPECT_EQ(state->text(), text) << id.number;
    }
}

TEST_F(CommandDispatchTest, TogglingTabOrderModeTwiceStartsNumberingAgainWithNothingMarkedOrSelected) {
    control->items[0]->setTabIndex(1);
    control->items[1]->setTabIndex(2);
    control->selection.push_back(control->items.front());
    control->currentItemId = control->items.front()->getId();
    EXPECT_EQ(stateCalls(kCmdEditTabOrder), Calls{"checked 0"});

    ASSERT_TRUE(execute(kCmdEditTabOrder));
    EXPECT_TRUE(control->tabOrder.isOn());
    EXPECT_EQ(stateCalls(kCmdEditTabOrder), Calls{"checked 1"});
    // Both items numbered by clicks, the second first.
    control->tabOrder.assignNextIndex(control->items[1]->getId());
    control->tabOrder.assignNextIndex(control->items[0]->getId());
    // Two items have been numbered, so the next number is 3. This makes the return to 1 below a
    // real change.
    ASSERT_EQ(control->tabOrder.nextIndex(), 3);
    ASSERT_FALSE(control->tabOrder.numbered().empty());
    // A selection and a current item are set just before the switch, so the empty selection and
    // the id -1 afterwards are the work of the command.
    control->selection.push_back(control->items.front());
    control->currentItemId = control->items.front()->getId();
    ASSERT_TRUE(execute(kCmdEditTabOrder));

    // Leaving the mode forgets the numbering session, the selection and the current item together.
    EXPECT_FALSE(control->tabOrder.isOn());
    EXPECT_EQ(control->tabOrder.nextIndex(), 1);
    EXPECT_TRUE(control->tabOrder.numbered().empty());
    EXPECT_TRUE(control->selection.empty());
    EXPECT_EQ(control->currentItemId, -1);

    // Started again, the numbering begins anew.
    ASSERT_TRUE(execute(kCmdEditTabOrder));
    EXPECT_TRUE(control->tabOrder.isOn());
    EXPECT_EQ(control->tabOrder.nextIndex(), 1);
    EXPECT_TRUE(control->tabOrder.numbered().empty());
    // The mode is switched off again, so the fixture is not taken down in the middle of numbering.
    ASSERT_TRUE(execute(kCmdEditTabOrder));
}

TEST_F(CommandDispatchTest, TabOrderAndTheCheckAreDisabledInABlockedControl) {
    struct Case {
        const char* name;
        bool readOnly, locked, noSchema;
    };
    // The case without a schema is last, as the loop restores the two flags but not the schema.
    const std::vector<Case> cases = {
        {"read-only", true, false, false}, {"locked", false, true, false}, {"no schema", false, false, true}};
    for (const Case& test : cases) {
        control->readOnly = test.readOnly;
        FormState::lockedOf(*control) = test.locked;
        if (test.noSchema) control->flowchartSchema.reset();
        EXPECT_EQ(stateCalls(kCmdEditTabOrder), Calls{"enabled 0"}) << test.name;
        control->readOnly = false;
        FormState::lockedOf(*control) = false;
    }
}

TEST_F(CommandDispatchTest, AZoomCommandSetsItsLevelAndIsThenTheOnlyCheckedOne) {
    // The counter may already be above zero, so the test compares against its value before the
    // command and expects one refresh more.
    const std::int32_t refreshes = ui().commandRefreshes();
    ASSERT_TRUE(execute(kCmdScale541));
    EXPECT_EQ(control->zoomNumerator, 75);
    EXPECT_EQ(ui().commandRefreshes(), refreshes + 1);
    const std::vector<std::pair<tavo::CompositeID, bool>> zooms = {{kCmdScale540, false}, {kCmdScale541, true},
                                                                   {kCmdScale542, false}, {kCmdScale543, false},
                                                                   {kCmdScale544, false}, {kCmdScale545, false}};
    // All six levels are asked, which shows that choosing 75 percent checks its own command and
    // unchecks the others.
    for (const auto& [id, checked] : zooms)
        EXPECT_EQ(stateCalls(id), (Calls{"enabled 1", checked ? "checked 1" : "checked 0"})) << id.number;

    // The remaining levels are run one after another. Each starts from the level before it, so a
    // command without effect would leave the wrong number.
    const std::vector<std::pair<tavo::CompositeID, std::int32_t>> levels = {
        {kCmdScale540, 50}, {kCmdScale542, 100}, {kCmdScale543, 125}, {kCmdScale544, 150}, {kCmdScale545, 200}};
    for (const auto& [id, level] : levels) {
        ASSERT_TRUE(execute(id));
        EXPECT_EQ(control->zoomNumerator, level) << id.number;
    }
    // While a title is edited in place no zoom step is offered.
    control->selection.assign(1, control->items.front());
    ASSERT_TRUE(control->beginEdit());
    // Just the first call is compared: whether a zoom command is enabled is reported before
    // whether it is checked.
    for (const auto& [id, checked] : zooms) EXPECT_EQ(stateCalls(id).front(), "enabled 0") << id.number;
}

TEST_F(CommandDispatchTest, SelectAllSelectsEveryItemInZOrderAndIsOfferedOnlyWithItems) {
    EXPECT_EQ(stateCalls(kStdCommand44), Calls{"enabled 1"});
    ASSERT_TRUE(execute(kStdCommand44));
    ASSERT_EQ(control->selection.size(), control->items.size());
    // Items and selection are compared position by position, since having the same items in
    // another order would not be enough.
    for (std::size_t i = 0; i < control->items.size(); ++i)
        EXPECT_EQ(control->selection[i].get(), control->items[i].get()) << i;

    // An empty schema disables the command in the state query, yet executing it still succeeds and
    // leaves an empty selection.
    control->owner().setSchema(newSchema({}).get());
    EXPECT_EQ(stateCalls(kStdCommand44), Calls{"enabled 0"});
    EXPECT_TRUE(execute(kStdCommand44));
    EXPECT_TRUE(control->selection.empty());
}

TEST_F(CommandDispatchTest, PageBoundariesToggleAndSwitchingThemOnDropsTheKeptPrinterDevice) {
    pelta::PrinterEntry office;
    office.name = u"Office";
    // A printer has to be installed before a device can be made for it. The list is shared by the
    // whole process, so the test clears it at the end.
    pelta::Printers::instance().install(office);
    PrinterSetup* printer = control->printerSetup();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(stateCalls(kStdCommand704), Calls{"checked 0"});
    // The device is made before the switch, because the check below is about the command dropping
    // it.
    ASSERT_TRUE(printer->createPrinterDevice(orsa::BasicString()));
    ASSERT_TRUE(execute(kStdCommand704));
    EXPECT_TRUE(control->showPageBreaks);
    EXPECT_FALSE(printer->printerDevice());
    EXPECT_EQ(stateCalls(kStdCommand704), Calls{"checked 1"});
    // Switching them off keeps a device made meanwhile.
    ASSERT_TRUE(printer->createPrinterDevice(orsa::BasicString()));
    ASSERT_TRUE(execute(kStdCommand704));
    EXPECT_FALSE(control->showPageBreaks);
    EXPECT_TRUE(printer->printerDevice());
    pelta::Printers::instance().clear();
}

TEST_F(CommandDispatchTest, TheGridCommandSwitchesSnappingAndIsAnUndoStepOnlyInDocumentMode) {
    for (bool document : {false, true}) {
        control->documentMode = document;
        // The history is emptied in both directions before each round, so a possible undo
        // afterwards must come from the grid command.
        control->discardRedo();
        while (control->canUndo()) control->undo();
        // The setting is read after the history has been unwound, since undoing an earlier step
        // may have changed it.
        const bool before = control->isGridEnabled();
        EXPECT_EQ(stateCalls(kCmdGridEnabled), Calls{before ? "checked 1" : "checked 0"}) << document;
        ASSERT_TRUE(execute(kCmdGridEnabled));
        EXPECT_EQ(control->isGridEnabled(), !before) << document;
        EXPECT_EQ(stateCalls(kCmdGridEnabled), Calls{before ? "checked 0" : "checked 1"}) << document;
        // The setting changes in both rounds, but a step in the history is expected in document
        // mode alone.
        EXPECT_EQ(control->canUndo(), document) << document;
        if (document) {
            orsa::BasicString name;
            control->getUndoName(name);
            EXPECT_EQ(name, loadModuleText("IDS_UNDO_ENABLE_GRID"));
            control->undo();
            EXPECT_EQ(control->isGridEnabled(), before);
        }
    }
}

TEST_F(CommandDispatchTest, ItemCommandsGoToTheOnlySelectedItem) {
    // The order of this list is the order in which the recorded numbers are compared further down.
    const std::vector<tavo::CompositeID> commands = {kCmdAddOutgoingConnector, kCmdAddTransition,
                                                     kCmdRemoveTransition, kCmdShowSchemeForSubProcess,
                                                     kCmdRerouteLine};
    control->selection.clear();
    for (const auto& id : commands) {
        // Without a selected item the command still counts as the control's own and returns true.
        // The state shows it as disabled, and no item is asked.
        EXPECT_TRUE(execute(id)) << id.number;
        EXPECT_EQ(stateCalls(id), Calls{"enabled 0"}) << id.number;
    }
    EXPECT_TRUE(CommandRecordingItem::executed().empty());

    selectNew(kEntryPointKind);
    for (const auto& id : commands) EXPECT_TRUE(execute(id)) << id.number;
    // Each command arrives once and in order. The numbers show that the dispatcher passes the
    // command on unchanged.
    EXPECT_EQ(CommandRecordingItem::executed(), (std::vector<std::int32_t>{16, 12, 13, 19, 21}));

    // Two selected: nobody runs it.
    control->selection.push_back(control->items.front());
    EXPECT_TRUE(execute(kCmdRerouteLine));
    // The five recorded commands are those from the single selection; the sixth execution reached
    // neither of the two selected items.
    EXPECT_EQ(CommandRecordingItem::executed().size(), 5u);
    EXPECT_EQ(stateCalls(kCmdRerouteLine), Calls{"enabled 0"});
}

TEST_F(CommandDispatchTest, OpeningTheSubProcessNeedsASubProcessPointWithAProcess) {
    selectNew(kEntryPointKind);
    // The selected item is enough for the transition command, so the disabled state in the next
    // line comes from the kind of the element and not from the selection.
    EXPECT_EQ(stateCalls(kCmdAddTransition), Calls{"enabled 1"});
    EXPECT_EQ(stateCalls(kCmdShowSchemeForSubProcess), Calls{"enabled 0"});

    CommandRecordingItem* point = selectNew(kSubprocessKind);
    // The right kind alone is not sufficient: a new sub-process point has no process assigned yet,
    // so there is nothing to open.
    EXPECT_EQ(stateCalls(kCmdShowSchemeForSubProcess), Calls{"enabled 0"});
    auto subprocess = tavo::queryInterface<ISubprocessPointModel>(point->model.get());
    ASSERT_TRUE(subprocess);
    // Any process id other than null will do here; the expectation depends on one being set and
    // not on its value.
    subprocess->setBusinessProcess(com::guid("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"));
    EXPECT_EQ(stateCalls(kCmdShowSchemeForSubProcess), Calls{"enabled 1"});
}

}  // namespace
}  // namespace drafel::testing
