// The control's own properties in the property palette: their descriptions, when
// they may be changed, how their editors are prepared, their values, and each change
// as one named undo step recorded before it.
#include <string>
#include <vector>

#include "GridFixture.h"
#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"
#include "services/picture_service.h"
#include "services/platform_objects.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"
#include "support/ComFakes.h"

namespace drafel::testing {
namespace {

using platform::PropertyEditor;

// The expected type of the Border property, also used as a recognisable preset where a type must
// stay untouched.
constexpr GUID kBorderType = com::guid("CA2DBC36-153A-4A3D-AA57-E12558ABEDEF");

// A style context without behaviour of its own. The editor test needs just its address, to see
// that the object attached to the control reaches the colour editors.
class Styles : public com::ComObjectRoot, public IStyleContext {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Styles, IStyleContext>(), com::endOfMap()};
        return map;
    }
};

// Gives the tests the palette's view of the control: values go in and out by property index, and
// editors are prepared by the control and then inspected. The helpers build a fresh value or
// editor per call, so nothing carries over between calls except the state of the control.
class ControlPropertiesTest : public GridFixture {
  protected:
    // Goes through the interface, so the tests use the same entry points as the palette.
    IPropertyProvider& provider() { return control(); }

    // The name of the step undo takes next, or "" without one.
    std::string lastStep() {
        orsa::BasicString name;
        control().getUndoName(name);
        return orsa::toUtf8(name);
    }
    tavo::GenericValue number(double n) {
        tavo::GenericValue v;
        v.assign(n);
        return v;
    }
    tavo::GenericValue flag(bool f) {
        tavo::GenericValue v;
        v.assign(f);
        return v;
    }
    // The control wraps the colour itself, giving the form its own `readColorValue` can take apart
    // again; a bare number is refused as a colour.
    tavo::GenericValue colour(std::uint32_t rgb) {
        tavo::GenericValue v;
        control().makeColorValue(tavo::Color::fromRgb(rgb), v);
        return v;
    }
    // The value starts empty, so an index the control does not answer shows up as an empty result.
    tavo::GenericValue valueOf(std::int32_t index) {
        tavo::GenericValue v;
        provider().getPropertyValue(index, v);
        return v;
    }
    // The editor supports all facets and records the calls made on it, so a test can compare both
    // which settings the control made and their order.
    tavo::InterfacePtr<IUnknown> preparedEditor(std::int32_t index) {
        auto editor = PropertyEditor::make(PropertyEditor::kAllFacets);
        provider().getPropertyValueList(index, editor.get());
        return editor;
    }
    // Flattens the editor's choice list into pairs of stored value and shown text, in list order,
    // so one comparison covers values, texts and order.
    static std::vector<std::pair<double, std::string>> choicesOf(IUnknown* editor) {
        std::vector<std::pair<double, std::string>> choices;
        IValueList* list = PropertyEditor::from(editor)->choiceList();
        for (std::int32_t i = 0; i < list->getItemCount(); ++i) {
            auto described = tavo::queryInterface<IStyleChoiceList>(list->getItem(i));
            tavo::Value value;
            described->getValue(value);
            orsa::BasicString text;
            described->getText(text);
            choices.emplace_back(value.getNumber(), orsa::toUtf8(text));
        }
        return choices;
    }
};

TEST_F(ControlPropertiesTest, ElevenPropertiesAndNoOther) {
    EXPECT_EQ(provider().getPropertyCount(), 11);
    // Valid indices run from 0 to 10. The check returns a valid index unchanged and turns an index
    // on either side of the range into -1.
    EXPECT_EQ(provider().checkPropertyIndex(10), 10);
    EXPECT_EQ(provider().checkPropertyIndex(11), -1);
    EXPECT_EQ(provider().checkPropertyIndex(-1), -1);
    PaletteRecord record;
    provider().getPropertyDescriptor(11, record);
    EXPECT_TRUE(record.title.empty());
    // Filled with a real id beforehand, so that a write by the call would show; a zeroed GUID
    // could not be told from one that was cleared.
    GUID type = kBorderType;
    provider().getPropertyType(11, type);
    EXPECT_EQ(type, kBorderType) << "left untouched";
    EXPECT_TRUE(valueOf(11).isEmpty());
    // An index out of range is refused quietly: false here, access 0 below, and no value.
    EXPECT_FALSE(provider().setPropertyValue(11, number(1)));
    EXPECT_EQ(provider().getPropertyAccess(11), 0);
}

TEST_F(ControlPropertiesTest, EachPropertyIsDescribedWithItsScriptNamesAndPaletteCodes) {
    // One row per property, placed at the property's index. Inserting or moving a property means
    // moving its row, and the bound of the loop below must match the number of rows.
    struct Case {
        const char* english;
        const char* russian;
        const char* title;
        const char* category;
        GUID type;
        std::int32_t kind, groupOption, percent, groupSize;
        bool grouped;
        // Because 0 stands for "none", the table cannot express a real preset of zero.
        double preset;  // 0: no preset value
    } const cases[] = {
        {"BackColor", "ЦветФона", "IDS_PROP_SCHEMEBACKCOLOR", "IDS_PROP_CATEGORY_APPEARANCE", propertytypes::kColor, 1,
         0, 200, 1, false, 0},
        {"GridEnabled", "ИспользоватьСетку", "IDS_PROP_GRIDENABLED", "IDS_PROP_CATEGORY_EDITPARAMS",
         propertytypes::kCheckBox, 2, 4, 200, 1, false, 0},
        {"GridHorizontalStep", "ГоризонтальныйШагСетки", "IDS_PROP_GRIDSTEPHOR", "IDS_PROP_CATEGORY_EDITPARAMS",
         propertytypes::kTextField, 2, 4, 200, 2, true, 0},
        {"GridVerticalStep", "ВертикальныйШагСетки", "IDS_PROP_GRIDSTEPVER", "IDS_PROP_CATEGORY_EDITPARAMS",
         propertytypes::kTextField, 2, 4, 200, 2, true, 0},
        {"DrawGridMode", "РежимОтрисовкиСетки", "IDS_PROP_DRAWGRID_MODE", "IDS_PROP_CATEGORY_EDITPARAMS",
         propertytypes::kTextField, 2, 0, 200, 1, false, 0},
        {"Border", "Рамка", "IDS_PROP_BORDER", "IDS_PROP_CATEGORY_APPEARANCE", kBorderType, 1, 0, 200, 1, false, 0},
        {"BorderColor", "ЦветРамки", "IDS_PROP_BORDERCOLOR", "IDS_PROP_CATEGORY_APPEARANCE", propertytypes::kColor, 1,
         0, 200, 1, false, 0},
        {"ReadOnly", "ТолькоПросмотр", "IDS_PROP_READONLY", "IDS_PROP_CATEGORY_GENERAL", propertytypes::kCheckBox, 2,
         4, 100, 1, false, 2},
        {"Enabled", "Доступность", "IDS_PROP_ENABLE", "IDS_PROP_CATEGORY_GENERAL", propertytypes::kCheckBox, 2, 4,
         100, 1, false, 2},
        {"Transparent", "ПрозрачныйФон", "IDS_PROP_TRANSPARENT", "IDS_PROP_CATEGORY_APPEARANCE",
         propertytypes::kCheckBox, 1, 4, 200, 1, false, 2},
        {"Output", "Вывод", "IDS_PROP_USEOUTPUT", "IDS_PROP_CATEGORY_USE", propertytypes::kTextField, 2, 0, 200, 1,
         false, 0},
    };
    for (std::int32_t index = 0; index < 11; ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.english);
        PaletteRecord record;  // as the palette makes it
        provider().getPropertyDescriptor(index, record);
        // An ASSERT, since the next lines read through the pointer.
        ASSERT_NE(record.scriptNamePair, nullptr);
        EXPECT_EQ(orsa::toUtf8(record.scriptNamePair->english), c.english);
        EXPECT_EQ(orsa::toUtf8(record.scriptNamePair->russian), c.russian);
        // The same two names are offered a second way, looked up by language code, and both ways
        // have to agree.
        EXPECT_EQ(orsa::toUtf8(record.scriptName.getString(u"en")), c.english);
        EXPECT_EQ(orsa::toUtf8(record.scriptName.getString(u"ru")), c.russian);
        EXPECT_EQ(orsa::toUtf8(record.title), c.title);
        EXPECT_TRUE(record.description.empty());
        EXPECT_EQ(orsa::toUtf8(record.category), c.category);
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.displayMode, 3);
        EXPECT_EQ(record.groupOption, c.groupOption);
        EXPECT_EQ(record.percent, c.percent);
        EXPECT_EQ(record.groupSize, c.groupSize);
        // The two grid steps share one named group, and each reports a group size of 2. The other
        // properties have an empty group name and a size of 1.
        EXPECT_EQ(orsa::toUtf8(record.group), c.grouped ? "IDS_KPROP_GROUP_NAME_GRIDSTEP" : "");
        if (c.preset == 0) {
            EXPECT_TRUE(record.defaultValue.isEmpty());
        } else {
            EXPECT_EQ(record.defaultValue.getNumber(), c.preset);
        }
        // Zeroed in each round, so a type left over from the previous property cannot pass for
        // this one.
        GUID type{};
        provider().getPropertyType(index, type);
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(ControlPropertiesTest, TheTypeNameFollowsTheMode) {
    orsa::BasicString name;
    provider().getTypeName(name);
    EXPECT_EQ(orsa::toUtf8(name), "IDS_FLOWCHART_TITLE");
    // The name is worked out at each call from the current mode, so switching the field is enough
    // to change it.
    control().flowchartMode = false;
    provider().getTypeName(name);
    EXPECT_EQ(orsa::toUtf8(name), "IDS_ROUTEMAP_PROP_TITLE");
}

TEST_F(ControlPropertiesTest, AccessDependsOnTheGridTheFormsLockAndTheHostsMode) {
    struct Case {
        const char* what;
        bool gridOn, locked;
        std::int32_t mode;
        bool onEmptySelection;
        // The codes as the rows use them: 0 hidden, 1 shown but not changeable, 3 shown and
        // changeable. With the grid off, indices 2 to 4 drop to 1 while index 1 stays at 3, so the
        // grid can be switched on again.
        std::vector<std::int32_t> expected;  // indices 0 to 10
    } const cases[] = {
        {"mode 1, grid on", true, false, 1, false, {3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0}},
        {"grid off: its settings shown only", false, false, 1, false, {3, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"mode 0: the control's own properties too", true, false, 0, false, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"mode 0 in a document's editor", true, false, 0, true, {3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0}},
        {"locked by the form", true, true, 0, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // One control goes through all rows, and each row sets all four conditions, so no row depends
    // on the one before. The lock outweighs the rest: the last row is in mode 0, yet all its codes
    // are 0.
    for (const Case& c : cases) {
        FlowchartControl& fc = control();
        fc.setGridEnabled(c.gridOn);
        fc.setLocked(c.locked);
        fc.setMode(c.mode);
        fc.schemaPropertiesOnEmptySelection = c.onEmptySelection;
        std::vector<std::int32_t> access;
        for (std::int32_t index = 0; index < 11; ++index) access.push_back(provider().getPropertyAccess(index));
        EXPECT_EQ(access, c.expected) << c.what;
    }
}

TEST_F(ControlPropertiesTest, WithoutASchemaTheGridSettingsAreHiddenAndUnchanged) {
    FlowchartControl& c = control();
    c.flowchartMode = false;  // the route map, which the host has not given
    // Confirms the situation under test: leaving flowchart mode makes the absent route map the
    // current schema.
    ASSERT_EQ(c.getCurrentSchema(), nullptr);
    const std::size_t steps = c.undoCount();
    for (std::int32_t index = 2; index <= 4; ++index) {
        EXPECT_EQ(provider().getPropertyAccess(index), 0) << index;
        // The change is accepted with true although there is no schema to store it in. The
        // untouched undo count below shows that nothing was recorded.
        EXPECT_TRUE(provider().setPropertyValue(index, number(12))) << index;
    }
    // The back colour, too, makes no step without a schema, although it is also a value of the
    // control itself.
    EXPECT_TRUE(provider().setPropertyValue(0, colour(0x123456)));
    EXPECT_EQ(c.undoCount(), steps);
}

TEST_F(ControlPropertiesTest, EditorsArePreparedForTheirValues) {
    // Both grid steps need the same preparation, and the whole call list is compared, so an extra,
    // missing or reordered call fails.
    for (const std::int32_t step : {2, 3})
        EXPECT_EQ(PropertyEditor::from(preparedEditor(step).get())->calls(),
                  (std::vector<std::string>{"setFirstFlag:1", "setMode:2", "setLayoutPair:2,0", "setIntegerValue:1",
                                            "setFurtherFlag:1"}))
            << step;

    auto output = preparedEditor(10);
    // The output property is a choice among the fixed values 0, 1 and 2, each stored as a number
    // and shown by its text.
    EXPECT_EQ(PropertyEditor::from(output.get())->calls(), (std::vector<std::string>{"setChoiceFlags:1,1"}));
    EXPECT_EQ(choicesOf(output.get()), (std::vector<std::pair<double, std::string>>{
                                           {0, "IDS_USEOUTPUT_AUTO"},
                                           {1, "IDS_USEOUTPUT_ENABLE"},
                                           {2, "IDS_USEOUTPUT_DISABLE"}}));

    auto styles = tavo::InterfacePtr<Styles>::adopt(com::makeObject<Styles>());
    // The context has to be attached before the editors are prepared, because the control passes
    // it on during preparation.
    control().attachObject(styles.get(), kStyleContextObjectKind);
    for (const std::int32_t colour : {0, 6})
        EXPECT_EQ(PropertyEditor::from(preparedEditor(colour).get())->styleProvider(),
                  static_cast<IStyleContext*>(styles.get()))
            << colour;
    // Check boxes need no preparation, so their call lists stay empty.
    for (const std::int32_t plain : {1, 7})
        EXPECT_TRUE(PropertyEditor::from(preparedEditor(plain).get())->calls().empty()) << plain;
}

TEST_F(ControlPropertiesTest, TheGridModesAreOfferedWithTheirPicturesLoadedOnce) {
    auto* pictures = platform::PictureService::from(getPictureService());
    ASSERT_NE(pictures, nullptr);
    // Other code may already have asked for pictures, so the test counts from here.
    const std::size_t asked = pictures->requests().size();
    auto editor = preparedEditor(4);
    EXPECT_EQ(PropertyEditor::from(editor.get())->calls(), (std::vector<std::string>{"setChoiceFlags:1,1"}));
    EXPECT_EQ(choicesOf(editor.get()), (std::vector<std::pair<double, std::string>>{
                                           {0, "IDS_PROP_DRAW_GRID_NONE"},
                                           {1, "IDS_PROP_DRAW_GRID_POINTS"},
                                           {2, "IDS_PROP_DRAW_GRID_CHESS"},
                                           {3, "IDS_PROP_DRAW_GRID_LINES"}}));
    IValueList* list = PropertyEditor::from(editor.get())->choiceList();
    const char* const names[] = {"None", "Points", "Chess", "Lines"};
    // The picture's name follows the mode's value: mode 1 has "Points" and so DrawGridPoints.png.
    // The order of `names` must match the mode numbers.
    for (std::int32_t i = 0; i < 4; ++i) {
        auto shown = tavo::queryInterface<IPictureChoice>(list->getItem(i));
        auto image = tavo::queryInterface<IPictureImage>(shown->getPicture());
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(orsa::toUtf8(image->getPicture().url().text()),
                  std::string("tqres://drafel/DrawGrid") + names[i] + ".png");
        EXPECT_EQ(image->getPercent(), 100);
    }
    // The editor itself is thrown away; what counts are the requests. Four modes make four
    // requests for the first list, so loading again would give `asked + 8`.
    preparedEditor(4);
    EXPECT_EQ(pictures->requests().size(), asked + 4) << "the second list reuses the pictures";
}

TEST_F(ControlPropertiesTest, AReadOnlyOrLockedControlLocksEveryEditor) {
    struct Case {
        const char* what;
        std::int32_t mode;
        bool readOnly, locked, expected;
    } const cases[] = {
        {"editable", 1, false, false, false},
        {"read-only", 1, true, false, true},
        {"read-only counts for nothing in mode 0", 0, true, false, false},
        {"locked by the form", 0, false, true, true},
    };
    // The rows follow one rule: an editor is locked if the form locks the control, or if the
    // control is read-only outside mode 0.
    for (const Case& c : cases) {
        control().setMode(c.mode);
        // Set as a plain field, since going through the property would also record an undo step
        // and announce the change.
        control().readOnly = c.readOnly;
        control().setLocked(c.locked);
        // A sample of the different editors: a colour, a number and two choice lists.
        for (const std::int32_t index : {0, 2, 4, 10})
            EXPECT_EQ(PropertyEditor::from(preparedEditor(index).get())->isReadOnly(), c.expected)
                << c.what << ", property " << index;
    }
}

TEST_F(ControlPropertiesTest, EveryChangeIsOneNamedStepRecordedBeforeIt) {
    // Mode 0 opens the control's own properties, indices 5 to 10, as the access test shows. It
    // also decides that the transparency row expects no step.
    control().setMode(0);
    // Result and step are separate. A repeated value returns true without a step, while a number
    // given as back colour returns false although its step has already been recorded.
    struct Case {
        std::int32_t index;
        tavo::GenericValue value;
        const char* step;  // "" none
        bool result;
    };
    // The order of the rows matters, because one control runs through them all: the second 12 for
    // property 2 makes no step just because the row before it stored 12.
    const std::vector<Case> cases = {
        {1, flag(false), "IDS_UNDO_ENABLE_GRID", true},
        {1, flag(false), "", true},  // the same again makes no step
        {2, number(12), "IDS_UNDO_HOR_GRID_STEP", true},
        {2, number(12), "", true},
        {2, flag(true), "", false},  // no number
        {3, number(9), "IDS_UNDO_VER_GRID_STEP", true},
        {4, number(3), "IDS_UNDO_DRAWGRID_MODE", true},
        {4, flag(true), "", false},
        {0, colour(0x203040), "IDS_UNDO_BACK_COLOR", true},
        {0, number(5), "IDS_UNDO_BACK_COLOR", false},  // recorded before the value is known to hold no colour
        {6, colour(0x102030), "IDS_UNDO_CHANGE_LINE_COLOR", true},
        {7, flag(true), "IDS_UNDO_READONLY", true},
        {7, flag(true), "", true},
        {8, flag(true), "IDS_UNDO_ENABLE", true},  // also for the present value
        {10, number(2), "IDS_UNDO_CHANGE_USEOUTPUT", true},
        {10, number(2), "IDS_UNDO_CHANGE_USEOUTPUT", true},
        {9, flag(true), "", true},  // in mode 0 transparency makes no step
        {5, number(1), "", true},   // no border in the value
    };
    for (const Case& c : cases) {
        // Taken anew for each row, so a row is judged by its own change alone.
        const std::size_t steps = control().undoCount();
        EXPECT_EQ(provider().setPropertyValue(c.index, c.value), c.result) << "property " << c.index;
        if (*c.step) {
            // Exactly one more: a change that recorded two steps would make the user undo twice.
            EXPECT_EQ(control().undoCount(), steps + 1) << "property " << c.index;
            EXPECT_EQ(lastStep(), c.step) << "property " << c.index;
        } else {
            EXPECT_EQ(control().undoCount(), steps) << "property " << c.index;
        }
    }
    // What the changes left, read back through the palette.
    EXPECT_FALSE(valueOf(1).getBoolean());
    // Still 12, although a later row offered a flag: a refused value leaves the stored one alone.
    // The same holds for the 3 of property 4.
    EXPECT_EQ(valueOf(2).getNumeric(), 12);
    EXPECT_EQ(valueOf(3).getNumeric(), 9);
    EXPECT_EQ(valueOf(4).getNumeric(), 3);
    EXPECT_TRUE(valueOf(7).getBoolean());
    EXPECT_TRUE(valueOf(8).getBoolean());
    // The transparency was changed even though mode 0 recorded no step for it.
    EXPECT_TRUE(valueOf(9).getBoolean());
    EXPECT_EQ(valueOf(10).getNumeric(), 2);
    tavo::Color border;
    // A colour comes back as an object value, so the control has to unpack it before it can be
    // compared.
    ASSERT_TRUE(control().readColorValue(valueOf(6), border));
    EXPECT_EQ(border, tavo::Color::fromRgb(0x102030));
}

TEST_F(ControlPropertiesTest, TheBackColourGoesToTheControlAndTheSchemasViewProperties) {
    FlowchartControl& c = control();
    // One change has to reach two places: the control, read back through the palette, and the view
    // properties of its schema, read directly.
    EXPECT_TRUE(provider().setPropertyValue(0, colour(0x203040)));
    tavo::Color shown;
    ASSERT_TRUE(c.readColorValue(valueOf(0), shown));
    EXPECT_EQ(shown, tavo::Color::fromRgb(0x203040));
    tavo::InterfacePtr<IUnknown> object;
    c.flowchartSchema->getViewProperties(object.put());
    auto properties = tavo::queryInterface<IViewProperties>(object.get());
    ASSERT_TRUE(properties);
    tavo::Color kept;
    // Index 0 of the view properties holds the back colour; if the control changed but this stayed
    // behind, the schema would keep the old colour.
    properties->getColor(0, kept);
    EXPECT_EQ(kept, tavo::Color::fromRgb(0x203040));
}

TEST_F(ControlPropertiesTest, AGridStepIsStoredAsEnteredAndUndoneToTheStepBefore) {
    FlowchartControl& c = control();
    // Set directly to give a known earlier step, 10, for the undo at the end to return to.
    c.setGridStepSize({10, 10});
    EXPECT_TRUE(provider().setPropertyValue(2, number(-5)));
    EXPECT_EQ(valueOf(2).getNumeric(), -5);
    // The stored step and the one in use differ: the palette reads back -5 as entered, while the
    // getter returns 1, so code asking for the step gets a positive number.
    EXPECT_EQ(c.getGridStepX(), 1);
    // The step was recorded before the change, so undo brings back 10.
    c.undo();
    EXPECT_EQ(valueOf(2).getNumeric(), 10);
}

TEST_F(ControlPropertiesTest, ChangesThatOthersShowAreAnnouncedToThePropertyListeners) {
    FlowchartControl& c = control();
    c.setMode(0);
    auto* sink = com::makeObject<testing_support::RecordingSink>();
    // The name begins each entry in the sink's log, hence "control all" and "control state 10"
    // below.
    sink->name = "control";
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(c.FindConnectionPoint(IItemPropertyEvents::iid, &point), S_OK);
    std::uint32_t cookie = 0;
    // The cookie identifies this connection and is needed to end it later.
    ASSERT_EQ(point->Advise(static_cast<IItemPropertyEvents*>(sink), &cookie), S_OK);
    struct Case {
        std::int32_t index;
        tavo::GenericValue value;
        std::vector<std::string> heard;
    };
    // Switching the grid or read-only affects other properties as well, so all are announced. The
    // output setting reports just its own index, and a grid step reports nothing.
    const std::vector<Case> cases = {
        {1, flag(false), {"control all"}},
        {7, flag(true), {"control all"}},
        {10, number(1), {"control state 10"}},
        {2, number(12), {}},
    };
    for (const Case& c : cases) {
        // Emptied before each change, so a row compares just the announcements that its own change
        // causes.
        sink->ownLog.clear();
        provider().setPropertyValue(c.index, c.value);
        EXPECT_EQ(sink->ownLog, c.heard) << "property " << c.index;
    }
    // The connection ends before the point and the sink are released. Both are raw pointers here,
    // so the test gives back their references by hand.
    point->Unadvise(cookie);
    point->Release();
    sink->Release();
}

}  // namespace
}  // namespace drafel::testing

namespace drafel::testing {
namespace {

TEST_F(ControlPropertiesTest, TransparencyIsAnUndoStepOutsideModeZeroAndAnnouncesPropertiesOneAndNine) {
    FlowchartControl& c = control();
    auto* sink = com::makeObject<testing_support::RecordingSink>();
    sink->name = "control";
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(c.FindConnectionPoint(IItemPropertyEvents::iid, &point), S_OK);
    std::uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IItemPropertyEvents*>(sink), &cookie), S_OK);
    const auto undoName = [&] {
        orsa::BasicString name;
        c.getUndoName(name);
        return orsa::toUtf8(name);
    };

    c.setMode(0);
    // One baseline serves the whole test. Neither the change in mode 0 nor the repeated value may
    // move it, so the later `steps + 1` belongs to the single real change in mode 1.
    const std::size_t steps = c.undoCount();
    c.setTransparent(true);
    EXPECT_TRUE(c.isTransparent());
    EXPECT_EQ(c.undoCount(), steps) << "the host's own edit of the form";
    // Mode 0 leaves out the undo step but not the announcement: listeners hear of properties 1 and
    // 9, in that order, in both modes.
    EXPECT_EQ(sink->ownLog, (std::vector<std::string>{"control changed 1", "control changed 9"}));

    c.setMode(1);
    // Clears the two entries from mode 0, so that an empty log after the next call proves its
    // silence.
    sink->ownLog.clear();
    c.setTransparent(true);
    EXPECT_TRUE(sink->ownLog.empty()) << "the same value changes nothing";
    EXPECT_EQ(c.undoCount(), steps);
    // The first real change outside mode 0, from true to false: it records one step and makes the
    // same two announcements.
    c.setTransparent(false);
    EXPECT_EQ(c.undoCount(), steps + 1);
    EXPECT_EQ(undoName(), "IDS_UNDO_CHANGE_TRANSPARENT");
    EXPECT_EQ(sink->ownLog, (std::vector<std::string>{"control changed 1", "control changed 9"}));
    // Brings back true, the value set in mode 0, although setting it then had made no step of its
    // own.
    c.undo();
    EXPECT_TRUE(c.isTransparent());

    // Both start as false, so the expected true values must have been written by the call, after
    // the undo restored transparency.
    bool first = false;
    bool second = false;
    c.getFlagPair(first, second);
    EXPECT_TRUE(first && second);
    point->Unadvise(cookie);
    point->Release();
    sink->Release();
}

}  // namespace
}  // namespace drafel::testing
