// The undo history with snapshot records over a fake editor: the history and its
// records need nothing of the flowchart control, only a snapshot source and target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeSnapshotTarget.h"
#include "UndoFixtures.h"
#include "com/object.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "control/undo/UndoManager.h"
#include "platform/catalog.h"
#include "process/process.h"
#include "tavo/exception.h"

namespace drafel::test {
namespace {

using Calls = std::vector<std::string>;

// A history whose owner is a fake editor; like an editor's own history it makes
// snapshot records of its owner for stored kind 2.
class SnapshotHistory : public com::ComObjectRoot, public UndoManager {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<SnapshotHistory, UndoManager>(), com::endOfMap()};
        return map;
    }

    explicit SnapshotHistory(FakeSnapshotTarget& owner) : UndoManager(owner), owner_(owner) {}

    void findUndoChild(IUndoHistory** out, std::uint32_t) override { *out = nullptr; }
    std::uint32_t undoChildId(IUndoHistory*) override { return 3; }
    void createUndoRecord(UndoRecord** out, std::int32_t kind) override {
        if (kind != kSnapshotUndoRecordKind) return UndoManager::createUndoRecord(out, kind);
        *out = new SnapshotUndoRecord(owner_);
        (*out)->AddRef();
    }

    // The state before an edit as one named step: the snapshot is taken first.
    void recordStep(const char16_t* name) {
        UndoRecordPtr snapshot(new SnapshotUndoRecord(owner_));
        beginTransaction(name);
        addRecord(std::move(snapshot));
        endTransaction(nullptr);
    }

  private:
    FakeSnapshotTarget& owner_;
};

struct HistoryRef {
    explicit HistoryRef(FakeSnapshotTarget& owner) : history(com::makeObject<SnapshotHistory>(owner)) {}
    ~HistoryRef() { static_cast<IUndoManager*>(history)->Release(); }
    HistoryRef(const HistoryRef&) = delete;
    HistoryRef& operator=(const HistoryRef&) = delete;
    SnapshotHistory* operator->() const { return history; }

    SnapshotHistory* history;
};

// Where the fake editor stands: its document, selection, current item and scroll.
struct Place {
    std::string document;
    std::vector<std::uint32_t> selection;
    std::uint32_t current;
    tavo::Point scroll;

    bool operator==(const Place&) const = default;
};

Place placeOf(const FakeSnapshotTarget& editor) {
    return {editor.document, editor.selection, editor.current, editor.scroll};
}

void moveTo(FakeSnapshotTarget& editor, const Place& place) {
    editor.document = place.document;
    editor.selection = place.selection;
    editor.current = place.current;
    editor.scroll = place.scroll;
}

std::ostream& operator<<(std::ostream& out, const Place& place) {
    out << '"' << place.document << "\" selected";
    for (std::uint32_t id : place.selection) out << ' ' << id;
    return out << " current " << place.current << " scroll " << place.scroll.x << ',' << place.scroll.y;
}

// Snapshots keep their state in the platform's memory blocks, which a process makes.
class SnapshotHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { process = platform::createStandardProcess(); }
    void TearDown() override {
        process.reset();
        tavo::set_current_process(nullptr);
    }

    std::unique_ptr<TIKO_Process> process;
    const Place before{"two boxes", {1}, 1, {10, 20}};
    const Place after{"two boxes and a line", {2, 3}, 2, {30, 40}};
};

TEST_F(SnapshotHistoryTest, UndoAndRedoSwapTheWholeStateWithTheOwnersPresentOne) {
    FakeSnapshotTarget editor;
    HistoryRef history(editor);
    moveTo(editor, before);
    history->recordStep(u"Draw line");
    moveTo(editor, after);
    EXPECT_TRUE(editor.calls.empty()) << "taking a snapshot gives nothing back";

    // The state comes first, then the selection and the current item within it, the
    // scroll position, and last the refresh that shows it all.
    const Calls restoreCalls{"state", "select", "current", "scroll", "show"};
    history->undo();
    EXPECT_EQ(placeOf(editor), before);
    EXPECT_EQ(editor.calls, restoreCalls);
    editor.calls.clear();
    history->redo();
    EXPECT_EQ(placeOf(editor), after);
    EXPECT_EQ(editor.calls, restoreCalls);
    history->undo();
    EXPECT_EQ(placeOf(editor), before) << "undone again";

    // A step whose scroll position is the present one leaves the scroll bars alone.
    FakeSnapshotTarget still;
    HistoryRef stillHistory(still);
    moveTo(still, before);
    stillHistory->recordStep(u"Rename");
    still.document = "renamed";
    stillHistory->undo();
    EXPECT_EQ(placeOf(still), before);
    EXPECT_EQ(still.calls, (Calls{"state", "select", "current", "show"}));
}

TEST_F(SnapshotHistoryTest, AStoredHistoryOfSnapshotsLoadsIntoAnotherOwnerAndUndoesThere) {
    FakeSnapshotTarget editor;
    HistoryRef history(editor);
    moveTo(editor, before);
    history->recordStep(u"Draw line");
    moveTo(editor, after);
    history->recordStep(u"Move");
    moveTo(editor, {"moved", {3}, 3, {0, 0}});
    history->undo();
    StringOutHolder out;
    history->saveHistory(&out);

    FakeSnapshotTarget other;
    moveTo(other, {"elsewhere", {}, FakeSnapshotTarget::kNoItem, {5, 5}});
    HistoryRef loaded(other);
    StringInHolder in(out.text());
    loaded->loadHistory(&in);
    ASSERT_EQ(loaded->undoCount(), 1u);
    ASSERT_EQ(loaded->redoCount(), 1u);
    StringOutHolder again;
    loaded->saveHistory(&again);
    EXPECT_EQ(again.text(), out.text()) << "the loaded history stores as it was stored";

    loaded->undo();
    EXPECT_EQ(placeOf(other), before);
    loaded->redo();
    loaded->redo();
    EXPECT_EQ(placeOf(other), (Place{"moved", {3}, 3, {0, 0}}));
    EXPECT_EQ(placeOf(editor), after) << "the first owner is untouched";
}

TEST_F(SnapshotHistoryTest, AStateTheOwnerRefusesLeavesOwnerAndRecordAsTheyWere) {
    FakeSnapshotTarget editor;
    moveTo(editor, before);
    UndoRecordPtr record(new SnapshotUndoRecord(editor));
    moveTo(editor, after);
    StringOutHolder kept;
    record->write(kept);

    editor.refuseRestore = true;
    EXPECT_THROW(record->apply(editor), tavo::Exception);
    EXPECT_EQ(placeOf(editor), after);
    EXPECT_EQ(editor.calls, (Calls{"state"}));
    StringOutHolder now;
    record->write(now);
    EXPECT_EQ(now.text(), kept.text());

    editor.refuseRestore = false;
    record->apply(editor);
    EXPECT_EQ(placeOf(editor), before) << "the record still holds the state before";
}

}  // namespace
}  // namespace drafel::test
