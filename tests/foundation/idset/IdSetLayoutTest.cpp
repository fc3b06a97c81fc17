// The set's memory shape is read by code that walks the links itself, so these
// tests read the raw words instead of going through the accessors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "LeakCheckedTest.h"
#include "foundation/IdSet.h"

namespace drafel::test {
namespace {

constexpr std::size_t kWord = sizeof(void*);
// The count is a uint32; the header's pointers follow at the next pointer boundary.
constexpr std::size_t kHeaderOffset = alignof(void*) > sizeof(std::uint32_t) ? alignof(void*) : sizeof(std::uint32_t);
// The key follows the parent, left and right words: offset 24 with 8-byte pointers, 12 with 4-byte
// ones.
constexpr std::size_t kKeyOffset = 3 * kWord;

// Copying the bytes reads a pointer as a plain integer without accessing the object through an
// unrelated type.
std::uintptr_t wordAt(const void* base, std::size_t offset) {
    std::uintptr_t word;
    std::memcpy(&word, static_cast<const char*>(base) + offset, sizeof word);
    return word;
}

std::uint32_t uint32At(const void* base, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, static_cast<const char*>(base) + offset, sizeof value);
    return value;
}

// As integers, addresses can be compared with raw words and combined with the colour bit.
std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Reads the set's memory anew at each call, so it follows later inserts but must not outlive the
// set. With 8-byte pointers the header starts at offset 8, and bytes 4 to 7 are padding that is
// not read. header() is a computed address; the other methods load a stored value.
struct RawSet {
    explicit RawSet(const IdSet& set) : base(&set) {}
    std::uint32_t count() const { return uint32At(base, 0); }
    std::uintptr_t rootLink() const { return wordAt(base, kHeaderOffset); }
    std::uintptr_t leftmost() const { return wordAt(base, kHeaderOffset + kWord); }
    std::uintptr_t rightmost() const { return wordAt(base, kHeaderOffset + 2 * kWord); }
    std::uintptr_t header() const { return address(base) + kHeaderOffset; }
    const void* base;
};

// Takes a bare address, so it can be built from a link just read out of memory. In parentLink the
// lowest bit is the colour, 1 for black; left and right are plain addresses.
struct RawNode {
    explicit RawNode(const void* node) : base(node) {}
    std::uintptr_t parentLink() const { return wordAt(base, 0); }
    std::uintptr_t left() const { return wordAt(base, kWord); }
    std::uintptr_t right() const { return wordAt(base, 2 * kWord); }
    std::uint32_t key() const { return uint32At(base, kKeyOffset); }
    const void* base;
};

using IdSetLayoutTest = LeakCheckedTest;

TEST_F(IdSetLayoutTest, SetIsCountThenThreeHeaderWords) {
    // With 8-byte pointers this is 8 + 24 = 32 bytes, with 4-byte ones 4 + 12 = 16.
    static_assert(sizeof(IdSet) == kHeaderOffset + 3 * kWord);
    static_assert(sizeof(SignedIdSet) == sizeof(IdSet));
    IdSet set;
    EXPECT_EQ(address(set.header()), RawSet(set).header());
}

TEST_F(IdSetLayoutTest, NodeIsThreeLinksThenKey) {
    // With 8-byte pointers the 28 bytes of content are padded to 32, four words. With 4-byte
    // pointers both forms give 16.
    static_assert(sizeof(IdSet::Node) == 4 * kWord || sizeof(IdSet::Node) == 3 * kWord + 4);
    IdSet set;
    // Four different bytes, so a read at a wrong offset cannot match by chance.
    const IdSet::Node* node = set.insert(0xA1B2C3D4u).first;
    EXPECT_EQ(address(&node->key()) - address(node), kKeyOffset);
    EXPECT_EQ(RawNode(node).key(), 0xA1B2C3D4u);
    EXPECT_EQ(address(node) % 4, 0u) << "colour bit needs 4-aligned nodes";
}

TEST_F(IdSetLayoutTest, EmptySetHasNullRedRootLinkAndHeaderPointingAtItself) {
    IdSet set;
    RawSet raw(set);
    EXPECT_EQ(raw.count(), 0u);
    EXPECT_EQ(raw.rootLink(), 0u);
    // With both ends naming the header, begin() already equals end().
    EXPECT_EQ(raw.leftmost(), raw.header());
    EXPECT_EQ(raw.rightmost(), raw.header());
}

TEST_F(IdSetLayoutTest, SingleNodeIsBlackRootLinkedBothWaysWithHeader) {
    IdSet set;
    const IdSet::Node* root = set.insert(7).first;
    RawSet raw(set);
    RawNode node(root);
    EXPECT_EQ(raw.count(), 1u);
    EXPECT_EQ(raw.rootLink(), address(root)) << "header stays red, so its link is the bare root";
    EXPECT_EQ(raw.leftmost(), address(root));
    EXPECT_EQ(raw.rightmost(), address(root));
    // The header's address is aligned, so its lowest bit is free: a header at 0x1008 is stored as
    // 0x1009.
    EXPECT_EQ(node.parentLink(), raw.header() | 1) << "root points at the header and is black";
    EXPECT_EQ(node.left(), 0u);
    EXPECT_EQ(node.right(), 0u);
}

TEST_F(IdSetLayoutTest, RedChildrenCarryTheBareParentAddress) {
    IdSet set;
    for (std::uint32_t key : {1u, 2u, 3u}) set.insert(key);
    RawSet raw(set);
    // The word needs no masking before it is used as an address, because the red header adds no
    // bit to it.
    RawNode root(reinterpret_cast<const void*>(raw.rootLink()));
    // The child checks below make sense only once 2 has been rotated to the root.
    ASSERT_EQ(root.key(), 2u);
    RawNode left(reinterpret_cast<const void*>(root.left()));
    RawNode right(reinterpret_cast<const void*>(root.right()));
    EXPECT_EQ(left.key(), 1u);
    EXPECT_EQ(right.key(), 3u);
    // Red is bit 0, so the word equals the parent's address; a black child's would be larger by 1.
    EXPECT_EQ(left.parentLink(), raw.rootLink());
    EXPECT_EQ(right.parentLink(), raw.rootLink());
    EXPECT_EQ(raw.leftmost(), root.left());
    EXPECT_EQ(raw.rightmost(), root.right());
    EXPECT_EQ(raw.count(), 3u);
}

}  // namespace
}  // namespace drafel::test
