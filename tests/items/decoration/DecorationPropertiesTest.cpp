// The decoration's property list: sixteen common properties and then Picture,
// picture stretch and Shape, with their records, types, editors, access, values
// and setters.
#include <cctype>
#include <climits>

#include "services/picture_service.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"

#include "DecorationFixture.h"

namespace drafel::testing {
namespace {

constexpr std::int32_t kPicture = DecorationItem::kPicturePropertyIndex;
constexpr std::int32_t kStretch = DecorationItem::kStretchPropertyIndex;
constexpr std::int32_t kShape = DecorationItem::kShapePropertyIndex;

class DecorationPropertiesTest : public DecorationFixture {
  protected:
    Element<DecorationItem> decoration = addDecoration();
    tavo::InterfacePtr<IDecorationModel> model = decorationModel(decoration);
    // The tests call through the interface, so they use the same entry points as a caller that
    // knows only IPropertyProvider.
    IPropertyProvider& properties() { return *decoration.item; }

    static platform::PropertyEditor& standIn(const tavo::InterfacePtr<IUnknown>& editor) {
        return *platform::PropertyEditor::from(editor.get());
    }
    static tavo::GenericValue number(int n) {
        tavo::GenericValue value;
        value.assign(n);
        return value;
    }
};

TEST_F(DecorationPropertiesTest, NineteenPropertiesAndNoIndexOutsideThem) {
    EXPECT_EQ(properties().getPropertyCount(), 19);
    // An index from 0 to 18 comes back unchanged and any other gives -1. 18 and 19 are the two
    // sides of the upper limit, and the extreme integers check that the comparison does not
    // overflow.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {15, 15}, {16, 16}, {18, 18},
                                                           {19, -1}, {-1, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    for (const auto& [index, answer] : cases) EXPECT_EQ(properties().checkPropertyIndex(index), answer) << index;
    orsa::BasicString name;
    properties().getTypeName(name);
    // Texts are compared by their resource ids here and below, so the tests do not depend on a
    // translation.
    EXPECT_EQ(name, orsa::BasicString(u"IDS_CMD_DECORATION"));
}

TEST_F(DecorationPropertiesTest, PictureAndShapeAreAppearancePropertiesOfKindOne) {
    struct Case {
        std::int32_t index;
        const char16_t* title;
        const char16_t* english;
        const char16_t* russian;
    };
    const Case cases[] = {{kPicture, u"IDS_PROP_PICTURE", u"Picture", u"Картинка"},
                          {kShape, u"IDS_PROP_SHAPE", u"Shape", u"Фигура"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PaletteRecord record;
        properties().getPropertyDescriptor(c.index, record);
        EXPECT_EQ(record.title, orsa::BasicString(c.title));
        EXPECT_EQ(record.category, orsa::BasicString(u"IDS_PROP_CATEGORY_APPEARANCE"));
        // Must hold before the lines below read through the pointer. The names are checked twice,
        // in the pair and in the localised string, as the record carries both.
        ASSERT_NE(record.scriptNamePair, nullptr);
        EXPECT_EQ(orsa::BasicString(record.scriptNamePair->english), orsa::BasicString(c.english));
        EXPECT_EQ(orsa::BasicString(record.scriptNamePair->russian), orsa::BasicString(c.russian));
        EXPECT_EQ(record.scriptName.getString(u"en"), orsa::BasicString(c.english));
        EXPECT_EQ(record.scriptName.getString(u"ru"), orsa::BasicString(c.russian));
        EXPECT_EQ(record.kind, 1);
    }
}

// The platform describes its picture-stretch property; the decoration lists it
// among the appearance properties and clears the record's type id.
TEST_F(DecorationPropertiesTest, PictureStretchIsThePlatformsStandardProperty) {
    PaletteRecord record;
    // Filled with some other id beforehand, because a fresh record could not show that the type id
    // is cleared.
    record.typeId = com::guid("11111111-2222-3333-4444-555555555555");
    properties().getPropertyDescriptor(kStretch, record);
    PaletteRecord standard;
    tavo::InterfacePtr<IValueList> list;
    createValueList(list);
    list->describeProperty(9, standard);
    // Two empty titles would also be equal, so the comparison below proves something only if the
    // platform gave a title.
    EXPECT_FALSE(standard.title.empty());
    EXPECT_EQ(record.title, standard.title);
    EXPECT_EQ(record.scriptName.getString(u"en"), standard.scriptName.getString(u"en"));
    EXPECT_EQ(record.category, orsa::BasicString(u"IDS_PROP_CATEGORY_APPEARANCE"));
    EXPECT_EQ(record.typeId, GUID{});

    // 19 is the first index past the list. The record given for it must come back as it was, not
    // emptied.
    PaletteRecord beyond;
    beyond.title = u"untouched";
    properties().getPropertyDescriptor(19, beyond);
    EXPECT_EQ(beyond.title, orsa::BasicString(u"untouched"));
}

TEST_F(DecorationPropertiesTest, TheValueTypesOfPictureAndStretchComeFromThePlatform) {
    tavo::InterfacePtr<IValueList> list;
    createValueList(list);
    // All start as zero. If no call wrote anything, the two comparisons with the expected types
    // would still pass, but the check that picture and stretch differ would fail.
    GUID picture{}, stretch{}, expectedPicture{}, expectedStretch{}, shape{};
    list->getValueType(10, expectedPicture);
    list->getValueType(9, expectedStretch);
    properties().getPropertyType(kPicture, picture);
    properties().getPropertyType(kStretch, stretch);
    properties().getPropertyType(kShape, shape);
    EXPECT_EQ(picture, expectedPicture);
    EXPECT_EQ(stretch, expectedStretch);
    EXPECT_NE(picture, stretch);
    EXPECT_EQ(shape, com::guid("4A5D153A-6FAF-4573-87F4-3FA57AC038B4"));
}

// Not in code order: the frame first, then the boxes, the arrows, the brackets and
// the ellipse, each with its text and picture.
TEST_F(DecorationPropertiesTest, TheShapeListOffersTheFourteenShapesInItsOwnOrder) {
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    properties().getPropertyValueList(kShape, editor.get());
    // The editor is set up once for the whole list, with 20 rows, which is enough to show the 14
    // shapes without scrolling.
    EXPECT_EQ(standIn(editor).calls(), (std::vector<std::string>{"setListRows:20", "setChoiceFlags:1,1"}));

    // Each pair is the shape's code and the name from which its text id and picture file are
    // built. The position in the list is not the code: the second entry is Block with code 11.
    // What is stored on a choice is the code.
    const std::pair<int, const char*> expected[] = {
        {0, "NONE"},        {11, "BLOCK"},      {2, "FOLDER"},         {1, "FILE"},           {10, "DOCUMENT"},
        {3, "ARROWRIGHT"},  {4, "ARROWLEFT"},   {5, "ARROWUP"},        {6, "ARROWDOWN"},      {8, "ARROWUPDOWN"},
        {7, "ARROWLEFTRIGHT"}, {9, "BRACKETSVERT"}, {12, "BRACKETSHOR"}, {13, "ELLIPSE"}};
    IValueList* choices = standIn(editor).choiceList();
    // Ends the test on a wrong count, as the loop below asks for items 0 to 13.
    ASSERT_EQ(choices->getItemCount(), 14);
    for (int i = 0; i < 14; ++i) {
        const auto& [code, name] = expected[i];
        SCOPED_TRACE(name);
        auto choice = tavo::queryInterface<IStyleChoiceList>(choices->getItem(i));
        ASSERT_TRUE(choice);
        tavo::Value value;
        choice->getValue(value);
        EXPECT_EQ(value.getNumber(), code);
        orsa::BasicString text;
        choice->getText(text);
        EXPECT_EQ(orsa::toUtf8(text), std::string("IDS_PROPVAL_SHAPE_") + name + "_STYLE");
        // The picture is reached in steps: the choice is asked for IPictureChoice, its picture for
        // IPictureImage, and that for the URL whose path is compared.
        auto image = tavo::queryInterface<IPictureImage>(tavo::queryInterface<IPictureChoice>(choice.get())->getPicture());
        ASSERT_TRUE(image);
        std::string file = orsa::toUtf8(image->getPicture().url().path());
        // Letter case in the file name is ignored by raising both sides to capitals, so Block
        // compares as DRAFEL/SHAPEBLOCK.PNG. The cast to unsigned char is needed because toupper
        // is undefined for negative values.
        for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(file, std::string("DRAFEL/SHAPE") + name + ".PNG");
    }
}

TEST_F(DecorationPropertiesTest, AShapeWithoutItsPictureIsStillOffered) {
    tavo::set_current_process(nullptr);  // no picture service: every slot stays empty
    DecorationItem* item = nullptr;
    // The item has to be created while there is no process. The process is back before the list is
    // asked for, yet the pictures are still missing, so they are looked up no later than at
    // creation. object keeps the item alive; item itself is a plain pointer.
    tavo::InterfacePtr<IUnknown> object = newUnboundDecoration(item);
    tavo::set_current_process(process.get());
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    item->getPropertyValueList(kShape, editor.get());
    IValueList* choices = standIn(editor).choiceList();
    // A missing picture leaves the choice in place, so the count and the order do not depend on
    // the pictures.
    ASSERT_EQ(choices->getItemCount(), 14);
    EXPECT_EQ(tavo::queryInterface<IPictureChoice>(choices->getItem(0))->getPicture(), nullptr);
}

TEST_F(DecorationPropertiesTest, AnEditorWithoutChoicesGetsNoShapesAndNoLock) {
    // Read-only is set first, so the empty call list below shows that an editor without choices is
    // not locked either.
    host.owner.readOnly = true;
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kProperty);
    properties().getPropertyValueList(kShape, editor.get());
    EXPECT_TRUE(standIn(editor).calls().empty());

    auto choiceEditor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    properties().getPropertyValueList(kShape, choiceEditor.get());
    EXPECT_TRUE(standIn(choiceEditor).isReadOnly()) << "a read-only control locks the shape list";
}

TEST_F(DecorationPropertiesTest, ThePictureEditorsAreThePlatformsWithTheDecorationObject) {
    auto service = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    decoration.item->attachObject(service.get(), schemamodel::kDecorationObjectKind);
    auto picture = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    properties().getPropertyValueList(kPicture, picture.get());
    // The platform's own setup for number 10 does the main work, and the item adds just one
    // option.
    EXPECT_EQ(standIn(picture).standardSetups(), std::vector<std::int32_t>{10});
    EXPECT_EQ(standIn(picture).calls(), std::vector<std::string>{"setOption:1"});

    // This editor lacks the interface for options. The platform's setup still runs, and the option
    // is left out without an error.
    auto withoutOptions = platform::PropertyEditor::make(platform::PropertyEditor::kChoice);
    properties().getPropertyValueList(kPicture, withoutOptions.get());
    EXPECT_EQ(standIn(withoutOptions).standardSetups(), std::vector<std::int32_t>{10});
    EXPECT_TRUE(standIn(withoutOptions).calls().empty());

    auto stretch = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    properties().getPropertyValueList(kStretch, stretch.get());
    EXPECT_EQ(standIn(stretch).standardSetups(), std::vector<std::int32_t>{9});
    // The stretch editor has every facet and still gets no option, so the option belongs to the
    // picture alone.
    EXPECT_TRUE(standIn(stretch).calls().empty());
}

// Editable without a control, in a flowchart and in document mode; shown only in a
// route map.
TEST_F(DecorationPropertiesTest, TheOwnPropertiesAreEditableWhereTheAppearanceIs) {
    struct Case {
        bool owned, flowchart, document;
        std::int32_t access;
    };
    // Access 3 means editable and 2 shown only. One of flowchart mode and document mode is enough
    // for 3; with an owner and neither of them, the answer drops to 2.
    const Case cases[] = {{false, false, false, 3}, {true, true, false, 3}, {true, false, true, 3},
                          {true, false, false, 2}};
    for (const Case& c : cases) {
        // Every case sets the owner and both modes anew, so nothing carries over from the case
        // before.
        decoration.item->setOwner(c.owned ? &host : nullptr);
        host.owner.flowchartMode = c.flowchart;
        host.documentMode = c.document;
        for (std::int32_t index : {kPicture, kStretch, kShape})
            EXPECT_EQ(properties().getPropertyAccess(index), c.access)
                << index << " owned " << c.owned << " flowchart " << c.flowchart << " document " << c.document;
    }
    // An index past the list has no access at all, which is a third answer beside 2 and 3.
    EXPECT_EQ(properties().getPropertyAccess(19), 0);
}

TEST_F(DecorationPropertiesTest, TheValuesAreTheModelsPictureStretchAndShape) {
    const tavo::TqPicture picture(tavo::URL(u"tqres", u"logo.png"));
    model->setPicture(picture);
    decoration.model->setPictureStretch(2);
    model->setShape(kShapeDocument);

    tavo::GenericValue value;
    properties().getPropertyValue(kPicture, value);
    // A picture cannot be held as a number or text, so the value carries an object that is asked
    // for IPictureValue.
    auto held = tavo::queryInterface<IPictureValue>(value.getObject());
    ASSERT_TRUE(held);
    tavo::TqPicture got;
    held->getPicture(got);
    EXPECT_EQ(got, picture);
    // The same value object is used again: the number has to replace the picture object held
    // before.
    properties().getPropertyValue(kStretch, value);
    // Checked apart from the number itself, because a value of another kind can also be read as a
    // number and then gives 0.
    EXPECT_TRUE(value.value().isNumber());
    EXPECT_EQ(value.getNumeric(), 2);
    properties().getPropertyValue(kShape, value);
    EXPECT_TRUE(value.value().isNumber());
    EXPECT_EQ(value.getNumeric(), kShapeDocument);
}

// Each change is its own undo step, taken before the change, then the control
// repaints and refreshes its commands.
TEST_F(DecorationPropertiesTest, SettingAnOwnPropertyIsOneUndoStepBeforeTheChange) {
    EXPECT_TRUE(properties().setPropertyValue(kShape, number(kShapeEllipse)));
    EXPECT_EQ(model->getShape(), kShapeEllipse);
    EXPECT_TRUE(properties().setPropertyValue(kStretch, number(3)));
    EXPECT_EQ(decoration.model->getPictureStretch(), 3);

    tavo::InterfacePtr<IPictureValue> picture;
    createPictureValue(picture);
    const tavo::TqPicture chosen(tavo::URL(u"tqres", u"chosen.png"));
    picture->setPicture(chosen);
    tavo::GenericValue value;
    // The cast makes the value hold the object as IUnknown, the form in which the setter receives
    // a picture.
    value.assign(static_cast<IUnknown*>(picture.get()));
    EXPECT_TRUE(properties().setPropertyValue(kPicture, value));
    tavo::TqPicture got;
    model->getPicture(got);
    EXPECT_EQ(got, chosen);

    // Three changes give three groups of the same three calls. Each group starts with its own undo
    // text, and nothing is gathered into a common step.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pushUndoSnapshot:IDS_UNDO_SHAPE", "redraw:0", "updateCommandState",
                                                    "pushUndoSnapshot:IDS_UNDO_CHANGE_STRETCH_STYLE", "redraw:0",
                                                    "updateCommandState", "pushUndoSnapshot:IDS_UNDO_CHANGE_PICTURE",
                                                    "redraw:0", "updateCommandState"}));
}

TEST_F(DecorationPropertiesTest, AValueOfTheWrongKindStillMakesAnUndoStep) {
    // Starts from a shape other than 0, so that the fall to kShapeNone is visible.
    model->setShape(kShapeEllipse);
    tavo::GenericValue text;
    text.assign(orsa::BasicString(u"thirteen"));
    EXPECT_TRUE(properties().setPropertyValue(kShape, text));
    EXPECT_EQ(model->getShape(), kShapeNone) << "what is no number reads as 0";

    const tavo::TqPicture kept(tavo::URL(u"tqres", u"kept.png"));
    model->setPicture(kept);
    // Any COM object that does not offer IPictureValue would do here. The setter then leaves the
    // picture alone, unlike the shape, which is overwritten with 0.
    auto notAPictureValue = platform::PropertyEditor::make(platform::PropertyEditor::kChoice);
    tavo::GenericValue notAPicture;
    notAPicture.assign(notAPictureValue.get());
    EXPECT_TRUE(properties().setPropertyValue(kPicture, notAPicture));
    tavo::TqPicture got;
    model->getPicture(got);
    EXPECT_EQ(got, kept);
    // Both calls report success and leave one undo step each, even where the model did not change.
    EXPECT_EQ(host.count("pushUndoSnapshot:IDS_UNDO_SHAPE"), 1u);
    EXPECT_EQ(host.count("pushUndoSnapshot:IDS_UNDO_CHANGE_PICTURE"), 1u);
}

TEST_F(DecorationPropertiesTest, BeyondTheListNothingIsSetNorRecorded) {
    // The value is a valid one, so the index alone is the reason for the refusal, and it must be
    // checked before the undo step is taken.
    EXPECT_FALSE(properties().setPropertyValue(19, number(1)));
    EXPECT_FALSE(properties().setPropertyValue(INT_MAX, number(1)));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DecorationPropertiesTest, WithoutAControlTheValueIsSetWithoutUndoStep) {
    decoration.item->setOwner(nullptr);
    // The result is true as with a control: success means that the index was accepted, not that an
    // undo step was made.
    EXPECT_TRUE(properties().setPropertyValue(kShape, number(kShapeFolder)));
    EXPECT_EQ(model->getShape(), kShapeFolder);
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace drafel::testing
