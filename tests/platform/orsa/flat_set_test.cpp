// The flat set against a node set over random insertions and removals, with a hash
// that crowds keys into a few runs (which wrap around the table's end) and with the
// default one; and keys that look like its free slots.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "orsa/flat_set.h"
#include "orsa/string.h"

namespace {

// Every key hashes to one of four values: runs grow long, and removals must close
// their gaps without losing the keys behind them.
struct CrowdingHash {
    std::size_t operator()(int key) const noexcept { return static_cast<std::size_t>(key % 4); }
};

template <class Set>
void compareWithNodeSet(Set& flat, std::uint32_t seed, int range) {
    std::mt19937 random(seed);
    std::set<int> expected;
    for (int step = 0; step < 4000; ++step) {
        const int key = static_cast<int>(random() % static_cast<std::uint32_t>(range)) + 1;
        if (random() % 3 == 0) {
            ASSERT_EQ(flat.erase(key), expected.erase(key) == 1) << "step " << step << " erasing " << key;
        } else {
            ASSERT_EQ(flat.insert(key), expected.insert(key).second) << "step " << step << " inserting " << key;
        }
        ASSERT_EQ(flat.size(), expected.size());
        if (step % 97 != 0) continue;
        for (int probe = 1; probe <= range; ++probe)
            ASSERT_EQ(flat.contains(probe), expected.count(probe) == 1) << "step " << step << " key " << probe;
    }
    for (int key : std::set<int>(expected)) {
        ASSERT_TRUE(flat.erase(key));
        expected.erase(key);
        for (int probe : expected) ASSERT_TRUE(flat.contains(probe)) << "lost " << probe << " after erasing " << key;
    }
    EXPECT_TRUE(flat.empty());
}

TEST(FlatSet, AgreesWithANodeSetOverRandomInsertionsAndRemovals) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        orsa::FlatSet<int, CrowdingHash> crowded;
        compareWithNodeSet(crowded, seed, 60);
        orsa::FlatSet<int> spread;
        compareWithNodeSet(spread, seed, 3000);
    }
}

TEST(FlatSet, ReservedRoomKeepsTheKeys) {
    orsa::FlatSet<int, CrowdingHash> set;
    for (int key = 1; key <= 10; ++key) set.insert(key);
    set.reserve(1000);
    for (int key = 1; key <= 10; ++key) EXPECT_TRUE(set.contains(key));
    EXPECT_FALSE(set.contains(11));
    EXPECT_EQ(set.size(), 10u);
}

TEST(FlatSet, EveryKeyIsAnOrdinaryMember) {
    // The empty string and 0 are keys like any other, and so is a key whose hash is
    // the one free slots carry.
    orsa::FlatSet<orsa::BasicString> names;
    EXPECT_FALSE(names.contains(orsa::BasicString()));
    EXPECT_TRUE(names.insert(orsa::BasicString()));
    EXPECT_TRUE(names.insert(u"ActionPoint12"));
    EXPECT_FALSE(names.insert(u"ActionPoint12"));
    EXPECT_TRUE(names.contains(orsa::BasicString()));
    EXPECT_TRUE(names.erase(orsa::BasicString()));
    EXPECT_FALSE(names.contains(orsa::BasicString()));
    EXPECT_TRUE(names.contains(u"ActionPoint12"));
    EXPECT_EQ(names.size(), 1u);
    orsa::FlatSet<int, CrowdingHash> ids;  // 0 and 4 hash to 0, 1 and 5 to 1
    for (int key : {0, 1, 4, 5}) EXPECT_TRUE(ids.insert(key));
    EXPECT_TRUE(ids.erase(4));
    for (int key : {0, 1, 5}) EXPECT_TRUE(ids.contains(key)) << key;
    EXPECT_FALSE(ids.contains(4));
}

}  // namespace
