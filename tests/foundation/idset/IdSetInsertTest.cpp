/*
 * Exercises insertion, lookup and forward iteration on small red-black trees with unsigned and
 * signed keys. A test inserts keys in an order that forces one case, then looks at the nodes and
 * links this case touches; many also pass the set to holdsExactly for a check of the whole
 * structure. Node pointers returned by insert can be compared later, because rebalancing relinks
 * nodes and leaves their keys in place. Allocation failures are armed through memra just before
 * the insert that should meet them, and the fixture's TearDown resets that switch and checks for
 * leaked blocks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <set>
#include <type_traits>
#include <vector>

#include "IdSetChecks.h"
#include "LeakCheckedTest.h"
#include "foundation/IdSet.h"

namespace drafel::test {
namespace {

// The iterator must be multi-pass, so that copies of it can walk the same set independently.
static_assert(std::forward_iterator<IdSet::const_iterator>);
// A memberwise copy would leave two sets owning the same nodes, and both destructors would free
// them.
static_assert(!std::is_copy_constructible_v<IdSet> && !std::is_copy_assignable_v<IdSet>);
static_assert(!std::is_copy_constructible_v<SignedIdSet> && !std::is_copy_assignable_v<SignedIdSet>);

using IdSetInsertTest = LeakCheckedTest;

TEST_F(IdSetInsertTest, NewKeyGivesItsNodeAndTrue) {
    IdSet set;
    auto [node, inserted] = set.insert(42);
    // Fatal on failure, because the next checks dereference the node.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(node->key(), 42u);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_FALSE(set.empty());
    EXPECT_TRUE(holdsExactly(set, {42}));
}

TEST_F(IdSetInsertTest, ExistingKeyGivesThatKeysNodeAndFalseWithoutChange) {
    IdSet set;
    // Remembered so that the second round can tell the very same node from another one with an
    // equal key. The index is the multiplier: nodes[4] holds key 12.
    std::vector<const IdSet::Node*> nodes;
    for (std::uint32_t key = 0; key < 20; ++key) nodes.push_back(set.insert(key * 3).first);
    // An unchanged count afterwards shows that no repeated insert left a spare node behind.
    const std::size_t blocks = blocksSinceStart();
    for (std::uint32_t key = 0; key < 20; ++key) {
        auto [node, inserted] = set.insert(key * 3);
        EXPECT_FALSE(inserted) << key * 3;
        EXPECT_EQ(node, nodes[key]) << key * 3;
    }
    EXPECT_EQ(set.size(), 20u);
    EXPECT_EQ(blocksSinceStart(), blocks);
}

TEST_F(IdSetInsertTest, DuplicateDoesNotAllocate) {
    IdSet set;
    set.insert(5);
    set.insert(9);
    // The next allocation would fail, so an insert that allocated before searching would throw.
    // The failure stays armed through both calls because neither one allocates.
    memra::failAllocationAfter(1);
    EXPECT_NO_THROW(EXPECT_FALSE(set.insert(9).second));
    EXPECT_NO_THROW(EXPECT_FALSE(set.insert(5).second));
}

TEST_F(IdSetInsertTest, FailedAllocationLeavesSetUnchanged) {
    IdSet set;
    std::set<std::uint32_t> expected;
    for (std::uint32_t key = 10; key > 0; --key) expected.insert(set.insert(key).first->key());
    // Both a new leftmost and a new rightmost would move the header's edge links.
    for (std::uint32_t key : {11u, 0u}) {
        // Armed again for each key, since one failure uses it up.
        memra::failAllocationAfter(1);
        EXPECT_THROW(set.insert(key), std::bad_alloc) << key;
        EXPECT_FALSE(set.contains(key));
        // Checks the count, links and colours as well, so a partly linked node or an early
        // increment would show.
        EXPECT_TRUE(holdsExactly(set, expected));
    }
    EXPECT_TRUE(set.insert(11).second);  // the next allocation succeeds again
    expected.insert(11);
    EXPECT_TRUE(holdsExactly(set, expected));
}

TEST_F(IdSetInsertTest, FailedFirstAllocationLeavesEmptySetEmpty) {
    IdSet set;
    memra::failAllocationAfter(1);
    EXPECT_THROW(set.insert(1), std::bad_alloc);
    // The header must still point at itself on both sides, with no root and a count of zero.
    EXPECT_TRUE(holdsExactly(set, {}));
}

// Keys must walk in the key type's own order, including at its extremes.
TEST_F(IdSetInsertTest, UnsignedIdsOrderAllOnesLast) {
    IdSet set;
    // Compared as signed numbers, 0x80000000 and above would sort before 0.
    const std::uint32_t keys[] = {0xFFFFFFFFu, 0u, 0x80000000u, 0x7FFFFFFFu, 1u, 0xFFFFFFFEu, 0xFFFFFFFFu, 0u};
    for (std::uint32_t key : keys) set.insert(key);
    EXPECT_TRUE(holdsExactly(set, {std::begin(keys), std::end(keys)}));
    EXPECT_EQ(set.rightmost(), set.find(0xFFFFFFFFu));
    EXPECT_EQ(set.leftmost(), set.find(0u));
    // Eight values were given, but 0xFFFFFFFF and 0 come twice.
    EXPECT_EQ(set.size(), 6u);
}

TEST_F(IdSetInsertTest, SignedIdsOrderMinusOneBeforeZero) {
    SignedIdSet set;
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Compared as unsigned, -1 would sort last; compared by subtraction, kMin and kMax would
    // overflow. kMin and -1 are repeated, leaving six keys.
    const std::int32_t keys[] = {0, -1, kMax, kMin, 1, -2, kMin, -1};
    for (std::int32_t key : keys) set.insert(key);
    EXPECT_TRUE(holdsExactly(set, {std::begin(keys), std::end(keys)}));
    // The order is spelled out so that it does not rest on std::set's comparison alone.
    EXPECT_EQ(std::vector<std::int32_t>(set.begin(), set.end()),
              (std::vector<std::int32_t>{kMin, -2, -1, 0, 1, kMax}));
}

// Every order of three keys ends as the middle key, black, over two red leaves:
// no rotation, one rotation, or the double rotation of a zig-zag.
TEST_F(IdSetInsertTest, AnyOrderOfThreeKeysGivesBlackMiddleOverRedLeaves) {
    // Starting with 2 needs no rotation, and 1,2,3 or 3,2,1 needs one. In 1,3,2 the 2 lands left
    // of 3, so it is rotated above 3 and then above 1.
    const std::array<std::array<std::uint32_t, 3>, 6> orders{{
        {1, 2, 3}, {3, 2, 1}, {1, 3, 2}, {3, 1, 2}, {2, 1, 3}, {2, 3, 1},
    }};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::Message() << order[0] << "," << order[1] << "," << order[2]);
        IdSet set;
        for (std::uint32_t key : order) set.insert(key);
        const IdSet::Node* root = set.root();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->key(), 2u);
        EXPECT_TRUE(IdSet::isBlack(root));
        ASSERT_NE(root->left(), nullptr);
        ASSERT_NE(root->right(), nullptr);
        EXPECT_EQ(root->left()->key(), 1u);
        EXPECT_EQ(root->right()->key(), 3u);
        EXPECT_FALSE(IdSet::isBlack(root->left()));
        EXPECT_FALSE(IdSet::isBlack(root->right()));
        EXPECT_TRUE(holdsExactly(set, {1, 2, 3}));
    }
}

// A fourth key under a red uncle recolours instead of rotating: the red passes up
// to the root, which must be made black again.
TEST_F(IdSetInsertTest, RedUncleRecoloursAndRootStaysBlack) {
    IdSet set;
    // After 2,1,3 both leaves are red. Key 4 goes under red 3 while uncle 1 is red, so 1 and 3
    // turn black, and 2 turns red and then black again. The black height grows from 1 to 2.
    for (std::uint32_t key : {2u, 1u, 3u, 4u}) set.insert(key);
    const IdSet::Node* root = set.root();
    ASSERT_EQ(root->key(), 2u);
    EXPECT_TRUE(IdSet::isBlack(root));
    EXPECT_TRUE(IdSet::isBlack(root->left()));
    EXPECT_TRUE(IdSet::isBlack(root->right()));
    ASSERT_NE(root->right()->right(), nullptr);
    EXPECT_EQ(root->right()->right()->key(), 4u);
    EXPECT_FALSE(IdSet::isBlack(root->right()->right()));
    EXPECT_TRUE(holdsExactly(set, {1, 2, 3, 4}));
}

// A rotation at the root must move the header's root link to the new root.
TEST_F(IdSetInsertTest, RotationAtRootUpdatesHeader) {
    IdSet set;
    const IdSet::Node* first = set.insert(10).first;
    set.insert(20);
    // 10, 20, 30 form a chain to the right with red 20 over red 30; a left rotation at 10 lifts 20
    // to the top.
    const IdSet::Node* third = set.insert(30).first;
    EXPECT_NE(set.root(), first);
    EXPECT_EQ(set.root()->key(), 20u);
    EXPECT_EQ(set.root()->parent(), set.header());
    // The old root and the new leaf must both name 20 as parent, or climbing from them would go
    // astray.
    EXPECT_EQ(first->parent(), set.root());
    EXPECT_EQ(third->parent(), set.root());
}

TEST_F(IdSetInsertTest, FindReturnsNodeWithEqualKeyOrNull) {
    SignedIdSet set;
    // With no root to start from, the search must give null.
    EXPECT_EQ(set.find(0), nullptr);
    EXPECT_FALSE(set.contains(0));
    for (std::int32_t key = -50; key <= 50; key += 5) set.insert(key);
    for (std::int32_t key = -60; key <= 60; ++key) {
        const SignedIdSet::Node* node = set.find(key);
        // The range test is needed because -60, -55, 55 and 60 are multiples of 5 that were not
        // inserted. For negative multiples the remainder is 0 as well.
        const bool present = key >= -50 && key <= 50 && key % 5 == 0;
        EXPECT_EQ(node != nullptr, present) << key;
        EXPECT_EQ(set.contains(key), present) << key;
        if (node) {
            EXPECT_EQ(node->key(), key);
        }
    }
}

TEST_F(IdSetInsertTest, IteratorWalksNodesInOrderAndEndsAtHeader) {
    IdSet set;
    EXPECT_EQ(set.begin(), set.end());
    for (std::uint32_t key : {5u, 3u, 8u, 1u, 4u, 7u, 9u, 2u, 6u}) set.insert(key);
    std::uint32_t expected = 1;
    for (auto it = set.begin(); it != set.end(); ++expected) {
        EXPECT_EQ(it.node(), set.find(expected));
        // Postfix increment must yield the key it was on before stepping. The iterator moves here,
        // and the loop header advances only the expected key.
        EXPECT_EQ(*it++, expected);
    }
    // Nine keys were counted from 1, so a walk that stopped early would leave less than 10.
    EXPECT_EQ(expected, 10u);
    auto last = set.begin();
    // Eight steps lead from key 1 to key 9; one more must arrive at end().
    for (std::uint32_t i = 1; i < 9; ++i) ++last;
    EXPECT_EQ(last.node(), set.rightmost());
    EXPECT_EQ(++last, set.end());
}

}  // namespace
}  // namespace drafel::test
