// Setting common properties: each change is one undo step asked for before the
// change, then the repaint and refreshes; the frame arithmetic of Left, Top, Width
// and Height; renaming with the caption that follows the name; refused names; values
// of the wrong kind; a palette edit of several selected items.
#include "PropertyFixture.h"

#include <functional>

#include "tavo/value_objects.h"

namespace drafel::testing {
namespace {

using Calls = std::vector<std::string>;

// The holder is created through the current process, so this may run only while a fixture is
// alive; the fixture's destructor resets that process to null.
tavo::GenericValue colourValue(const tavo::Color& colour) {
    tavo::InterfacePtr<IColorValue> value;
    tavo::current_process()->createObject(com::guid("9CD510C5-ABFC-11D4-9434-004095E12FC7"), IColorValue::iid,
                                          value.putVoid());
    value->setColor(colour);
    return objectValue(value.get());
}

// Wraps the text in an object holder, the kind that Caption and ToolTip take; a textValue holds a
// plain string instead.
tavo::GenericValue localValue(const tavo::LocalWString& text) {
    return objectValue(tavo::create_local_str_val(text).get());
}

tavo::LocalWString inLanguage(const char16_t* code, const char16_t* text) {
    tavo::LocalWString local;
    local.setString(code, text);
    return local;
}

class PropertySetters : public PropertyFixture {
  protected:
    orsa::BasicString titleOf(SchemaItem& item) {
        orsa::BasicString title;
        item.getTitle(title);
        return title;
    }
    tavo::Rect frameOf(IItemModel& model) {
        tavo::Rect frame{};
        model.getRect(frame);
        return frame;
    }
};

// --- Left, Top, Width, Height -------------------------------------------------------------

TEST_F(PropertySetters, PositionArithmetic) {
    // Rectangles are left, top, right, bottom, so the starting frame {10, 10, 40, 30} is 30 wide
    // and 20 high. A move keeps the size: Left 0 gives right 0 + 30 = 30, Top 25 gives bottom 25 +
    // 20 = 45. A resize keeps the left top corner: Width 50 gives right 10 + 50 = 60, and Width -4
    // puts the right edge at 6, left of the left edge.
    struct Case {
        std::int32_t index;
        double n;
        tavo::Rect expected;
        const char* step;
    } const cases[] = {
        {kWidthProperty, 50, {10, 10, 60, 30}, "IDS_UNDO_CHANGE_SIZE"},
        {kHeightProperty, 5, {10, 10, 40, 15}, "IDS_UNDO_CHANGE_SIZE"},
        {kLeftProperty, 0, {0, 10, 30, 30}, "IDS_UNDO_MOVE"},
        {kTopProperty, 25, {10, 25, 40, 45}, "IDS_UNDO_MOVE"},
        {kLeftProperty, -7, {-7, 10, 23, 30}, "IDS_UNDO_MOVE"},    // no sign check
        {kWidthProperty, -4, {10, 10, 6, 30}, "IDS_UNDO_CHANGE_SIZE"},  // nor a minimum size
        {kWidthProperty, 30.9, {10, 10, 40, 30}, "IDS_UNDO_CHANGE_SIZE"},  // cut to 30: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Element element = addItem();
        element.model->setRect({10, 10, 40, 30});
        host.calls.clear();
        EXPECT_TRUE(element.item->setPropertyValue(c.index, numberValue(c.n)));
        EXPECT_EQ(frameOf(*element.model), c.expected);
        // The list is the same for the 30.9 case: the step is recorded and the command state
        // refreshed even when the frame ends up unchanged.
        EXPECT_EQ(host.calls, (Calls{std::string("pushUndoSnapshot:") + c.step, "noteSelectedItemChanged",
                                     "updateCommandState"}));
    }
}

TEST_F(PropertySetters, AnUnchangedFrameIsNotStoredAgain) {
    Element element = addItem();
    element.model->setRect({10, 10, 40, 30});
    const std::pair<std::int32_t, double> unchanged[] = {
        {kLeftProperty, 10}, {kTopProperty, 10}, {kWidthProperty, 30}, {kHeightProperty, 20}};
    for (const auto& [index, n] : unchanged) element.item->setPropertyValue(index, numberValue(n));
    // Zero here also shows that setRect on the model bypasses the counting override. The move to
    // 11 then proves that the counter does work.
    EXPECT_EQ(element.item->frameStores, 0);
    element.item->setPropertyValue(kLeftProperty, numberValue(11));
    EXPECT_EQ(element.item->frameStores, 1);
}

// --- Name ---------------------------------------------------------------------------------

TEST_F(PropertySetters, RenamingCarriesACaptionMadeFromTheOldNameAlong) {
    // The caption made from a name splits it at the capitals and lowers the later ones: OrderCheck
    // gives "Order check". A rename replaces the caption when it is empty or exactly equal to the
    // one made from the old name; other text stays.
    struct Case {
        const char16_t* caption;
        const char16_t* expected;
        bool titleChanged;
    } const cases[] = {
        {u"Order check", u"Payment check", true},  // the synonym of the old name
        {u"", u"Payment check", true},             // none yet
        {u"Check the order", u"Check the order", false},
        {u"order check", u"order check", false},   // the synonym differs in case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(orsa::toUtf8(c.caption));
        // Names are unique within a schema, so without a fresh one the second case would be
        // refused: the item of the first case already holds PaymentCheck.
        newSchema();
        Element element = addItem();
        giveLanguage(*element.item, u"en");
        ASSERT_TRUE(element.model->setName(u"OrderCheck"));
        element.item->setTitle(c.caption);
        auto listener = listenTo(*element.item);
        host.calls.clear();

        EXPECT_TRUE(element.item->setPropertyValue(kNameProperty, textValue(u"PaymentCheck")));
        EXPECT_EQ(orsa::toUtf8(element.item->getName()), "PaymentCheck");
        EXPECT_EQ(titleOf(*element.item), orsa::BasicString(c.expected));
        EXPECT_EQ(host.calls.front(), "pushUndoSnapshot:IDS_UNDO_CHANGE_CODE");
        EXPECT_EQ(host.count("pushUndoSnapshot"), 1u);
        EXPECT_EQ(host.calls.back(), "updateCommandState");
        // When the caption follows, two codes are expected in this order, task description before
        // title; a kept caption sends none, although the name did change.
        if (c.titleChanged) {
            // The item base keeps no task description: the empty one follows the title.
            EXPECT_EQ(listener->changed, (std::vector<std::int32_t>{kTaskDescriptionChangedCode, kTitleChangedCode}));
        } else {
            EXPECT_TRUE(listener->changed.empty());
        }
        EXPECT_TRUE(messages().empty());
    }
}

// Setting the current name again is not a rename, but it fills an empty title from the name. The
// step is therefore the title's, not the name's, and the title code comes alone, without the task
// description code.
TEST_F(PropertySetters, TheSameNameAgainNamesAnUntitledItemAfterIt) {
    Element element = addItem();
    giveLanguage(*element.item, u"en");
    ASSERT_TRUE(element.model->setName(u"SendInvoice"));
    auto listener = listenTo(*element.item);

    EXPECT_TRUE(element.item->setPropertyValue(kNameProperty, textValue(u"SendInvoice")));
    EXPECT_EQ(orsa::toUtf8(titleOf(*element.item)), "Send invoice");
    EXPECT_EQ(host.calls, (Calls{"pushUndoSnapshot:IDS_UNDO_CHANGE_ITEM_TITLE", "redraw:0", "updateCommandState"}));
    EXPECT_EQ(listener->changed, std::vector<std::int32_t>{kTitleChangedCode});

    // With a title it changes nothing at all.
    host.calls.clear();
    element.item->setTitle(u"Invoice out");
    EXPECT_TRUE(element.item->setPropertyValue(kNameProperty, textValue(u"SendInvoice")));
    EXPECT_EQ(orsa::toUtf8(titleOf(*element.item)), "Invoice out");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PropertySetters, AnInvalidNameIsReportedAndChangesNothing) {
    for (const char16_t* name : {u"1st", u"two words", u"", u"a-b", u"Ok?"}) {
        SCOPED_TRACE(orsa::toUtf8(name));
        newSchema();
        Element element = addItem();
        giveLanguage(*element.item, u"en");
        ASSERT_TRUE(element.model->setName(u"Approve"));
        // This title equals the caption made from the name, the case in which a rename would carry
        // it along, so the check below shows that a refused name does not touch it.
        element.item->setTitle(u"Approve");
        auto listener = listenTo(*element.item);
        host.calls.clear();
        // The message log outlives newSchema and one message is expected per name, so the messages
        // of earlier passes have to be wiped.
        platform::UIService::from(getUIService())->log().clear();

        // The answer is true even though the name is refused: the message box reports the refusal,
        // the return value does not.
        EXPECT_TRUE(element.item->setPropertyValue(kNameProperty, textValue(name)));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].rfind("message: IDS_INVALID_IDENTIFIER", 0), 0u) << messages()[0];
        EXPECT_EQ(orsa::toUtf8(element.item->getName()), "Approve");
        EXPECT_EQ(orsa::toUtf8(titleOf(*element.item)), "Approve");
        EXPECT_TRUE(host.calls.empty());
        EXPECT_TRUE(listener->changed.empty());
    }
}

// The form of the name is accepted, so the step is recorded before the clash is reported. The
// refusal then ends the work: no refresh follows the step, and the untitled item is not given a
// caption.
TEST_F(PropertySetters, ANameInUseIsReportedAfterItsUndoStep) {
    Element first = addItem();
    Element second = addItem();
    giveLanguage(*second.item, u"en");
    ASSERT_TRUE(first.model->setName(u"Taken"));
    ASSERT_TRUE(second.model->setName(u"Free"));
    host.calls.clear();

    EXPECT_TRUE(second.item->setPropertyValue(kNameProperty, textValue(u"Taken")));
    EXPECT_EQ(orsa::toUtf8(second.item->getName()), "Free");
    EXPECT_TRUE(titleOf(*second.item).empty());
    EXPECT_EQ(host.calls, Calls{"pushUndoSnapshot:IDS_UNDO_CHANGE_CODE"});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("message: IDS_NONUNIQUE_IDENTIFIER", 0), 0u) << messages()[0];
}

// --- Caption, colours, font, tooltip ------------------------------------------------------

TEST_F(PropertySetters, CaptionTakesTheWholeMultiLanguageString) {
    Element element = addItem();
    giveLanguage(*element.item, u"ru");
    auto listener = listenTo(*element.item);
    tavo::LocalWString caption = inLanguage(u"ru", u"Согласование");
    caption.setString(u"en", u"Approval");

    EXPECT_TRUE(element.item->setPropertyValue(kCaptionProperty, localValue(caption)));
    tavo::LocalWString stored;
    element.model->getTitleText(stored);
    EXPECT_EQ(stored, caption);
    EXPECT_EQ(host.calls, (Calls{"pushUndoSnapshot:IDS_UNDO_CHANGE_ITEM_TITLE", "redraw:0", "updateCommandState"}));
    // The new main text differs: the (empty) task description follows; the caption
    // itself is not announced as a further change.
    EXPECT_EQ(listener->changed, std::vector<std::int32_t>{kTaskDescriptionChangedCode});
}

TEST_F(PropertySetters, ValuesOfTheWrongKind) {
    Element element = addItem();
    giveLanguage(*element.item, u"en");
    element.item->setTitle(u"Kept");
    element.model->setColor(0, tavo::Color::fromRgb(0x123456));
    tavo::Font font(0, 0L);
    font.faceName = u"Kept";
    element.model->setFont(font);
    element.model->setToolTip(inLanguage(u"en", u"Kept"));
    // A plain string where these properties expect an object. The reactions differ: a colour
    // answers false but resets and records, Caption answers false and does nothing, Font answers
    // true and does nothing, ToolTip answers true and records a step while its text stays. The
    // answer alone does not tell whether anything changed.
    const tavo::GenericValue wrong = textValue(u"not an object");

    // A colour property resets the colour to the default and answers false.
    EXPECT_FALSE(element.item->setPropertyValue(kBackColorProperty, wrong));
    // Starts from a colour that is set, so that a getColor that wrote nothing would not pass for
    // the default.
    tavo::Color back = tavo::Color::fromRgb(1);
    element.model->getColor(0, back);
    EXPECT_EQ(back, tavo::Color());
    EXPECT_EQ(host.calls.front(), "pushUndoSnapshot:IDS_UNDO_CHANGE_ITEM_BACK_COLOR");

    // The caption answers false and nothing happens.
    host.calls.clear();
    EXPECT_FALSE(element.item->setPropertyValue(kCaptionProperty, wrong));
    EXPECT_EQ(orsa::toUtf8(titleOf(*element.item)), "Kept");
    EXPECT_TRUE(host.calls.empty());

    // The font changes nothing and records nothing.
    EXPECT_TRUE(element.item->setPropertyValue(kFontProperty, wrong));
    tavo::Font stored;
    element.model->getFont(stored);
    EXPECT_EQ(stored, font);
    EXPECT_TRUE(host.calls.empty());

    // The tooltip records its step all the same.
    EXPECT_TRUE(element.item->setPropertyValue(kToolTipProperty, wrong));
    tavo::LocalWString tip;
    element.model->getToolTip(tip);
    EXPECT_EQ(tip, inLanguage(u"en", u"Kept"));
    EXPECT_EQ(host.calls, (Calls{"pushUndoSnapshot:IDS_UNDO_CHANGE_TOOLTIP", "redraw:0", "updateFrameCommands",
                                 "updateCommandState"}));
}

// --- steps of every setter ----------------------------------------------------------------

TEST_F(PropertySetters, EachSetterRecordsItsStepFirstThenRefreshes) {
    tavo::InterfacePtr<IFontValue> fontHolder;
    process->createObject(com::guid("9CD510C6-ABFC-11D4-9434-004095E12FC7"), IFontValue::iid, fontHolder.putVoid());
    tavo::Font font(0, 0L);
    font.faceName = u"Mono";
    fontHolder->setFont(font);
    tavo::GenericValue yes;
    yes.assign(true);

    struct Case {
        std::int32_t index;
        tavo::GenericValue value;
        Calls calls;
        // Reads the model back, since the call list alone would not show that the value arrived.
        // Some of these capture blue and font by reference; both are declared before the table and
        // so outlive it.
        std::function<bool(IItemModel&)> applied;
    };
    const tavo::Color blue = tavo::Color::fromRgb(0xFF0000);
    // The lists are compared whole, so count and order matter. Each starts with its snapshot and
    // ends with updateCommandState; between them a colour repaints twice, the font refreshes the
    // format state before its repaint, the horizontal alignment after it, and the vertical
    // alignment not at all.
    const Case cases[] = {
        {kBackColorProperty, colourValue(blue),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_ITEM_BACK_COLOR", "redraw:0", "redraw:0", "updateCommandState"},
         [&](IItemModel& m) { tavo::Color c; m.getColor(0, c); return c == blue; }},
        {kLineColorProperty, colourValue(blue),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_LINE_COLOR", "redraw:0", "redraw:0", "updateCommandState"},
         [&](IItemModel& m) { tavo::Color c; m.getColor(1, c); return c == blue; }},
        {kTextColorProperty, colourValue(blue),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_TEXT_COLOR", "redraw:0", "redraw:0", "updateCommandState"},
         [&](IItemModel& m) { tavo::Color c; m.getColor(2, c); return c == blue; }},
        {kFontProperty, objectValue(fontHolder.get()),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_FONT", "refreshFormatState", "redraw:0", "updateCommandState"},
         [&](IItemModel& m) { tavo::Font f; m.getFont(f); return f == font; }},
        {kToolTipProperty, localValue(inLanguage(u"en", u"Tip")),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_TOOLTIP", "redraw:0", "updateFrameCommands", "updateCommandState"},
         [](IItemModel& m) { tavo::LocalWString t; m.getToolTip(t); return t == inLanguage(u"en", u"Tip"); }},
        {kHorizontalAlignProperty, numberValue(2),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_HALIGN", "redraw:0", "refreshFormatState", "updateCommandState"},
         [](IItemModel& m) { return m.getHAlign() == 2; }},
        {kVerticalAlignProperty, numberValue(1),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_VALIGN", "redraw:0", "updateCommandState"},
         [](IItemModel& m) { return m.getVAlign() == 1; }},
        {kPicturePlacementProperty, numberValue(5),
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_PICTURE_POSITION", "redraw:0", "updateCommandState"},
         [](IItemModel& m) { return m.getPicturePlacement() == 5; }},
        {kTransparentProperty, yes,
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_TRANSPARENT", "redraw:0", "refreshFormatState", "redraw:0",
          "updateCommandState"},
         [](IItemModel& m) { return m.getTransparent(); }},
        {kHyperlinkProperty, yes,
         {"pushUndoSnapshot:IDS_UNDO_CHANGE_HYPERLINK", "redraw:0", "redraw:0", "updateCommandState"},
         [](IItemModel& m) { return m.getHyperlink(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Element element = addItem();
        host.calls.clear();
        EXPECT_TRUE(element.item->setPropertyValue(c.index, c.value));
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(c.applied(*element.model));
    }
}

TEST_F(PropertySetters, WithoutAControlTheChangeStillHappens) {
    // No owner is set, so the item has no control to ask for a snapshot or a repaint. The value
    // must reach the model all the same, and so must the frame: 0 + 25 gives right 25.
    Element element = addItem(false);
    EXPECT_TRUE(element.item->setPropertyValue(kVerticalAlignProperty, numberValue(2)));
    EXPECT_EQ(element.model->getVAlign(), 2);
    element.model->setRect({0, 0, 10, 10});
    EXPECT_TRUE(element.item->setPropertyValue(kWidthProperty, numberValue(25)));
    EXPECT_EQ(frameOf(*element.model), (tavo::Rect{0, 0, 25, 10}));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PropertySetters, OutOfRangeIsRefusedAndChangesNothing) {
    Element element = addItem();
    element.model->setRect({0, 0, 10, 10});
    // Both sides of the list are tried; -1 and 16 would catch a bound that is off by one. The
    // number 99 suits the position properties, so an index that landed on one of them would show
    // in the frame below.
    for (std::int32_t index : {-1, -9, 16, 23}) {
        EXPECT_FALSE(element.item->setPropertyValue(index, numberValue(99))) << index;
    }
    EXPECT_EQ(frameOf(*element.model), (tavo::Rect{0, 0, 10, 10}));
    EXPECT_TRUE(host.calls.empty());
}

// --- a palette edit of the selection ------------------------------------------------------

TEST_F(PropertySetters, PaletteEditOfFiveItemsAsksForASnapshotBeforeEachChange) {
    // Keeps the models alive: host.watched and items hold raw pointers, so this has to last until
    // paletteSet is done.
    std::vector<Element> selection;
    std::vector<SchemaItem*> items;
    for (int i = 0; i < 5; ++i) {
        selection.push_back(addItem());
        host.watched.push_back(selection.back().model.get());
        items.push_back(selection.back().item);
    }
    // The colour set must be the host's marker, because the snapshots mark an item as changed by
    // comparing its text colour with it.
    const std::vector<bool> answers = paletteSet(items, kTextColorProperty, colourValue(host.marker));
    EXPECT_EQ(answers, std::vector<bool>(5, true));
    // One snapshot per item, each taken while that item still had its old colour.
    EXPECT_EQ(host.snapshots, (std::vector<std::string>{"-----", "R----", "RR---", "RRR--", "RRRR-"}));
    EXPECT_EQ(host.count("pushUndoSnapshot:IDS_UNDO_CHANGE_TEXT_COLOR"), 5u);
    EXPECT_EQ(host.count("pushUndoSnapshot"), 5u);
}

}  // namespace
}  // namespace drafel::testing
