// Title areas, the title's text rectangle in the drawing layer's metrics, bounding
// rectangles and colours.
#include <gtest/gtest.h>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

// Twice the model size, shifted by (5, 7).
class DoubleTransform final : public IViewTransform {
  public:
    // Scale and shift differ per axis, so a swapped coordinate or a forgotten shift changes the
    // result: (100, 40) becomes (205, 87).
    tavo::Point toDevice(const tavo::Point& p) const override { return {2 * p.x + 5, 2 * p.y + 7}; }
    tavo::Rect toDevice(const tavo::Rect& r) const override {
        return {2 * r.left + 5, 2 * r.top + 7, 2 * r.right + 5, 2 * r.bottom + 7};
    }
    // A length is a difference of two points, so the shift cancels out: a width of 100 becomes
    // 200, the distance from 5 to 205.
    std::int32_t lengthToDevice(std::int32_t n) const override { return 2 * n; }
};

// Builds a title with a text in one language. A test that needs a second one calls setString again
// on the result.
tavo::LocalWString title(const char16_t* language, const char16_t* text) {
    tavo::LocalWString t;
    t.setString(language, text);
    return t;
}

tavo::Font fontOfHeight(std::int32_t height, std::int32_t weight = 400) {
    tavo::Font f;
    f.height = height;
    f.weight = weight;
    return f;
}

// Each test starts from a 100 by 40 decoration titled "Abcd". At an advance of 6 the text is 24
// wide and 10 high, and the expected rectangles follow from these numbers.
class TitleLayoutTest : public SchemaModelTest {
  protected:
    void SetUp() override {
        schema = newSchema();
        schema->createElement(model.put(), kDecoration, 0, 0);
        model->setRect({0, 0, 100, 40});
        model->setFont(fontOfHeight(10));  // advance (3 * 10 + 4) / 5 = 6, height 10
        model->setTitleText(title(u"#", u"Abcd"));
    }
    tavo::Rect titleRect(const tavo::Rect& area) {
        tavo::Rect r;
        model->getTitleRect(r, area);
        return r;
    }

    // Members are destroyed in reverse order, so the model is released before the schema that
    // created it.
    InterfacePtr<IGraphicalSchema> schema;
    InterfacePtr<IItemModel> model;
};

// Alignment 0 places the text at the left or top, 1 in the middle and 2 at the right or bottom.
struct AlignCase {
    std::int32_t hAlign, vAlign;
    tavo::Rect expected;
};

TEST_F(TitleLayoutTest, TheTextIsPlacedByTheAlignmentsInTheDrawingLayersMetrics) {
    // Centred, the text starts at (100 - 24) / 2 = 38 and (40 - 10) / 2 = 15. At the far sides it
    // starts at 100 - 24 = 76 and 40 - 10 = 30.
    const AlignCase cases[] = {
        {1, 1, {38, 15, 62, 25}}, {0, 0, {0, 0, 24, 10}}, {2, 2, {76, 30, 100, 40}}, {0, 2, {0, 30, 24, 40}},
    };
    for (const auto& c : cases) {
        model->setHAlign(c.hAlign);
        model->setVAlign(c.vAlign);
        EXPECT_EQ(titleRect({0, 0, 100, 40}), c.expected) << c.hAlign << "/" << c.vAlign;
    }
}

TEST_F(TitleLayoutTest, ATitleOfSeveralLinesIsAsWideAsItsWidestAndAsTallAsAllItsLines) {
    // "Order" 30, "done" 24 wide; every line break ends a line, "\r\n" as one.
    for (const char16_t* text : {u"Order\ndone", u"Order\r\ndone", u"done\rOrder"}) {
        model->setTitleText(title(u"#", text));
        // The widest line gives (100 - 30) / 2 = 35 and two lines of 10 give (40 - 20) / 2 = 10,
        // whichever line comes first. No alignment was set, so this also shows that centring is
        // the default.
        EXPECT_EQ(titleRect({0, 0, 100, 40}), (tavo::Rect{35, 10, 65, 30}));
    }
}

TEST_F(TitleLayoutTest, AnEmptyTitleHasAZeroWidthRectangle) {
    model->setTitleText({});
    const tavo::Rect r = titleRect({0, 0, 100, 40});
    EXPECT_EQ(r.left, r.right);
    // The empty title keeps the height of one line, 15 to 25, and sits at the centre, 50.
    EXPECT_EQ(r, (tavo::Rect{50, 15, 50, 25}));
    EXPECT_FALSE(model->isTitleShown());
}

TEST_F(TitleLayoutTest, ATooLongTitleIsCutToTheArea) {
    model->setTitleText(title(u"#", u"ABCDEFGHIJKLMNOPQRST"));  // 120 wide
    // The text is cut only across: it would run from -10 to 110 when centred, and its height fits.
    EXPECT_EQ(titleRect({0, 0, 100, 40}), (tavo::Rect{0, 15, 100, 25}));
    tavo::Rect bounds;
    model->getBoundingRect(bounds);
    EXPECT_EQ(bounds, (tavo::Rect{-10, 0, 110, 40})) << "the bounding rectangle holds the whole text";
}

TEST_F(TitleLayoutTest, TheLayoutFontMeasuresTheText) {
    // The font given to the layout replaces the model's own for measuring: 4 * 13 = 52 wide and 20
    // high, so the text starts at 24 and 10.
    model->layOutTitle({}, nullptr, {0, 0, 100, 40}, fontOfHeight(20, 700));  // advance 12 + 1 bold
    EXPECT_EQ(titleRect({0, 0, 100, 40}), (tavo::Rect{24, 10, 76, 30}));
    model->prepareTitleLayout({}, fontOfHeight(5));  // advance 3
    // The text is now 12 wide and 5 high. The spare height of 35 halves to 17, rounded down.
    EXPECT_EQ(titleRect({0, 0, 100, 40}), (tavo::Rect{44, 17, 56, 22}));
}

TEST_F(TitleLayoutTest, TheBoundLanguageChoosesTheText) {
    tavo::LocalWString t = title(u"en", u"Ab");
    t.setString(u"ru", u"Абвгд");
    model->setTitleText(t);
    // Only widths are compared, so placement plays no part: two characters give 12 and, once the
    // language is bound, five give 30.
    EXPECT_EQ(titleRect({0, 0, 100, 40}).right - titleRect({0, 0, 100, 40}).left, 12) << "the first text";
    model->setBoundLanguage(u"ru");
    EXPECT_EQ(titleRect({0, 0, 100, 40}).right - titleRect({0, 0, 100, 40}).left, 30);
}

TEST_F(TitleLayoutTest, ThePartRectIsTheTitleAreaInDeviceUnits) {
    tavo::Rect area;
    // Without a transform the area stays in model units.
    model->getPartRect(area, nullptr);
    EXPECT_EQ(area, (tavo::Rect{0, 0, 100, 40}));
    DoubleTransform twice;
    model->getPartRect(area, &twice);
    EXPECT_EQ(area, (tavo::Rect{5, 7, 205, 87}));

    InterfacePtr<IItemModel> action;
    schema->createElement(action.put(), kActionPoint, 0, 0);
    action->setRect({0, 0, 100, 60});
    auto route = tavo::queryInterface<IRoutePointModel>(action.get());
    // The height alone changes nothing; once the band is visible, the title area starts below it,
    // at 12.
    route->setBandHeight(12);
    action->getPartRect(area, nullptr);
    EXPECT_EQ(area, (tavo::Rect{0, 0, 100, 60})) << "a hidden band takes no room";
    route->setBandVisible(true);
    action->getPartRect(area, nullptr);
    EXPECT_EQ(area, (tavo::Rect{0, 12, 100, 60}));
}

TEST_F(TitleLayoutTest, ALineBoundsItsPolylineAndItsLabel) {
    InterfacePtr<IItemModel> lineModel;
    schema->createElement(lineModel.put(), kLine, 0, 0);
    auto line = tavo::queryInterface<ILineModel>(lineModel.get());
    line->setPoints({{0, 0}, {100, 0}});
    line->setEndArrow(0);
    tavo::Rect bounds;
    lineModel->getBoundingRect(bounds);
    // The right and bottom edges lie one past the last point, so even a flat line has a height of
    // 1.
    EXPECT_EQ(bounds, (tavo::Rect{0, 0, 101, 1}));
    lineModel->setFont(fontOfHeight(10));
    lineModel->setTitleText(title(u"#", u"yes"));  // 18 wide, centred on (50, 0)
    lineModel->getBoundingRect(bounds);
    // The label covers 41 to 59 across and -5 to 5 down. It lies within the line's width, so
    // joining the two only stretches the top and bottom.
    EXPECT_EQ(bounds, (tavo::Rect{0, -5, 101, 5}));
}

TEST_F(TitleLayoutTest, ColoursResolveThroughTheTable) {
    model->setColor(kBackColor, tavo::Color::fromRgb(RGB(1, 2, 3)));
    EXPECT_EQ(model->resolveColor(kBackColor), RGB(1, 2, 3));
    EXPECT_EQ(model->resolveColor(kTextColor), RGB(0, 0, 0)) << "the window text style colour";
    EXPECT_EQ(model->resolveColor(kLineColor), RGB(64, 64, 64));
    model->setColor(kLineColor, tavo::Color(tavo::Color::kSystem, tavo::CompositeID({}, 5)));
    EXPECT_EQ(model->resolveColor(kLineColor), RGB(255, 255, 255));
    model->setColor(kLineColor, tavo::Color(tavo::Color::kStyle, tavo::CompositeID({}, -999)));
    // The result is black, not the grey of 64 that the line had before any colour was set.
    EXPECT_EQ(model->resolveColor(kLineColor), RGB(0, 0, 0)) << "an unknown style colour: the kind's default";
    EXPECT_EQ(model->resolveColor(3), 0u);
    // A recognisable starting value shows that getColor wrote nothing, not even a default.
    tavo::Color untouched = tavo::Color::fromRgb(42);
    model->getColor(7, untouched);
    EXPECT_EQ(untouched, tavo::Color::fromRgb(42)) << "another colour kind leaves the argument";
}

}  // namespace
}  // namespace model_test
