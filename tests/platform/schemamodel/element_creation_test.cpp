// Elements of every kind, their ids, names and views.
#include <gtest/gtest.h>

#include <algorithm>

#include "model_test_support.h"

namespace model_test {
namespace {

using schemamodel::kElementKindCount;
using schemamodel::kViewClasses;

class ElementCreationTest : public SchemaModelTest {
  protected:
    InterfacePtr<IItemModel> freeElement(IGraphicalSchema& schema, std::int32_t kind) {
        InterfacePtr<IItemModel> model;
        EXPECT_TRUE(schema.newElement(model.put(), kind));
        return model;
    }
    orsa::BasicString nameOf(IItemModel& model) {
        orsa::BasicString name;
        model.getName(name);
        return name;
    }
    // What the view of `model` reports, checked against the model and its kind.
    void expectBoundView(IItemModel& model) {
        auto view = tavo::queryInterface<ITestView>(viewOf(model).get());
        ASSERT_TRUE(view) << "kind " << model.getKind();
        EXPECT_EQ(view->viewClass(), kViewClasses[model.getKind()]);
        EXPECT_EQ(view->boundModel(), &model);
        EXPECT_EQ(view->bindCount(), 1);
    }
};

TEST_F(ElementCreationTest, CreateElementMakesEveryKindWithAFreshIdAndItsBoundView) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    ASSERT_EQ(schema->getElementCount(), kElementKindCount);
    for (std::int32_t kind = 0; kind < kElementKindCount; ++kind) {
        IItemModel& model = *made[kind];
        EXPECT_EQ(model.getKind(), kind);
        EXPECT_EQ(model.getId(), kind + 1) << "ids start at 1 and follow creation";
        EXPECT_EQ(schema->findElementIndex(kind + 1), kind);
        expectBoundView(model);
        InterfacePtr<IGraphicalSchema> owner;
        model.getSchema(owner.put());
        EXPECT_EQ(owner.get(), schema.get());
    }
}

TEST_F(ElementCreationTest, NewElementIsFreeUntilAddedAndKeepsItsFreshId) {
    auto schema = newSchema();
    for (std::int32_t kind = 0; kind < kElementKindCount; ++kind) {
        auto model = freeElement(*schema, kind);
        const std::int32_t id = model->getId();
        EXPECT_EQ(id, kind + 1);
        EXPECT_EQ(schema->findElementIndex(id), -1) << "not part of the schema yet";
        InterfacePtr<IGraphicalSchema> owner;
        model->getSchema(owner.put());
        EXPECT_FALSE(owner);
        expectBoundView(*model);

        ASSERT_TRUE(schema->addElement(model.get(), 0, false));
        EXPECT_EQ(model->getId(), id);
        EXPECT_EQ(schema->findElementIndex(id), kind);
        EXPECT_FALSE(schema->addElement(model.get(), 0, false)) << "an element joins one schema once";
    }
    EXPECT_EQ(schema->getElementCount(), kElementKindCount);
}

TEST_F(ElementCreationTest, IdsAreUniqueAcrossBothWaysAndPerSchema) {
    auto first = newSchema();
    auto second = newSchema();
    InterfacePtr<IItemModel> a, b, c;
    first->createElement(a.put(), schemamodel::kActionPoint, 0, 0);
    b = freeElement(*first, schemamodel::kLine);  // reserves its id although it is never added
    first->createElement(c.put(), schemamodel::kEndPoint, 0, 0);
    EXPECT_EQ(a->getId(), 1);
    EXPECT_EQ(b->getId(), 2);
    EXPECT_EQ(c->getId(), 3);

    InterfacePtr<IItemModel> other;
    second->createElement(other.put(), schemamodel::kDecoration, 0, 0);
    EXPECT_EQ(other->getId(), 1) << "every schema counts its own ids";
}

TEST_F(ElementCreationTest, ViewHoldsItsModelUncountedAndTheElementHoldsItsView) {
    auto schema = newSchema();
    InterfacePtr<IItemModel> model;
    schema->createElement(model.put(), schemamodel::kConditionPoint, 0, 0);
    const int viewsBefore = TestView::live;
    // The schema and this test hold the model; the view adds nothing.
    EXPECT_EQ(model->AddRef(), 3u);
    model->Release();

    IUnknown* firstIdentity = viewOf(*model).get();  // the reference is dropped at once
    EXPECT_EQ(TestView::live, viewsBefore) << "the element keeps its view";
    EXPECT_EQ(viewOf(*model).get(), firstIdentity) << "the same view every time";
    EXPECT_EQ(model->AddRef(), 3u) << "a view reference that is gone keeps nothing alive";
    model->Release();
}

TEST_F(ElementCreationTest, UnknownKindsMakeNothing) {
    auto schema = newSchema();
    for (std::int32_t kind : {-1, 11, 1000}) {
        InterfacePtr<IItemModel> model;
        EXPECT_FALSE(schema->createElement(model.put(), kind, 0, 0)) << kind;
        EXPECT_FALSE(model);
        EXPECT_FALSE(schema->newElement(model.put(), kind)) << kind;
        EXPECT_FALSE(model);
    }
    EXPECT_EQ(schema->getElementCount(), 0);
}

TEST_F(ElementCreationTest, TheLineToolFlagMakesADecorativeLineAndIsRecorded) {
    auto schema = newSchema();
    InterfacePtr<IItemModel> toolLine, connection, point;
    schema->createElement(toolLine.put(), schemamodel::kLine, 1, 1);
    schema->createElement(connection.put(), schemamodel::kLine, 1, 0);
    schema->createElement(point.put(), schemamodel::kActionPoint, 0, 1);
    EXPECT_TRUE(tavo::queryInterface<ILineModel>(toolLine.get())->isDecorative());
    EXPECT_FALSE(tavo::queryInterface<ILineModel>(connection.get())->isDecorative());
    EXPECT_EQ(toolLine->getCreationFlag(), 1);
    EXPECT_EQ(connection->getCreationFlag(), 0);
    EXPECT_EQ(point->getCreationFlag(), 1);
    EXPECT_EQ(toolLine->getDesignAlias(), 1);
}

TEST_F(ElementCreationTest, NewElementsHaveDistinctNamesAndSetNameRefusesATakenOne) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    EXPECT_EQ(nameOf(*made[5]), orsa::BasicString(u"ActionPoint6"));
    EXPECT_FALSE(made[0]->setName(nameOf(*made[5])));
    EXPECT_EQ(nameOf(*made[0]), orsa::BasicString(u"Decoration1")) << "a refused name stores nothing";
    EXPECT_TRUE(made[0]->setName(u"Banner"));
    EXPECT_TRUE(made[1]->setName(u"Decoration1")) << "the old name is free again";
    EXPECT_TRUE(made[2]->setName(u"")) << "empty names never collide";
    EXPECT_TRUE(made[3]->setName(u""));
}

TEST_F(ElementCreationTest, SetIdRefusesTakenIdsAndIdsBelowOne) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    EXPECT_FALSE(made[0]->setId(2));
    EXPECT_FALSE(made[0]->setId(0));
    EXPECT_FALSE(made[0]->setId(-1));
    EXPECT_EQ(made[0]->getId(), 1);
    EXPECT_TRUE(made[0]->setId(50));
    EXPECT_EQ(schema->findElementIndex(50), 0);
    EXPECT_EQ(schema->findElementIndex(1), -1);
    InterfacePtr<IItemModel> next;
    schema->createElement(next.put(), schemamodel::kLine, 0, 0);
    EXPECT_GT(next->getId(), 50) << "fresh ids stay above every id held";
}

// addElement keeps the id unless it is taken; a taken name is replaced.
TEST_F(ElementCreationTest, AddElementKeepsAFreeIdAndRenumbersAndRenamesOnCollision) {
    auto target = newSchema();
    auto made = addEveryKind(*target);  // ids 1..11, names taken

    auto source = newSchema();
    InterfacePtr<IItemModel> free;
    source->newElement(free.put(), schemamodel::kEndPoint);
    ASSERT_TRUE(free->setId(40));
    ASSERT_TRUE(free->setName(u"Finish"));
    ASSERT_TRUE(target->addElement(free.get(), 0, false));
    EXPECT_EQ(free->getId(), 40);
    EXPECT_EQ(nameOf(*free), orsa::BasicString(u"Finish"));

    InterfacePtr<IItemModel> clash;
    source->newElement(clash.put(), schemamodel::kEndPoint);
    ASSERT_TRUE(clash->setId(40));
    ASSERT_TRUE(clash->setName(u"Finish"));
    ASSERT_TRUE(target->addElement(clash.get(), 0, false));
    EXPECT_NE(clash->getId(), 40);
    EXPECT_EQ(target->findElementIndex(clash->getId()), 12);
    EXPECT_NE(nameOf(*clash), orsa::BasicString(u"Finish"));
    EXPECT_FALSE(nameOf(*clash).empty());
}

// Drag copy: a new element reads the source's stored form (which carries the
// source's id) and is added to the same schema: old and new ids map one to one.
TEST_F(ElementCreationTest, DragCopyMapsTheSourceIdToAFreshOne) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    for (std::int32_t kind = 0; kind < kElementKindCount; ++kind) {
        IItemModel& source = *made[kind];
        source.setRect({10 * kind, 5, 10 * kind + 40, 45});
        InterfacePtr<IItemModel> copy;
        ASSERT_TRUE(schema->newElement(copy.put(), source.getKind()));
        load(*copy, save(source));
        EXPECT_EQ(copy->getId(), source.getId()) << "the stored form carries the id";
        ASSERT_TRUE(schema->addElement(copy.get(), 0, false));
        EXPECT_NE(copy->getId(), source.getId()) << "kind " << kind;
        EXPECT_NE(nameOf(*copy), nameOf(source));
        tavo::Rect rect;
        copy->getRect(rect);
        EXPECT_EQ(rect, (tavo::Rect{10 * kind, 5, 10 * kind + 40, 45}));
        expectBoundView(*copy);
    }
    EXPECT_EQ(schema->getElementCount(), 2 * kElementKindCount);
}

// Paste: the stored forms go to another schema; an id still free there stays, a
// taken one (here 1, and the fresh ids earlier pastes took) is replaced.
TEST_F(ElementCreationTest, PasteKeepsFreeIdsAndRenumbersTakenOnes) {
    auto source = newSchema();
    auto made = addEveryKind(*source);
    ASSERT_TRUE(made[3]->setId(70));

    auto target = newSchema();
    InterfacePtr<IItemModel> resident;
    target->createElement(resident.put(), schemamodel::kDecoration, 0, 0);  // holds id 1
    int kept = 0;
    for (auto& original : made) {
        InterfacePtr<IItemModel> pasted;
        ASSERT_TRUE(target->newElement(pasted.put(), original->getKind()));
        load(*pasted, save(*original));
        const bool free = target->findElementIndex(original->getId()) == -1;
        ASSERT_TRUE(target->addElement(pasted.get(), 0, false));
        EXPECT_EQ(pasted->getId() == original->getId(), free) << "source id " << original->getId();
        kept += free;
    }
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kElementKindCount);
    EXPECT_EQ(target->findElementIndex(70), 4);
    auto ids = idsOf(*target);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids stay unique";
}

TEST_F(ElementCreationTest, ElementLoadRefusesAStoredFormOfAnotherFamily) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    const std::string lineForm = save(*made[schemamodel::kLine]);
    for (std::int32_t kind : {0, 2, 10}) {
        const std::string before = save(*made[kind]);
        EXPECT_THROW(load(*made[kind], lineForm), tavo::Exception) << kind;
        EXPECT_EQ(save(*made[kind]), before);
    }
    // A route point takes the form of another route-point kind, and its kind.
    load(*made[2], save(*made[5]));
    EXPECT_EQ(made[2]->getKind(), schemamodel::kActionPoint);
}

TEST_F(ElementCreationTest, RemoveElementChecksTheIndex) {
    auto schema = newSchema();
    addEveryKind(*schema);
    EXPECT_FALSE(schema->removeElement(-1));
    EXPECT_FALSE(schema->removeElement(11));
    EXPECT_TRUE(schema->removeElement(0));
    EXPECT_EQ(schema->getElementCount(), 10);
    EXPECT_EQ(schema->findElementIndex(1), -1);
    EXPECT_EQ(schema->findElementIndex(2), 0) << "the order of the rest is kept";
    InterfacePtr<IItemModel> none;
    EXPECT_FALSE(schema->getElement(none.put(), 10));
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace model_test
