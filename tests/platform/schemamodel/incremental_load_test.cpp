// The incremental load of a schema gives the content the whole load gives, keeps the
// objects and views of the elements whose stored form did not change, reports what it
// made and dropped, and changes nothing on damaged input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "schemamodel/schema_incremental_load.h"

namespace model_test {
namespace {

using namespace schemamodel;

class IncrementalLoadTest : public SchemaModelTest {
  protected:
    // A schema of every kind, each element with a rectangle of its own.
    void SetUp() override {
        target = newSchema();
        auto made = addEveryKind(*target);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(made.size()); ++i)
            made[static_cast<std::size_t>(i)]->setRect({i * 100, 0, i * 100 + 40, 30});
        present = save(*target);
        objects = elements();
    }

    std::vector<InterfacePtr<IItemModel>> elements() {
        std::vector<InterfacePtr<IItemModel>> held;
        for (std::int32_t i = 0; i < target->getElementCount(); ++i) held.push_back(element(*target, i));
        return held;
    }

    // Loads `text` incrementally over the target, its present form being `presentText`.
    SchemaLoadChanges loadIncrementally(const std::string& text, const std::string& presentText) {
        SchemaLoadChanges changes;
        withReader(text, [&](IListInStreamHolder* reader) {
            withReader(presentText, [&](IListInStreamHolder* presentReader) {
                tavo::queryInterface<ISchemaIncrementalLoad>(target.get())
                    ->loadIncrementally(reader, presentReader, changes);
            });
        });
        return changes;
    }
    void withReader(const std::string& text, const std::function<void(IListInStreamHolder*)>& use) {
        InterfacePtr<IMemoryBlock> block;
        process->createObject(platform::kScratchMemoryBlockClass, IMemoryBlock::iid, block.putVoid());
        block->write(text.data(), text.size());
        block->seek(0, kSeekFromStart, nullptr);
        InterfacePtr<IStreamBinding> reader;
        process->createObject(platform::kListStreamReaderClass, IStreamBinding::iid, reader.putVoid());
        ASSERT_TRUE(reader->bind(block.get()));
        use(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
        reader->close();
    }

    // The stored form of the target after `change`, the target then as it was.
    std::string storedAfter(const std::function<void(IGraphicalSchema&)>& change) {
        auto copy = newSchema();
        load(*copy, present);
        change(*copy);
        return save(*copy);
    }

    InterfacePtr<IGraphicalSchema> target;
    std::string present;
    std::vector<InterfacePtr<IItemModel>> objects;
};

TEST_F(IncrementalLoadTest, KeepsTheElementsWhoseStoredFormIsTheSameAndMakesTheOthersAnew) {
    struct Case {
        const char* what;
        std::function<void(IGraphicalSchema&)> change;
        std::vector<std::int32_t> made;     // indices in the loaded schema
        std::vector<std::int32_t> dropped;  // ids of the present elements
    };
    const auto moveElement = [](std::int32_t index) {
        return [index](IGraphicalSchema& s) {
            InterfacePtr<IItemModel> model;
            s.getElement(model.put(), index);
            model->setRect({5, 5, 50, 50});
        };
    };
    const Case cases[] = {
        {"the same form", [](IGraphicalSchema&) {}, {}, {}},
        {"one element moved", moveElement(3), {3}, {4}},
        {"the first and the last moved",
         [&](IGraphicalSchema& s) {
             moveElement(0)(s);
             moveElement(10)(s);
         },
         {0, 10},
         {1, 11}},
        {"one element removed", [](IGraphicalSchema& s) { s.removeElement(5); }, {}, {6}},
        {"one element added",
         [](IGraphicalSchema& s) {
             InterfacePtr<IItemModel> model;
             s.createElement(model.put(), kDecoration, 0, 0);
         },
         {11},
         {}},
        {"the settings changed", [](IGraphicalSchema& s) { s.setTag(tavo::Value(u"tag")); }, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string stored = storedAfter(c.change);
        const SchemaLoadChanges changes = loadIncrementally(stored, present);
        EXPECT_EQ(save(*target), stored) << c.what;
        EXPECT_EQ(changes.madeIndices, c.made) << c.what;
        EXPECT_EQ(changes.droppedIds, c.dropped) << c.what;
        // Every element not made anew is the object it was, with its view.
        const auto now = elements();
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(now.size()); ++i) {
            const bool made = std::count(c.made.begin(), c.made.end(), i) != 0;
            const auto before = std::find_if(objects.begin(), objects.end(), [&](const auto& old) {
                return old->getId() == now[static_cast<std::size_t>(i)]->getId();
            });
            const bool kept = before != objects.end() && before->get() == now[static_cast<std::size_t>(i)].get();
            EXPECT_EQ(kept, !made) << c.what << ", element " << i;
            InterfacePtr<IGraphicalSchema> owner;
            now[static_cast<std::size_t>(i)]->getSchema(owner.put());
            EXPECT_EQ(owner.get(), target.get()) << c.what << ", element " << i;
            EXPECT_TRUE(viewOf(*now[static_cast<std::size_t>(i)])) << c.what << ", element " << i;
        }
        for (std::int32_t id : c.dropped) {
            const auto gone = std::find_if(objects.begin(), objects.end(), [id](const auto& old) { return old->getId() == id; });
            InterfacePtr<IGraphicalSchema> owner;
            (*gone)->getSchema(owner.put());
            EXPECT_FALSE(owner) << c.what << ", dropped " << id;
        }
    }
}

TEST_F(IncrementalLoadTest, APresentFormThatDoesNotListTheSchemaKeepsNothing) {
    const std::string stored = storedAfter([](IGraphicalSchema&) {});
    const std::string stale = storedAfter([](IGraphicalSchema& s) { s.removeElement(0); });
    const SchemaLoadChanges changes = loadIncrementally(stored, stale);
    EXPECT_EQ(save(*target), stored);
    EXPECT_EQ(changes.madeIndices.size(), objects.size());
    const auto now = elements();
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_NE(now[i].get(), objects[i].get()) << i;
}

TEST_F(IncrementalLoadTest, DamagedInputThrowsAndChangesNothing) {
    const std::string stored = storedAfter([](IGraphicalSchema& s) {
        InterfacePtr<IItemModel> model;
        s.getElement(model.put(), 2);
        model->setRect({1, 2, 3, 4});
    });
    const std::string twice = [&] {
        // The second element's id held twice.
        std::string text = stored;
        const std::size_t at = text.find("{1,2,");
        return at == std::string::npos ? std::string("{") : text.replace(at, 5, "{1,1,");
    }();
    for (const std::string& damaged : {stored.substr(0, stored.size() / 2), stored.substr(0, stored.size() - 3), twice}) {
        EXPECT_THROW(loadIncrementally(damaged, present), tavo::Exception);
        EXPECT_EQ(save(*target), present);
        const auto now = elements();
        ASSERT_EQ(now.size(), objects.size());
        for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].get(), objects[i].get()) << i;
    }
}

}  // namespace
}  // namespace model_test
