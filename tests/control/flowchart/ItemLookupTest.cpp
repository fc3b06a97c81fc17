// Finding items: by id, the port under a dragged line end, the body under a point
// (walking the paint order from its end), and the two extents.
#include "LookupFixture.h"
#include "pelta/window.h"

namespace drafel::testing {
namespace {

class ItemLookupTest : public LookupFixture {
  protected:
    // The control's window of that client size inside a parent window.
    void showInWindow(LONG width, LONG height) {
        ASSERT_TRUE(parent.attach(HWND{}, pelta::AttachOptions{RECT{0, 0, 800, 600}, true, false}));
        ASSERT_TRUE(control->attach(parent.hwnd()));
        control->moveTo({0, 0, width, height});
    }
    tavo::Size clientSize() {
        RECT client{};
        control->GetClientRect(&client);
        return {client.right - client.left, client.bottom - client.top};
    }
    tavo::Size schemaExtent() {
        tavo::Size extent{-7, -7};
        control->owner().getSchemaExtent(extent);
        return extent;
    }
    tavo::Size itemsExtent() {
        tavo::Size extent{-7, -7};
        control->owner().getItemsExtent(extent);
        return extent;
    }

    pelta::Window parent;
};

TEST_F(ItemLookupTest, AnEmptyListFindsNothingAndMeasuresOnlyTheVisibleArea) {
    showInWindow(300, 200);
    const tavo::Size client = clientSize();
    ASSERT_GT(client.cx, 0);
    EXPECT_FALSE(control->findItemById(1));
    EXPECT_FALSE(control->findItemById(-1));

    ScriptedShape& kept = make("kept", 9, {}, false);
    tavo::InterfacePtr<ISchemaItem> out(face(kept));
    EXPECT_EQ(control->hitTestItem({5, 5}, out, 3, 1), 0);
    EXPECT_EQ(out.get(), face(kept)) << "a miss leaves the caller's reference alone";

    EXPECT_EQ(itemsExtent(), (tavo::Size{0, 0}));
    EXPECT_EQ(schemaExtent(), client);
    // The client part of the schema extent is in model units: half the pixels at 200 %.
    control->zoomDenominator = 200;
    EXPECT_EQ(schemaExtent(), (tavo::Size{client.cx / 2, client.cy / 2}));
}

TEST_F(ItemLookupTest, AnIdFindsTheFrontMostItemThatReportsIt) {
    make("a", 4);
    make("b", 7);
    make("c", 7);
    make("unbound", -1);
    struct Case {
        std::int32_t id;
        const char* found;
    };
    for (const Case& c : {Case{4, "a"}, Case{7, "b"}, Case{-1, "unbound"}, Case{5, "-"}}) {
        auto item = control->findItemById(c.id);
        EXPECT_EQ(nameOf(item.get()), c.found) << c.id;
    }
    // The face handed out is the one with the first methods only, the same pointer.
    auto item = control->findItemById(4);
    void* core = nullptr;
    ASSERT_EQ(item->QueryInterface(ISchemaItem::coreIid, &core), S_OK);
    EXPECT_EQ(core, item.get());
    static_cast<IUnknown*>(core)->Release();
}

TEST_F(ItemLookupTest, ThePortOfTheTopMostItemWinsWhereTwoPortAreasOverlap) {
    ScriptedShape& back = make("back", 1);
    back.portArea = {0, 0, 50, 50};
    back.port = 3;
    ScriptedShape& front = make("front", 2);
    front.portArea = {40, 40, 90, 90};
    front.port = 1;
    make<ScriptedLine>("line", 3, {0, 0, 100, 100});  // lines have no ports

    struct Case {
        tavo::Point point;
        std::int32_t port;
        const char* item;
    };
    for (const Case& c : {Case{{45, 45}, 1, "front"}, Case{{10, 10}, 3, "back"}, Case{{80, 80}, 1, "front"},
                          Case{{95, 5}, 0, "-"}}) {
        tavo::InterfacePtr<ISchemaItem> out;
        EXPECT_EQ(control->hitTestItem(c.point, out, 3, 0), c.port) << c.point.x;
        EXPECT_EQ(nameOf(out.get()), c.item) << c.point.x;
    }
}

TEST_F(ItemLookupTest, TheItemAtAPointIsTheLastPaintedThatTouchesIt) {
    // A route map paints route points above the lines whatever the list order.
    ScriptedRoutePoint& point = make<ScriptedRoutePoint>("point", 1, {0, 0, 60, 60});
    ScriptedLine& line = make<ScriptedLine>("line", 2, {30, 30, 100, 100});
    line.distance = 0;
    control->selection.emplace_back(face(point));  // no nearest-line search

    struct Case {
        bool flowchart;
        tavo::Point at;
        const char* found;
    };
    for (const Case& c : {Case{false, {40, 40}, "point"}, Case{true, {40, 40}, "line"}, Case{true, {10, 10}, "point"},
                          Case{true, {70, 10}, "-"}}) {
        control->flowchartMode = c.flowchart;
        EXPECT_EQ(nameOf(control->findItemAtPoint({}, c.at).get()), c.found)
            << (c.flowchart ? "flowchart " : "route map ") << c.at.x << "," << c.at.y;
    }
}

TEST_F(ItemLookupTest, WithNothingSelectedATouchedLineGivesWayToTheNearestLine) {
    ScriptedLine& lower = make<ScriptedLine>("lower", 1, {0, 0, 100, 100});
    ScriptedLine& middle = make<ScriptedLine>("middle", 2, {0, 0, 100, 100});
    ScriptedLine& upper = make<ScriptedLine>("upper", 3, {0, 0, 10, 10});
    ScriptedShape& shape = make("shape", 4, {200, 200, 260, 260});
    struct Case {
        std::int32_t lower, middle, upper;
        const char* found;
    };
    // The top-most touched line is "middle" at (50, 50); the nearest line replaces
    // it, the upper one on a tie, and none that is a million units away or more.
    for (const Case& c : {Case{3, 8, 9, "lower"}, Case{5, 5, 9, "middle"}, Case{4, 9, 4, "upper"},
                          Case{1000000, 1000000, 1000000, "-"}}) {
        lower.distance = c.lower;
        middle.distance = c.middle;
        upper.distance = c.upper;
        EXPECT_EQ(nameOf(control->findItemAtPoint({}, {50, 50}).get()), c.found) << c.found;
    }
    // A shape under the point is taken as it is.
    EXPECT_EQ(nameOf(control->findItemAtPoint({}, {210, 210}).get()), "shape");
    control->selection.emplace_back(face(shape));
    EXPECT_EQ(nameOf(control->findItemAtPoint({}, {50, 50}).get()), "middle") << "with a selection, no search";
}

TEST_F(ItemLookupTest, ExtentsReachTheFarthestEdgesAndNeverFallBelowZero) {
    showInWindow(120, 80);
    const tavo::Size client = clientSize();
    make("left", 1, {-500, -300, -10, -20});
    EXPECT_EQ(itemsExtent(), (tavo::Size{0, 0})) << "an item at negative coordinates leaves the extent at 0";
    EXPECT_EQ(schemaExtent(), client);

    ScriptedShape& shape = make("shape", 2, {10, 20, 400, 90});
    shape.bounds = {10, 20, 410, 300};  // its title reaches further down
    ScriptedLine& line = make<ScriptedLine>("line", 3, {0, 0, 700, 50});
    line.lineBounds = {0, 0, 650, 40};  // the polyline alone, without the label
    EXPECT_EQ(itemsExtent(), (tavo::Size{650, 300}));
    EXPECT_EQ(schemaExtent(), (tavo::Size{700, 300}));
}

}  // namespace
}  // namespace drafel::testing
