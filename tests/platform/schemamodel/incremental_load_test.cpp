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

// The tests load stored text over a target schema and compare the outcome with a save or with a
// whole load. SetUp leaves three things that belong together: the target, its stored form in
// `present`, and in `objects` a reference to each element as it then was. A kept element is told
// from one made anew by comparing pointers. That works because `objects` keeps the old elements
// alive, so a new element cannot turn up at the address of a dropped one.
class IncrementalLoadTest : public SchemaModelTest {
  protected:
    // A schema of every kind, each element with a rectangle of its own.
    void SetUp() override {
        target = newSchema();
        auto made = addEveryKind(*target);
        // The rectangles differ by index, so element 3 gets {300, 0, 340, 30} and no two elements
        // share a position.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(made.size()); ++i)
            made[static_cast<std::size_t>(i)]->setRect({i * 100, 0, i * 100 + 40, 30});
        // Saving comes after the last setter: this text must match the target, and the save is
        // also what leaves each element with a kept form to compare against.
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
        // The two readers are nested because the load reads both texts in one call, so both must
        // be open until it returns. The result travels out through the captured `changes`, as the
        // callbacks return nothing.
        withReader(text, [&](IListInStreamHolder* reader) {
            withReader(presentText, [&](IListInStreamHolder* presentReader) {
                tavo::queryInterface<ISchemaIncrementalLoad>(target.get())
                    ->loadIncrementally(reader, presentReader, changes);
            });
        });
        return changes;
    }
    // Loads `text` incrementally over the target, compared with the stored form each
    // element keeps.
    SchemaLoadChanges loadOverKeptForms(const std::string& text) {
        SchemaLoadChanges changes;
        withReader(text, [&](IListInStreamHolder* reader) {
            // A null second reader selects the comparison with the kept forms.
            tavo::queryInterface<ISchemaIncrementalLoad>(target.get())->loadIncrementally(reader, nullptr, changes);
        });
        return changes;
    }
    // Either way of comparing: with the present form given, or with the kept forms.
    SchemaLoadChanges loadIncrementally(const std::string& text, bool overKeptForms) {
        return overKeptForms ? loadOverKeptForms(text) : loadIncrementally(text, present);
    }
    // Hands `use` a list reader over the text, valid only during the call. It takes a callback and
    // returns void because ASSERT_TRUE can only leave a void function. An exception thrown by
    // `use` passes through to the caller, which the test on damaged input relies on.
    void withReader(const std::string& text, const std::function<void(IListInStreamHolder*)>& use) {
        InterfacePtr<IMemoryBlock> block;
        process->createObject(platform::kScratchMemoryBlockClass, IMemoryBlock::iid, block.putVoid());
        block->write(text.data(), text.size());
        // Writing leaves the position at the end of the block, so it goes back to the start before
        // the reader is bound.
        block->seek(0, kSeekFromStart, nullptr);
        InterfacePtr<IStreamBinding> reader;
        process->createObject(platform::kListStreamReaderClass, IStreamBinding::iid, reader.putVoid());
        ASSERT_TRUE(reader->bind(block.get()));
        use(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
        reader->close();
    }

    // The stored form of the target after `change`, the target then as it was.
    std::string storedAfter(const std::function<void(IGraphicalSchema&)>& change) {
        // The change is made on a second schema loaded from `present`, so the target keeps its
        // objects and is still in its old state when the result is loaded over it.
        auto copy = newSchema();
        load(*copy, present);
        change(*copy);
        return save(*copy);
    }

    InterfacePtr<IGraphicalSchema> target;
    std::string present;
    std::vector<InterfacePtr<IItemModel>> objects;
};

// Each case runs both ways of comparing and checks the content, the reported changes, the identity
// and owner of the elements, and last what the schema accepts and gives out afterwards.
TEST_F(IncrementalLoadTest, KeepsTheElementsWhoseStoredFormIsTheSameAndMakesTheOthersAnew) {
    struct Case {
        const char* what;
        std::function<void(IGraphicalSchema&)> change;
        std::vector<std::int32_t> made;     // indices in the loaded schema
        std::vector<std::int32_t> dropped;  // ids of the present elements
    };
    // Returns a change that captures the index by value, since the lambda is stored in a case and
    // runs later.
    const auto moveElement = [](std::int32_t index) {
        return [index](IGraphicalSchema& s) {
            InterfacePtr<IItemModel> model;
            s.getElement(model.put(), index);
            model->setRect({5, 5, 50, 50});
        };
    };
    // Ids start at 1 here, so the element at index 3 has id 4: moving it makes index 3 anew and
    // drops id 4. Removing index 5 drops id 6 and makes nothing, though the later elements move
    // down one place; they must still be recognised and kept.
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
        // An element read anew may take what an element that leaves held.
        {"one element renamed as a removed one was",
         [](IGraphicalSchema& s) {
             InterfacePtr<IItemModel> removed, renamed;
             s.getElement(removed.put(), 5);
             orsa::BasicString name;
             removed->getName(name);
             // The removal comes before the renaming so that the name is free in the copy. Index 3
             // lies below 5 and does not shift. In the target the old holder of the name is still
             // present when the load begins.
             s.removeElement(5);
             s.getElement(renamed.put(), 3);
             EXPECT_TRUE(renamed->setName(name));
         },
         {3},
         {4, 6}},
        {"one element given a removed one's id",
         [](IGraphicalSchema& s) {
             s.removeElement(5);
             InterfacePtr<IItemModel> model;
             s.getElement(model.put(), 3);
             // Id 6 now belongs to the element at index 3, while the 6 among the dropped ids means
             // the old element that had it.
             EXPECT_TRUE(model->setId(6));
         },
         {3},
         {4, 6}},
    };
    for (const bool overKeptForms : {false, true}) {
        for (const Case& c : cases) {
            // Builds a new target for each case, as the load and the probing element below have
            // altered the one before.
            SetUp();
            const std::string stored = storedAfter(c.change);
            const SchemaLoadChanges changes = loadIncrementally(stored, overKeptForms);
            EXPECT_EQ(save(*target), stored) << c.what << (overKeptForms ? ", over the kept forms" : "");
            EXPECT_EQ(changes.madeIndices, c.made) << c.what;
            EXPECT_EQ(changes.droppedIds, c.dropped) << c.what;
            // Every element not made anew is the object it was, with its view.
            const auto now = elements();
            for (std::int32_t i = 0; i < static_cast<std::int32_t>(now.size()); ++i) {
                const bool made = std::count(c.made.begin(), c.made.end(), i) != 0;
                // Looks up the old element by id, then compares the pointers: in the case of the
                // reused id the ids match although the objects differ, and only the pointer shows
                // that the element was made anew.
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
                // The ids a case lists as dropped must be among those of `objects`, because the
                // result is dereferenced without a check for the end.
                const auto gone = std::find_if(objects.begin(), objects.end(), [id](const auto& old) { return old->getId() == id; });
                InterfacePtr<IGraphicalSchema> owner;
                (*gone)->getSchema(owner.put());
                EXPECT_FALSE(owner) << c.what << ", dropped " << id;
            }
            // The ids and names held, and the id counter, are those of the whole load.
            auto whole = newSchema();
            load(*whole, stored);
            // Adds one element to each schema as a probe. This alters the target, so it follows
            // the checks on content and identity.
            for (IGraphicalSchema* schema : {target.get(), whole.get()}) {
                InterfacePtr<IItemModel> added;
                ASSERT_TRUE(schema->createElement(added.put(), kDecoration, 0, 0)) << c.what;
            }
            const auto addedHere = element(*target, target->getElementCount() - 1);
            const auto addedThere = element(*whole, whole->getElementCount() - 1);
            EXPECT_EQ(addedHere->getId(), addedThere->getId()) << c.what;
            // Offers the probe every old name and id in turn. Whether one is accepted depends on
            // what the schema still holds, so equal answers show equal bookkeeping. An accepted
            // value changes the probe, but both probes go through the same sequence and stay
            // comparable.
            for (const auto& old : objects) {
                orsa::BasicString name;
                old->getName(name);
                EXPECT_EQ(addedHere->setName(name), addedThere->setName(name)) << c.what << ", name of " << old->getId();
                const std::int32_t id = old->getId();
                EXPECT_EQ(addedHere->setId(id), addedThere->setId(id)) << c.what << ", id " << id;
            }
        }
    }
}

// What the schema gives out after a load, fresh ids and names for held ones, follows
// the stored form alone, as after a whole load, whatever was given out before.
TEST_F(IncrementalLoadTest, FreshIdsAndNamesFollowTheStoredForm) {
    // Asks for the same name three times, each time before the element joins the schema. The id
    // and name are read after addElement, so the list records what the element ends up with inside
    // the schema.
    const auto giveOut = [](IGraphicalSchema& schema) {
        std::vector<std::string> given;
        for (int n = 0; n < 3; ++n) {
            InterfacePtr<IItemModel> made;
            schema.newElement(made.put(), kDecoration);
            EXPECT_TRUE(made->setName(u"Decoration1"));
            EXPECT_TRUE(schema.addElement(made.get(), 0, false));
            orsa::BasicString name;
            made->getName(name);
            given.push_back(std::to_string(made->getId()) + " " + orsa::toUtf8(name));
        }
        return given;
    };
    // Uses up ids and names, then removes the elements again. A load that left the target's own
    // counter standing would give other ids than the whole load does.
    giveOut(*target);
    for (int n = 0; n < 3; ++n) target->removeElement(target->getElementCount() - 1);
    loadOverKeptForms(present);
    auto whole = newSchema();
    load(*whole, present);
    EXPECT_EQ(giveOut(*target), giveOut(*whole));
}

// An element changed since its stored form was kept is compared as it stands now: a
// stored form of how it was before reads it anew.
TEST_F(IncrementalLoadTest, AnElementChangedSinceItsFormWasKeptIsReadAnew) {
    struct Case {
        const char* what;
        std::int32_t index;
        std::function<void(IItemModel&)> change;
    };
    // The cases change elements through different interfaces, so a setter that left the old kept
    // form in place would show here as an element wrongly taken for unchanged.
    const Case cases[] = {
        {"a decoration moved", 0, [](IItemModel& m) { m.setRect({7, 7, 70, 70}); }},
        {"a decoration's shape", 0, [](IItemModel& m) { tavo::queryInterface<IDecorationModel>(&m)->setShape(4); }},
        {"a line's points", 1, [](IItemModel& m) { tavo::queryInterface<ILineModel>(&m)->setPoints({{1, 1}}); }},
        {"a route point's border", 5,
         [](IItemModel& m) { tavo::queryInterface<IRoutePointModel>(&m)->setBorder({2, 2}); }},
        {"a switch point's transitions", 6,
         [](IItemModel& m) { tavo::queryInterface<ISwitchPointModel>(&m)->addTransitionCode(0); }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Changes the target itself after SetUp saved it. Loading `present` must then undo the
        // change by replacing just this one element.
        c.change(*element(*target, c.index));
        const SchemaLoadChanges changes = loadOverKeptForms(present);
        EXPECT_EQ(changes.madeIndices, std::vector<std::int32_t>{c.index}) << c.what;
        EXPECT_NE(element(*target, c.index).get(), objects[static_cast<std::size_t>(c.index)].get()) << c.what;
        EXPECT_EQ(save(*target), present) << c.what;
    }
}

TEST_F(IncrementalLoadTest, APresentFormThatDoesNotListTheSchemaKeepsNothing) {
    const std::string stored = storedAfter([](IGraphicalSchema&) {});
    // This text lists ten elements while the target holds eleven, so it cannot serve to match
    // them, and even the ten it does list are read anew.
    const std::string stale = storedAfter([](IGraphicalSchema& s) { s.removeElement(0); });
    const SchemaLoadChanges changes = loadIncrementally(stored, stale);
    EXPECT_EQ(save(*target), stored);
    EXPECT_EQ(changes.madeIndices.size(), objects.size());
    const auto now = elements();
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_NE(now[i].get(), objects[i].get()) << i;
}

TEST_F(IncrementalLoadTest, DamagedInputThrowsAndChangesNothing) {
    // One element differs from the target, so the load has something to make anew before or while
    // it meets the damage.
    const std::string stored = storedAfter([](IGraphicalSchema& s) {
        InterfacePtr<IItemModel> model;
        s.getElement(model.put(), 2);
        model->setRect({1, 2, 3, 4});
    });
    const std::string twice = [&] {
        // The second element's id held twice.
        std::string text = stored;
        // Both patterns are five characters long, so only the id changes, from 2 to 1. Without a
        // match the text becomes a lone brace, which is incomplete input too.
        const std::size_t at = text.find("{1,2,");
        return at == std::string::npos ? std::string("{") : text.replace(at, 5, "{1,1,");
    }();
    const std::string nameTwice = [&] {
        // The element read anew named as one that stays.
        orsa::BasicString own, other;
        element(*target, 2)->getName(own);
        element(*target, 3)->getName(other);
        std::string text = stored;
        // The quotes belong to the search text, so that a name is not found as the beginning of a
        // longer one.
        const std::string from = "\"" + orsa::toUtf8(own) + "\"", to = "\"" + orsa::toUtf8(other) + "\"";
        const std::size_t at = text.find(from);
        return at == std::string::npos ? std::string("{") : text.replace(at, from.size(), to);
    }();
    for (const bool overKeptForms : {false, true}) {
        // Cutting the text in half breaks it early, cutting three characters breaks it at the very
        // end, and the last two texts are complete but contradict themselves. The target is not
        // rebuilt between them, since each failed load must leave it as the next one expects it.
        for (const std::string& damaged :
             {stored.substr(0, stored.size() / 2), stored.substr(0, stored.size() - 3), twice, nameTwice}) {
            EXPECT_THROW(loadIncrementally(damaged, overKeptForms), tavo::Exception);
            EXPECT_EQ(save(*target), present);
            const auto now = elements();
            ASSERT_EQ(now.size(), objects.size());
            // Equal text alone would not show that the elements were replaced by equal ones, so
            // the objects are compared too.
            for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].get(), objects[i].get()) << i;
        }
    }
}

}  // namespace
}  // namespace model_test
