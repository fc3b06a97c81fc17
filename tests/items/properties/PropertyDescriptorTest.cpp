// The palette records and value types of the common properties, and the shared
// builder of palette records.
#include "PropertyFixture.h"

#include "tavo/value_objects.h"

#include "foundation/PropertyDescriptorBuilder.h"

namespace drafel::testing {
namespace {

// The tests fill palette records in two ways, straight through the shared builder and through an
// item's getPropertyDescriptor, and then check the value type the item reports for each index. The
// builder is tested on records that already hold data, to show which fields it replaces and which
// it leaves. The item's own properties are compared with a table, while the alignments and the
// picture placement are checked apart because the platform describes them. Indices -1 and 16, just
// outside the range 0 to 15, must leave the caller's record or type as it was.
std::string utf8(const orsa::BasicString& text) { return orsa::toUtf8(text); }

// --- the builder ---------------------------------------------------------------------------

TEST(PropertyDescriptorBuilder, SplitsTheTextAtItsFirstLineBreak) {
    // The record keeps the address of the pair, not only its texts, so the pair is static and
    // outlives any record built from it.
    static const tavo::TermPair names{u"Left", u"Лево"};
    PaletteRecord record;
    record.description = u"stale";
    // Only the first break divides the text; the second stays inside the description, and the
    // stale description is replaced.
    buildPropertyDescriptor(record, u"Left\nThe left edge\nin model units", u"Location", &names);
    EXPECT_EQ(utf8(record.title), "Left");
    EXPECT_EQ(utf8(record.description), "The left edge\nin model units");
    EXPECT_EQ(utf8(record.category), "Location");
    EXPECT_EQ(record.scriptNamePair, &names);
    EXPECT_EQ(utf8(record.scriptName.getString(u"en")), "Left");
    EXPECT_EQ(utf8(record.scriptName.getString(u"ru")), "Лево");
    // A fresh record has kind 1, so the 2 is written by the builder. In the table of the item's
    // properties only Name and Caption show kind 2; the other rows show 1.
    EXPECT_EQ(record.kind, 2);
    EXPECT_EQ(record.displayMode, 3);
    EXPECT_TRUE(record.defaultValue.isEmpty());

    // The same record is used again on purpose: a text without a break must empty the description
    // left by the first call.
    buildPropertyDescriptor(record, u"Top", u"Location", &names);
    EXPECT_EQ(utf8(record.title), "Top");
    EXPECT_TRUE(record.description.empty());
}

// With null for the names, both the pair and the script names already in the record survive.
// Group, percent and textMode are not touched either, so a reused record carries them over, but
// the default value is cleared in any case.
TEST(PropertyDescriptorBuilder, WithoutNamesKeepsTheNamesAndTheOtherFields) {
    static const tavo::TermPair names{u"Old", u"Старое"};
    PaletteRecord record;
    record.scriptNamePair = &names;
    record.scriptName.setString(u"en", u"Old");
    record.group = u"Group";
    record.percent = 7;
    record.textMode = 5;
    record.defaultValue = tavo::Value(true);
    buildPropertyDescriptor(record, u"Title", u"Category", nullptr);
    EXPECT_EQ(record.scriptNamePair, &names);
    EXPECT_EQ(utf8(record.scriptName.getString(u"en")), "Old");
    EXPECT_EQ(utf8(record.group), "Group");
    EXPECT_EQ(record.percent, 7);
    EXPECT_EQ(record.textMode, 5);
    EXPECT_TRUE(record.defaultValue.isEmpty());
}

// --- the common records ------------------------------------------------------------------

enum class Default { empty, emptyLocalText, zero, two };

// One row holds the full outcome for one property. Indices 11 to 13 have no row, as those
// properties are described by the platform.
struct DescriptorCase {
    std::int32_t index;
    const char* english;
    const char* russian;
    const char* title;  // the title key, as the texts have none here
    const char* category;
    std::int32_t kind;
    std::int32_t displayMode;
    std::int32_t percent;
    std::int32_t groupSize;
    std::int32_t groupOption;
    std::int32_t textMode;
    Default defaultValue;
};

// A fresh palette record starts with percent 200, groupSize 1, groupOption 0 and
// textMode 1; the columns show where a property changes them.
const DescriptorCase kDescriptors[] = {
    {0, "Name", "Имя", "IDS_PROP_CTRLIDENTIFIER", "IDS_PROP_CATEGORY_GENERAL", 2, 0, 200, 1, 0, 1, Default::empty},
    {1, "BackColor", "ЦветФона", "IDS_PROP_FORMBACKCOLOR", "IDS_PROP_CATEGORY_APPEARANCE", 1, 3, 200, 1, 0, 1,
     Default::empty},
    {2, "LineColor", "ЦветЛинии", "IDS_PROP_BORDER_COLOR", "IDS_PROP_CATEGORY_APPEARANCE", 1, 3, 200, 1, 0, 1,
     Default::empty},
    {3, "Caption", "Заголовок", "IDS_PROP_MULTILANGTITLE", "IDS_PROP_CATEGORY_GENERAL", 2, 3, 200, 1, 0, 2,
     Default::emptyLocalText},
    {4, "TextColor", "ЦветТекста", "IDS_PROP_TEXTCOLOR", "IDS_PROP_CATEGORY_APPEARANCE", 1, 3, 200, 1, 0, 1,
     Default::empty},
    {5, "Font", "Шрифт", "IDS_PROP_FONT", "IDS_PROP_CATEGORY_APPEARANCE", 1, 3, 200, 1, 0, 1, Default::empty},
    {6, "ToolTip", "Подсказка", "IDS_PROP_TIPTEXT", "IDS_PROP_CATEGORY_BEHAVIOR", 1, 3, 100, 1, 0, 2,
     Default::emptyLocalText},
    {7, "Left", "Лево", "IDS_PROP_LEFT", "IDS_PROP_CATEGORY_LOCATION", 1, 3, 200, 4, 4, 1, Default::zero},
    {8, "Top", "Верх", "IDS_PROP_TOP", "IDS_PROP_CATEGORY_LOCATION", 1, 3, 200, 4, 4, 1, Default::zero},
    {9, "Width", "Ширина", "IDS_PROP_WIDTH", "IDS_PROP_CATEGORY_LOCATION", 1, 3, 200, 4, 4, 1, Default::zero},
    {10, "Height", "Высота", "IDS_PROP_HEIGHT", "IDS_PROP_CATEGORY_LOCATION", 1, 3, 200, 4, 4, 1, Default::zero},
    {14, "Transparent", "ПрозрачныйФон", "IDS_PROP_TRANSPARENT", "IDS_PROP_CATEGORY_APPEARANCE", 1, 3, 200, 1, 4, 1,
     Default::two},
    {15, "Hyperlink", "Гиперссылка", "IDS_PROP_HYPERLINK", "IDS_PROP_CATEGORY_GENERAL", 1, 3, 200, 1, 4, 1,
     Default::two},
};

// The content is filled with a marker text before the read. If getValue wrote nothing, the marker
// would remain and the answer would be false, so true means that an empty text was really
// delivered. A value whose object is not a local string also gives false.
bool holdsEmptyLocalText(const tavo::Value& value) {
    auto text = tavo::queryInterface<tavo::ILocalString>(value.getObject());
    if (!text) return false;
    tavo::LocalWString content;
    content.setString(u"#", u"not read");
    text->getValue(content);
    return content.isEmpty();
}

class PropertyDescriptors : public PropertyFixture {};

TEST_F(PropertyDescriptors, RecordsOfTheModulesOwnProperties) {
    Element element = addItem();
    for (const DescriptorCase& c : kDescriptors) {
        SCOPED_TRACE(c.english);
        PaletteRecord record;
        element.item->getPropertyDescriptor(c.index, record);
        EXPECT_EQ(utf8(record.title), c.title);
        EXPECT_TRUE(record.description.empty());
        EXPECT_EQ(utf8(record.category), c.category);
        // The pair is dereferenced in the next lines, so a missing one has to end the test here.
        ASSERT_NE(record.scriptNamePair, nullptr);
        EXPECT_EQ(utf8(record.scriptNamePair->english), c.english);
        EXPECT_EQ(utf8(record.scriptNamePair->russian), c.russian);
        EXPECT_EQ(utf8(record.scriptName.getString(u"en")), c.english);
        EXPECT_EQ(utf8(record.scriptName.getString(u"ru")), c.russian);
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.displayMode, c.displayMode);
        EXPECT_EQ(record.percent, c.percent);
        EXPECT_EQ(record.groupSize, c.groupSize);
        EXPECT_EQ(record.groupOption, c.groupOption);
        EXPECT_EQ(record.textMode, c.textMode);
        // The properties with a group size of 4 are Left, Top, Width and Height, and they share
        // one group name; the others must leave it empty.
        EXPECT_EQ(utf8(record.group), c.groupSize == 4 ? "Position" : "");
        switch (c.defaultValue) {
            case Default::empty: EXPECT_TRUE(record.defaultValue.isEmpty()); break;
            case Default::emptyLocalText: EXPECT_TRUE(holdsEmptyLocalText(record.defaultValue)); break;
            // The type is checked besides the number, so that the default must be a stored 0 and
            // not merely something that reads as 0.
            case Default::zero: EXPECT_EQ(record.defaultValue.getNumber(), 0.0); EXPECT_TRUE(record.defaultValue.isNumber()); break;
            case Default::two: EXPECT_EQ(record.defaultValue.getNumber(), 2.0); break;
        }
    }
}

// Once a text is entered for a key, it takes the place of the key seen in the table above. The
// title text also passes through the split at the line break, so one entry supplies both title and
// description.
TEST_F(PropertyDescriptors, TitleAndDescriptionComeFromTheModuleTexts) {
    tavo::TextTable::set("drafel", "IDS_PROP_WIDTH", u"Width\nThe width of the frame");
    tavo::TextTable::set("drafel", "IDS_PROP_CATEGORY_LOCATION", u"Position and size");
    Element element = addItem();
    PaletteRecord record;
    element.item->getPropertyDescriptor(kWidthProperty, record);
    EXPECT_EQ(utf8(record.title), "Width");
    EXPECT_EQ(utf8(record.description), "The width of the frame");
    EXPECT_EQ(utf8(record.category), "Position and size");
}

// The value 9 occurs in no row of the table above, so finding it afterwards shows that textMode
// was not written on this path.
TEST_F(PropertyDescriptors, AlignmentsAndPlacementAreDescribedByThePlatform) {
    Element element = addItem();
    const std::pair<std::int32_t, const char*> cases[] = {
        {kHorizontalAlignProperty, "HorizontalAlign"},
        {kVerticalAlignProperty, "VerticalAlign"},
        {kPicturePlacementProperty, "PicturePlacement"},
    };
    for (const auto& [index, english] : cases) {
        PaletteRecord record;
        record.textMode = 9;  // the platform's description leaves it
        element.item->getPropertyDescriptor(index, record);
        ASSERT_NE(record.scriptNamePair, nullptr) << index;
        EXPECT_EQ(utf8(record.scriptNamePair->english), english);
        EXPECT_EQ(record.textMode, 9);
    }
}

// A null name pair and kind 1 are the state of a fresh record; together with the kept title they
// show that the call returned before filling anything in.
TEST_F(PropertyDescriptors, OutOfRangeLeavesTheRecordAlone) {
    Element element = addItem();
    for (std::int32_t index : {-1, 16}) {
        PaletteRecord record;
        record.title = u"untouched";
        element.item->getPropertyDescriptor(index, record);
        EXPECT_EQ(utf8(record.title), "untouched");
        EXPECT_EQ(record.scriptNamePair, nullptr);
        EXPECT_EQ(record.kind, 1);
    }
}

// --- value types ---------------------------------------------------------------------------

TEST_F(PropertyDescriptors, ValueTypes) {
    Element element = addItem();
    const GUID text = propertytypes::kTextField, colour = propertytypes::kColor, local = propertytypes::kLocalText,
               font = propertytypes::kFont, check = propertytypes::kCheckBox;
    // The list is in index order. The two empty entries at 11 and 12 only hold the places of the
    // alignments, which the loop skips and the code below it checks. Picture placement, at 13, is
    // edited as text, and the last two are check boxes.
    const GUID expected[16] = {text, colour, colour, local, colour, font, local, text,
                               text, text,   text,   {},    {},     text, check, check};
    for (std::int32_t index = 0; index < 16; ++index) {
        if (index == kHorizontalAlignProperty || index == kVerticalAlignProperty) continue;
        // The type starts empty for each index, so a call that writes nothing fails the comparison
        // instead of passing on the previous type.
        GUID type{};
        element.item->getPropertyType(index, type);
        EXPECT_EQ(type, expected[index]) << index;
    }
    // The alignments take the platform's types, which are neither empty nor the same.
    GUID horizontal{}, vertical{};
    element.item->getPropertyType(kHorizontalAlignProperty, horizontal);
    element.item->getPropertyType(kVerticalAlignProperty, vertical);
    // The expected types are asked from the platform's own value list, so the test repeats none of
    // its identifiers.
    tavo::InterfacePtr<IValueList> list;
    process->createObject(com::guid("2D490C70-0148-462F-B512-CD8F0A8CC42B"), IValueList::iid, list.putVoid());
    GUID platformHorizontal{}, platformVertical{};
    list->getValueType(kStandardHorizontalAlign, platformHorizontal);
    list->getValueType(kStandardVerticalAlign, platformVertical);
    EXPECT_EQ(horizontal, platformHorizontal);
    EXPECT_EQ(vertical, platformVertical);
    // Had neither side written a type, all would be empty and the comparisons above would still
    // hold; these two checks rule that out.
    EXPECT_FALSE(horizontal == GUID{});
    EXPECT_FALSE(horizontal == vertical);

    for (std::int32_t index : {-1, 16}) {
        // The type starts as a real one, so that clearing it would be noticed as well as replacing
        // it.
        GUID type = colour;
        element.item->getPropertyType(index, type);
        EXPECT_EQ(type, colour) << index;
    }
}

}  // namespace
}  // namespace drafel::testing
