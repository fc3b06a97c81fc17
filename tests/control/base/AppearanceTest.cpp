// ControlBase appearance: colours with their brushes and notifications, borders,
// the font and its scale, the title and the shown text, the shortcut, collapsing,
// the edit state, the host style and the values for property editors.
#include "ControlBaseFixture.h"

#include "foundation/ComUtilities.h"

namespace control_base_test {
namespace {

using namespace drafel;

// Builds a title from language and text pairs given as UTF-8, so {"en", "Orders"} stores Orders
// under the key en. The tests use it to compare titles that differ in a single language.
tavo::LocalWString titled(std::initializer_list<std::pair<const char*, const char*>> texts) {
    tavo::LocalWString title;
    for (auto& [language, value] : texts) title.setString(wide(language), wide(value));
    return title;
}

// Runs through the seven colour indexes, leaving out 8, which is the border's property number.
// Each index gets a red part of its own (10 to 70), so a value or a brush found later can be
// traced to one index.
TEST_F(ControlBaseTest, EachColourIndexIsResolvedReportedAndGivenItsBrush) {
    advise("s");
    openWindow();
    struct Case {
        std::int32_t index;
        COLORREF rgb;
    } const cases[] = {{2, RGB(10, 0, 0)}, {3, RGB(20, 0, 0)}, {4, RGB(30, 0, 0)}, {5, RGB(40, 0, 0)},
                       {6, RGB(50, 0, 0)}, {7, RGB(60, 0, 0)}, {9, RGB(70, 0, 0)}};
    for (const Case& c : cases) {
        // Emptied in each round, so the comparison below demands exactly one notice for this
        // index, with no second one for a neighbour.
        events.clear();
        control->setColor(c.index, tavo::Color::fromRgb(c.rgb));
        EXPECT_EQ(events, (std::vector<std::string>{"s changed " + std::to_string(c.index)}));
        EXPECT_EQ(control->getColorValue(c.index), c.rgb) << c.index;
        // Holders are counted by colour value. As no two cases share a colour, a count of 1 means
        // that this index took its brush once.
        EXPECT_EQ(pelta::solidBrushHolders(c.rgb), 1) << c.index;
    }
    EXPECT_EQ(control->getBorderBkColor(), RGB(10, 0, 0)) << "the back colour is the border's background";
    EXPECT_EQ(control->getBorderColor(), RGB(70, 0, 0));
    EXPECT_EQ(control->getBackColorValue(), RGB(10, 0, 0));
}

TEST_F(ControlBaseTest, IndexesOutsideTheColoursAreIgnored) {
    advise("s");
    // The numbers lie on both sides of the colour range and in its gap: 1, 8, 10 and 11 are the
    // transparency, the border, the font and the title, which have setters of their own.
    for (std::int32_t index : {0, 1, 8, 10, 11}) {
        control->setColor(index, tavo::Color::fromRgb(RGB(1, 1, 1)));
        // The marker differs from the colour set above, so the check fails both if getColor writes
        // a default and if the ignored setColor was stored after all. An index without a colour
        // has to leave the out parameter alone.
        tavo::Color untouched = tavo::Color::fromRgb(RGB(9, 9, 9));
        control->getColor(index, untouched);
        EXPECT_EQ(untouched, tavo::Color::fromRgb(RGB(9, 9, 9))) << index;
        EXPECT_EQ(control->getColorValue(index), 0u);
    }
    EXPECT_TRUE(events.empty());
}

// Brushes are shared and counted by colour. Setting an equal colour must not add a second holder,
// as one release would then leave the brush held; a different colour has to give up the old holder
// and take one on the new colour.
TEST_F(ControlBaseTest, TheSameBackColourKeepsItsBrushAndAnotherOneTradesIt) {
    const COLORREF first = RGB(1, 2, 3), second = RGB(4, 5, 6);
    control->setColor(visual::kBackColor, tavo::Color::fromRgb(first));
    control->setColor(visual::kBackColor, tavo::Color::fromRgb(first));
    EXPECT_EQ(pelta::solidBrushHolders(first), 1);
    control->setColor(visual::kBackColor, tavo::Color::fromRgb(second));
    EXPECT_EQ(pelta::solidBrushHolders(first), 0);
    EXPECT_EQ(pelta::solidBrushHolders(second), 1);
}

TEST_F(ControlBaseTest, ResourcesAreMadeWhenAskedForAndGivenBack) {
    EXPECT_FALSE(control->fontHandle);
    // The handle is made by this request and not by construction. After this one call every brush
    // is held as well, which the loop below relies on, and releaseResources gives back both kinds
    // together.
    EXPECT_TRUE(control->getFontHandle());
    for (bool held : control->brushHeld) EXPECT_TRUE(held);
    control->releaseResources();
    EXPECT_FALSE(control->fontHandle);
    for (bool held : control->brushHeld) EXPECT_FALSE(held);
    EXPECT_TRUE(ui().liveFontHandles().empty());
}

TEST_F(ControlBaseTest, ABorderOfKindSixIsIgnoredAndOthersAreResolvedForTheWindow) {
    tavo::TqBorder unusable;
    unusable.descriptor.kind = 6;
    // A copy taken before the call, so that the check covers the whole border and not just its
    // kind. A refused border must leave no field half replaced.
    const tavo::TqBorder before = control->border;
    control->setBorder(unusable);
    EXPECT_EQ(control->border, before);

    // The stored border stays as it was given, with descriptor kind 0, while the border for the
    // window comes from the resolved form, with kind 1. Whoever reads the stored one must not
    // expect resolved values in it.
    tavo::TqBorder style(tavo::TqBorder::kStyle, {tavo::kUUIDNull, -18}, {0, 0, tavo::kControlsBordersClass}, 1);
    control->setBorder(style);
    EXPECT_EQ(control->border, style);
    pelta::BorderDescr window;
    control->getWindowBorder(window);
    EXPECT_EQ(window.kind, 1) << "as the appearance service resolved it";
}

// Resolves every border to a group box frame.
class GroupBoxAppearance : public platform::AppearanceService {
  public:
    // The requested border is not looked at, so whatever the control holds, applyBorder receives a
    // group box class and has to replace it.
    void resolveBorder(const tavo::TqBorder&, IUnknown*, pelta::BorderDescr* out) override {
        *out = pelta::BorderDescr{2, 1, tavo::kGroupBoxBordersClass};
    }
};

TEST_F(ControlBaseTest, AGroupBoxFrameIsDrawnAsAControlFrame) {
    auto* appearance = com::makeObject<GroupBoxAppearance>();
    // Registered in the test's own process, which TearDown destroys, so the next test gets the
    // standard service again.
    process().registerService(IAppearanceService::iid, static_cast<IAppearanceService*>(appearance));
    // Gives up the reference that came with makeObject. From here on the object lives by the
    // registration, which has to last until applyBorder has asked for it.
    appearance->Release();
    control->applyBorder();
    // Only the class is exchanged, from group box to controls; the numbers 2 and 1 of the
    // service's answer come through unchanged.
    EXPECT_EQ(control->getBorderDescr(), (pelta::BorderDescr{2, 1, tavo::kControlsBordersClass}));
}

// Three calls give two notices. The second title equals the first and stays silent; the third
// keeps the English text but adds a Russian one, and a new language alone counts as a change. 11
// is the title's property number.
TEST_F(ControlBaseTest, TheTitleIsReportedOnlyWhenItsTextsChange) {
    advise("s");
    control->setTitle(titled({{"en", "Orders"}}));
    control->setTitle(titled({{"en", "Orders"}}));
    control->setTitle(titled({{"en", "Orders"}, {"ru", "Заказы"}}));
    EXPECT_EQ(events, (std::vector<std::string>{"s changed 11", "s changed 11"}));
}

TEST_F(ControlBaseTest, TheShownTextIsTheTitleInTheContextsLanguageWhileLive) {
    tavo::InterfacePtr<ISchemaContext> context;
    createSchemaContext(context);
    ASSERT_TRUE(context);
    // The language is chosen before the text is bound, because setBoundText stores the text under
    // the context's main language, here ru.
    context->setMainLanguage(wide("ru"));
    control->attachObject(context.get(), kSchemaContextObjectKind);
    control->setTitle(titled({{"en", "Orders"}}));
    control->setBoundText(wide("Заказы"));
    // Binding adds the Russian text beside the English one and does not replace the title. The
    // shown text is then Заказы, although Orders was set first.
    EXPECT_EQ(text(control->title.getString(wide("en"))), "Orders");
    orsa::BasicString shown;
    control->getText(shown);
    EXPECT_EQ(text(shown), "Заказы");
    // Nothing is done to the title here. Clearing the live flag alone is enough for getBoundText
    // to answer with an empty text.
    control->setLive(false);
    control->getBoundText(shown);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ControlBaseTest, TheShortCutTextShowsInModeOneOnly) {
    // 0x74 is the virtual key code of F5, which together with the Ctrl flag gives " (Ctrl+F5)".
    // The leading space and the parentheses belong to the text the control returns.
    ASSERT_TRUE(control->setShortCut(tavo::ShortCut(0x74, tavo::ShortCut::kCtrl)));
    orsa::BasicString shown;
    control->getShortCutText(shown);
    EXPECT_EQ(text(shown), " (Ctrl+F5)");
    control->setMode(0);
    control->getShortCutText(shown);
    EXPECT_TRUE(shown.empty());
    // Back to mode 1 before the shortcut is emptied. In mode 0 the text would be empty anyway and
    // the last check would prove nothing.
    control->setMode(1);
    control->setShortCut(tavo::ShortCut());
    control->getShortCutText(shown);
    EXPECT_TRUE(shown.empty()) << "no shortcut, no text";
}

TEST_F(ControlBaseTest, AShortCutTheFormRefusesLeavesTheOldOne) {
    // The owner is needed because the form item behind it decides whether a shortcut is accepted.
    own();
    advise("s");
    const tavo::ShortCut first('A', tavo::ShortCut::kCtrl);
    EXPECT_TRUE(control->setShortCut(first));
    formItem.shortCutAccepted = false;
    EXPECT_FALSE(control->setShortCut(tavo::ShortCut('B', tavo::ShortCut::kCtrl)));
    tavo::ShortCut current;
    EXPECT_TRUE(control->getShortCut(current));
    EXPECT_EQ(current, first);
    // One notice for the accepted shortcut and none for the refused one, so a sink never hears of
    // a value the control did not take. 12 is the shortcut's property number.
    EXPECT_EQ(events, (std::vector<std::string>{"s changed 12"}));
}

TEST_F(ControlBaseTest, TheFontIsReportedAndMadeAgainAtTheScale) {
    advise("s");
    tavo::Font font(0, 0);
    font.height = 120;
    control->setFont(font);
    EXPECT_EQ(events, (std::vector<std::string>{"s changed 10"}));
    EXPECT_EQ(ui().liveFontHandles().size(), 1u) << "the previous handle is given back";
    // Counts the font lines in the service's log, which also shows a handle that was made and
    // given back at once. The number of live handles would stay at 1 and hide it.
    const std::size_t made = uiLines("font").size();
    control->setScale(100);
    EXPECT_EQ(uiLines("font").size(), made) << "the present scale makes no new font";
    control->setScale(150);
    EXPECT_EQ(control->getScale(), 150);
    // The height is still 120 at 150 %: the scale is passed beside the font and not multiplied
    // into its height, so repeated scale changes cannot add up rounding errors in the stored font.
    EXPECT_EQ(uiLines("font").back(), "font: device font default face height 120 at 150%");
    EXPECT_EQ(ui().liveFontHandles().size(), 1u);
}

TEST_F(ControlBaseTest, TransparencyIsReportedOnceAndReachesTheWindow) {
    advise("s");
    control->setTransparent(true);
    control->setTransparent(true);
    EXPECT_TRUE(control->isTransparent());
    // Named with its class to reach the window's own flag and not the control's answer checked one
    // line above. The two are asked separately and have to agree.
    EXPECT_TRUE(control->pelta::Window::isTransparent());
    EXPECT_EQ(events, (std::vector<std::string>{"s changed 1"}));
}

TEST_F(ControlBaseTest, ListenersHearOfTheRefreshBeforeAnyHearsOfTheChange) {
    advise("a");
    advise("b");
    // The notification makes two rounds over the sinks. With a single round the order would be a
    // refresh, a changed, b refresh, b changed, and a sink could react to a change while another
    // still shows old data.
    control->notifyListeners();
    EXPECT_EQ(events, (std::vector<std::string>{"a refresh 2", "b refresh 2", "a changed 2", "b changed 2"}));
}

TEST_F(ControlBaseTest, EnabledTellsTheContainerAndAnswersTheOldState) {
    own();
    advise("s");
    // The result is the state before the call: true on the first call, as a new control is
    // enabled, and false on the second. That second call changes nothing, so the container hears
    // of the layout once.
    EXPECT_TRUE(control->setEnabled(false));
    EXPECT_FALSE(control->setEnabled(false));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "layoutChanged"), 1);
    EXPECT_TRUE(events.empty()) << "Enabled sends no property notice";
}

TEST_F(ControlBaseTest, TheBaseRefusesEditStateOneAndEndsEditingOnOthers) {
    control->setEditState(1);
    EXPECT_EQ(control->getEditState(), 0);
    EXPECT_FALSE(control->isEditing());
    control->setEditState(2);
    EXPECT_EQ(control->getEditState(), 2);
    // The list holds a single call, so the refused state 1 started neither beginEdit nor endEdit,
    // and endEdit came from state 2.
    EXPECT_EQ(control->calls, (std::vector<std::string>{"endEdit"}));
}

TEST_F(ControlBaseTest, InitializationAppliesTheModelContextThenTheHostStyle) {
    openWindow();
    // Attaching and moving the window may already have recorded calls; without this they would
    // stand before those of initialize.
    control->calls.clear();
    control->initialize();
    // The window is 200 by 150 pixels (100,50 to 300,200). One border pixel on each side leaves
    // 200 - 2 = 198 and 150 - 2 = 148. The order matters too: the host style comes after the model
    // context, and the size is reported last.
    EXPECT_EQ(control->calls, (std::vector<std::string>{"applyModelContext", "applyHostStyle", "onResized 198x148"}))
        << "the resolved border takes a pixel on each side";
    EXPECT_EQ(control->scrollerBorderColor(), RGB(160, 160, 160));
    EXPECT_EQ(control->primaryBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(control->primaryTextColor(), RGB(0, 0, 0));
    EXPECT_TRUE(control->fontHandle);
    for (bool held : control->brushHeld) EXPECT_TRUE(held);
    EXPECT_TRUE(control->drawsBorder());
}

TEST_F(ControlBaseTest, CollapsedRectanglesMoveOneEdgeOntoTheOther) {
    struct Case {
        std::int32_t current, mode;
        tavo::Rect rect, expected;
    } const cases[] = {
        {0, 1, {10, 20, 110, 70}, {10, 20, 10, 70}},   {0, 2, {10, 20, 110, 70}, {110, 20, 110, 70}},
        {0, 3, {10, 20, 110, 70}, {10, 20, 110, 20}},  {0, 4, {10, 20, 110, 70}, {10, 70, 110, 70}},
        {0, 7, {10, 20, 110, 70}, {10, 20, 110, 70}},  {1, 0, {10, 25, 10, 75}, {10, 25, 110, 75}},
        {3, 0, {15, 20, 95, 20}, {15, 20, 95, 70}},    {0, 0, {10, 20, 10, 70}, {10, 20, 110, 70}},
        {0, 0, {30, 30, 60, 60}, {30, 30, 60, 60}},
    };
    control->setPlacementRect({10, 20, 110, 70});
    control->setPlacementRect({});  // the empty rectangle is not kept
    for (const Case& c : cases) {
        // Set directly, because setCollapseMode would go through the window and the derived
        // control's permission, and this test is about the rectangle arithmetic alone.
        control->collapseMode = c.current;
        EXPECT_EQ(control->collapsedRect(c.rect, c.mode), c.expected) << "collapse " << c.current << " mode " << c.mode;
    }
}

TEST_F(ControlBaseTest, ACollapseWaitsForTheWindowAndIsRefusedOnceItExists) {
    own();
    // Without a window the request succeeds but is only noted: the pending mode becomes 1 and the
    // current mode stays 0. The layout is told all the same.
    EXPECT_TRUE(control->setCollapseMode(1, 0));
    EXPECT_EQ(control->getPendingCollapseMode(), 1);
    EXPECT_EQ(control->getCollapseMode(), 0);
    EXPECT_TRUE(host.called("layoutNotify"));

    openWindow();
    EXPECT_FALSE(control->setCollapseMode(1, 0)) << "the base cannot collapse";
    EXPECT_EQ(control->getCollapseMode(), 0);
    EXPECT_EQ(control->getPendingCollapseMode(), -1);
    EXPECT_FALSE(control->setCollapseMode(0, 0)) << "nothing to do";
}

TEST_F(ControlBaseTest, ACollapsibleControlKeepsItsPlacementAndIsExpandedBeforeAnotherEdge) {
    own();
    openWindow({100, 50, 300, 200});
    // Makes canCollapse agree. The default answer is no, which is what the previous test relies
    // on.
    control->collapsible = true;
    host.calls.clear();
    EXPECT_TRUE(control->setCollapseMode(1, 0));
    EXPECT_EQ(control->getCollapseMode(), 1);
    // The host keeps the placement before it receives the folded rectangle; in the other order it
    // would keep a width of zero. The left edge is 100, so the right edge moves from 300 to 100.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"host.keepPlacement", "host.itemRect 100,50,100,200",
                                                    "host.collapsedSize", "host.collapseState 0,1", "layoutNotify"}));
    tavo::Rect kept;
    control->getPlacementRect(kept);
    EXPECT_EQ(kept, (tavo::Rect{100, 50, 300, 200}));
    EXPECT_FALSE(control->setCollapseMode(2, 0)) << "a collapsed control is expanded first";
    EXPECT_EQ(control->getCollapseMode(), 1);

    host.calls.clear();
    EXPECT_TRUE(control->setCollapseMode(0, 0));
    // Expanding takes the right edge 300 from the kept placement, as the folded rectangle no
    // longer holds it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"host.itemRect 100,50,300,200", "host.restorePlacement",
                                                    "host.collapseState 1,1", "layoutNotify"}));
}

TEST_F(ControlBaseTest, ColourAndFontValuesGoThroughThePlatformsValueObjects) {
    tavo::GenericValue value;
    const tavo::Color colour = tavo::Color::fromRgb(RGB(7, 8, 9));
    ASSERT_TRUE(control->makeColorValue(colour, value));
    tavo::Color read;
    EXPECT_TRUE(control->readColorValue(value, read));
    EXPECT_EQ(read, colour);
    tavo::Font font;
    // The value still holds the colour written above. The reader has to refuse a value of another
    // kind and not fill the font from it.
    EXPECT_FALSE(control->readFontValue(value, font)) << "a colour value is no font value";
    tavo::Font written(0, 0);
    written.faceName = wide("Arial");
    ASSERT_TRUE(control->makeFontValue(written, value));
    EXPECT_TRUE(control->readFontValue(value, font));
    EXPECT_EQ(font, written);

    // Value objects are made through the current process. The value still holds the font from
    // above, so the last check also shows that a failed call empties its out parameter.
    tavo::set_current_process(nullptr);
    EXPECT_FALSE(control->makeColorValue(colour, value)) << "no process, no value object";
    EXPECT_TRUE(value.isEmpty());
}

}  // namespace
}  // namespace control_base_test
