/*
 * Covers histories that are linked as parent and child. A step recorded in a child also opens and
 * closes one in its parent, where a delegating record stores the child's id instead of the child's
 * edits. Undo, redo and discard in the parent pass through that record to the child. The link is
 * an object of its own that can outlast the connection, so detaching a child or destroying its
 * parent must leave the child working alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UndoFixtures.h"
#include "support/ComFakes.h"

namespace drafel::test {
namespace {

using Names = std::vector<std::string>;
using Log = std::vector<std::string>;
using testing_support::refCount;

// The id under which the parent knows the child.
constexpr std::uint32_t kChildId = 5;

// A parent history with one child attached; both edit the same document, so its
// log shows the order of everything that happens.
class UndoNestingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The names become the prefixes of the log entries, which tells the two histories' notices
        // apart in the shared log.
        parent->name = "parent";
        child->name = "child";
        // Two separate ties are needed: the entry under kChildId lets a delegating record find the
        // child by id, and attaching gives the child its link to the parent.
        parent->children[kChildId] = childHistory();
        parent->attachChild(childHistory());
    }
    void TearDown() override {
        // Runs while both histories still exist. A test that has already detached the child is no
        // problem, as a second detach does nothing.
        parent->detachChild(childHistory());
        EXPECT_EQ(parent->getParentLink(), nullptr);
    }

    IUndoHistory* childHistory() { return child->getHistory(); }

    const DelegatingUndoRecord& delegatingRecord(std::size_t step, std::size_t index = 0) {
        // Looks in the undo part alone, so it finds a record while its step is done and not after
        // it was undone. A wrong index throws from at().
        const UndoRecordPtr& record = parent->undoSteps().at(step)->records().at(index);
        EXPECT_EQ(record->kind(), kDelegatingUndoRecordKind);
        return static_cast<const DelegatingUndoRecord&>(*record);
    }

    RecordLeakCheck leakCheck;
    Document document;
    ManagerRef parent{document};
    ManagerRef child{document};
};

TEST_F(UndoNestingTest, AttachHandsTheChildALinkToTheParent) {
    IUnknown* link = child->getParentLink();
    ASSERT_NE(link, nullptr);
    const auto parentLink = tavo::queryInterface<IUndoParentLink>(link);
    ASSERT_TRUE(parentLink);
    EXPECT_EQ(parentLink->getManager(), static_cast<IUndoManager*>(parent.manager));
    EXPECT_EQ(child->parentManager(), static_cast<IUndoManager*>(parent.manager));
    EXPECT_EQ(parent->parentManager(), nullptr);

    // A second attach keeps the first link.
    parent->attachChild(childHistory());
    // Comparing the pointers shows that no new link object was made, so a reference to the first
    // link stays valid.
    EXPECT_EQ(child->getParentLink(), link);
}

TEST_F(UndoNestingTest, ChildStepOpensAndClosesOneParentStepWithOneDelegatingRecord) {
    child->beginTransaction(u"Move");
    child->beginTransaction(u"Inner");
    child->edit("c1", 1);
    child->edit("c2", 2);
    child->endTransaction(nullptr);
    child->endTransaction(nullptr);

    // The child's inner begin and end stay within the child. The parent sees the outermost pair,
    // and gets one record for the step although the child made two edits.
    EXPECT_EQ(parent->beginCalls, 1);
    EXPECT_EQ(parent->endCalls, 1);
    EXPECT_EQ(child->undoNames(), (Names{"Move"}));
    ASSERT_EQ(parent->undoNames(), (Names{"Move"}));
    ASSERT_EQ(parent->undoSteps()[0]->records().size(), 1u);
    EXPECT_EQ(delegatingRecord(0).childId(), kChildId);
    // A new delegating record stands for a step that is done, so its next action is an undo.
    EXPECT_FALSE(delegatingRecord(0).redoNext());
}

TEST_F(UndoNestingTest, ChildsNewNameReachesTheParentStep) {
    child->beginTransaction(u"Draft");
    child->edit("c", 1);
    child->endTransaction(u"Resize");
    EXPECT_EQ(parent->undoNames(), (Names{"Resize"}));
}

TEST_F(UndoNestingTest, ChildStepWithoutRecordsLeavesNoParentStep) {
    child->beginTransaction(u"Nothing");
    child->endTransaction(nullptr);
    // The parent step is opened before the child knows whether any edit will follow. With no
    // record added it closes empty and is dropped, which brings the depth back to 0.
    EXPECT_EQ(parent->beginCalls, 1);
    EXPECT_EQ(parent->endCalls, 1);
    EXPECT_FALSE(parent->canUndo());
    EXPECT_EQ(parent->nestingDepth(), 0);
}

TEST_F(UndoNestingTest, ParentUndoAndRedoRunTheChildsStep) {
    child->step(u"Move", "c", 7);
    document.log.clear();

    // The parent's step holds no edit of its own; the value changes because the delegating record
    // makes the child undo its step.
    parent->undo();
    EXPECT_EQ(document.value, 0);
    EXPECT_EQ(child->redoNames(), (Names{"Move"}));
    EXPECT_EQ(parent->redoSteps()[0]->records()[0]->kind(), kDelegatingUndoRecordKind);
    // Applying the record turned its direction, so the next apply makes the child redo.
    EXPECT_TRUE(static_cast<const DelegatingUndoRecord&>(*parent->redoSteps()[0]->records()[0]).redoNext());

    parent->redo();
    EXPECT_EQ(document.value, 7);
    EXPECT_EQ(child->undoNames(), (Names{"Move"}));
    EXPECT_FALSE(delegatingRecord(0).redoNext());
    // The child finishes, notices included, before the parent reports. Undo brings both histories
    // to zero steps and so to their saved state; redo leaves it, hence no such notices in the
    // second half.
    EXPECT_EQ(document.log, (Log{"apply c", "child changed", "child saved state", "parent changed",
                                 "parent saved state", "apply c", "child changed", "parent changed"}));
}

TEST_F(UndoNestingTest, ParentsNewStepDiscardsTheChildsRedoPart) {
    child->step(u"Move", "c", 7);
    parent->undo();
    document.log.clear();

    // Discarding the parent's undone step reaches the child through the delegating record.
    // Otherwise the child would keep a redo step that the parent can no longer run.
    parent->step(u"Own", "p", 1);
    EXPECT_FALSE(parent->canRedo());
    EXPECT_FALSE(child->canRedo());
    EXPECT_EQ(document.log, (Log{"discard c"}));
}

TEST_F(UndoNestingTest, ChildStepInsideAnOpenParentStepJoinsIt) {
    parent->beginTransaction(u"Group");
    parent->edit("p", 1);
    // The parent is already recording, so the child's begin and end only nest inside Group, and
    // the delegating record lands behind p.
    child->step(u"Move", "c", 2);
    EXPECT_FALSE(parent->canUndo());
    parent->endTransaction(nullptr);

    ASSERT_EQ(parent->undoNames(), (Names{"Group"}));
    ASSERT_EQ(parent->undoSteps()[0]->records().size(), 2u);
    EXPECT_EQ(delegatingRecord(0, 1).childId(), kChildId);

    document.log.clear();
    parent->undo();
    EXPECT_EQ(document.value, 0);
    // Records run backward, so the child's edit goes first, from 2 to 1, and then p goes from 1 to
    // 0.
    EXPECT_EQ(document.log, (Log{"apply c", "child changed", "child saved state", "apply p", "parent changed",
                                 "parent saved state"}));
}

TEST_F(UndoNestingTest, ChildIsBusyWhileTheParentRecords) {
    EXPECT_FALSE(child->isBusy());
    parent->beginTransaction(u"Group");
    // The child asks its parent too: it has no step of its own open, as its depth of 0 shows, yet
    // it counts as busy.
    EXPECT_TRUE(child->isBusy());
    EXPECT_EQ(child->nestingDepth(), 0);
    parent->endTransaction(nullptr);
    EXPECT_FALSE(child->isBusy());
}

TEST_F(UndoNestingTest, GrandchildStepsReachTheTopThroughTheMiddle) {
    // A separate document shows that the values changed below belong to the grandchild alone.
    Document grandDocument;
    ManagerRef grandchild{grandDocument};
    child->children[9] = grandchild->getHistory();
    child->attachChild(grandchild->getHistory());

    grandchild->step(u"Deep", "g", 4);
    ASSERT_EQ(child->undoNames(), (Names{"Deep"}));
    ASSERT_EQ(parent->undoNames(), (Names{"Deep"}));
    // The top history knows its direct child and not the grandchild. Its record leads to the
    // child, whose own record leads one level further down.
    EXPECT_EQ(delegatingRecord(0).childId(), kChildId);

    parent->undo();
    EXPECT_EQ(grandDocument.value, 0);
    EXPECT_EQ(grandchild->redoNames(), (Names{"Deep"}));
    EXPECT_EQ(child->redoNames(), (Names{"Deep"}));
    parent->redo();
    EXPECT_EQ(grandDocument.value, 4);

    child->detachChild(grandchild->getHistory());
}

TEST_F(UndoNestingTest, DetachCutsTheLinkAndLetsTheChildGo) {
    // This extra reference keeps the link object alive after the detach, so its state can still be
    // examined.
    const auto link = tavo::queryInterface<IUndoParentLink>(child->getParentLink());
    ASSERT_TRUE(link);
    // Taken while the link still holds the child, so the count must fall by exactly one.
    const ULONG attachedCount = refCount(childHistory());

    parent->detachChild(childHistory());
    EXPECT_EQ(link->getManager(), nullptr);
    EXPECT_EQ(child->getParentLink(), nullptr);
    EXPECT_EQ(child->parentManager(), nullptr);
    // The link held the child; now only the test's own reference is left.
    EXPECT_EQ(refCount(childHistory()), attachedCount - 1);
    EXPECT_EQ(refCount(childHistory()), 1u);

    child->step(u"Alone", "c", 1);
    EXPECT_EQ(parent->beginCalls, 0);
    EXPECT_FALSE(parent->canUndo());

    // Detaching again does nothing.
    parent->detachChild(childHistory());
    EXPECT_EQ(refCount(childHistory()), 1u);
}

TEST_F(UndoNestingTest, ChildWithACutLinkStandsAlone) {
    // The child still holds a link whose parent has let it go.
    const tavo::InterfacePtr<IUnknown> kept(child->getParentLink());
    parent->detachChild(childHistory());
    // Puts the cut link back by hand. The child then has a link object whose manager is null, and
    // must behave as if it had none.
    child->setParentLink(kept.get());
    EXPECT_EQ(child->parentManager(), nullptr);

    child->step(u"Alone", "c", 1);
    EXPECT_FALSE(parent->canUndo());
    EXPECT_EQ(parent->beginCalls, 0);
    EXPECT_FALSE(child->isBusy());
    child->setParentLink(nullptr);
}

TEST(UndoParentGoneTest, AChildWhoseParentWasDestroyedStandsAlone) {
    RecordLeakCheck leakCheck;
    Document document;
    ManagerRef child{document};
    tavo::InterfacePtr<IUnknown> link;
    {
        ManagerRef parent{document};
        // The parent goes away at the end of this block without a detach, so its destruction alone
        // has to cut the link.
        parent->attachChild(child->getHistory());
        link.assign(child->getParentLink());
        ASSERT_EQ(child->parentManager(), static_cast<IUndoManager*>(parent.manager));
    }
    EXPECT_EQ(child->getParentLink(), link.get()) << "the child still holds its link";
    EXPECT_EQ(child->parentManager(), nullptr);
    child->step(u"Alone", "c", 1);
    EXPECT_TRUE(child->canUndo());
    EXPECT_FALSE(child->isBusy());
    // There is no parent left to detach the child, so the test clears the link itself.
    child->setParentLink(nullptr);
}

TEST(DelegatingUndoRecordTest, RecordWhoseChildIsGoneOnlyTurnsItsDirection) {
    Document document;
    ManagerRef manager{document};
    // No child is registered under 42, so the lookup at apply finds nothing. The direction must
    // turn all the same, or it would no longer match the list its step is in.
    DelegatingUndoRecord* record = new DelegatingUndoRecord(*manager, 42);
    const UndoRecordPtr held(record);
    record->apply(standInOwner());
    EXPECT_TRUE(record->redoNext());
    record->apply(standInOwner());
    EXPECT_FALSE(record->redoNext());
    record->discard(standInOwner());
    EXPECT_TRUE(document.log.empty());
}

}  // namespace
}  // namespace drafel::test
