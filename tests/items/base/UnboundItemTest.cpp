// An item bound to no model answers the fixed defaults and changes nothing; one
// without an owner asks nobody to redraw.
#include <functional>
#include <string>

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Calls an item that has no model and compares its answers with fixed values. The constructor
// makes the item and keeps it alive through holder, while the tests call it through the plain
// pointer. Reads are given stale values first, so that a value left alone can be told from one
// that was emptied. The redraw tests attach the fixture's host as owner and count the calls it
// records.
class UnboundItemTest : public ItemFixture {
  protected:
    UnboundItemTest() : holder(newUnboundItem(item)) {}
    // Must stay above holder. Members are initialised in the order of declaration, and the call
    // that fills holder also sets this pointer; declared below, its nullptr initialiser would run
    // afterwards and wipe the result.
    SchemaItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> holder;
};

TEST_F(UnboundItemTest, NumbersAnswerTheirDefaults) {
    struct Case {
        const char* what;
        // Wrapping each getter lets flags, colours and numbers share one table; flags are read as
        // 1 or 0.
        std::function<std::int32_t(SchemaItem&)> read;
        std::int32_t expected;
    };
    // The vertical alignment is read twice because the item answers it through two interfaces; the
    // cast picks the one for content layout. An accepted name would read as 1, so the 0 in the
    // last row means that setName refused it.
    const Case cases[] = {
        {"id", [](SchemaItem& i) { return i.getId(); }, -1},
        {"z-order", [](SchemaItem& i) { return i.getZOrder(); }, -1},
        {"tab index", [](SchemaItem& i) { return i.getTabIndex(); }, -1},
        {"group", [](SchemaItem& i) { return i.getGroupId(); }, -1},
        {"picture placement", [](SchemaItem& i) { return i.getPicturePlacement(); }, 1},
        {"vertical alignment", [](SchemaItem& i) { return i.getVAlign(); }, 0},
        {"content vertical alignment",
         [](SchemaItem& i) { return static_cast<IItemContentLayout&>(i).getVAlign(); }, 0},
        {"horizontal alignment", [](SchemaItem& i) { return i.getHorizontalAlign(); }, 0},
        {"picture stretch", [](SchemaItem& i) { return i.getPictureStretchValue(); }, 0},
        {"run state", [](SchemaItem& i) { return i.getRunState(); }, 0},
        {"resolved colour", [](SchemaItem& i) { return static_cast<std::int32_t>(i.resolveColor(0)); }, 0},
        {"transparent", [](SchemaItem& i) { return i.getTransparent() ? 1 : 0; }, 0},
        {"hyperlink", [](SchemaItem& i) { return i.getHyperlink() ? 1 : 0; }, 0},
        {"selection margin", [](SchemaItem& i) { return i.getSelectionMargin(); }, 5},
        {"standard text count", [](SchemaItem& i) { return i.getCount(); }, 10},
        {"can be deleted", [](SchemaItem& i) { return i.canBeDeleted() ? 1 : 0; }, 1},
        {"editing its title", [](SchemaItem& i) { return i.isEditingTitle() ? 1 : 0; }, 0},
        {"name accepted", [](SchemaItem& i) { return i.setName(u"Point1") ? 1 : 0; }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(*item), c.expected) << c.what;
}

TEST_F(UnboundItemTest, OutValuesAreLeftOrEmptied) {
    // Colour and frame keep what the caller passed in, unlike the texts and interfaces below,
    // which are emptied.
    tavo::Color colour = tavo::Color::fromRgb(0x123456);
    item->getColor(0, colour);
    EXPECT_EQ(colour, tavo::Color::fromRgb(0x123456));

    tavo::Rect frame{1, 2, 3, 4};
    item->getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{1, 2, 3, 4}));

    tavo::LocalWString toolTip;
    toolTip.setString(u"en", u"stale");
    item->getToolTip(toolTip);
    EXPECT_TRUE(toolTip.isEmpty());

    orsa::BasicString title = u"stale";
    item->getTitleText(title);
    EXPECT_TRUE(title.empty());
    EXPECT_TRUE(item->getName().empty());

    // Filled with a live object first, since a pointer that starts out null could not show that
    // the call clears it.
    tavo::InterfacePtr<IUnknown> provider(holder.get());
    item->getStyleProvider(provider);
    EXPECT_FALSE(provider);
    tavo::InterfacePtr<ISchemaContext> context = contextWithLanguage(u"en");
    item->getSchemaContext(context);
    EXPECT_FALSE(context);
    tavo::InterfacePtr<IUnknown> model(holder.get());
    item->getModel(model);
    EXPECT_FALSE(model);
    // A dummy value that is never dereferenced, only compared; it shows that the call writes null.
    IItemModel* boundModel = reinterpret_cast<IItemModel*>(1);
    item->getModel(&boundModel);
    EXPECT_EQ(boundModel, nullptr);

    double angle = 7.0;
    // The false result comes with a defined angle: 7.0 is replaced by 0.0 and not left stale.
    EXPECT_FALSE(item->getRotationAngle(angle));
    EXPECT_EQ(angle, 0.0);
    std::int32_t handle = 3;
    bool flag = true;
    EXPECT_FALSE(item->hitTestShapeHandle({1, 1}, handle, flag));
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(flag);

    std::int32_t align = 9;
    // Horizontal alignment reports success even without a model, while the rotation angle above
    // reports failure.
    EXPECT_TRUE(item->getHAlign(align));
    EXPECT_EQ(align, 0);
    EXPECT_TRUE(item->setHAlign(2));
}

TEST_F(UnboundItemTest, ChangesWithoutAModelStillRedrawTheOwner) {
    item->setOwner(&host);
    item->setColor(0, tavo::Color::fromRgb(0xFF));
    item->setTransparent(true);
    item->setHyperlink(true);
    item->setFont(tavo::Font());
    item->setTabIndex(4);
    // Five setters run and three redraws are counted; the tab index, like the font, adds none.
    EXPECT_EQ(host.count("redraw:0"), 3u);  // colour, transparency, hyperlink; not the font
    // The redraw does not mean that the value was stored: true was set, but there is no model to
    // hold it.
    EXPECT_FALSE(item->getTransparent());
}

TEST_F(UnboundItemTest, WithoutAnOwnerNothingIsAskedToRedraw) {
    item->setColor(1, tavo::Color::fromRgb(0xFF));
    item->redrawOwner();
    item->requestRedraw();
    // The host was never made the owner, so a recorded call would mean that the item reached it
    // some other way.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(UnboundItemTest, OwnerRedrawsOnRequestAndIsDroppedByNull) {
    item->setOwner(&host);
    item->requestRedraw();
    item->redrawOwner();
    // Both calls reach the owner, one redraw each.
    EXPECT_EQ(host.count("redraw:0"), 2u);
    item->setOwner(nullptr);
    item->redrawOwner();
    // The count stays at 2, so the call after setOwner(nullptr) did not reach the old owner.
    EXPECT_EQ(host.count("redraw:0"), 2u);
    EXPECT_EQ(item->owner(), nullptr);
}

TEST_F(UnboundItemTest, StandardTextsOutOfRangeLeaveTheStringAlone) {
    for (std::int32_t index : {-1, 10, 1000}) {
        orsa::BasicString text = u"kept";
        item->getText(index, text);
        EXPECT_EQ(orsa::toUtf8(text), "kept") << index;
    }
}

TEST_F(UnboundItemTest, NoTitleEditIsOnAnUnboundItem) {
    item->setOwner(&host);
    host.editedItemId = -1;  // no edit, and also the id an unbound item answers
    // Comparing ids alone would find -1 equal to -1 and answer true.
    EXPECT_FALSE(item->isEditingTitle());
}

}  // namespace
}  // namespace drafel::testing
