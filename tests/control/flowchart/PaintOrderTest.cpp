// The order in which the control paints its items (and its hit tests ask them, from
// the end): z-order alone in a flowchart; in a route map decorations and decorative
// lines first, then lines joining two items, then lines with a free end, then the
// route points.
#include <string>
#include <vector>

#include "PaintFixture.h"

namespace drafel::testing {
namespace {

class PaintOrderTest : public PaintFixture {
  protected:
    // One of each kind, in a z-order that the route map's layers turn round.
    void addOneOfEach() {
        ISchemaItem* first = addRoutePoint({0, 0, 40, 40}, u"point A");
        ISchemaItem* second = addRoutePoint({200, 0, 240, 40}, u"point B");
        const std::int32_t a = first->getId();
        const std::int32_t b = second->getId();
        addLine({{40, 20}, {200, 20}}, a, b, false, u"joined");
        addDecoration({0, 100, 80, 140}, u"decoration");
        addLine({{20, 40}, {20, 90}}, a, -1, false, u"open");
        addLine({{100, 100}, {150, 150}}, -1, -1, true, u"decorative");
    }
    static std::vector<std::u16string> titlesOf(const std::vector<tavo::InterfacePtr<ISchemaItem>>& list) {
        std::vector<std::u16string> titles;
        for (const auto& item : list) {
            tavo::LocalWString title;
            itemModel(item.get())->getTitleText(title);
            titles.emplace_back(title.getString(u"#").view());
        }
        return titles;
    }
    std::vector<std::u16string> paintOrder() {
        std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
        control->collectItemsInPaintOrder(ordered);
        return titlesOf(ordered);
    }
    std::vector<std::u16string> selectedPaintOrder() {
        std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
        control->collectSelectedItemsInPaintOrder(ordered);
        return titlesOf(ordered);
    }
};

TEST_F(PaintOrderTest, AFlowchartPaintsInZOrderAlone) {
    addOneOfEach();
    EXPECT_EQ(paintOrder(),
              (std::vector<std::u16string>{u"point A", u"point B", u"joined", u"decoration", u"open", u"decorative"}));
}

TEST_F(PaintOrderTest, ARouteMapPaintsDecorationsThenJoinedLinesThenOpenLinesThenRoutePoints) {
    showRouteMap();
    addOneOfEach();
    EXPECT_EQ(paintOrder(),
              (std::vector<std::u16string>{u"decoration", u"decorative", u"joined", u"open", u"point A", u"point B"}));
}

TEST_F(PaintOrderTest, ALineThatLosesAnItemMovesAboveTheJoinedLines) {
    showRouteMap();
    ISchemaItem* a = addRoutePoint({0, 0, 40, 40}, u"A");
    ISchemaItem* b = addRoutePoint({200, 0, 240, 40}, u"B");
    ISchemaItem* first = addLine({{40, 20}, {200, 20}}, a->getId(), b->getId(), false, u"first");
    addLine({{40, 30}, {200, 30}}, a->getId(), b->getId(), false, u"second");
    EXPECT_EQ(paintOrder(), (std::vector<std::u16string>{u"first", u"second", u"A", u"B"}));

    lineModel(first)->setEndItemId(-1);
    EXPECT_EQ(paintOrder(), (std::vector<std::u16string>{u"second", u"first", u"A", u"B"}));
}

TEST_F(PaintOrderTest, TheSelectedVariantKeepsTheOrderAndLeavesOutWhatIsNotSelected) {
    struct Case {
        bool routeMap;
        std::vector<std::u16string> expected;
    };
    for (const Case& c : {Case{false, {u"point A", u"decoration", u"decorative"}},
                          Case{true, {u"decoration", u"decorative", u"point A"}}}) {
        SCOPED_TRACE(c.routeMap ? "route map" : "flowchart");
        control->items.clear();
        if (c.routeMap) showRouteMap();
        addOneOfEach();
        // Selected in an order of their own: the selection order does not count.
        select({control->items[5].get(), control->items[0].get(), control->items[3].get()});
        EXPECT_EQ(selectedPaintOrder(), c.expected);
    }
}

TEST_F(PaintOrderTest, WithNothingSelectedTheSelectedVariantEmptiesTheListItIsGiven) {
    addOneOfEach();
    std::vector<tavo::InterfacePtr<ISchemaItem>> ordered{control->items[0]};
    control->collectSelectedItemsInPaintOrder(ordered);
    EXPECT_TRUE(ordered.empty());
}

}  // namespace
}  // namespace drafel::testing
