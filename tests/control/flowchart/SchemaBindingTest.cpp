// Binding a schema to the control: its elements' views become the control's items in
// z-order, numbered and tabbed, with their groups noted and no event fired; the host
// context hands the schema over and hears of every recorded step.
#include <utility>

#include "SnapshotFixture.h"
#include "interfaces/ISchemaHostContext.h"

namespace drafel::testing {
namespace {

class SchemaBindingTest : public SnapshotFixture {
  protected:
    static ItemHost* ownerOf(ISchemaItem* item) {
        auto base = tavo::queryInterface<ISchemaItemBase>(item);
        return SchemaItem::fromBase(base.get())->owner();
    }
    static ItemHost* ownerOf(SchemaItem* item) { return item->owner(); }
};

TEST_F(SchemaBindingTest, ItemsComeInZOrderNumberedAndTabbedWithTheirGroups) {
    // Element order A B C D; z-indexes 5 1 9 1; two carry a tab index of their own.
    auto schema = newSchema({{.zOrder = 5, .tabIndex = -1, .groupId = 3},
                             {.zOrder = 1, .tabIndex = 7},
                             {.zOrder = 9, .tabIndex = -1, .groupId = 4},
                             {.zOrder = 1, .tabIndex = 2}});
    add("old");
    select({"old"}, "old");
    recorder->log.clear();

    control->owner().setSchema(schema.get());

    // Mode 1: each goes before the first greater z-index, so equals keep element order.
    const std::int32_t a = 1, b = 2, c = 3, d = 4;
    EXPECT_EQ(itemIds(), (std::vector<std::int32_t>{b, d, a, c}));
    std::vector<std::int32_t> zs, tabs;
    for (const auto& item : control->items) zs.push_back(item->getZOrder());
    for (std::int32_t id : {a, b, c, d}) tabs.push_back(control->findItemById(id)->getTabIndex());
    EXPECT_EQ(zs, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(tabs, (std::vector<std::int32_t>{1, 7, 3, 2})) << "an untabbed item gets its element index + 1";
    for (const auto& item : control->items) EXPECT_EQ(ownerOf(item.get()), static_cast<ItemHost*>(control));
    EXPECT_TRUE(control->selection.empty());
    EXPECT_EQ(control->currentItemId, -1);
    EXPECT_TRUE(recorder->log.empty()) << "binding fires no event";
    EXPECT_EQ(ownerOf(item("old")), nullptr) << "the former items are detached";

    // A second schema adds its groups to those of the first.
    control->owner().setSchema(newSchema({{.groupId = 8}}).get());
    for (std::uint32_t group : {3u, 4u, 8u}) EXPECT_TRUE(control->usedGroupIds.contains(group)) << group;
}

TEST_F(SchemaBindingTest, ASchemaOrderedByPositionIsPlacedThenSwitchedToOrderByValue) {
    struct Case {
        std::int32_t mode;
        std::vector<std::int32_t> zs;        // of the elements, in element order
        std::vector<std::int32_t> expected;  // element ids in list order
    };
    // Two elements with the same z-index: by position the later one takes place 0 and
    // shifts the first; by value it goes after its equal. No z-index: not listed.
    const std::vector<Case> cases = {
        {0, {0, 0}, {2, 1}}, {1, {0, 0}, {1, 2}}, {0, {-1, 0}, {2}}, {1, {3, -1, 1}, {3, 1}}};
    for (const Case& test : cases) {
        std::vector<ElementSpec> elements;
        for (std::int32_t z : test.zs) elements.push_back({.zOrder = z});
        auto schema = newSchema(elements, test.mode);
        control->owner().setSchema(schema.get());
        EXPECT_EQ(itemIds(), test.expected) << "mode " << test.mode;
        EXPECT_EQ(control->zOrderMode, 1);
        EXPECT_EQ(viewOf(*schema)->getZOrderMode(), 1) << "the view properties are told";
        for (std::size_t i = 0; i < control->items.size(); ++i)
            EXPECT_EQ(control->items[i]->getZOrder(), static_cast<std::int32_t>(i)) << "mode " << test.mode;
        for (std::size_t i = 0; i < test.zs.size(); ++i) {
            tavo::InterfacePtr<IItemModel> element;
            schema->getElement(element.put(), static_cast<std::int32_t>(i));
            // An unlisted item would never be detached: it keeps no owner.
            EXPECT_EQ(ownerOf(itemViewOf(*element)) == nullptr, test.zs[i] < 0) << "element " << i;
        }
    }
}

// Binding places each item of a schema stored by position as placing one item at its
// z-index does (equal z-indexes shift, gaps and negative ones, z-indexes past the end);
// binding does it in one pass, and must end in the same order.
TEST_F(SchemaBindingTest, BindingByPositionOrdersAsPlacingEachItemInTurn) {
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((seed >> 8) % bound);
    };
    std::vector<std::vector<std::int32_t>> cases = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 0, 0}, {5, 1, 1, 9, 0, -1, 2}};
    for (int n = 0; n < 40; ++n) {
        std::vector<std::int32_t> zs;
        for (std::int32_t count = 1 + next(12); count > 0; --count) zs.push_back(next(10) - 1);
        cases.push_back(zs);
    }
    for (const auto& zs : cases) {
        std::vector<ElementSpec> elements;
        for (std::int32_t z : zs) elements.push_back({.zOrder = z});
        // The placing one item at a time, on a schema of its own.
        auto reference = newSchema(elements, 0);
        control->owner().setSchema(nullptr);
        control->zOrderMode = 0;
        for (std::int32_t i = 0; i < reference->getElementCount(); ++i) {
            tavo::InterfacePtr<IItemModel> element;
            reference->getElement(element.put(), i);
            control->insertItemAtZIndex(itemViewOf(*element), element->getZOrder());
        }
        const std::vector<std::int32_t> expected = itemIds();
        control->items.clear();

        control->owner().setSchema(newSchema(elements, 0).get());
        EXPECT_EQ(itemIds(), expected) << ::testing::PrintToString(zs);
    }
}

TEST_F(SchemaBindingTest, ItemsGetTheControlsContextAndTheBackColourComesFromTheSchema) {
    auto schema = newSchema({{}});
    const tavo::Color back = tavo::Color::fromRgb(0x123456);
    viewOf(*schema)->setColor(0, back);
    control->owner().setSchema(schema.get());
    tavo::Color shown;
    control->getColor(visual::kBackColor, shown);
    EXPECT_EQ(shown, back);
    tavo::InterfacePtr<ISchemaContext> context;
    control->items.front()->getSchemaContext(context);
    tavo::InterfacePtr<IUnknown> own;
    control->viewStatePart.getModelContext(own.put());
    ASSERT_TRUE(own);
    EXPECT_EQ(static_cast<IUnknown*>(context.get()), own.get());
}

// A host context that hands over one schema and counts what it is told.
class FakeHostContext : public com::ComObjectRoot, public ISchemaHostContext {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FakeHostContext, ISchemaHostContext>(),
                                                  com::endOfMap()};
        return map;
    }
    void getOwnerObject(IUnknown** owner) override { *owner = nullptr; }
    void getSchemaObject(IUnknown** out) override {
        *out = schema.get();
        if (*out) (*out)->AddRef();
    }
    void onHistoryChanged() override { calls.push_back("changed"); }
    void onHistoryChangeDone() override { calls.push_back("done"); }

    tavo::InterfacePtr<IGraphicalSchema> schema;
    std::vector<std::string> calls;
};

TEST_F(SchemaBindingTest, TheHostContextGivesTheSchemaAndHearsOfEveryStep) {
    tavo::InterfacePtr<FakeHostContext> host = tavo::InterfacePtr<FakeHostContext>::adopt(com::makeObject<FakeHostContext>());
    host->schema = newSchema({{}, {}});
    tavo::InterfacePtr<IUnknown> owner = newControl();  // any object serves as the owner

    control->owner().setHostContext(owner.get(), host.get());
    EXPECT_EQ(control->hostContext, host.get());
    EXPECT_EQ(control->metadataObject, owner.get());
    EXPECT_EQ(control->getCurrentSchema(), host->schema.get());
    EXPECT_EQ(control->items.size(), 2u);
    tavo::InterfacePtr<IUnknown> schemaOwner;
    host->schema->getOwnerObject(schemaOwner.put());
    EXPECT_EQ(schemaOwner.get(), owner.get());

    control->owner().pushUndoSnapshot(u"step");
    control->executeUndo();
    EXPECT_EQ(host->calls, (std::vector<std::string>{"changed", "done", "changed", "done"}));

    // A context without a schema leaves the control showing what it showed.
    auto empty = tavo::InterfacePtr<FakeHostContext>::adopt(com::makeObject<FakeHostContext>());
    IGraphicalSchema* shown = control->getCurrentSchema();
    control->owner().setHostContext(nullptr, empty.get());
    EXPECT_EQ(control->getCurrentSchema(), shown);
    control->owner().setHostContext(nullptr, nullptr);
    EXPECT_EQ(control->hostContext, nullptr);
}

TEST_F(SchemaBindingTest, LeavingFlowchartModeDropsTheFlowchartSchema) {
    auto routeMap = newSchema({{}});
    control->owner().setFlowchartMode(false);
    EXPECT_FALSE(control->flowchartSchema);
    EXPECT_EQ(control->getCurrentSchema(), nullptr);
    control->owner().setSchema(routeMap.get());
    EXPECT_EQ(control->schema, routeMap.get());
    EXPECT_FALSE(routeMap->isFlowchartMode());
    EXPECT_EQ(control->items.size(), 1u);
}

}  // namespace
}  // namespace drafel::testing
