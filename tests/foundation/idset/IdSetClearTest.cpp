#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "IdSetChecks.h"
#include "LeakCheckedTest.h"
#include "foundation/IdSet.h"

namespace drafel::test {
namespace {

using IdSetClearTest = LeakCheckedTest;

TEST_F(IdSetClearTest, ClearingEmptySetLeavesValidEmptySet) {
    IdSet set;
    set.clear();
    EXPECT_TRUE(holdsExactly(set, {}));
    set.clear();
    EXPECT_TRUE(holdsExactly(set, {}));
}

TEST_F(IdSetClearTest, ClearingOneNodeFreesIt) {
    IdSet set;
    set.insert(3);
    EXPECT_EQ(blocksSinceStart(), 1u);
    set.clear();
    EXPECT_EQ(blocksSinceStart(), 0u);
    EXPECT_TRUE(holdsExactly(set, {}));
}

TEST_F(IdSetClearTest, InsertAfterClearWorksAsOnNewSet) {
    SignedIdSet set;
    for (std::int32_t key = -20; key < 20; ++key) set.insert(key);
    set.clear();
    EXPECT_FALSE(set.contains(0));
    for (std::int32_t key : {1, 2, 3}) EXPECT_TRUE(set.insert(key).second);
    EXPECT_EQ(set.root()->key(), 2);
    EXPECT_EQ(set.root()->parent(), set.header());
    EXPECT_TRUE(holdsExactly(set, {1, 2, 3}));
}

// The walk rotates left children up instead of recursing; a tree this size shows
// that every node is reached and freed exactly once.
TEST_F(IdSetClearTest, ClearingManyNodesFreesEveryOne) {
    constexpr std::uint32_t kCount = 100000;
    IdSet set;
    // Interleaved halves give a tree with both left and right subtrees everywhere.
    for (std::uint32_t i = 0; i < kCount / 2; ++i) {
        set.insert(i * 2);
        set.insert(kCount - 1 - i * 2);
    }
    ASSERT_EQ(set.size(), kCount);
    EXPECT_EQ(blocksSinceStart(), kCount);
    set.clear();
    EXPECT_EQ(blocksSinceStart(), 0u);
    EXPECT_TRUE(holdsExactly(set, {}));
}

TEST_F(IdSetClearTest, DestructorFreesEveryNode) {
    {
        IdSet set;
        for (std::uint32_t key = 0; key < 1000; ++key) set.insert(key * 7919u);
        EXPECT_EQ(blocksSinceStart(), 1000u);
    }
    EXPECT_EQ(blocksSinceStart(), 0u);
}

// The root and the edge nodes name their header, so a move must relink them to the
// new one and leave the source as a fresh empty set.
TEST_F(IdSetClearTest, MoveConstructionRelinksToNewHeader) {
    IdSet source;
    for (std::uint32_t key : {4u, 2u, 6u, 1u, 3u, 5u, 7u}) source.insert(key);
    const IdSet::Node* root = source.root();
    IdSet target(std::move(source));
    EXPECT_EQ(target.root(), root);
    EXPECT_TRUE(holdsExactly(target, {1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(holdsExactly(source, {}));
    EXPECT_TRUE(source.insert(9).second);
    EXPECT_TRUE(holdsExactly(source, {9}));
}

TEST_F(IdSetClearTest, MovingEmptySetKeepsTargetHeaderSelfPointing) {
    IdSet source;
    IdSet target(std::move(source));
    EXPECT_TRUE(holdsExactly(target, {}));
    IdSet assigned;
    assigned.insert(1);
    assigned = std::move(target);
    EXPECT_TRUE(holdsExactly(assigned, {}));
    EXPECT_EQ(blocksSinceStart(), 0u);
}

TEST_F(IdSetClearTest, MoveAssignmentFreesTargetsOldNodes) {
    SignedIdSet source;
    SignedIdSet target;
    for (std::int32_t key : {-1, 0, 1}) source.insert(key);
    for (std::int32_t key = 100; key < 110; ++key) target.insert(key);
    target = std::move(source);
    EXPECT_EQ(blocksSinceStart(), 3u);
    EXPECT_TRUE(holdsExactly(target, {-1, 0, 1}));
    EXPECT_TRUE(holdsExactly(source, {}));
    SignedIdSet& alias = target;
    target = std::move(alias);
    EXPECT_TRUE(holdsExactly(target, {-1, 0, 1}));
}

}  // namespace
}  // namespace drafel::test
