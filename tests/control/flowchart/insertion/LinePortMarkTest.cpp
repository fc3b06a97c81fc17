// The line tool's mark of where its line would start: the square on the port under
// the pointer, which grows with the zoom, and the frame of an item taken as a whole.
#include <utility>
#include <vector>

#include "control/flowchart/LookupFixture.h"

namespace drafel::testing {
namespace {

class PortMarkTest : public LookupFixture {
  protected:
    ScriptedShape& shapeWithPort(std::int32_t port) {
        auto& shape = make("shape", 1, {100, 100, 200, 160});
        shape.portArea = {95, 125, 105, 135};
        shape.port = port;
        return shape;
    }
    // The line tool chosen, its line not made.
    void lineTool() { control->insertion.chooseTool(kLineKind); }
    const LinePortMark& mark() { return control->insertion.portMark(); }
};

TEST_F(PortMarkTest, ThePortUnderThePointerGetsASquareThatGrowsWithTheZoom) {
    auto& shape = shapeWithPort(1);
    lineTool();
    for (const auto& [zoom, side] : std::vector<std::pair<std::int32_t, std::int32_t>>{{100, 5}, {200, 9}}) {
        SCOPED_TRACE(zoom);
        control->zoomNumerator = zoom;
        tavo::Point client{100, 130};
        control->modelToClientPoint(client);
        control->insertion.showPortMark(client);
        ASSERT_TRUE(mark().isShown());
        EXPECT_EQ(mark().code(), 1);
        tavo::Point port{};
        face(shape)->getPortPoint(port, 1, {0, 0}, false);
        control->modelToClientPoint(port);
        const tavo::Rect& square = mark().squareRect();
        EXPECT_EQ(square.width(), side);
        EXPECT_EQ(square.height(), side);
        EXPECT_EQ(square.left + side / 2, port.x) << "centred on the port";
        EXPECT_EQ(square.top + side / 2, port.y);
    }
}

TEST_F(PortMarkTest, TheWholeItemIsFramedAndLeavingItTakesTheMarkAway) {
    shapeWithPort(kPortHitWholeItem);
    lineTool();
    control->insertion.showPortMark({100, 130});
    EXPECT_TRUE(mark().isShown());
    EXPECT_EQ(mark().code(), kPortHitWholeItem);
    EXPECT_EQ(mark().itemRect(), (tavo::Rect{100, 100, 200, 160}));

    control->insertion.showPortMark({300, 300});
    EXPECT_FALSE(mark().isShown());
    EXPECT_EQ(mark().code(), 0);

    control->insertion.chooseTool(kDecorationKind);
    control->insertion.showPortMark({100, 130});
    EXPECT_FALSE(mark().isShown()) << "only the line tool marks ports";
}

}  // namespace
}  // namespace drafel::testing
