// The record the in-place title editor takes from an item: the title, where the
// editor goes in device pixels, alignments, colours and the fixed options.
#include <numbers>

#include "drawing_test_support.h"

namespace drafel::testing {
namespace {

// kFrame's title area is the frame; the text "Approve" in a font 20 high is 7
// advances of (3 * 20 + 4) / 5 = 12.
class TitleEditLayoutTest : public ItemFixture {
  protected:
    TitleEditLayoutTest() {
        model().setRect({100, 200, 300, 260});
        model().setHAlign(1);
        model().setVAlign(1);
        tavo::Font font;
        font.height = 20;
        model().setFont(font);
        setTitle(u"Approve");
        item().setSchemaContext(contextWithLanguage(u"en").get());
        model().setBoundLanguage(u"en");
        item().setOwner(&host);
    }

    void setTitle(const char16_t* text) {
        tavo::LocalWString title;
        title.setString(u"en", text);
        model().setTitleText(title);
    }
    TitleEditLayout layoutAt(std::int32_t zoom) {
        host.owner.zoomPercent = zoom;
        TitleEditLayout layout;
        EXPECT_TRUE(item().getTitleEditLayout(layout));
        return layout;
    }

    SchemaItem& item() { return *point.item; }
    IItemModel& model() { return *point.model; }

    Element point = addElement(kProcessingPointKind);
};

// Area A = {100, 200, 299, 260} (right narrowed by one); the centred text runs
// from 100 + (199 - 84) / 2 = 157 to 241; the editor E = {157, 200, 243, 260},
// grown by one.
TEST_F(TitleEditLayoutTest, TheEditorSpansTheTextOverTheAreasHeight) {
    const TitleEditLayout layout = layoutAt(100);
    EXPECT_EQ(orsa::toUtf8(layout.titleText), "Approve");
    EXPECT_EQ(layout.titleRect, (tavo::Rect{156, 199, 244, 261}));
    EXPECT_EQ(layout.horizontalAlignment, 1);
    EXPECT_EQ(layout.verticalAlignment, 1);
    EXPECT_TRUE(layout.multiLine);
    EXPECT_EQ(layout.layoutMode, 1);
    EXPECT_EQ(layout.borderValue, 0);
}

// At 200 % the area is {200, 400, 599, 520} and the text is measured in the font
// as drawn there, 40 high: 7 x 24 = 168 wide from 200 + (399 - 168) / 2 = 315.
TEST_F(TitleEditLayoutTest, AtAZoomTheTextIsMeasuredInTheFontAsDrawnThere) {
    EXPECT_EQ(layoutAt(200).titleRect, (tavo::Rect{314, 399, 486, 521}));
}

TEST_F(TitleEditLayoutTest, AnEmptyTitleGetsTheWholeAreaNarrowedByOneAndGrownByOne) {
    setTitle(u"");
    const TitleEditLayout layout = layoutAt(100);
    EXPECT_TRUE(layout.titleText.empty());
    EXPECT_EQ(layout.titleRect, (tavo::Rect{99, 199, 300, 261}));
}

TEST_F(TitleEditLayoutTest, ColoursAreTheItemsOrTheControlsBehindATransparentItem) {
    model().setColor(schemamodel::kBackColor, tavo::Color::fromRgb(RGB(10, 20, 30)));
    model().setColor(schemamodel::kTextColor, tavo::Color::fromRgb(RGB(200, 100, 50)));
    host.backColor = RGB(1, 2, 3);
    TitleEditLayout layout = layoutAt(100);
    EXPECT_EQ(layout.textColorValue, RGB(200, 100, 50));
    EXPECT_EQ(layout.backColorValue, RGB(10, 20, 30));
    model().setTransparent(true);
    layout = layoutAt(100);
    EXPECT_EQ(layout.textColorValue, RGB(200, 100, 50));
    EXPECT_EQ(layout.backColorValue, RGB(1, 2, 3));
}

TEST_F(TitleEditLayoutTest, AnUnboundItemStillFillsTheRecord) {
    SchemaItem* unbound = nullptr;
    auto keep = newUnboundItem(unbound);
    TitleEditLayout layout;
    layout.titleText = u"old";
    layout.textColorValue = layout.backColorValue = 0x123456;
    EXPECT_TRUE(unbound->getTitleEditLayout(layout));
    EXPECT_TRUE(layout.titleText.empty());
    EXPECT_EQ(layout.titleRect, (tavo::Rect{-1, -1, 0, 1}));
    EXPECT_EQ(layout.textColorValue, 0u);
    EXPECT_EQ(layout.backColorValue, 0u);
}

// An item that reports a rotation, as a decoration does.
class TurnedItem : public TestItem {
  public:
    double angle = 0.0;
    bool getRotationAngle(double& out) override {
        out = angle;
        return true;
    }
};

// E = {157, 200, 243, 260} turned a quarter about A's corner (100, 200) has its
// corners at (100, 257) and (40, 343), centre (70, 300); turning the first back
// about that centre gives (27, 270), and E keeps its 86 x 60.
TEST_F(TitleEditLayoutTest, ARotatedItemsEditorMovesWithItsTurnedCentre) {
    tavo::InterfacePtr<IUnknown> object;
    ASSERT_EQ(com::createInstance<TurnedItem>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
    auto* turned = static_cast<TurnedItem*>(SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(object.get()).get()));
    model().AddRef();  // setModel takes a counted pointer and releases it
    turned->setModel(&model());
    turned->setOwner(&host);
    turned->angle = std::numbers::pi / 2;

    TitleEditLayout layout;
    EXPECT_TRUE(turned->getTitleEditLayout(layout));
    EXPECT_EQ(layout.titleRect, (tavo::Rect{26, 269, 114, 331}));
    turned->angle = 0.0;
    EXPECT_TRUE(turned->getTitleEditLayout(layout));
    EXPECT_EQ(layout.titleRect, (tavo::Rect{156, 199, 244, 261}));
}

}  // namespace
}  // namespace drafel::testing
