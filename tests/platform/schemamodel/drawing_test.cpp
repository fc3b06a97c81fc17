// Element bodies drawn through the process's drawing interface, read back from the
// recording interface's display list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gdi/recording_gdi.h"
#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;
using platform::GdiCall;

class ShiftTransform final : public IViewTransform {
  public:
    tavo::Point toDevice(const tavo::Point& p) const override { return {2 * p.x + 10, 2 * p.y}; }
    tavo::Rect toDevice(const tavo::Rect& r) const override {
        return {2 * r.left + 10, 2 * r.top, 2 * r.right + 10, 2 * r.bottom};
    }
    std::int32_t lengthToDevice(std::int32_t n) const override { return 2 * n; }
};

class DrawingTest : public SchemaModelTest {
  protected:
    void SetUp() override {
        schema = newSchema();
        dc = gdi.createCompatibleDC({});
    }
    void TearDown() override { gdi.deleteDC(dc); }

    InterfacePtr<IItemModel> make(std::int32_t kind, const tavo::Rect& rect) {
        InterfacePtr<IItemModel> model;
        schema->createElement(model.put(), kind, 0, 0);
        model->setRect(rect);
        return model;
    }
    // The calls that drew, without the state calls around them.
    std::vector<GdiCall> drawn() {
        std::vector<GdiCall> calls;
        for (auto& c : gdi.displayList(dc))
            if (c.operation == "polygon" || c.operation == "polyline" || c.operation == "drawText") calls.push_back(c);
        return calls;
    }
    COLORREF penColourOf(const GdiCall& call) { return gdi.describeObject(call.pen)->penColour; }

    platform::RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc;
    InterfacePtr<IGraphicalSchema> schema;
};

TEST_F(DrawingTest, ARoutePointDrawsItsOutlineFilledWithItsBackColour) {
    auto condition = make(kConditionPoint, {0, 0, 40, 20});
    condition->setColor(kBackColor, tavo::Color::fromRgb(RGB(200, 220, 240)));
    const auto objectsBefore = gdi.liveObjects().size();
    condition->draw(nullptr, dc, {});
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "polygon");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::int64_t>{4, 20, 0, 40, 10, 20, 20, 0, 10}));
    EXPECT_EQ(penColourOf(calls[0]), RGB(64, 64, 64));
    ASSERT_TRUE(calls[0].drawnWith);
    auto brush = gdi.describeObject(calls[0].drawnWith->brush);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->brush.style, BS_SOLID);
    EXPECT_EQ(brush->brush.color, RGB(200, 220, 240));
    EXPECT_EQ(gdi.liveObjects().size(), objectsBefore) << "what the body made is deleted";
    auto state = gdi.deviceState(dc);
    EXPECT_EQ(state->pen, pixan::HPEN(gdi.getStockObject(BLACK_PEN))) << "the pen before is selected again";
}

TEST_F(DrawingTest, ATransparentBodyIsNotFilledAndTheTransformMapsIt) {
    auto action = make(kSubprocessPoint, {0, 0, 50, 30});
    action->setTransparent(true);
    ShiftTransform transform;
    action->draw(&transform, dc, {});
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 3u) << "outline and the two bars of a sub-process";
    EXPECT_EQ(calls[0].arguments, (std::vector<std::int64_t>{4, 10, 0, 110, 0, 110, 60, 10, 60}));
    EXPECT_EQ(calls[0].drawnWith->brush, pixan::HBRUSH(gdi.getStockObject(NULL_BRUSH)));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::int64_t>{2, 20, 0, 20, 60}));
    EXPECT_EQ(calls[2].arguments, (std::vector<std::int64_t>{2, 100, 0, 100, 60}));
}

TEST_F(DrawingTest, ALineDrawsItsPolylineWithItsPenAndArrowheads) {
    InterfacePtr<IItemModel> model;
    schema->createElement(model.put(), kLine, 0, 0);
    auto line = tavo::queryInterface<ILineModel>(model.get());
    line->setPoints({{0, 0}, {100, 0}, {100, 50}});
    line->setLineStyle({1, 3});  // dashed, 3 wide
    line->setBeginArrow(2);
    line->setEndArrow(1);
    model->draw(nullptr, dc, {});
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].operation, "polyline");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::int64_t>{3, 0, 0, 100, 0, 100, 50}));
    auto pen = gdi.describeObject(calls[0].pen);
    EXPECT_EQ(pen->dashStyle(), PS_DASH);
    EXPECT_EQ(pen->penWidth, 3u);
    EXPECT_EQ(calls[1].operation, "polyline") << "an unfilled arrowhead at the begin";
    EXPECT_EQ(calls[1].arguments, (std::vector<std::int64_t>{3, 8, -4, 0, 0, 8, 4}));
    EXPECT_EQ(calls[2].operation, "polygon") << "a filled arrowhead at the end";
    EXPECT_EQ(calls[2].arguments, (std::vector<std::int64_t>{3, 96, 42, 100, 50, 104, 42}));
    EXPECT_EQ(gdi.describeObject(calls[2].drawnWith->brush)->brush.color, RGB(64, 64, 64));
}

TEST_F(DrawingTest, ALineDrawsNoTitleOfItsOwn) {
    InterfacePtr<IItemModel> model;
    schema->createElement(model.put(), kLine, 0, 0);
    tavo::queryInterface<ILineModel>(model.get())->setPoints({{0, 0}, {100, 0}, {100, 50}});
    tavo::LocalWString title;
    title.setString(u"#", u"in stock");
    model->setTitleText(title);
    model->draw(nullptr, dc, {});
    const auto calls = drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "polyline");
    EXPECT_EQ(calls[1].operation, "polygon") << "the end's arrowhead; no text: the label is the line item's";
}

TEST_F(DrawingTest, TheTitleIsDrawnInItsFontColourAndPlace) {
    auto block = make(kDecoration, {0, 0, 100, 40});
    tavo::Font font;
    font.height = 10;
    block->setFont(font);
    block->setColor(kTextColor, tavo::Color::fromRgb(RGB(9, 8, 7)));
    tavo::LocalWString title;
    title.setString(u"#", u"Abcd");
    block->setTitleText(title);
    block->draw(nullptr, dc, {});
    auto calls = drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].operation, "drawText");
    EXPECT_EQ(calls[1].text, u"Abcd");
    EXPECT_EQ(std::vector<std::int64_t>(calls[1].arguments.begin() + 1, calls[1].arguments.begin() + 5),
              (std::vector<std::int64_t>{38, 15, 62, 25}));
    EXPECT_EQ(calls[1].drawnWith->textColour, RGB(9, 8, 7));
    EXPECT_EQ(calls[1].drawnWith->bkMode, TRANSPARENT);
}

TEST_F(DrawingTest, NothingIsDrawnOutsideTheClip) {
    auto block = make(kDecoration, {0, 0, 10, 10});
    block->draw(nullptr, dc, {20, 20, 30, 30});
    EXPECT_TRUE(drawn().empty());
    block->draw(nullptr, dc, {5, 5, 30, 30});
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(DrawingTest, EveryDecorationShapeDrawsItsOwnOutline) {
    auto block = make(kDecoration, {0, 0, 160, 120});
    auto decoration = tavo::queryInterface<IDecorationModel>(block.get());
    std::set<std::vector<std::vector<std::int64_t>>> seen;
    for (std::int32_t shape = 0; shape < kDecorationShapeCount; ++shape) {
        decoration->setShape(shape);
        const auto before = gdi.displayList(dc).size();
        block->draw(nullptr, dc, {});
        std::vector<std::vector<std::int64_t>> outline;
        auto calls = drawn();
        for (std::size_t i = 0; i < calls.size(); ++i) outline.push_back(calls[i].arguments);
        ASSERT_GT(gdi.displayList(dc).size(), before) << shape;
        gdi.deleteDC(dc);
        dc = gdi.createCompatibleDC({});
        if (shape == 11) continue;  // the block is the frame, as shape 0
        EXPECT_TRUE(seen.insert(outline).second) << "shape " << shape << " looks like another";
    }
}

TEST_F(DrawingTest, MirroringTurnsTheRightArrowIntoTheLeftArrow) {
    auto block = make(kDecoration, {0, 0, 160, 120});
    auto decoration = tavo::queryInterface<IDecorationModel>(block.get());
    decoration->setShape(4);
    block->draw(nullptr, dc, {});
    const auto left = drawn();
    gdi.deleteDC(dc);
    dc = gdi.createCompatibleDC({});
    decoration->setShape(3);
    decoration->setShapeOption(1);
    block->draw(nullptr, dc, {});
    const auto mirrored = drawn();
    ASSERT_EQ(mirrored.size(), left.size());
    for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(mirrored[i].arguments, left[i].arguments);
}

TEST_F(DrawingTest, ASwitchPointDrawsABandPerTransitionBelowItsTitle) {
    auto point = make(kSwitchPoint, {100, 100, 180, 200});
    tavo::Font font;
    font.height = 10;
    point->setFont(font);
    tavo::LocalWString title;
    title.setString(u"#", u"Choose");
    point->setTitleText(title);
    auto transitions = tavo::queryInterface<ISwitchPointModel>(point.get());
    std::vector<SwitchTransition> records(3);
    records[0].title.setString(u"#", u"Yes");
    records[1].backColor = tavo::Color::fromRgb(RGB(1, 2, 3));
    records[2].title.setString(u"en", u"Later");
    transitions->setTransitions(records);
    point->draw(nullptr, dc, {});
    const auto calls = drawn();
    ASSERT_EQ(calls.size(), 4u + 2u + 1u) << "the outline cut at the top, three bands, two band titles and the point's title";
    EXPECT_EQ(calls[0].arguments,
              (std::vector<std::int64_t>{6, 113, 100, 167, 100, 180, 113, 180, 200, 100, 200, 100, 113}));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::int64_t>{4, 100, 146, 180, 146, 180, 164, 100, 164}));
    EXPECT_EQ(calls[2].operation, "drawText");
    EXPECT_EQ(calls[2].text, u"Yes");
    EXPECT_GE(calls[2].arguments[2], 146) << "the title stays in its band";
    EXPECT_LE(calls[2].arguments[4], 164);
    EXPECT_EQ(calls[3].arguments, (std::vector<std::int64_t>{4, 100, 164, 180, 164, 180, 182, 100, 182}));
    EXPECT_EQ(gdi.describeObject(calls[3].drawnWith->brush)->brush.color, RGB(1, 2, 3));
    EXPECT_EQ(calls[4].arguments, (std::vector<std::int64_t>{4, 100, 182, 180, 182, 180, 200, 100, 200}));
    EXPECT_EQ(calls[5].text, u"Later") << "a title without a \"#\" text shows its first";
    EXPECT_EQ(calls[6].text, u"Choose");
    EXPECT_LE(calls[6].arguments[4], 146) << "the point's title stays above the bands";
}

TEST_F(DrawingTest, DrawingNoticesAreCountedAndBalance) {
    DrawNoticeCounts counts;
    schema->enterDraw();
    schema->prepareDraw();
    schema->getDrawNotices(counts);
    EXPECT_FALSE(counts.balanced());
    schema->leaveDraw();
    schema->finishDraw();
    schema->getDrawNotices(counts);
    EXPECT_TRUE(counts.balanced());
    EXPECT_EQ(counts, (DrawNoticeCounts{1, 1, 1, 1}));
}

}  // namespace
}  // namespace model_test
