// A schema's stored id counter: ids once given are never given again, not after their
// elements were removed and the schema was stored and loaded, however often.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

class IdCounterTest : public SchemaModelTest {
  protected:
    // Ids 1 to 11 given, the elements of 9 to 11 removed again: ids 1 to 8 held.
    std::string storedWithTheHighestIdsRemoved() {
        auto source = newSchema();
        addEveryKind(*source);
        for (int removed = 0; removed < 3; ++removed) source->removeElement(source->getElementCount() - 1);
        EXPECT_EQ(idsOf(*source).back(), 8);
        return save(*source);
    }
    static std::int32_t nextId(IGraphicalSchema& schema) {
        InterfacePtr<IItemModel> next;
        schema.createElement(next.put(), kDecoration, 0, 0);
        return next ? next->getId() : -1;
    }
};

TEST_F(IdCounterTest, NewElementsOfALoadedSchemaGetIdsAboveTheStoredCounter) {
    const std::string stored = storedWithTheHighestIdsRemoved();
    struct Case {
        const char* name;
        std::function<InterfacePtr<IGraphicalSchema>()> loaded;
    };
    const Case cases[] = {
        {"into a fresh schema",
         [&] {
             auto target = newSchema();
             load(*target, stored);
             return target;
         }},
        {"into a schema that had counted further",
         [&] {
             auto target = newSchema();
             addEveryKind(*target);
             addEveryKind(*target);
             load(*target, stored);
             return target;
         }},
        {"stored again and loaded once more",
         [&] {
             auto first = newSchema();
             load(*first, stored);
             auto target = newSchema();
             load(*target, save(*first));
             return target;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = c.loaded();
        ASSERT_EQ(target->getElementCount(), 8);
        EXPECT_EQ(nextId(*target), 12) << "ids 9 to 11 were given before and stay spent";
        EXPECT_EQ(nextId(*target), 13);
    }
}

// A counter stored at the top of the range gives no id past it: new elements take
// the lowest ids no element holds, and the schema stores and loads again.
TEST_F(IdCounterTest, PastTheTopOfTheRangeNewElementsTakeTheLowestFreeIds) {
    const std::string atTheTop = "{1,{0,{0},00000000-0000-0000-0000-000000000000,2147483647},{F},{}}";
    auto target = newSchema();
    load(*target, atTheTop);
    EXPECT_EQ(nextId(*target), 1);
    EXPECT_EQ(nextId(*target), 2);
    target->removeElement(0);
    EXPECT_EQ(nextId(*target), 1) << "a freed id below the top is given again";
    EXPECT_EQ(nextId(*target), 3);

    auto reloaded = newSchema();
    load(*reloaded, save(*target));
    EXPECT_EQ(idsOf(*reloaded), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(nextId(*reloaded), 4);

    auto belowTheTop = newSchema();
    load(*belowTheTop, "{1,{0,{0},00000000-0000-0000-0000-000000000000,2147483646},{F},{}}");
    EXPECT_EQ(nextId(*belowTheTop), 2147483647) << "the top itself is an id";
    EXPECT_EQ(nextId(*belowTheTop), 1);
}

}  // namespace
}  // namespace model_test
