// Named undo steps of the control: snapshots of the whole state swapped on undo and
// redo, one step per run of per-item calls, the Undo and Redo command states, the
// snapshot record's stored form, and when the insertion tools may be used.
#include <utility>

#include "SnapshotFixture.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "interfaces/CommandIds.h"
#include "services/command_handler.h"

namespace drafel::testing {
namespace {

// A command-state object that keeps what it is told.
class FakeCommandState : public com::ComObjectRoot, public ICommandUIState {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FakeCommandState, ICommandUIState>(), com::endOfMap()};
        return map;
    }
    // The control reads this to learn which command it is asked about, so it must be set before
    // the query.
    tavo::CompositeID getCommand() override { return command; }
    std::int32_t getListIndex() override { return 0; }
    void setEnabled(bool on) override { enabled = on; }
    void setChecked(bool on) override { checked = on; }
    void setText(const orsa::BasicString& value) override { text = value; }
    void setDescription(const orsa::BasicString&) override {}
    void setSecondText(const orsa::BasicString& value) override { secondText = value; }

    tavo::CompositeID command;
    // Starts true, so a false value after a query proves that the control switched the command off
    // and did not merely leave it alone.
    bool enabled = true;
    bool checked = false;
    orsa::BasicString text, secondText;
};

// The helpers query commands, make records without going through the history, and show a schema
// whose ids are known.
class UndoSnapshotTest : public SnapshotFixture {
  protected:
    // Shows a schema of three decorations (ids 1, 2, 3).
    void showThree() {
        // The test keeps its own pointer to the schema, because it compares the schema's text
        // before and after the control has changed it.
        shown = newSchema({{.rect = {0, 0, 40, 30}}, {.rect = {100, 0, 140, 30}}, {.rect = {200, 0, 240, 30}}});
        control->owner().setSchema(shown.get());
    }
    // Holds copies of the answers, since the state object they come from is released before the
    // caller looks at them.
    struct CommandView {
        bool enabled;
        std::u16string text;
    };
    CommandView stateOf(const tavo::CompositeID& command) {
        auto* state = com::makeObject<FakeCommandState>();
        state->command = command;
        control->updateUndoRedoState(state);
        // The text is copied here, before Release() can end the object that owns it.
        CommandView view{state->enabled, std::u16string(state->text.view())};
        // Checked on each query: the control has to give the same text in both places, also when
        // it is empty.
        EXPECT_EQ(state->text, state->secondText);
        state->Release();
        return view;
    }
    // The record holds the control's state as it is at this moment, so the call belongs before the
    // change that is to be undone.
    UndoRecordPtr snapshotOf(FlowchartControl& c) {
        UndoRecordPtr record;
        c.createUndoRecord(record.put(), kSnapshotUndoRecordKind);
        return record;
    }
    // The cast does not check the kind. It is valid for records made by snapshotOf, which asks for
    // the snapshot kind.
    static SnapshotUndoRecord& asSnapshot(const UndoRecordPtr& record) {
        return static_cast<SnapshotUndoRecord&>(*record);
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
};

TEST_F(UndoSnapshotTest, AnEditUndoneRedoneAndUndoneAgainRestoresSchemaSelectionCurrentItemAndScroll) {
    showThree();
    selectIds({1});
    control->scrollPos = {10, 20};
    const std::string before = schemaText(shown.get());

    // Recorded before the edit: the step keeps the state to go back to, and the state after the
    // edit is taken when the step is undone.
    control->owner().pushUndoSnapshot(u"Move");
    control->findItemById(1)->setRect({50, 60, 90, 90});
    selectIds({2, 3});
    control->scrollPos = {30, 40};
    const std::string after = schemaText(shown.get());
    // If the edit had no effect on the text, the comparisons below could not tell undo from redo.
    ASSERT_NE(before, after);

    // The schema texts are held by reference, so the strings before and after must outlive these
    // rows, as they do here.
    struct Expected {
        const std::string& schema;
        std::vector<std::uint32_t> selected;
        std::int32_t current;
        tavo::Point scroll;
        tavo::Rect rect;
    };
    // The current item is the first id handed to selectIds: 1 for {1}, and 2 for {2, 3}.
    const Expected atBefore{before, {1}, 1, {10, 20}, {0, 0, 40, 30}};
    const Expected atAfter{after, {2, 3}, 2, {30, 40}, {50, 60, 90, 90}};
    const auto check = [&](const Expected& e, const char* when) {
        // The same schema object is read after each step, so undo and redo have to change the
        // shown schema's content and not just show another one.
        EXPECT_EQ(schemaText(shown.get()), e.schema) << when;
        EXPECT_EQ(selectedIds(), e.selected) << when;
        EXPECT_EQ(control->currentItemId, e.current) << when;
        EXPECT_EQ(control->scrollPos, e.scroll) << when;
        EXPECT_EQ(rectOf(1), e.rect) << when;
        // The views are rebuilt from the restored state. Three again means that none was lost and
        // none was added a second time.
        EXPECT_EQ(control->items.size(), 3u) << when;
    };
    control->executeUndo();
    check(atBefore, "undone");
    control->executeRedo();
    check(atAfter, "redone");
    // The second undo shows that redo stored the earlier state again; a record that swapped just
    // once would fail here.
    control->executeUndo();
    check(atBefore, "undone again");
    EXPECT_EQ(control->undoCount(), 0u);
    EXPECT_EQ(control->redoCount(), 1u);
}

TEST_F(UndoSnapshotTest, TheUndoAndRedoCommandsShowTheNextStepsName) {
    // The pattern has a word after the placeholder, so the name has to be put in at %s. Adding it
    // at the end would give "Undo now Move".
    tavo::TextTable::set("drafel", "IDS_UNDO", u"Undo %s now");
    tavo::TextTable::set("drafel", "IDS_REDO", u"Redo %s");
    showThree();
    struct Row {
        const char* when;
        bool undoEnabled;
        std::u16string undoText;
        bool redoEnabled;
        std::u16string redoText;
    };
    const auto expect = [&](const Row& row) {
        // Both commands are asked each time, because one action often changes both: undoing takes
        // the name from Undo and gives it to Redo.
        const CommandView undo = stateOf(kCmdUndo), redo = stateOf(kCmdRedo);
        EXPECT_EQ(undo.enabled, row.undoEnabled) << row.when;
        EXPECT_EQ(undo.text, row.undoText) << row.when;
        EXPECT_EQ(redo.enabled, row.redoEnabled) << row.when;
        EXPECT_EQ(redo.text, row.redoText) << row.when;
    };
    expect({"empty history", false, u"", false, u""});
    control->owner().pushUndoSnapshot(u"Move");
    expect({"one step", true, u"Undo Move now", false, u""});
    control->executeUndo();
    expect({"undone", false, u"", true, u"Redo Move"});
    // The step that could be redone is still in the history, yet tab-order mode switches both
    // commands off and clears their texts.
    control->tabOrder.enter();
    expect({"tab-order mode", false, u"", false, u""});
    control->tabOrder.leave();
    EXPECT_FALSE(stateOf(ownCommand(6)).enabled) << "another command";

    // Nested in a parent history, the host's own Undo and Redo apply.
    tavo::InterfacePtr<IUnknown> parentUnknown = newControl();
    FlowchartControl& parent = controlOf(parentUnknown.get());
    // Attaching hides the steps from these commands but does not drop them. After detachChild the
    // same redo step is offered again.
    parent.attachChild(control->getHistory());
    expect({"nested", false, u"", false, u""});
    parent.detachChild(control->getHistory());
    expect({"alone again", false, u"", true, u"Redo Move"});
}

TEST_F(UndoSnapshotTest, ASnapshotGivesBackTheSchemasSavedTextThenTheStateAfterTheChange) {
    showThree();
    selectIds({3});
    const std::string before = schemaText(shown.get());
    // The record is used on its own, outside any history, so the test drives apply() directly.
    UndoRecordPtr record = snapshotOf(*control);

    // The three decorations have ids 1 to 3, so the new element gets 4, the id selected below.
    createSchemaElement(*shown, 0)->setRect({300, 300, 340, 330});
    control->findItemById(2)->setTitleText(u"changed");
    // The element was added to the schema directly. Setting the schema again lets the control
    // build a view for it, which the selection of 4 needs.
    control->owner().setSchema(shown.get());
    selectIds({4});
    const std::string after = schemaText(shown.get());
    const std::string stateAfter = stateText();

    // apply() swaps: it loads the stored state and keeps the one it replaces. That is why the same
    // call serves for undo and for redo.
    record->apply(*control);
    EXPECT_EQ(schemaText(shown.get()), before);
    EXPECT_EQ(selectedIds(), (std::vector<std::uint32_t>{3}));
    // The view of item 4 is gone along with its element, so no item is left that the schema does
    // not know.
    EXPECT_EQ(itemIds(), (std::vector<std::int32_t>{1, 2, 3}));
    record->apply(*control);
    EXPECT_EQ(schemaText(shown.get()), after);
    EXPECT_EQ(stateText(), stateAfter);
    EXPECT_EQ(selectedIds(), (std::vector<std::uint32_t>{4}));
}

TEST_F(UndoSnapshotTest, TheStoredRecordReadsBackAndSkipsWhatANewerWriterAdds) {
    showThree();
    // Given out of order on purpose: the record has to keep the order of selection, and 3 becomes
    // the current item.
    selectIds({3, 1});
    // The negative x shows that the scroll position is stored with its sign and is not cut to the
    // valid range.
    control->scrollPos = {-5, 70};
    UndoRecordPtr record = snapshotOf(*control);
    const std::string written = textOf([&](IListOutStreamHolder* w) { record->write(*w); });

    // version, has state, the state itself, scroll x and y, the ids, the current id.
    tavo::ListInStream in(written);
    // The fields are read one by one and not through the record's own read(), so a change of order
    // made in both write() and read() would still be noticed.
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 0);
    EXPECT_TRUE(in.getBool());
    // The state is stored as one block of bytes. The outer list needs to know its length but
    // nothing of its content.
    const std::vector<std::uint8_t> state = in.getBytes();
    EXPECT_EQ(std::string(state.begin(), state.end()), stateText());
    EXPECT_EQ(in.getInt32(), -5);
    EXPECT_EQ(in.getInt32(), 70);
    // The number of ids comes before the ids, so a reader knows where they end and the current id
    // begins.
    EXPECT_EQ(in.getInt32(), 2);
    EXPECT_EQ(in.getUInt32(), 3u);
    EXPECT_EQ(in.getUInt32(), 1u);
    EXPECT_EQ(in.getUInt32(), 3u);
    in.getEndOfList();

    // A newer writer's extra field before the end of the list is skipped.
    std::string extended = written;
    // The last brace closes the record's own list, so text ending in "3}" now ends in "3,99}".
    extended.insert(extended.rfind('}'), ",99");
    // Scroll and selection are changed before the copy is made, so the values found afterwards can
    // only have come from the text.
    control->scrollPos = {0, 0};
    selectIds({});
    UndoRecordPtr copy = snapshotOf(*control);
    readText(extended, [&](IListInStreamHolder* r) { copy->read(*r); });
    EXPECT_EQ(asSnapshot(copy).scroll(), (tavo::Point{-5, 70}));
    EXPECT_EQ(asSnapshot(copy).selectedIds(), (std::vector<std::uint32_t>{3, 1}));
    EXPECT_EQ(asSnapshot(copy).currentId(), 3u);
    // Each record has a block of its own, so the contents are compared and not the pointers.
    EXPECT_EQ(stateblocks::contents(*asSnapshot(copy).stateBlock()), stateblocks::contents(*asSnapshot(record).stateBlock()));

    // Damaged input throws and leaves the record as it was.
    for (const std::string& damaged : {written.substr(0, written.size() / 2), std::string("{0,true,#bad"),
                                       std::string("{0,false,1,2,2147483647,5}")}) {
        // A new record for each damaged text. The last text claims 2147483647 ids and holds one,
        // so the reader must fail at the missing id and not trust the count.
        UndoRecordPtr target = snapshotOf(*control);
        const std::string kept = textOf([&](IListOutStreamHolder* w) { target->write(*w); });
        EXPECT_THROW(readText(damaged, [&](IListInStreamHolder* r) { target->read(*r); }), tavo::Exception) << damaged;
        // Fields read before the failure must not reach the record: read() either takes over the
        // whole text or changes nothing.
        EXPECT_EQ(textOf([&](IListOutStreamHolder* w) { target->write(*w); }), kept);
    }
}

TEST_F(UndoSnapshotTest, AStoredHistoryOfSnapshotsUndoesInAnotherControl) {
    showThree();
    selectIds({2});
    const std::string before = schemaText(shown.get());
    // The snapshot is taken before the move, so the stored history carries the text kept in
    // before.
    control->owner().pushUndoSnapshot(u"Move");
    control->findItemById(2)->setRect({7, 7, 47, 37});
    const std::string history = textOf([&](IListOutStreamHolder* w) { control->saveHistory(w); });

    tavo::InterfacePtr<IUnknown> otherUnknown = newControl();
    // The test gives this control no schema, so what it shows after the undo comes from the stored
    // record.
    FlowchartControl& other = controlOf(otherUnknown.get());
    readText(history, [&](IListInStreamHolder* r) { other.loadHistory(r); });
    ASSERT_EQ(other.undoCount(), 1u);
    other.executeUndo();
    EXPECT_EQ(schemaText(other.getCurrentSchema()), before);
    std::vector<std::uint32_t> ids;
    // The selection travels with the step, too: it was made in the first control and is found
    // again by id in the second.
    other.getSelectedItemIds(ids);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{2}));
}

// A snapshot whose stored state would not load fails the history's load, which
// leaves the history as it was: no step is taken in that undo could never pass.
TEST_F(UndoSnapshotTest, AStoredSnapshotWhoseStateWouldNotLoadFailsTheHistorysLoad) {
    showThree();
    const std::string good = stateText();
    // Writes by hand a history of one step with one record around any given state. The layout has
    // to match what loadHistory reads, or the load would fail for a reason the test is not about.
    const auto historyWith = [](const std::string& state) {
        return tavo::writeListString([&](tavo::ListOutStream& out) {
            out.putBeginOfList();
            out.put(std::uint32_t{1});  // one undo step
            out.putBeginOfList();
            out.put(orsa::BasicString(u"Move"));
            out.put(std::uint32_t{1});
            out.put(kSnapshotUndoRecordKind);
            out.putBeginOfList();
            out.put(SnapshotUndoRecord::kVersion);
            out.put(true);
            // Written as counted bytes, so even a damaged state leaves the outer list well formed.
            // The failure must therefore come from looking into the state.
            out.putBytes(state.data(), state.size());
            out.put(std::int32_t{0});
            out.put(std::int32_t{0});
            // No selected ids, so the current id follows at once.
            out.put(std::int32_t{0});
            out.put(std::uint32_t{0xFFFFFFFFu});
            out.putEndOfList();
            out.putEndOfList();
            out.put(std::uint32_t{0});  // no redo steps
            out.putEndOfList();
        });
    };
    // The index just past the comma before the schema. For "{P,{{..." the comma is at 2 and the
    // index is 3, so the third case becomes "{P}" and the fourth keeps "{P," and adds a broken
    // schema.
    const std::size_t schemaAt = good.find(",{{") + 1;
    struct Case {
        const char* name;
        std::string state;
    } const cases[] = {
        {"not a list", "{garbage"},
        {"an empty list", "{}"},
        {"properties without the rest", good.substr(0, schemaAt - 1) + "}"},
        {"a damaged schema", good.substr(0, schemaAt) + "{{1,{x}}},{0},T,0}"},
    };

    selectIds({2});
    // A real step is put in first, so a failed load has something it could damage.
    control->owner().pushUndoSnapshot(u"Move");
    control->findItemById(2)->setRect({7, 7, 47, 37});
    const std::string history = textOf([&](IListOutStreamHolder* w) { control->saveHistory(w); });
    const std::string moved = schemaText(shown.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirms the premise for each case: the control itself cannot load this state. The
        // history's load then has to refuse it as well.
        EXPECT_THROW(readText(c.state, [&](IListInStreamHolder* r) { control->load(r); }), tavo::Exception)
            << "a state that would not load";
        EXPECT_THROW(readText(historyWith(c.state), [&](IListInStreamHolder* r) { control->loadHistory(r); }),
                     tavo::Exception);
        // Comparing the whole stored text covers names, records and order, where a count would
        // miss a step that was altered.
        EXPECT_EQ(textOf([&](IListOutStreamHolder* w) { control->saveHistory(w); }), history);
        EXPECT_EQ(schemaText(shown.get()), moved) << "the check loads nothing into the control";
    }
    // Loading adds to the history that is there: the step made above and the loaded one make 2.
    readText(historyWith(good), [&](IListInStreamHolder* r) { control->loadHistory(r); });
    EXPECT_EQ(control->undoCount(), 2u) << "a state that loads passes the check";
    control->executeUndo();
    control->executeUndo();
    EXPECT_NE(schemaText(shown.get()), moved) << "every step undoes";
}

TEST_F(UndoSnapshotTest, TheRecordFactoryMakesSnapshotsItemStepsAndDelegatesAndNothingElse) {
    for (std::int32_t kind : {0, 1, 2, 3, 4, -1}) {
        UndoRecordPtr record;
        control->createUndoRecord(record.put(), kind);
        // For a kind it does not know, the control leaves the pointer empty and does not throw, so
        // callers have to test the result.
        EXPECT_EQ(static_cast<bool>(record), kind == 0 || kind == 2 || kind == 3) << kind;
        if (record) {
            EXPECT_EQ(record->kind(), kind);
        }
    }
}

TEST_F(UndoSnapshotTest, PerItemCallsMakeOneStepPerRunAndNoRunOutlivesItsSelection) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::int32_t>> selections;  // the selection before each call
        std::size_t steps;
    };
    // With n items selected, the first call records a step and the next n - 1 are counted as the
    // same edit. In the fifth row the second call joins the first, then {1} ends the open run and
    // records, and {2} records again, which makes 3.
    const std::vector<Case> cases = {
        {"three selected, three calls", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 1},
        {"one selected, each call", {{1}, {1}, {1}}, 3},
        {"nothing selected, each call", {{}, {}}, 2},
        {"a broken run ends with its selection", {{1, 2, 3}, {1}}, 2},
        {"a broken run does not swallow the next runs", {{1, 2, 3}, {1, 2, 3}, {1}, {2}}, 3},
        {"a run of three, then the next run", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 2},
    };
    showThree();
    for (const Case& test : cases) {
        while (control->canUndo()) control->dropOldestStep();
        // A case can end within a run, as the last one does after its fourth call, so emptying the
        // history is not enough to start afresh.
        control->snapshotCounter = 0;
        for (const auto& ids : test.selections) {
            // Called before each push even when the ids are the same. The first row shows that
            // selecting the same items again does not end a run.
            selectIds(ids);
            control->pushUndoSnapshot(u"Colour");
        }
        EXPECT_EQ(control->undoCount(), test.steps) << test.name;
    }
    // A single call while two are selected leaves a run open; the selection rebuilt
    // by an undo ends it, so the next edit is a step of its own.
    while (control->canUndo()) control->dropOldestStep();
    selectIds({1, 2});
    control->pushUndoSnapshot(u"Colour");
    control->executeUndo();
    // The undo has rebuilt the selection, so calls still expected for the old one must not be
    // counted against the new one.
    EXPECT_EQ(control->snapshotCounter, 0);
    selectIds({1, 2});
    control->pushUndoSnapshot(u"Colour");
    // Were the run still open, this call would have passed as its second one and the count would
    // be 0.
    EXPECT_EQ(control->undoCount(), 1u);

    // The owner's form records on every call.
    selectIds({1, 2, 3});
    // These two calls add two steps to the one already there, though three items are selected and
    // one run would have made a single step.
    control->owner().pushUndoSnapshot(u"Move");
    control->owner().pushUndoSnapshot(u"Move");
    EXPECT_EQ(control->undoCount(), 3u);
}

TEST_F(UndoSnapshotTest, APendingSnapshotBecomesOneNamedStep) {
    showThree();
    const std::string before = schemaText(shown.get());
    // An empty record is accepted and ignored, so a caller need not check whether a snapshot was
    // taken.
    control->commitPendingSnapshot(UndoRecordPtr(), u"nothing pending");
    EXPECT_EQ(control->undoCount(), 0u);

    // Taken before the element is created. The step then goes back to the schema without it,
    // although its name is given only at the commit.
    UndoRecordPtr pending = snapshotOf(*control);
    createSchemaElement(*shown, 1);
    control->owner().setSchema(shown.get());
    // The record is moved into the history, which owns it from here on; the caller's pointer is
    // empty afterwards.
    control->commitPendingSnapshot(std::move(pending), u"Insert");
    EXPECT_FALSE(pending);
    ASSERT_EQ(control->undoCount(), 1u);
    orsa::BasicString name;
    control->getUndoName(name);
    EXPECT_EQ(name, orsa::BasicString(u"Insert"));
    control->executeUndo();
    EXPECT_EQ(schemaText(shown.get()), before);
    EXPECT_EQ(control->items.size(), 3u);
}

TEST_F(UndoSnapshotTest, InsertionToolsNeedASchemaAndAnEditableControlAndInFlowchartModeTheHostsConsent) {
    struct Case {
        const char* name;
        bool flowchart;
        std::int32_t mode;
        std::int32_t editState;
        bool readOnly, tabOrder, locked;
        bool expected;
    };
    // In flowchart mode 2 the edit state decides, while the route map ignores it. Read-only blocks
    // the route map in mode 2 but not in mode 0, so the mode has to be looked at along with that
    // flag.
    const std::vector<Case> cases = {
        {"flowchart, mode 2, not editing", true, 2, 0, false, false, false, false},
        {"flowchart, mode 2, editing", true, 2, 1, false, false, false, true},
        {"flowchart, host mode 0", true, 0, 0, false, false, false, true},
        {"route map", false, 2, 0, false, false, false, true},
        {"route map, read-only", false, 2, 0, true, false, false, false},
        {"route map, read-only in host mode 0", false, 0, 0, true, false, false, true},
        {"route map, tab-order mode", false, 2, 0, false, true, false, false},
        {"route map, locked", false, 2, 0, false, false, true, false},
    };
    auto routeMap = newSchema({});
    for (const Case& test : cases) {
        control->owner().setFlowchartMode(test.flowchart);
        // The schema is supplied after the mode is set. A row without one would give false for
        // that reason alone and hide the condition it is meant to test.
        if (!test.flowchart) control->owner().setSchema(routeMap.get());
        if (test.flowchart && !control->getCurrentSchema()) control->owner().setSchema(newSchema({}).get());
        FormState::modeOf(*control) = test.mode;
        FormState::editStateOf(*control) = test.editState;
        control->readOnly = test.readOnly;
        // Both branches are needed: without leave() the tab-order row would still block the rows
        // after it.
        if (test.tabOrder)
            control->tabOrder.enter();
        else
            control->tabOrder.leave();
        FormState::lockedOf(*control) = test.locked;
        EXPECT_EQ(control->canInsertItems(), test.expected) << test.name;
    }
    // The other blocking conditions are cleared first, so the missing schema is the one thing left
    // that can make the answer false.
    FormState::modeOf(*control) = 1;
    FormState::lockedOf(*control) = false;
    control->readOnly = false;
    control->tabOrder.leave();
    control->owner().setFlowchartMode(false);
    control->schema = nullptr;
    EXPECT_FALSE(control->canInsertItems()) << "no schema";
}

}  // namespace
}  // namespace drafel::testing
