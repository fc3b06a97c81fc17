// How the palette's editors are prepared for the common properties: the settings
// each editor receives in order, the objects handed to it, the picture placement
// choices, and the Name editor of a read-only control.
#include "PropertyFixture.h"

#include "services/picture_service.h"
#include "services/property_editors.h"

#include "foundation/PictureChoices.h"

namespace drafel::testing {
namespace {

using platform::PropertyEditor;
using Calls = std::vector<std::string>;

class PropertyEditors : public PropertyFixture {
  protected:
    // A stand-in editor answering `facets`, prepared by the item for `index`.
    tavo::InterfacePtr<IUnknown> prepare(SchemaItem& item, std::int32_t index,
                                         unsigned facets = PropertyEditor::kAllFacets) {
        tavo::InterfacePtr<IUnknown> editor = PropertyEditor::make(facets);
        item.getPropertyValueList(index, editor.get());
        return editor;
    }
    static const Calls& callsOf(const tavo::InterfacePtr<IUnknown>& editor) {
        return PropertyEditor::from(editor.get())->calls();
    }
};

TEST_F(PropertyEditors, SettingsPerProperty) {
    Element element = addItem();
    // The item has neither a style provider nor a context here, so the editors are handed null,
    // but the calls are still made. An empty list means no recorded setting: Name is only ever
    // locked, and the alignments go through the platform's value list, which is recorded apart.
    const std::pair<std::int32_t, Calls> cases[] = {
        {kNameProperty, {}},
        {kBackColorProperty, {"setStyleProvider:null", "setEditorFlag:1", "setEditorRecord:0,null,1"}},
        {kLineColorProperty, {"setStyleProvider:null"}},
        {kCaptionProperty, {"setMultiLine:1", "setLayoutPair:0,0", "setSchemaContext:null"}},
        {kTextColorProperty, {"setStyleProvider:null"}},
        {kFontProperty, {"setFontStyleProvider:null"}},
        {kToolTipProperty, {"setMultiLine:1", "setLayoutPair:0,0", "setSchemaContext:null"}},
        {kLeftProperty, {"setFirstFlag:1", "setMode:2", "setLayoutPair:4,0", "setFurtherFlag:1"}},
        {kTopProperty, {"setFirstFlag:1", "setMode:2", "setLayoutPair:4,0", "setFurtherFlag:1"}},
        {kWidthProperty, {"setFirstFlag:1", "setMode:2", "setLayoutPair:4,0", "setFurtherFlag:1"}},
        {kHeightProperty, {"setFirstFlag:1", "setMode:2", "setLayoutPair:4,0", "setFurtherFlag:1"}},
        {kHorizontalAlignProperty, {}},
        {kVerticalAlignProperty, {}},
        {kPicturePlacementProperty, {"setChoiceFlags:1,1"}},
        {kTransparentProperty, {}},
        {kHyperlinkProperty, {}},
    };
    for (const auto& [index, expected] : cases) EXPECT_EQ(callsOf(prepare(*element.item, index)), expected) << index;
}

TEST_F(PropertyEditors, EditorsGetTheItemsStyleProviderAndSchemaContext) {
    Element element = addItem();
    auto provider = tavo::InterfacePtr<PropertyListener>::adopt(com::makeObject<PropertyListener>());
    // The editors' pointers are compared by address, so the same base is used for setting and
    // checking; the listener serves merely as an object that can be recognised.
    IUnknown* style = static_cast<IItemPropertyEvents*>(provider.get());
    element.item->setStyleProvider(style);
    giveLanguage(*element.item, u"ru");
    tavo::InterfacePtr<ISchemaContext> context;
    // The context is fetched after the language is given and before any editor is prepared, so the
    // editors can be compared with this very object.
    element.item->getSchemaContext(context);

    for (std::int32_t index : {kBackColorProperty, kLineColorProperty, kTextColorProperty}) {
        auto editor = prepare(*element.item, index);
        EXPECT_EQ(PropertyEditor::from(editor.get())->styleProvider(), style) << index;
    }
    EXPECT_EQ(PropertyEditor::from(prepare(*element.item, kFontProperty).get())->fontStyleProvider(), style);
    for (std::int32_t index : {kCaptionProperty, kToolTipProperty}) {
        auto editor = prepare(*element.item, index);
        EXPECT_EQ(PropertyEditor::from(editor.get())->schemaContext(), static_cast<IUnknown*>(context.get())) << index;
    }
}

TEST_F(PropertyEditors, AlignmentsAreSetUpByThePlatformsValueList) {
    Element element = addItem();
    // These setups are kept apart from the recorded calls, which is why the alignments show empty
    // lists in the table of settings.
    EXPECT_EQ(PropertyEditor::from(prepare(*element.item, kHorizontalAlignProperty).get())->standardSetups(),
              std::vector<std::int32_t>{kStandardHorizontalAlign});
    EXPECT_EQ(PropertyEditor::from(prepare(*element.item, kVerticalAlignProperty).get())->standardSetups(),
              std::vector<std::int32_t>{kStandardVerticalAlign});
}

TEST_F(PropertyEditors, PlacementChoicesInValueOrderWithTheirPictures) {
    Element element = addItem();
    auto editor = prepare(*element.item, kPicturePlacementProperty);
    IValueList* list = PropertyEditor::from(editor.get())->choiceList();
    const char* const keys[] = {"LEFT", "TOP", "RIGHT", "BOTTOM", "CENTER"};
    const char* const pictures[] = {"Left", "Top", "Right", "Bottom", "Center"};
    ASSERT_EQ(list->getItemCount(), 5);
    // Entry i carries the value i + 1, so Left is 1 and Center is 5. Each entry is asked for two
    // interfaces, one for value and text and one for the picture. The text is the bare key, as no
    // text is entered for it.
    for (std::int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto described = tavo::queryInterface<IStyleChoiceList>(list->getItem(i));
        auto shown = tavo::queryInterface<IPictureChoice>(list->getItem(i));
        ASSERT_TRUE(described && shown);
        tavo::Value value;
        described->getValue(value);
        EXPECT_EQ(value.getNumber(), i + 1);
        orsa::BasicString text;
        described->getText(text);
        EXPECT_EQ(orsa::toUtf8(text), std::string("IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_") + keys[i]);
        auto image = tavo::queryInterface<IPictureImage>(shown->getPicture());
        ASSERT_TRUE(image);
        EXPECT_EQ(orsa::toUtf8(image->getPicture().url().text()),
                  std::string("tqres://quent/StaticTextPicturePlacement") + pictures[i] + ".png");
        EXPECT_EQ(image->getPercent(), 100);
    }
}

TEST_F(PropertyEditors, PlacementPicturesAreLoadedOnce) {
    Element element = addItem();
    auto* pictures = platform::PictureService::from(getPictureService());
    // The service may already hold requests, so only the growth is counted. Three editors cause
    // five requests, one for each placement and not fifteen, and the last editor still gets all
    // five choices.
    const std::size_t before = pictures->requests().size();
    prepare(*element.item, kPicturePlacementProperty);
    prepare(*element.item, kPicturePlacementProperty);
    auto second = prepare(*element.item, kPicturePlacementProperty);
    EXPECT_EQ(pictures->requests().size() - before, 5u);
    EXPECT_EQ(PropertyEditor::from(second.get())->choiceList()->getItemCount(), 5);
}

TEST_F(PropertyEditors, APlacementWhosePictureCannotBeHadIsLeftOut) {
    // The picture is made unavailable before the first editor is prepared, since pictures once
    // loaded are not requested again.
    platform::PictureService::from(getPictureService())
        ->setUnavailable(u"tqres://quent/StaticTextPicturePlacementTop.png");
    Element element = addItem();
    auto editor = prepare(*element.item, kPicturePlacementProperty);
    IValueList* list = PropertyEditor::from(editor.get())->choiceList();
    std::vector<double> values;
    for (std::int32_t i = 0; i < list->getItemCount(); ++i) {
        tavo::Value value;
        tavo::queryInterface<IStyleChoiceList>(list->getItem(i))->getValue(value);
        values.push_back(value.getNumber());
    }
    // Top is missing, but the others keep their values: Right stays 3 and does not move up to 2,
    // so a stored placement keeps its meaning.
    EXPECT_EQ(values, (std::vector<double>{1, 3, 4, 5}));
}

TEST_F(PropertyEditors, APictureChoiceWithoutAPictureIsLeftOut) {
    auto editor = PropertyEditor::make(PropertyEditor::kChoice);
    // The listener is no picture at all, yet its choice is added; what drops the first choice is
    // the null.
    auto image = tavo::InterfacePtr<PropertyListener>::adopt(com::makeObject<PropertyListener>());
    addPictureChoice(editor.get(), tavo::Value(1.0), u"none", nullptr);
    addPictureChoice(editor.get(), tavo::Value(2.0), u"shown", static_cast<IItemPropertyEvents*>(image.get()));
    IValueList* list = PropertyEditor::from(editor.get())->choiceList();
    ASSERT_EQ(list->getItemCount(), 1);
    orsa::BasicString text;
    tavo::queryInterface<IStyleChoiceList>(list->getItem(0))->getText(text);
    EXPECT_EQ(orsa::toUtf8(text), "shown");
}

TEST_F(PropertyEditors, NameOfAReadOnlyControlCannotBeEdited) {
    Element element = addItem();
    EXPECT_FALSE(PropertyEditor::from(prepare(*element.item, kNameProperty).get())->isReadOnly());
    // The flag is changed on the same item between two editors, so it has to be read anew each
    // time one is prepared.
    host.owner.readOnly = true;
    EXPECT_TRUE(PropertyEditor::from(prepare(*element.item, kNameProperty).get())->isReadOnly());
}

TEST_F(PropertyEditors, EveryEditorOfAReadOnlyControlEndsLocked) {
    Element element = addItem();
    host.owner.readOnly = true;
    for (std::int32_t index = 0; index < 16; ++index) {
        // The calls are copied because the editor is a temporary that ends with this statement; a
        // reference would be left dangling.
        const Calls calls = callsOf(prepare(*element.item, index));
        ASSERT_FALSE(calls.empty()) << index;
        // Locking comes after all other settings. For Name and the alignments, which record
        // nothing else, it is the only call.
        EXPECT_EQ(calls.back(), "setReadOnly:1") << index;
    }
}

TEST_F(PropertyEditors, EditorsWithoutTheInterfacesAreLeftAlone) {
    // With no facets even the lock has no interface to go through, so a read-only control leaves
    // no call behind.
    Element element = addItem();
    host.owner.readOnly = true;
    for (std::int32_t index = 0; index < 16; ++index)
        EXPECT_EQ(callsOf(prepare(*element.item, index, 0)), Calls{}) << index;
    // Without a choice editor the placement list has nowhere to go.
    auto bare = prepare(*element.item, kPicturePlacementProperty, PropertyEditor::kProperty);
    EXPECT_EQ(PropertyEditor::from(bare.get())->choiceList()->getItemCount(), 0);
}

TEST_F(PropertyEditors, OutOfRangeLeavesTheEditorAlone) {
    Element element = addItem();
    // Read-only is switched on so that a lock given before the index is checked would show up as a
    // call.
    host.owner.readOnly = true;
    for (std::int32_t index : {-1, 16})
        EXPECT_EQ(callsOf(prepare(*element.item, index)), Calls{}) << index;
}

}  // namespace
}  // namespace drafel::testing
