// Items entering the list at their z-index, and leaving it by the user's Delete or
// by id: out of the list and out of the schema, with one undo step for Delete.
#include "LookupFixture.h"

namespace drafel::testing {
namespace {

class DeletionTest : public LookupFixture {
  protected:
    // Shown items with these z-indexes, named z0, z1, ... by position.
    void listWithZ(const std::vector<std::int32_t>& zs) {
        for (std::size_t i = 0; i < zs.size(); ++i) make('z' + std::to_string(i), 100 + static_cast<int>(i)).zOrder = zs[i];
    }
    std::vector<std::int32_t> zOrders() {
        std::vector<std::int32_t> zs;
        for (const auto& item : control->items) zs.push_back(item->getZOrder());
        return zs;
    }
    // An element of the control's schema, shown by a scripted item with its id.
    template <class Item = ScriptedShape>
    Item& element(const std::string& name) {
        IGraphicalSchema* schema = control->getCurrentSchema();
        models.push_back(createSchemaElement(*schema, 0));
        return make<Item>(name, models.back()->getId());
    }
    bool inSchema(ScriptedShape& item) { return control->getCurrentSchema()->findElementIndex(item.id) >= 0; }

    std::vector<tavo::InterfacePtr<IItemModel>> models;
};

TEST_F(DeletionTest, AnItemGoesInAtItsZIndex) {
    struct Case {
        std::int32_t mode;
        std::vector<std::int32_t> zs;
        std::int32_t z;
        std::vector<std::string> order;
        std::vector<std::int32_t> zsAfter;  // the new item keeps its own z-index, 42
    };
    const std::vector<Case> cases = {
        // Positional: the item takes list position z, shifting an equal z-index up.
        {0, {0, 1, 2}, 1, {"z0", "new", "z1", "z2"}, {0, 42, 2, 3}},
        {0, {0, 5, 9}, 1, {"z0", "new", "z1", "z2"}, {0, 42, 5, 9}},
        // From the item count on, and in the other mode: after every z-index not greater.
        {0, {0, 1, 2}, 5, {"z0", "z1", "z2", "new"}, {0, 1, 2, 42}},
        {0, {0, 5, 9}, 3, {"z0", "new", "z1", "z2"}, {0, 42, 5, 9}},
        {1, {0, 5, 9}, 5, {"z0", "z1", "new", "z2"}, {0, 5, 42, 9}},
        {1, {0, 5, 9}, 0, {"z0", "new", "z1", "z2"}, {0, 42, 5, 9}},
        {1, {}, 7, {"new"}, {42}},
        // Without a z-index an item stays outside the list.
        {1, {0, 5, 9}, -1, {"z0", "z1", "z2"}, {0, 5, 9}},
    };
    for (const Case& c : cases) {
        control->items.clear();
        control->zOrderMode = c.mode;
        listWithZ(c.zs);
        ScriptedShape& added = make("new", 1, {}, false);
        added.zOrder = 42;
        control->insertItemAtZIndex(face(added), c.z);
        EXPECT_EQ(listNames(), c.order) << "mode " << c.mode << " z " << c.z;
        EXPECT_EQ(zOrders(), c.zsAfter) << "mode " << c.mode << " z " << c.z;
    }
}

TEST_F(DeletionTest, TheNextZIndexIsOneAboveTheLargest) {
    struct Case {
        std::vector<std::int32_t> zs;
        std::int32_t next;
    };
    for (const Case& c : {Case{{}, 0}, Case{{3, 7}, 8}, Case{{7, 3}, 8}, Case{{-1, -1}, 0}, Case{{-1, 0}, 1}}) {
        control->items.clear();
        listWithZ(c.zs);
        EXPECT_EQ(control->nextZIndex(), c.next) << ::testing::PrintToString(c.zs);
    }
}

TEST_F(DeletionTest, RemovingByIdTakesTheItemOutOfTheSchemaAndTheListOnly) {
    ScriptedShape& a = element("a");
    ScriptedShape& b = element("b");
    control->selection.emplace_back(face(b));
    const std::size_t steps = control->undoCount();

    control->removeItemById(b.id);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(inSchema(b));
    EXPECT_TRUE(inSchema(a));
    EXPECT_EQ(selectionNames(), (std::vector<std::string>{"b"})) << "the selection is the caller's business";
    EXPECT_EQ(control->undoCount(), steps);

    control->removeItemById(12345);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a"}));
}

TEST_F(DeletionTest, DeletingIsOneStepThatKeepsWhatCannotGoSelected) {
    ScriptedRoutePoint& point = element<ScriptedRoutePoint>("point");
    ScriptedShape& kept = element("kept");
    kept.deletable = false;
    ScriptedShape& other = element("other");
    ScriptedLine& line = element<ScriptedLine>("line");
    line.begin = {point.id, 4};
    ScriptedShape& unselected = element("unselected");
    // The point takes its outgoing line with it, as route points do.
    point.onDetachLines = [&] { control->removeItemById(line.id); };
    for (ScriptedShape* item : std::vector<ScriptedShape*>{&point, &kept, &line, &other})
        control->selection.emplace_back(face(*item));
    const std::size_t steps = control->undoCount();

    control->deleteSelection();
    EXPECT_EQ(control->undoCount(), steps + 1);
    orsa::BasicString name;
    control->getUndoName(name);
    EXPECT_EQ(name, loadModuleText("IDS_UNDO_REMOVE_ITEMS"));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"kept", "unselected"}));
    EXPECT_EQ(zOrders(), (std::vector<std::int32_t>{0, 1})) << "renumbered without gaps";
    EXPECT_EQ(selectionNames(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(control->currentItemId, kept.id);
    for (ScriptedShape* gone : std::vector<ScriptedShape*>{&point, &line, &other}) EXPECT_FALSE(inSchema(*gone));
    EXPECT_TRUE(inSchema(kept));
    EXPECT_TRUE(inSchema(unselected));
    EXPECT_EQ(log, (std::vector<std::string>{"point.detachLines", "other.detachLines"}))
        << "the line, gone with its point, is skipped";
}

TEST_F(DeletionTest, DeletingOnlyUndeletableItemsStillRecordsTheStep) {
    ScriptedShape& a = element("a");
    a.deletable = false;
    ScriptedShape& b = element("b");
    b.deletable = false;
    control->selection.emplace_back(face(b));
    control->selection.emplace_back(face(a));
    const std::size_t steps = control->undoCount();

    control->deleteSelection();
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selectionNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace drafel::testing
