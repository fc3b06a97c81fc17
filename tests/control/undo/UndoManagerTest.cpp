/*
 * Exercises a single undo history with no parent or child: recording steps, walking them back and
 * forth, tracking the saved state and releasing records. Edits between a begin and its matching
 * end form one step, which undo moves to the redo list and redo moves back. The document keeps a
 * value and a log of record calls and notifications, so the tests can check both the outcome and
 * the order of events. The save point is a number of done steps, which is why dropping or
 * discarding steps can shift it or make it unreachable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UndoFixtures.h"

namespace drafel::test {
namespace {

using Names = std::vector<std::string>;
using Log = std::vector<std::string>;

class UndoManagerTest : public ::testing::Test {
  protected:
    // Steps "A", "B", "C" setting the document to 1, 2, 3.
    void recordThreeSteps() {
        // The document ends at 3. Clearing the log afterwards lets a test compare it with the
        // events of its own calls alone.
        history->step(u"A", "a", 1);
        history->step(u"B", "b", 2);
        history->step(u"C", "c", 3);
        document.log.clear();
    }

    // Must come before the history: members are destroyed in reverse order, so the leak check ends
    // after the history has let its records go.
    RecordLeakCheck leakCheck;
    Document document;
    ManagerRef history{document};
};

TEST_F(UndoManagerTest, FreshHistoryIsEmptyAndSaved) {
    EXPECT_FALSE(history->canUndo());
    EXPECT_FALSE(history->canRedo());
    EXPECT_EQ(history->undoName(), "");
    EXPECT_EQ(history->redoName(), "");
    EXPECT_EQ(history->savePoint(), 0);
    // Save point 0 equals the number of done steps, so a history that was never marked still
    // counts as saved.
    EXPECT_TRUE(history->isAtSavePoint());
    EXPECT_FALSE(history->isBusy());
    EXPECT_EQ(history->nestingDepth(), 0);
    EXPECT_EQ(history->openTransaction(), nullptr);
    EXPECT_EQ(history->getParentLink(), nullptr);
}

TEST_F(UndoManagerTest, UndoAndRedoWalkTheStepsInOrder) {
    recordThreeSteps();
    EXPECT_EQ(history->undoNames(), (Names{"A", "B", "C"}));
    EXPECT_EQ(history->undoName(), "C");

    history->undo();
    EXPECT_EQ(document.value, 2);
    history->undo();
    EXPECT_EQ(document.value, 1);
    EXPECT_EQ(history->undoName(), "A");
    EXPECT_EQ(history->redoName(), "B");
    // Undone steps are added at the back of the redo list, and redo takes from the back. After
    // undoing C and then B the list is C, B, and B is next.
    EXPECT_EQ(history->redoNames(), (Names{"C", "B"}));

    history->redo();
    EXPECT_EQ(document.value, 2);
    EXPECT_EQ(history->undoName(), "B");
    EXPECT_EQ(history->redoName(), "C");
    history->redo();
    EXPECT_EQ(document.value, 3);
    EXPECT_FALSE(history->canRedo());
    // Each walk logs its record first and then one change notice. No saved-state notice appears,
    // because the walk goes no lower than one done step while the save point is 0.
    EXPECT_EQ(document.log, (Log{"apply c", "history changed", "apply b", "history changed", "apply b",
                                 "history changed", "apply c", "history changed"}));
}

TEST_F(UndoManagerTest, UndoAppliesRecordsBackwardAndRedoForward) {
    // The log is not cleared in this test: its first expected entry is the undo of r3, so
    // recording a step writes nothing there.
    history->beginTransaction(u"Move");
    history->edit("r1", 1);
    history->edit("r2", 2);
    history->edit("r3", 3);
    history->endTransaction(nullptr);
    ASSERT_EQ(history->undoCount(), 1u);

    // The records go back in the order r3, r2, r1, giving 2, 1 and 0. In forward order the last
    // value put back would be the one from before r3.
    history->undo();
    EXPECT_EQ(document.value, 0);
    history->redo();
    EXPECT_EQ(document.value, 3);
    // Back at no steps, the untouched history's saved state is reached again.
    EXPECT_EQ(document.log, (Log{"apply r3", "apply r2", "apply r1", "history changed", "history saved state",
                                 "apply r1", "apply r2", "apply r3", "history changed"}));
}

TEST_F(UndoManagerTest, NestedPairsMakeOneStepAtTheOutermostEnd) {
    history->beginTransaction(u"Outer");
    history->beginTransaction(u"Inner");
    EXPECT_EQ(history->nestingDepth(), 2);
    EXPECT_TRUE(history->isBusy());
    history->edit("r", 1);
    // An inner end just lowers the nesting depth. Its name is ignored, and the step stays open
    // until the depth is back at zero.
    history->endTransaction(u"Ignored inner name");
    EXPECT_EQ(history->undoCount(), 0u);
    EXPECT_NE(history->openTransaction(), nullptr);
    EXPECT_TRUE(history->isBusy());

    // Null keeps the name given at the outermost begin.
    history->endTransaction(nullptr);
    EXPECT_EQ(history->undoNames(), (Names{"Outer"}));
    EXPECT_EQ(history->undoSteps().back()->records().size(), 1u);
    EXPECT_EQ(history->openTransaction(), nullptr);
    EXPECT_FALSE(history->isBusy());
}

TEST_F(UndoManagerTest, EndWithNewNameRenamesTheStep) {
    history->beginTransaction(u"Draft");
    history->edit("r", 1);
    // A name given at the outermost end replaces the one from the begin.
    history->endTransaction(u"Move");
    EXPECT_EQ(history->undoName(), "Move");
}

TEST_F(UndoManagerTest, StepWithoutRecordsIsDroppedAndKeepsTheRedoPart) {
    recordThreeSteps();
    history->undo();
    history->markSaved();
    // Opening a step must not discard the redo part yet, since it is not known whether any record
    // will follow. Here none does, so C can still be redone and the save point stays at 2.
    history->beginTransaction(u"Nothing");
    history->endTransaction(u"Still nothing");
    EXPECT_EQ(history->undoNames(), (Names{"A", "B"}));
    EXPECT_EQ(history->redoNames(), (Names{"C"}));
    EXPECT_EQ(history->savePoint(), 2);
    EXPECT_EQ(history->openTransaction(), nullptr);
    EXPECT_EQ(history->nestingDepth(), 0);
}

TEST_F(UndoManagerTest, NewStepDiscardsTheRedoPartFrontToBack) {
    recordThreeSteps();
    history->undo();
    history->undo();
    document.log.clear();
    history->step(u"D", "d", 4);
    EXPECT_EQ(history->undoNames(), (Names{"A", "D"}));
    EXPECT_FALSE(history->canRedo());
    // Undo put C first and B after it; both are told before they go.
    EXPECT_EQ(document.log, (Log{"discard c", "discard b"}));
    // The records of A and D remain; those of the two discarded steps have been released.
    EXPECT_EQ(liveToggleRecords - leakCheck.before, 2);
}

TEST_F(UndoManagerTest, NewStepMakesASavePointInTheRedoPartUnreachable) {
    recordThreeSteps();
    history->markSaved();
    history->undo();
    history->undo();
    history->step(u"D", "d", 4);
    // The saved state had three done steps, and C, needed to reach it, is gone. If the number 3
    // were kept, one more step after A and D would wrongly count as saved.
    EXPECT_EQ(history->savePoint(), UndoManager::kUnreachableSavePoint);
    history->undo();
    EXPECT_FALSE(history->isAtSavePoint());
}

TEST_F(UndoManagerTest, SavePointAtTheCurrentStepSurvivesANewStep) {
    history->step(u"A", "a", 1);
    history->markSaved();
    history->step(u"B", "b", 2);
    history->undo();
    history->step(u"C", "c", 3);
    // B is discarded, but the saved state lies at one done step, before B. It can still be reached
    // by undoing C, so the number is kept.
    EXPECT_EQ(history->savePoint(), 1);
    EXPECT_FALSE(history->isAtSavePoint());
    document.log.clear();
    history->undo();
    EXPECT_TRUE(history->isAtSavePoint());
    EXPECT_EQ(document.log, (Log{"apply c", "history changed", "history saved state"}));
}

TEST_F(UndoManagerTest, SavedStateIsReachedAgainByRedo) {
    history->step(u"A", "a", 1);
    history->step(u"B", "b", 2);
    history->markSaved();
    EXPECT_EQ(history->savePoint(), 2);
    document.log.clear();

    history->undo();
    EXPECT_FALSE(history->isAtSavePoint());
    // The step count falls from 2 to 1 and misses the save point, so there is no saved-state
    // notice.
    EXPECT_EQ(document.log, (Log{"apply b", "history changed"}));

    document.log.clear();
    history->redo();
    EXPECT_TRUE(history->isAtSavePoint());
    // The saved-state notice comes last, after the record has been applied and the change
    // announced.
    EXPECT_EQ(document.log, (Log{"apply b", "history changed", "history saved state"}));
}

TEST_F(UndoManagerTest, UndoBackToAnUntouchedHistoryReachesTheSavedState) {
    history->step(u"A", "a", 1);
    EXPECT_FALSE(history->isAtSavePoint());
    document.log.clear();
    // No markSaved is needed: going back to zero steps meets the initial save point.
    history->undo();
    EXPECT_EQ(document.log, (Log{"apply a", "history changed", "history saved state"}));
}

struct DropCase {
    std::int32_t steps;
    std::int32_t savedAt;  // 0: never saved (an untouched history counts as saved); -1: unreachable
    std::int32_t savePointAfter;
};

class DropOldestStepTest : public UndoManagerTest, public ::testing::WithParamInterface<DropCase> {};

// Dropping the front step lowers the count of every later state by one, so a save point of 2
// becomes 1. A save point of 0 stands for the state before the dropped step, which undo can no
// longer reach.
TEST_P(DropOldestStepTest, RemovesTheFrontStepAndMovesTheSavePoint) {
    const DropCase& c = GetParam();
    if (c.savedAt < 0) {
        // Saved with a step in the redo part, which a new step then discards.
        history->step(u"X", "x", 9);
        history->markSaved();
        history->undo();
        history->step(u"Y", "y", 8);
        // Undoing and discarding Y empties both lists, so the step count checked further down
        // covers just the steps added by the loop.
        history->undo();
        history->discardRedo();
        ASSERT_EQ(history->savePoint(), UndoManager::kUnreachableSavePoint);
    }
    // Three names are available, so a case may ask for at most three steps.
    const char16_t* names[] = {u"A", u"B", u"C"};
    for (std::int32_t i = 0; i < c.steps; ++i) {
        history->step(names[i], "r", i + 1);
        // After this pass i + 1 steps are done, so savedAt 2 marks the state right after B. With
        // savedAt 0 or -1 the condition never holds.
        if (i + 1 == c.savedAt) history->markSaved();
    }
    history->dropOldestStep();
    EXPECT_EQ(history->savePoint(), c.savePointAfter);
    EXPECT_EQ(history->undoCount(), c.steps > 0 ? static_cast<std::size_t>(c.steps - 1) : 0u);
    if (c.steps == 3) {
        EXPECT_EQ(history->undoNames(), (Names{"B", "C"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DropOldestStepTest,
                         ::testing::Values(DropCase{0, 0, 0},       // nothing to drop: nothing moves
                                           DropCase{3, 0, -1},      // the saved state went with the step
                                           DropCase{3, -1, -1},     // already unreachable
                                           DropCase{3, 2, 1},       // the saved state moves with its step
                                           DropCase{3, 3, 2}));

TEST_F(UndoManagerTest, DroppedStepsReleaseTheirRecords) {
    recordThreeSteps();
    history->dropOldestStep();
    history->dropOldestStep();
    EXPECT_EQ(liveToggleRecords - leakCheck.before, 1);
}

TEST_F(UndoManagerTest, UndoAndRedoOfAnEmptyListDoNothing) {
    history->undo();
    history->redo();
    // Not even a change notice is sent when there is no step to move.
    EXPECT_TRUE(document.log.empty());
    EXPECT_EQ(history->savePoint(), 0);
}

TEST_F(UndoManagerTest, RecordWithoutAnOpenStepIsDropped) {
    // With no open step to take it, the record is released at once instead of being kept for a
    // later step.
    history->edit("stray", 5);
    EXPECT_EQ(liveToggleRecords - leakCheck.before, 0);
    EXPECT_FALSE(history->canUndo());
}

TEST_F(UndoManagerTest, UnbalancedEndLeavesTheHistoryUsable) {
    history->endTransaction(nullptr);
    // The depth must not drop below zero; otherwise the next begin would not count as an outermost
    // one.
    EXPECT_EQ(history->nestingDepth(), 0);
    history->step(u"A", "a", 1);
    EXPECT_EQ(history->undoNames(), (Names{"A"}));
    EXPECT_FALSE(history->isBusy());
}

TEST_F(UndoManagerTest, RecordsGoWithTheirManager) {
    {
        Document other;
        ManagerRef second{other};
        second->step(u"A", "a", 1);
        second->step(u"B", "b", 2);
        second->undo();
        second->beginTransaction(u"Open");
        second->edit("c", 3);
        // One record sits in each place a history can hold them: a in the undo list, b in the redo
        // list and c in the step still open. The end of the block must release all three.
        EXPECT_EQ(liveToggleRecords - leakCheck.before, 3);
    }
    EXPECT_EQ(liveToggleRecords - leakCheck.before, 0);
}

TEST_F(UndoManagerTest, FactoryMakesOnlyDelegatingRecords) {
    UndoRecordPtr record;
    // The qualified name calls UndoManager's own version directly, even where a derived manager
    // overrides it.
    history->UndoManager::createUndoRecord(record.put(), kDelegatingUndoRecordKind);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind(), kDelegatingUndoRecordKind);
    EXPECT_FALSE(static_cast<DelegatingUndoRecord&>(*record).redoNext());

    // The pointer still held a record from the first call, so finding it empty shows that an
    // unsupported kind leaves no old record behind.
    history->UndoManager::createUndoRecord(record.put(), kSnapshotUndoRecordKind);
    EXPECT_FALSE(record);
    history->UndoManager::createUndoRecord(record.put(), ToggleRecord::kKind);
    EXPECT_FALSE(record);
}

TEST_F(UndoManagerTest, AnswersBothInterfacesAsTheSameObject) {
    IUndoManager* manager = history.manager;
    IUndoHistory* viaQuery = nullptr;
    // A successful query adds a reference, which is why each one is paired with a Release. The
    // fixture's own reference keeps the object alive in between.
    ASSERT_EQ(manager->QueryInterface(IUndoHistory::iid, reinterpret_cast<void**>(&viaQuery)), S_OK);
    EXPECT_EQ(viaQuery, manager->getHistory());
    viaQuery->Release();
    IUndoManager* back = nullptr;
    ASSERT_EQ(viaQuery->QueryInterface(IUndoManager::iid, reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(back, manager);
    back->Release();
}

}  // namespace
}  // namespace drafel::test
