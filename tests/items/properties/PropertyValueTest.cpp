// The values the palette reads: what the model holds, in the holder kind of each
// property; nothing for an index out of range.
#include "PropertyFixture.h"

#include "tavo/value_objects.h"

namespace drafel::testing {
namespace {

class PropertyValues : public PropertyFixture {
  protected:
    // Starts from an empty value, so a property that fills in nothing does not show an earlier
    // result.
    tavo::GenericValue read(SchemaItem& item, std::int32_t index) {
        tavo::GenericValue value;
        item.getPropertyValue(index, value);
        return value;
    }
};

TEST_F(PropertyValues, ReadFromTheModel) {
    Element element = addItem();
    IItemModel& model = *element.model;
    // The model is filled directly, not through setPropertyValue, so that a setter and a getter
    // with the same mistake could not cancel out.
    ASSERT_TRUE(model.setName(u"Approval"));
    tavo::LocalWString title;
    title.setString(u"en", u"Approval");
    title.setString(u"ru", u"Согласование");
    model.setTitleText(title);
    tavo::LocalWString tip;
    tip.setString(u"en", u"Who approves");
    model.setToolTip(tip);
    // Three different colours, so that a property reading the wrong kind is noticed; the kinds are
    // 0 back, 1 line and 2 text.
    const tavo::Color colours[3] = {tavo::Color::fromRgb(0x112233), tavo::Color::fromRgb(0x445566),
                                    tavo::Color::fromRgb(0x778899)};
    for (std::int32_t kind = 0; kind < 3; ++kind) model.setColor(kind, colours[kind]);
    tavo::Font font(0, 0L);
    font.faceName = u"Serif";
    font.height = 12;
    model.setFont(font);
    // Left 10, top 20, right 110, bottom 70: the palette should read width 110 - 10 = 100 and
    // height 70 - 20 = 50, and no two of the four numbers are equal.
    model.setRect({10, 20, 110, 70});
    model.setHAlign(2);
    model.setVAlign(1);
    model.setPicturePlacement(4);
    model.setTransparent(true);
    model.setHyperlink(false);

    EXPECT_EQ(orsa::toUtf8(read(*element.item, kNameProperty).getString()), "Approval");
    const std::pair<std::int32_t, int> colourProperties[] = {
        {kBackColorProperty, 0}, {kLineColorProperty, 1}, {kTextColorProperty, 2}};
    for (const auto& [index, kind] : colourProperties) {
        // Kept in a variable so that the value outlives the use of the object pointer taken from
        // it.
        tavo::GenericValue value = read(*element.item, index);
        auto colour = tavo::queryInterface<IColorValue>(value.getObject());
        ASSERT_TRUE(colour) << index;
        tavo::Color held;
        colour->getColor(held);
        EXPECT_EQ(held, colours[kind]) << index;
    }
    // A value that holds no language string gives an empty result, so the comparison fails instead
    // of a null pointer being used.
    auto readLocal = [&](std::int32_t index) {
        tavo::GenericValue value = read(*element.item, index);
        auto text = tavo::queryInterface<tavo::ILocalString>(value.getObject());
        tavo::LocalWString held;
        if (text) text->getValue(held);
        return held;
    };
    EXPECT_EQ(readLocal(kCaptionProperty), title);  // every language, not only the main one
    EXPECT_EQ(readLocal(kToolTipProperty), tip);
    {
        tavo::GenericValue value = read(*element.item, kFontProperty);
        auto held = tavo::queryInterface<IFontValue>(value.getObject());
        ASSERT_TRUE(held);
        tavo::Font got;
        held->getFont(got);
        EXPECT_EQ(got, font);
    }
    const std::pair<std::int32_t, double> numbers[] = {
        {kLeftProperty, 10},           {kTopProperty, 20},          {kWidthProperty, 100},
        {kHeightProperty, 50},         {kHorizontalAlignProperty, 2}, {kVerticalAlignProperty, 1},
        {kPicturePlacementProperty, 4},
    };
    for (const auto& [index, number] : numbers) EXPECT_EQ(read(*element.item, index).getNumeric(), number) << index;
    EXPECT_TRUE(read(*element.item, kTransparentProperty).getBoolean());
    EXPECT_FALSE(read(*element.item, kHyperlinkProperty).getBoolean());
    // An unfilled value might also read as false, so this shows that the property did store one.
    EXPECT_FALSE(read(*element.item, kHyperlinkProperty).isEmpty());
}

TEST_F(PropertyValues, OutOfRangeLeavesTheValueAlone) {
    Element element = addItem();
    for (std::int32_t index : {-1, 16, 40}) {
        // The text is put in beforehand, because with an empty value an untouched holder and a
        // cleared one would look alike.
        tavo::GenericValue value = textValue(u"kept");
        element.item->getPropertyValue(index, value);
        EXPECT_EQ(orsa::toUtf8(value.getString()), "kept") << index;
    }
}

}  // namespace
}  // namespace drafel::testing
