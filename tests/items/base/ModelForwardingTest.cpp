// A bound item reads and writes its model's data on every call and keeps none.
#include "schemamodel/route_point_interfaces.h"

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Checks that a bound item is a pass-through to its model: a value set on one side is read on the
// other, and the setters for flags and colours also ask the owner to redraw. The fixture adds a
// processing point to the schema and works on its model and item side by side. Tests that count
// redraws or ask about title editing must attach the host first. Later tests cover the exceptions:
// reference counting, values absent from the base, and values kept by the concrete class.
class ModelForwardingTest : public ItemFixture {
  protected:
    Element point = addElement(kProcessingPointKind);
    IItemModel& model() { return *point.model; }
    SchemaItem& item() { return *point.item; }
};

TEST_F(ModelForwardingTest, NumbersPassBothWays) {
    item().setTabIndex(7);
    EXPECT_EQ(model().getTabIndex(), 7);
    // A different number is written on the model's side, so an item that had kept the 7 would be
    // caught.
    model().setTabIndex(3);
    EXPECT_EQ(item().getTabIndex(), 3);

    item().setGroupId(12);
    EXPECT_EQ(model().getGroupId(), 12);
    item().setZOrder(5);
    EXPECT_EQ(model().getZOrder(), 5);
    EXPECT_EQ(item().getZOrder(), 5);

    item().setVAlign(2);
    EXPECT_EQ(model().getVAlign(), 2);
    // The same getter reached through the layout interface must give the same value.
    EXPECT_EQ(static_cast<IItemContentLayout&>(item()).getVAlign(), 2);
    // Two setters reach the same model value: this one leaves 1 there, and setHAlign below
    // replaces it with 2.
    item().setHorizontalAlign(1);
    EXPECT_EQ(model().getHAlign(), 1);
    // Starts outside the values used here, so an output that is never written shows up.
    std::int32_t align = -1;
    EXPECT_TRUE(item().getHAlign(align));
    EXPECT_EQ(align, 1);
    EXPECT_TRUE(item().setHAlign(2));
    EXPECT_EQ(model().getHAlign(), 2);

    item().setPicturePlacement(4);
    EXPECT_EQ(model().getPicturePlacement(), 4);
    EXPECT_EQ(item().getPicturePlacement(), 4);

    EXPECT_EQ(item().getId(), model().getId());
    // Rules out that the two ids are equal only because both are zero.
    EXPECT_GT(item().getId(), 0);
}

TEST_F(ModelForwardingTest, FlagsPassAndEveryChangeRedrawsTheOwner) {
    item().setOwner(&host);
    item().setTransparent(true);
    EXPECT_TRUE(model().getTransparent());
    EXPECT_TRUE(item().getTransparent());
    item().setHyperlink(true);
    EXPECT_TRUE(model().getHyperlink());
    EXPECT_TRUE(item().getHyperlink());
    // One redraw for each of the two setters; reading the flags back adds none.
    EXPECT_EQ(host.count("redraw:0"), 2u);
}

TEST_F(ModelForwardingTest, ColoursFontAndToolTipPass) {
    item().setOwner(&host);
    item().setColor(1, tavo::Color::fromRgb(0x00FF00));
    tavo::Color colour;
    model().getColor(1, colour);
    EXPECT_EQ(colour, tavo::Color::fromRgb(0x00FF00));
    tavo::Color read;
    item().getColor(1, read);
    EXPECT_EQ(read, colour);
    EXPECT_EQ(item().resolveColor(1), model().resolveColor(1));
    // The one setColor call accounts for this; getColor and resolveColor do not redraw.
    EXPECT_EQ(host.count("redraw:0"), 1u);

    tavo::Font font(0, 0L);
    font.faceName = u"Arial";
    font.height = 12;
    item().setFont(font);
    tavo::Font stored;
    model().getFont(stored);
    EXPECT_EQ(stored, font);
    EXPECT_EQ(host.count("redraw:0"), 1u);  // a font change does not redraw by itself

    tavo::LocalWString tip;
    tip.setString(u"en", u"Approve");
    item().setToolTip(tip);
    tavo::LocalWString back;
    item().getToolTip(back);
    EXPECT_EQ(back, tip);
}

TEST_F(ModelForwardingTest, NamesMustBeUniqueInTheSchema) {
    Element other = addElement(kProcessingPointKind);
    EXPECT_TRUE(item().setName(u"Approve"));
    // The refusal is reported through the return value, so callers have to check it; the first
    // owner of the name keeps it.
    EXPECT_FALSE(other.item->setName(u"Approve"));
    orsa::BasicString name;
    model().getName(name);
    EXPECT_EQ(orsa::toUtf8(name), "Approve");
}

TEST_F(ModelForwardingTest, StyleProviderAndSchemaContextAreTheModels) {
    auto context = contextWithLanguage(u"ru");
    item().setSchemaContext(context.get());
    tavo::InterfacePtr<ISchemaContext> read;
    item().getSchemaContext(read);
    EXPECT_EQ(read.get(), context.get());

    tavo::InterfacePtr<IUnknown> provider(context.get());  // any object serves as a provider
    item().setStyleProvider(provider.get());
    tavo::InterfacePtr<IUnknown> back;
    item().getStyleProvider(back);
    EXPECT_EQ(back.get(), provider.get());
    tavo::InterfacePtr<IUnknown> queried;
    // Both ways of asking must end at the same provider pointer.
    item().queryStyleProvider(queried);
    EXPECT_EQ(queried.get(), provider.get());
}

TEST_F(ModelForwardingTest, RunStateComesFromRoutePointModelsOnly) {
    auto routeModel = tavo::queryInterface<IRoutePointModel>(point.model.get());
    ASSERT_TRUE(routeModel);
    routeModel->setRunState(2);
    EXPECT_EQ(item().getRunState(), 2);

    Element decoration = addElement(kDecorationKind);
    // A decoration has no run state to ask for, and the item answers 0 instead of failing.
    EXPECT_EQ(decoration.item->getRunState(), 0);
}

TEST_F(ModelForwardingTest, TheModelAsGivenBackIsCounted) {
    tavo::InterfacePtr<IUnknown> object;
    item().getModel(object);
    EXPECT_EQ(tavo::queryInterface<IItemModel>(object.get()).get(), point.model.get());
    // The raw form of getModel also returns a counted reference, but no smart pointer releases it,
    // so the caller must.
    IItemModel* bound = nullptr;
    item().getModel(&bound);
    EXPECT_EQ(bound, point.model.get());
    if (bound) bound->Release();
}

TEST_F(ModelForwardingTest, TheItemHoldsItsModelWithoutACount) {
    // Adds and drops one reference, because Release is what reports the count; the object is left
    // as it was.
    auto countOf = [](IUnknown& object) {
        object.AddRef();
        return object.Release();
    };
    // With n references here, the AddRef below makes n + 1 and setModel brings it back to n. An
    // item that kept a count would show n + 1 while bound, and one that released the model on its
    // way out would show n - 1 at the end.
    const ULONG before = countOf(*point.model);
    SchemaItem* standalone = nullptr;
    {
        tavo::InterfacePtr<IUnknown> holder = newUnboundItem(standalone);
        point.model->AddRef();  // setModel consumes the reference it is handed
        standalone->setModel(point.model.get());
        EXPECT_EQ(countOf(*point.model), before);
        EXPECT_EQ(standalone->getId(), point.model->getId());
    }  // the last reference to the item goes
    EXPECT_EQ(countOf(*point.model), before);
}

TEST_F(ModelForwardingTest, AttachedObjectsAreKeptByTheModel) {
    static constexpr GUID kind = com::guid("5F0E9D7B-1111-4C2B-8C6A-0D5B7E9A1C01");
    auto object = contextWithLanguage(u"en");
    item().attachObject(object.get(), kind);
    tavo::InterfacePtr<IUnknown> kept;
    // The object is found on the model under the same id it was attached with through the item.
    model().getAttachedObject(kind, kept.put());
    EXPECT_EQ(kept.get(), static_cast<IUnknown*>(object.get()));
}

TEST_F(ModelForwardingTest, EditingTheTitleIsTheOwnersEditedItem) {
    EXPECT_FALSE(item().isEditingTitle());
    item().setOwner(&host);
    // Having an owner is not enough: the owner's edited item id must equal this item's id, and a
    // neighbouring id does not count.
    EXPECT_FALSE(item().isEditingTitle());
    host.editedItemId = item().getId();
    EXPECT_TRUE(item().isEditingTitle());
    host.editedItemId = item().getId() + 1;
    EXPECT_FALSE(item().isEditingTitle());
}

TEST_F(ModelForwardingTest, PictureStretchIsReadFromTheModelAndSetOnlyByClassesThatKeepIt) {
    model().setPictureStretch(2);
    EXPECT_EQ(item().getPictureStretch(), 2);
    EXPECT_EQ(item().getPictureStretchValue(), 2);
    // The setter of this class has no effect, so the model still holds 2 and not 3.
    item().setPictureStretchValue(3);
    EXPECT_EQ(model().getPictureStretch(), 2);
}

TEST_F(ModelForwardingTest, ThePictureLivesWhereTheClassKeepsIt) {
    const tavo::TqPicture picture(tavo::URL(u"tqres", u"pictures/a.png"));
    item().setPicture(picture);
    // The picture is checked in the test item's own member, since here the class and not the model
    // stores it.
    EXPECT_EQ(static_cast<TestItem&>(item()).picture, picture);
    tavo::TqPicture back;
    item().getPicture(back);
    EXPECT_EQ(back, picture);
}

TEST_F(ModelForwardingTest, TheBaseHasNoTaskDescriptionSecondTextOrNullInterface) {
    item().setTaskDescription(u"Check");
    // Filled beforehand so that the test tells a getter that clears its output from one that
    // leaves it alone.
    orsa::BasicString text = u"stale";
    item().getTaskDescription(text);
    EXPECT_TRUE(text.empty());
    text = u"stale";
    item().getSecondText(text);
    EXPECT_TRUE(text.empty());
    // Starts non-null for the same reason: the call has to reset it.
    tavo::InterfacePtr<IUnknown> object(point.model.get());
    item().getNullInterface(object);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace drafel::testing
