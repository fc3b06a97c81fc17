// A line's title on the screen: the line's body comes from its model, the label from
// the line item over a selected line, so that the title shows exactly once.
#include <algorithm>
#include <string>
#include <vector>

#include "PaintFixture.h"
#include "foundation/ComUtilities.h"

namespace drafel::testing {
namespace {

class LineLabelPaintTest : public PaintFixture {};

TEST_F(LineLabelPaintTest, ASelectedLineShowsItsTitleOnceAndAnUnselectedOneNotAtAll) {
    ISchemaItem* from = addDecoration({20, 20, 120, 80}, u"from");
    ISchemaItem* to = addDecoration({260, 20, 360, 80}, u"to");
    ISchemaItem* line = addLine({{120, 50}, {260, 50}}, from->getId(), to->getId(), false, u"in stock");
    ASSERT_NE(line, nullptr);
    tavo::InterfacePtr<ISchemaContext> context;  // a line has a label only in a schema context
    createSchemaContext(context);
    line->setSchemaContext(context.get());
    const auto titlesOfADraw = [&] {
        const std::size_t first = callCount();
        draw(FlowchartControl::kDrawScreen);
        const std::vector<std::u16string> texts = textsOf(callsFrom(first));
        return std::count(texts.begin(), texts.end(), u"in stock");
    };

    EXPECT_EQ(titlesOfADraw(), 0) << "the model draws the line's polyline and arrowheads only";

    select({line});
    EXPECT_EQ(titlesOfADraw(), 1) << "the selected line's label, and no second copy of the title";
}

}  // namespace
}  // namespace drafel::testing
