// Randomized and patterned insertions against std::set, checking every tree rule
// along the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "IdSetChecks.h"
#include "LeakCheckedTest.h"
#include "foundation/IdSet.h"

namespace drafel::test {
namespace {

template <typename Key>
class IdSetRandomTest : public LeakCheckedTest {};

using KeyTypes = ::testing::Types<std::uint32_t, std::int32_t>;
TYPED_TEST_SUITE(IdSetRandomTest, KeyTypes);

TYPED_TEST(IdSetRandomTest, RandomInsertionsKeepTreeValidAndMatchStdSet) {
    using Key = TypeParam;
    std::mt19937 random(20240611u);
    // Half the draws come from a narrow band so that duplicates are frequent; the
    // rest span the whole key range, signs and extremes included.
    std::uniform_int_distribution<Key> narrow(std::is_signed_v<Key> ? Key(-750) : Key(0), Key(1500));
    std::uniform_int_distribution<Key> wide(std::numeric_limits<Key>::min(), std::numeric_limits<Key>::max());

    for (int round = 0; round < 2; ++round) {  // the second round runs on a cleared set
        BasicIdSet<Key> set;
        std::set<Key> expected;
        for (int i = 0; i < 4000; ++i) {
            const Key key = (i % 2 == 0) ? narrow(random) : wide(random);
            const auto [node, inserted] = set.insert(key);
            const bool expectedInserted = expected.insert(key).second;
            ASSERT_EQ(inserted, expectedInserted) << "key " << key;
            ASSERT_EQ(node->key(), key);
            ASSERT_EQ(set.find(key), node);
            if (i % 250 == 0) {
                ASSERT_TRUE(holdsExactly(set, expected)) << "after " << i + 1 << " inserts";
            }
        }
        ASSERT_TRUE(holdsExactly(set, expected));
        EXPECT_GT(set.size(), 2000u);
        EXPECT_LT(set.size(), 4000u) << "the narrow band should have produced duplicates";
        if (round == 0) {
            set.clear();
            ASSERT_TRUE(holdsExactly(set, {}));
        }
    }
}

// Sorted and zig-zag input drive the same rotation cases over and over.
TYPED_TEST(IdSetRandomTest, PatternedInsertionsKeepTreeValid) {
    using Key = TypeParam;
    constexpr int kCount = 1000;
    const std::vector<std::pair<std::string, std::function<Key(int)>>> patterns{
        {"ascending", [](int i) { return Key(i - kCount / 2); }},
        {"descending", [](int i) { return Key(kCount / 2 - i); }},
        {"from both ends", [](int i) { return Key(i % 2 ? i : kCount * 2 - i); }},
        {"towards the middle", [](int i) { return Key(i % 2 ? i / 2 : kCount - i / 2); }},
    };
    for (const auto& [name, keyAt] : patterns) {
        SCOPED_TRACE(name);
        BasicIdSet<Key> set;
        std::set<Key> expected;
        for (int i = 0; i < kCount; ++i) {
            set.insert(keyAt(i));
            expected.insert(keyAt(i));
        }
        EXPECT_TRUE(holdsExactly(set, expected));
    }
}

}  // namespace
}  // namespace drafel::test
