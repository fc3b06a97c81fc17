// The line's property list: the common properties it shows, its line style, label
// place and arrows with their records, editors, pictures, access, values and undo
// steps, and its part of the comparison and the difference report.
#include <climits>

#include "services/comparison.h"
#include "services/picture_service.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/text.h"
#include "tavo/value_objects.h"

#include "gdi/recording_gdi.h"
#include "services/line_class_registry.h"
#include "tavo/system.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "items/ConnectorLineTypeClass.h"
#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"

#include "LineFixture.h"

namespace drafel {

// GoogleTest finds this printer by argument-dependent lookup, so it stands in drafel rather than
// in the test namespaces below. Without it, a failed comparison of report lines would not show
// their text in readable form. The text goes through toUtf8 because the stream takes narrow
// characters.
void PrintTo(const DifferenceLine& line, std::ostream* out) {
    *out << "{" << line.kind << ", " << orsa::toUtf8(line.text) << "}";
}

namespace testing {
namespace {

// The four indices come from LineItem itself, so the tests follow a renumbering there. Only their
// place in the list of 20 is left to the other tests.
constexpr std::int32_t kStyle = LineItem::kLineStylePropertyIndex;
constexpr std::int32_t kTextLocation = LineItem::kTextLocationPropertyIndex;
constexpr std::int32_t kBeginArrow = LineItem::kBeginArrowPropertyIndex;
constexpr std::int32_t kEndArrow = LineItem::kEndArrowPropertyIndex;

// The palette's line-style editor: it keeps the classes it may offer and its rows.
class LineStyleEditor : public com::ComObjectRoot, public IChoiceEditor, public ILineStyleEditor {
  public:
    // The table lists the interfaces this object can be asked for and ends with endOfMap. It is
    // static because the caller gets its address and reads it after this function has returned.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LineStyleEditor, IChoiceEditor>(),
                                                  com::entry<LineStyleEditor, ILineStyleEditor>(), com::endOfMap()};
        return map;
    }
    // Empty until the line fills the editor through setAllowedClasses. drawSample reads the first
    // entry, so getPropertyValueList has to run on this editor before a sample is drawn.
    std::vector<GUID> allowed;
    // Both this and the flag below start at values the style test does not expect, so finding 9
    // rows and a set flag shows that the line made the calls.
    std::int32_t rows = 0;
    bool readOnly = false;

    void setAllowedClasses(const std::vector<GUID>& classes) override { allowed = classes; }
    void setListRows(std::int32_t count) override { rows = count; }
    void setReadOnly(bool flag) override { readOnly = flag; }
    // This setter and the other empty ones keep no trace of their calls, so a test using this
    // editor cannot tell whether the line made them.
    void setFirstFlag(bool) override {}
    void setMultiLine(bool) override {}
    void setMode(std::int32_t) override {}
    void setLayoutPair(std::int32_t, std::int32_t) override {}
    void setFurtherFlag(bool) override {}
    // The out parameter is set to null so that a caller does not go on with an uninitialised
    // pointer. This editor works with line classes and has no choice list to hand out.
    void getChoiceList(IValueList** list) override { *list = nullptr; }
    void setChoiceFlags(std::int32_t, std::int32_t) override {}

    // What the palette's picker shows in a row: a sample of one line type of the
    // first class it may offer, as the process's line-class registry has it.
    HRESULT drawSample(std::int32_t lineType, pixan::_VDC dc, const tavo::Rect& row, std::int32_t width,
                       COLORREF colour) {
        ILineClassRegistry* registry = getLineClassRegistry();
        tavo::InterfacePtr<ILineClass> lineClass;
        // The order of the conditions matters: the registry is tested before it is used, and the
        // list is tested for entries before allowed[0] is read. A missing registry, an editor not
        // yet filled and an unregistered class all end in E_FAIL with nothing drawn.
        if (!registry || allowed.empty() || FAILED(registry->findLineClass(allowed[0], lineClass.put()))) return E_FAIL;
        return lineClass->drawSample(lineType, dc, &row, 1, width, colour, 0);
    }
};

// A control that notes the model's end arrow when the undo step is taken.
class UndoHost : public FakeItemHost {
  public:
    // While this is null, undo steps are passed on without noting an arrow. A test sets it before
    // the change it wants to observe.
    tavo::InterfacePtr<ILineModel> watched;
    std::vector<std::int32_t> arrowAtSnapshot;
    void pushUndoSnapshot(const orsa::BasicString& step) override {
        // The arrow is read from the model at the moment of the call. If the line changed its
        // model before asking for the step, the new arrow would be noted here instead of the old
        // one. The call is then passed to the base class, whose log the test also compares.
        if (watched) arrowAtSnapshot.push_back(watched->getEndArrow());
        FakeItemHost::pushUndoSnapshot(step);
    }
};

// Both lines have the same two points and differ in the last argument, so a different answer comes
// from the kind of line and not from its shape. GoogleTest builds a new fixture for each test, so
// changes to these lines do not carry over, unlike changes to process-wide state.
class LinePropertiesTest : public LineFixture {
  protected:
    Element<RecordingLineItem> connection = addLine({{0, 0}, {50, 0}}, false);
    Element<RecordingLineItem> decorative = addLine({{0, 0}, {50, 0}}, true);

    static tavo::GenericValue number(int n) {
        tavo::GenericValue value;
        value.assign(n);
        return value;
    }
    static IValueList& choicesOf(const tavo::InterfacePtr<IUnknown>& editor) {
        // The list is dereferenced unchecked, so the editor has to be one made by
        // PropertyEditor::make with a choice list.
        return *platform::PropertyEditor::from(editor.get())->choiceList();
    }
    struct Choice {
        double value;
        std::string text;
        std::int32_t cell;  // -1 without a picture
        // The defaulted comparison goes member by member and lets whole vectors be compared at
        // once. Comparing the doubles exactly is fine here, since the values used are 0, 1 and 2,
        // which a double holds without rounding.
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    // Flattens a choice list into plain values, keeping its order, so a test checks values, texts,
    // pictures and sequence in one comparison. The filled end arrow, for example, becomes {1,
    // "IDS_PROPVAL_FILLED_CAP_STYLE", 0}.
    static std::vector<Choice> listed(IValueList& list) {
        std::vector<Choice> choices;
        for (std::int32_t i = 0; i < list.getItemCount(); ++i) {
            auto described = tavo::queryInterface<IStyleChoiceList>(list.getItem(i));
            auto picture = tavo::queryInterface<IPictureChoice>(list.getItem(i));
            tavo::Value value;
            orsa::BasicString text;
            described->getValue(value);
            described->getText(text);
            // A choice whose picture is not a strip cell, or that has none, gives a null cell here
            // and is listed with -1. The text positions rely on this.
            auto cell = tavo::queryInterface<IStripCell>(picture->getPicture());
            choices.push_back({value.getNumber(), orsa::toUtf8(text), cell ? cell->getCellIndex() : -1});
        }
        return choices;
    }
};

TEST_F(LinePropertiesTest, TwentyPropertiesNamedByTheKindOfLine) {
    IPropertyProvider& properties = *connection.item;
    EXPECT_EQ(properties.getPropertyCount(), 20);
    // A valid index is answered with itself and any other with -1. The pairs take both ends of the
    // range, the first index past it, and two negative ones, with INT_MIN as the extreme.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {19, 19}, {20, -1}, {-1, -1}, {INT_MIN, -1}};
    for (const auto& [index, answer] : cases) EXPECT_EQ(properties.checkPropertyIndex(index), answer) << index;
    orsa::BasicString name;
    connection.item->getTypeName(name);
    // The expected names are string ids and not wording, so the test does not depend on a
    // language.
    EXPECT_EQ(name, orsa::BasicString(u"IDS_CMD_CONNECTION_LINE"));
    decorative.item->getTypeName(name);
    EXPECT_EQ(name, orsa::BasicString(u"IDS_CMD_DECORATIVE_LINE"));
}

TEST_F(LinePropertiesTest, OwnDescriptorsWithTheirCategoriesNamesAndTypes) {
    struct Case {
        std::int32_t index;
        const char16_t* title;
        const char16_t* category;
        const char16_t* english;
        const char16_t* russian;
        GUID type;
    };
    // The type is written out here instead of being taken from a constant of the program, so a
    // change of the identifier makes this test fail.
    const GUID styleType = com::guid("2C5E5B32-50B5-4361-A35F-66AD774072F2");
    const Case cases[] = {
        {kLineColorProperty, u"IDS_PROP_LINE_COLOR", u"IDS_PROP_CATEGORY_APPEARANCE", u"LineColor", u"ЦветЛинии",
         propertytypes::kColor},
        {kStyle, u"IDS_PROPERTY_LINESTYLE", u"IDS_PROP_CATEGORY_APPEARANCE", u"Line", u"Линия", styleType},
        {kTextLocation, u"IDS_PROP_TEXT_POS", u"IDS_PROP_CATEGORY_BEHAVIOR", u"TextLocation", u"ПоложениеТекста",
         propertytypes::kTextField},
        {kBeginArrow, u"IDS_PROPERTY_BEGINARROW", u"IDS_PROP_CATEGORY_APPEARANCE", u"BeginArrow", u"СтрелкаНачала",
         propertytypes::kTextField},
        {kEndArrow, u"IDS_PROPERTY_ENDARROW", u"IDS_PROP_CATEGORY_APPEARANCE", u"EndArrow", u"СтрелкаКонца",
         propertytypes::kTextField},
    };
    for (const Case& c : cases) {
        // The record is new for each row, so a field the line leaves unfilled cannot pass with the
        // text of the row before.
        PaletteRecord record;
        connection.item->getPropertyDescriptor(c.index, record);
        EXPECT_EQ(record.title, orsa::BasicString(c.title)) << c.index;
        EXPECT_EQ(record.category, orsa::BasicString(c.category)) << c.index;
        EXPECT_EQ(record.kind, 1) << c.index;
        // This has to be an ASSERT, because the pointer is dereferenced in the next two checks.
        // Term 0 of the pair is the English script name and term 1 the Russian one.
        ASSERT_NE(record.scriptNamePair, nullptr);
        EXPECT_EQ(tavo::term_string(*record.scriptNamePair, 0), orsa::BasicString(c.english));
        EXPECT_EQ(tavo::term_string(*record.scriptNamePair, 1), orsa::BasicString(c.russian));
        // Zeroed first, so that a type the line does not fill in compares unequal instead of
        // holding leftover memory.
        GUID type{};
        connection.item->getPropertyType(c.index, type);
        EXPECT_EQ(type, c.type) << c.index;
    }
}

TEST_F(LinePropertiesTest, AccessByKindOfLineAndModeOfTheControl) {
    struct Case {
        bool decorative;
        bool flowchart;
        bool document;
        std::int32_t style, textLocation, arrows;
    };
    // Style and text location follow the mode alone: editable in flowchart or document mode,
    // otherwise just shown. The arrows follow the same rule on a decorative line, but stay hidden
    // on a connection line even in flowchart mode.
    const Case cases[] = {
        {false, false, false, kPropertyShown, kPropertyShown, kPropertyHidden},
        {false, true, false, kPropertyEditable, kPropertyEditable, kPropertyHidden},
        {true, false, false, kPropertyShown, kPropertyShown, kPropertyShown},
        {true, true, false, kPropertyEditable, kPropertyEditable, kPropertyEditable},
        {true, false, true, kPropertyEditable, kPropertyEditable, kPropertyEditable},
    };
    for (const Case& c : cases) {
        // The modes change on the host while the two lines stay the same objects, so the access
        // has to be worked out when it is asked for. A line that kept the answer from its creation
        // would fail from the second row on.
        host.owner.flowchartMode = c.flowchart;
        host.flowchartOrDocumentMode = c.document;
        LineItem& line = *(c.decorative ? decorative.item : connection.item);
        SCOPED_TRACE(::testing::Message() << c.decorative << c.flowchart << c.document);
        EXPECT_EQ(line.getPropertyAccess(kStyle), c.style);
        EXPECT_EQ(line.getPropertyAccess(kTextLocation), c.textLocation);
        EXPECT_EQ(line.getPropertyAccess(kBeginArrow), c.arrows);
        EXPECT_EQ(line.getPropertyAccess(kEndArrow), c.arrows);
        // What a line never shows: no back colour, frame, alignments, placement or transparency.
        for (std::int32_t index : {kBackColorProperty, kLeftProperty, kTopProperty, kWidthProperty, kHeightProperty,
                                   kHorizontalAlignProperty, kVerticalAlignProperty, kPicturePlacementProperty,
                                   kTransparentProperty})
            EXPECT_EQ(line.getPropertyAccess(index), kPropertyHidden) << index;
        // The line colour is checked just for being visible; whether it can be edited is left open
        // here.
        EXPECT_NE(line.getPropertyAccess(kLineColorProperty), kPropertyHidden);
    }
}

// The two lists have the same values and texts and differ in their pictures. The plain end uses
// cell 2 in both, while the filled head is cell 3 for the beginning and cell 0 for the end, and
// the unfilled one is cell 4 or cell 1.
TEST_F(LinePropertiesTest, ArrowListsShowTheHeadsOfTheirEnd) {
    const std::vector<Choice> beginHeads{{0, "IDS_PROPVAL_NONE_CAP_STYLE", 2},
                                         {1, "IDS_PROPVAL_FILLED_CAP_STYLE", 3},
                                         {2, "IDS_PROPVAL_UNFILLED_CAP_STYLE", 4}};
    const std::vector<Choice> endHeads{{0, "IDS_PROPVAL_NONE_CAP_STYLE", 2},
                                       {1, "IDS_PROPVAL_FILLED_CAP_STYLE", 0},
                                       {2, "IDS_PROPVAL_UNFILLED_CAP_STYLE", 1}};
    for (const auto& [index, heads] : {std::pair{kBeginArrow, beginHeads}, std::pair{kEndArrow, endHeads}}) {
        // A new editor for each arrow keeps the choices and the logged calls of the first out of
        // the second comparison. The log must hold exactly the one setChoiceFlags call.
        auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
        decorative.item->getPropertyValueList(index, editor.get());
        EXPECT_EQ(listed(choicesOf(editor)), heads) << index;
        EXPECT_EQ(platform::PropertyEditor::from(editor.get())->calls(),
                  std::vector<std::string>{"setChoiceFlags:1,1"});
    }
    // Every head is cut from the one strip picture.
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    decorative.item->getPropertyValueList(kEndArrow, editor.get());
    // The way from a choice to the strip goes through three objects: item 1, the filled head,
    // gives its picture, the picture is a cell, and the cell names the image it is cut from. The
    // 100 percent checked below means the strip is used unscaled.
    auto cell = tavo::queryInterface<IStripCell>(
        tavo::queryInterface<IPictureChoice>(choicesOf(editor).getItem(1))->getPicture());
    auto image = tavo::queryInterface<IPictureImage>(cell->getSourceImage());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPicture().url().text(), orsa::BasicString(u"tqres://drafel/lineEnds.png"));
    EXPECT_EQ(image->getPercent(), 100);
}

TEST_F(LinePropertiesTest, WithoutTheStripPictureTheArrowListIsEmptyAndStillLocked) {
    // The picture is made unavailable before the list is asked for, since the line looks for it
    // while filling the editor.
    platform::PictureService::from(getPictureService())->setUnavailable(u"tqres://drafel/lineEnds.png");
    host.owner.readOnly = true;
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    decorative.item->getPropertyValueList(kBeginArrow, editor.get());
    EXPECT_EQ(choicesOf(editor).getItemCount(), 0);
    // The lock is checked together with the empty list because a line that gave up at the missing
    // picture would leave the editor open for changes on a read-only control.
    EXPECT_TRUE(platform::PropertyEditor::from(editor.get())->isReadOnly());
}

TEST_F(LinePropertiesTest, TextPositionsAreTwoChoicesWithoutPictures) {
    auto editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    connection.item->getPropertyValueList(kTextLocation, editor.get());
    EXPECT_EQ(listed(choicesOf(editor)), (std::vector<Choice>{{0, "IDS_PROPVAL_TEXTPOS_FIRST_SEGMENT", -1},
                                                              {1, "IDS_PROPVAL_TEXTPOS_CENTER_LINE", -1}}));
}

TEST_F(LinePropertiesTest, TheStyleEditorOffersConnectorLinesOnly) {
    auto editor = tavo::InterfacePtr<ILineStyleEditor>::adopt(com::makeObject<LineStyleEditor>());
    // The cast is valid because the object was just made as a LineStyleEditor. The raw pointer
    // gives access to the noted fields and may be used as long as editor holds the object.
    auto* styles = static_cast<LineStyleEditor*>(editor.get());
    host.owner.readOnly = true;
    connection.item->getPropertyValueList(kStyle, editor.get());
    // Comparing the whole vector also rules out further classes after the connector line.
    EXPECT_EQ(styles->allowed, std::vector<GUID>{com::guid("E45C0CD8-A878-4BCB-8E1A-AF934481E1CC")});
    EXPECT_EQ(styles->rows, 9);
    EXPECT_TRUE(styles->readOnly);

    // An editor that is no line-style editor is left alone, unlocked too.
    auto plain = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    // The host is still read-only from above, so this shows that the lock, too, is skipped when
    // the editor does not offer the style interface.
    connection.item->getPropertyValueList(kStyle, plain.get());
    EXPECT_TRUE(platform::PropertyEditor::from(plain.get())->calls().empty());
}

// The samples the style editor draws for the class a line offers are the connector
// lines, with the pen each line type stands for: a solid one-pixel line with a
// geometric pen, a patterned one with a cosmetic pen on the older systems (version
// codes 0 to 3) and a geometric one on the others, a wide line as one-pixel strokes.
TEST_F(LinePropertiesTest, TheStyleEditorsSamplesAreConnectorLinesWithTheirPens) {
    // The GDI in use and the system version are process-wide and would reach later tests. Both are
    // saved here and put back at the end.
    IVirtualGdi* const savedGdi = moduleVirtualGdi;
    const int savedVersion = tavo::detect_win_ver();
    platform::RecordingGdi& gdi = platform::processGdi();
    moduleVirtualGdi = &gdi;
    // drawSample looks the class up in the process's registry, so it has to be registered before
    // the first sample. It is revoked again below.
    ASSERT_EQ(registerConnectorLineClass(getLineClassRegistry()), S_OK);
    const pixan::_VDC dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);

    auto editor = tavo::InterfacePtr<ILineStyleEditor>::adopt(com::makeObject<LineStyleEditor>());
    auto* styles = static_cast<LineStyleEditor*>(editor.get());
    // This call gives the editor its class list; without it every drawSample below would return
    // E_FAIL.
    connection.item->getPropertyValueList(kStyle, editor.get());

    struct Case {
        std::int32_t lineType;
        std::int32_t width;
        int version;
        DWORD style;
        bool geometric;
    };
    // Type 2 at width 1 appears twice to show the effect of the version: a cosmetic dash for code
    // 2, a geometric one for code 10. The last row shows that width goes first: three pixels of
    // dots on version 10 are drawn with pens that are not geometric. Type 0 still makes its one
    // stroke, with a null pen.
    const Case cases[] = {
        {0, 1, 2, PS_NULL, false},      {1, 1, 2, PS_SOLID, true},   {2, 1, 2, PS_DASH, false},
        {3, 1, 2, PS_DOT, false},       {4, 1, 2, PS_DASHDOT, false}, {5, 1, 2, PS_DASHDOTDOT, false},
        {9, 1, 2, PS_SOLID, true},      {2, 1, 10, PS_DASH, true},   {3, 3, 10, PS_DOT, false},
    };
    // The three channels differ, so a swap of red and blue would be noticed.
    const COLORREF colour = RGB(10, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.lineType << " width " << c.width << " version " << c.version);
        // The version is set before drawing because the choice of pen depends on it.
        tavo::set_win_ver(c.version);
        // The display list keeps growing over the cases. Counting from its present size leaves out
        // the strokes of earlier rows, which would otherwise make the second row find two pens
        // instead of one.
        const std::size_t before = gdi.displayList(dc).size();
        ASSERT_EQ(styles->drawSample(c.lineType, dc, {0, 0, 60, 16}, c.width, colour), S_OK);
        const std::vector<platform::GdiCall> all = gdi.displayList(dc);
        std::vector<pixan::HPEN> pens;
        for (std::size_t i = before; i < all.size(); ++i)
            if (all[i].operation == "lineTo") pens.push_back(all[i].pen);
        // An ASSERT, since pens[0] is read next. Width 3 must give three lineTo calls; the first
        // one's pen stands for the others in the checks that follow.
        ASSERT_EQ(pens.size(), static_cast<std::size_t>(c.width)) << "one stroke per pixel of width";
        const auto pen = gdi.describeObject(pens[0]);
        ASSERT_TRUE(pen);
        EXPECT_EQ(pen->dashStyle(), c.style);
        EXPECT_EQ(pen->isGeometricPen(), c.geometric);
        // An extended pen is created from a brush description and has its colour there, while a
        // simple pen holds the colour itself, so the place to look depends on how the pen was
        // made.
        EXPECT_EQ(pen->extended ? pen->brush.color : pen->penColour, colour);
    }

    gdi.deleteDC(dc);
    getLineClassRegistry()->revokeLineClass(kConnectorLineTypeClassId);
    tavo::set_win_ver(savedVersion);
    moduleVirtualGdi = savedGdi;
}

TEST_F(LinePropertiesTest, ValuesReadAndWriteTheLineModel) {
    auto model = lineModel(decorative);
    model->setLineStyle({2, 3});
    model->setTextLocation(1);
    // The two arrows get different values, so reading one in place of the other would be noticed.
    model->setBeginArrow(2);
    model->setEndArrow(1);
    tavo::GenericValue value;
    decorative.item->getPropertyValue(kStyle, value);
    // The style travels as an object inside the value, unlike the three numeric properties below.
    // It is dereferenced next, so a value without such an object has to end the test here.
    auto style = tavo::queryInterface<IPictureProvider>(value.getObject());
    ASSERT_TRUE(style);
    tavo::TqLine read;
    style->getLine(read);
    EXPECT_EQ(read, (tavo::TqLine{2, 3}));
    for (const auto& [index, expected] : {std::pair{kTextLocation, 1}, {kBeginArrow, 2}, {kEndArrow, 1}}) {
        decorative.item->getPropertyValue(index, value);
        EXPECT_EQ(value.getNumeric(), expected) << index;
    }

    // {4, 1} differs from the stored {2, 3} in both parts, so the model read back below shows that
    // both were taken over.
    style->setLine({4, 1});
    tavo::GenericValue carried;
    carried.assign(static_cast<IUnknown*>(style.get()));
    EXPECT_TRUE(decorative.item->setPropertyValue(kStyle, carried));
    tavo::TqLine stored;
    model->getLineStyle(stored);
    EXPECT_EQ(stored, (tavo::TqLine{4, 1}));
    // The result is true although nothing is stored: it says that the property is known, not that
    // its value changed. Index 20, the first past the list, gives false at the end of this test.
    EXPECT_TRUE(decorative.item->setPropertyValue(kStyle, number(7)));
    model->getLineStyle(stored);
    EXPECT_EQ(stored, (tavo::TqLine{4, 1})) << "a value without a line keeps the style";

    // Each number differs from the one in the model: the text location goes from 1 to 0, the begin
    // arrow from 2 to 1 and the end arrow from 1 to 2. A write that did nothing would therefore be
    // seen.
    EXPECT_TRUE(decorative.item->setPropertyValue(kTextLocation, number(0)));
    EXPECT_TRUE(decorative.item->setPropertyValue(kBeginArrow, number(1)));
    EXPECT_TRUE(decorative.item->setPropertyValue(kEndArrow, number(2)));
    EXPECT_EQ(model->getTextLocation(), 0);
    EXPECT_EQ(model->getBeginArrow(), 1);
    EXPECT_EQ(model->getEndArrow(), 2);
    EXPECT_FALSE(decorative.item->setPropertyValue(20, number(1)));
}

TEST_F(LinePropertiesTest, EachChangeIsOneNamedUndoStepTakenBeforeTheModelChanges) {
    // The decorative line belongs to the fixture and outlives this local control. Setting its
    // owner to null further down therefore also keeps it from holding the address of a destroyed
    // object.
    UndoHost control;
    control.watched = lineModel(decorative);
    decorative.item->setOwner(&control);
    // Setting the model directly takes no undo step, so the log still starts with the property
    // change. The end arrow is 1 here, the change makes it 2, and the snapshot must have seen 1.
    control.watched->setEndArrow(1);
    EXPECT_TRUE(decorative.item->setPropertyValue(kEndArrow, number(2)));
    // The order is part of the check: the undo step comes first, then the redraw, then the command
    // state.
    EXPECT_EQ(control.calls, (std::vector<std::string>{"pushUndoSnapshot:IDS_UNDO_CHANGE_LINE_CAP", "redraw:0",
                                                       "updateCommandState"}));
    EXPECT_EQ(control.arrowAtSnapshot, std::vector<std::int32_t>{1});
    EXPECT_EQ(control.watched->getEndArrow(), 2);

    control.calls.clear();
    decorative.item->setPropertyValue(kBeginArrow, number(2));
    decorative.item->setPropertyValue(kTextLocation, number(1));
    // The number carries no line, so the style stays as it is, yet the step, the redraw and the
    // update are still expected. The undo step does not depend on an actual difference.
    decorative.item->setPropertyValue(kStyle, number(0));
    EXPECT_EQ(control.calls,
              (std::vector<std::string>{"pushUndoSnapshot:IDS_UNDO_CHANGE_LINE_CAP", "redraw:0", "updateCommandState",
                                        "pushUndoSnapshot:IDS_UNDO_CHANGE_TEXT_POS", "redraw:0", "updateCommandState",
                                        "pushUndoSnapshot:IDS_UNDO_CHANGE_LINE_STYLE", "redraw:0",
                                        "updateCommandState"}));

    // Without a control the value is still applied, with no step and no redraw.
    decorative.item->setOwner(nullptr);
    // The log still holds the nine calls of the three changes above, which would hide whether the
    // next change adds one.
    control.calls.clear();
    decorative.item->setPropertyValue(kEndArrow, number(0));
    EXPECT_EQ(control.watched->getEndArrow(), 0);
    EXPECT_TRUE(control.calls.empty());
}

// A comparer whose note texts name their code.
class Comparer : public com::ComObjectRoot, public IValueComparer, public IDifferenceCollector {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Comparer, IValueComparer>(),
                                                  com::entry<Comparer, IDifferenceCollector>(), com::endOfMap()};
        return map;
    }
    // Colours, fonts and borders are compared by plain equality, and their describing methods
    // leave the texts untouched, so this comparer adds no wording of its own for them.
    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    void describeColors(std::int32_t, std::int32_t, const tavo::Color&, const tavo::Color&, orsa::BasicString&,
                        orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font&, const tavo::Font&, orsa::BasicString&,
                       orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) override { return a == b; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&, orsa::BasicString&,
                         orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    // The fixed words here and in the next method would show up in a report that took its labels
    // from the comparer. The expected labels are string ids instead.
    void getPropertyLabel(std::int32_t, orsa::BasicString& text) override { text = u"label"; }
    void getStandardPropertyLabel(std::int32_t, orsa::BasicString& text) override { text = u"standard"; }
    void getBoolText(bool value, orsa::BasicString& text) override { text = value ? u"yes" : u"no"; }
    // The code is written in decimal after a fixed word, so a report line shows which note was
    // asked for: code 0 gives "differs 0". The assignment comes first and replaces what the string
    // held.
    void getNoteText(std::int32_t code, orsa::BasicString& text) override {
        text = u"differs ";
        text.append(tavo::string_ito(code, 10));
    }
};

TEST_F(LinePropertiesTest, LinesDifferingInOneArrowCompareUnequalWithOneReportEntry) {
    auto other = addLine({{0, 0}, {50, 0}}, true);
    auto comparer = tavo::InterfacePtr<IValueComparer>::adopt(com::makeObject<Comparer>());
    // The cast goes through ILineItem to name one definite path to IUnknown, as the item
    // implements several interfaces.
    IUnknown* otherObject = static_cast<ILineItem*>(other.item);
    const tavo::LocaleKeySet languages;
    // The starting point has to hold, or the inequalities below would prove nothing: lines that
    // differed from the outset would be unequal whatever the change.
    ASSERT_TRUE(decorative.item->isEqualTo(otherObject, comparer.get(), languages)) << "alike to begin with";
    std::vector<DifferenceLine> lines;
    decorative.item->listDifferences(otherObject, comparer.get(), nullptr, languages, lines);
    EXPECT_TRUE(lines.empty());

    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(ILineModel&);
        const char16_t* label;
    };
    const Case cases[] = {
        {"style", [](ILineModel& m) { m.setLineStyle({3, 2}); }, u"IDS_LINE_STYLE"},
        {"text location", [](ILineModel& m) { m.setTextLocation(1); }, u"IDS_STR_TEXT_POS"},
        {"begin arrow", [](ILineModel& m) { m.setBeginArrow(1); }, u"IDS_PROP_BEGINARROW"},
        {"end arrow", [](ILineModel& m) { m.setEndArrow(2); }, u"IDS_PROP_ENDARROW"},
    };
    for (const Case& c : cases) {
        // Each row starts from a new line equal to the decorative one. If one line were changed
        // over and over, the differences would pile up and the third row would report three of
        // them.
        auto changed = addLine({{0, 0}, {50, 0}}, true);
        c.change(*lineModel(changed));
        IUnknown* changedObject = static_cast<ILineItem*>(changed.item);
        EXPECT_FALSE(decorative.item->isEqualTo(changedObject, comparer.get(), languages)) << c.name;
        // Emptied so that the comparison sees just the lines of this row.
        lines.clear();
        decorative.item->listDifferences(changedObject, comparer.get(), nullptr, languages, lines);
        // One difference makes two lines, in this order: the label of the property and the note
        // for code 0. Comparing the whole vector also shows that the three unchanged properties
        // add nothing.
        EXPECT_EQ(lines, (std::vector<DifferenceLine>{{DifferenceLine::kLabel, c.label},
                                                      {DifferenceLine::kNote, u"differs 0"}}))
            << c.name;
    }
}

}  // namespace
}  // namespace testing
}  // namespace drafel
