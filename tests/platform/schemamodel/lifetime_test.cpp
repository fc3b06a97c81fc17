// An element outlives its removal while its view is referenced from outside, and
// goes with the last such reference. Run under AddressSanitizer, a use after free
// fails these tests.
#include <gtest/gtest.h>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

class LifetimeTest : public SchemaModelTest {
  protected:
    // The view as a selection would keep it: a counted interface of the view.
    InterfacePtr<ITestView> holdView(IItemModel& model) { return tavo::queryInterface<ITestView>(viewOf(model).get()); }
};

TEST_F(LifetimeTest, ARemovedElementStaysValidWhileItsViewIsReferenced) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    const long objectsBefore = com::liveObjectCount;
    const int viewsBefore = TestView::live;

    InterfacePtr<ITestView> selected = holdView(*made[kActionPoint]);
    made[kActionPoint]->setTitleText([] { tavo::LocalWString t; t.setString(u"en", u"Kept"); return t; }());
    ASSERT_TRUE(schema->removeElement(kActionPoint));
    made[kActionPoint].reset();  // the schema and this test let go of the element

    // What the view holds is still the element, whole and out of the schema.
    IItemModel* model = selected->boundModel();
    EXPECT_EQ(model->getKind(), kActionPoint);
    EXPECT_EQ(model->getId(), kActionPoint + 1);
    tavo::LocalWString title;
    model->getTitleText(title);
    EXPECT_EQ(title.getString(u"en"), orsa::BasicString(u"Kept"));
    InterfacePtr<IGraphicalSchema> owner;
    model->getSchema(owner.put());
    EXPECT_FALSE(owner);
    EXPECT_TRUE(tavo::queryInterface<IAddressingModel>(model)) << "its interfaces still answer";
    EXPECT_EQ(TestView::live, viewsBefore);

    selected.reset();  // the last outside reference: element and view go
    EXPECT_EQ(TestView::live, viewsBefore - 1);
    EXPECT_LT(com::liveObjectCount, objectsBefore);
}

TEST_F(LifetimeTest, ElementAndViewGoTogetherWhenNothingReferencesTheView) {
    auto schema = newSchema();
    const int viewsBefore = TestView::live;
    const long objectsBefore = com::liveObjectCount;
    addEveryKind(*schema);
    EXPECT_EQ(TestView::live, viewsBefore + kElementKindCount);
    while (schema->getElementCount() > 0) schema->removeElement(0);
    EXPECT_EQ(TestView::live, viewsBefore);
    EXPECT_EQ(com::liveObjectCount, objectsBefore);
}

TEST_F(LifetimeTest, ElementsOutliveTheirSchemaWhileTheirViewsAreReferenced) {
    const int viewsBefore = TestView::live;
    InterfacePtr<ITestView> kept;
    {
        auto schema = newSchema();
        auto made = addEveryKind(*schema);
        kept = holdView(*made[kLine]);
    }
    IItemModel* model = kept->boundModel();
    EXPECT_EQ(model->getKind(), kLine);
    InterfacePtr<IGraphicalSchema> owner;
    model->getSchema(owner.put());
    EXPECT_FALSE(owner) << "the schema is gone";
    EXPECT_TRUE(model->setId(99)) << "a free element takes any id";
    kept.reset();
    EXPECT_EQ(TestView::live, viewsBefore);
}

TEST_F(LifetimeTest, ALoadLeavesReferencedOldElementsValid) {
    auto schema = newSchema();
    auto made = addEveryKind(*schema);
    const std::string stored = save(*schema);
    InterfacePtr<ITestView> undoRecordView = holdView(*made[kSwitchPoint]);
    made.clear();

    load(*schema, stored);  // an undo step: the schema's elements are all replaced
    IItemModel* old = undoRecordView->boundModel();
    EXPECT_EQ(old->getKind(), kSwitchPoint);
    EXPECT_NE(element(*schema, kSwitchPoint).get(), old);
    EXPECT_EQ(element(*schema, kSwitchPoint)->getId(), old->getId()) << "found again by id";
}

TEST_F(LifetimeTest, TheViewReferenceKeepsTheElementEvenWhenTakenAfterRemoval) {
    auto schema = newSchema();
    InterfacePtr<IItemModel> model;
    schema->createElement(model.put(), kDecoration, 0, 0);
    schema->removeElement(0);
    InterfacePtr<IUnknown> view = viewOf(*model);  // taken from the removed element
    IItemModel* raw = model.get();
    model.reset();
    EXPECT_EQ(raw->getKind(), kDecoration);
    InterfacePtr<IItemModel> again;
    tavo::queryInterface<IItemModelBinding>(view.get())->getModel(again.put());
    EXPECT_EQ(again.get(), raw);
}

}  // namespace
}  // namespace model_test
