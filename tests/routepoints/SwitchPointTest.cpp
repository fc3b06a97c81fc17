// The switch point as the module makes it, on the rectangle (100, 100)-(180, 200)
// with the three transitions a new point gets: its bands and ports, the choice of a
// transition by a press, and the editing of its transitions with their lines.
#include "KindsFixture.h"

#include "gdi/recording_gdi.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "routepoints/SwitchPointItem.h"
#include "services/language_info.h"
#include "services/ui_script.h"
#include "foundation/ComUtilities.h"
#include "tavo/generic_value.h"

namespace drafel::testing {
namespace {

// These tests work on a switch point placed in a real control, with the lines that its transitions
// bring along. A test usually chooses a transition with choose(), acts through a command, a key, a
// property or a title edit, and then compares codes, ports, frame height and undo count with what
// it noted before. Transition i owns the ports 6 + 2 * i on the left and 7 + 2 * i on the right,
// where its line begins, so adding, removing or swapping transitions must also renumber the lines.
// `item`, `point` and `transitions` are three views of the same element.
class SwitchPointTest : public KindsFixture {
  protected:
    void SetUp() override {
        KindsFixture::SetUp();
        item = place(kSwitchPointKind, {100, 100, 180, 200});
        ASSERT_TRUE(item);
        point = static_cast<SwitchPointItem*>(SchemaItem::fromBase(tavo::queryInterface<ISchemaItemBase>(item.get()).get()));
        transitions = tavo::queryInterface<ISwitchPointTransitions>(item.get());
        // Placing the point may itself record steps, so later counts are measured from here.
        stepsAfterPlacing = control->undoCount();
    }
    tavo::Rect frame() {
        tavo::Rect rect{};
        item->getRect(rect);
        return rect;
    }
    // With false as the last argument the right-hand ports lie at x 179, one unit inside the
    // frame's right edge at 180.
    tavo::Point portPoint(std::int32_t port) {
        tavo::Point p{};
        return item->getPortPoint(p, port, kNoReferencePoint, false);
    }
    // Codes are read in transition order, so comparing two of these lists shows which transition
    // moved, went or came.
    std::vector<std::string> codes() {
        std::vector<std::string> all;
        for (std::uint32_t i = 0; i < transitions->getTransitionCount(); ++i)
            all.push_back(orsa::toUtf8(transitions->getTransitionCode(i)));
        return all;
    }
    // Selects a transition as a click on its band does.
    void choose(std::int32_t index) {
        // The default scale is used for the band because selectTransitionAt() takes a point in the
        // schema's own units.
        const tavo::Rect band = point->getTransitionBandRect(index, ViewScale{});
        // selectTransitionAt() answers false when the band is already the selected one, so the
        // second condition accepts that case.
        EXPECT_TRUE(transitions->selectTransitionAt(band.center()) || point->selectedTransition() == index);
        control->setCurrentItem(item->getId());
    }
    // Returns every message since the log was last cleared; a test that counts them must clear it
    // first.
    std::vector<std::string> messages() { return ui().log().lines("message"); }

    tavo::InterfacePtr<ISchemaItem> item;
    SwitchPointItem* point = nullptr;
    tavo::InterfacePtr<ISwitchPointTransitions> transitions;
    std::size_t stepsAfterPlacing = 0;
};

TEST_F(SwitchPointTest, BandsTitleAreaAndPortsFollowTheLayout) {
    ASSERT_EQ(frame(), (tavo::Rect{100, 100, 180, 200}));
    // The bands start 18 units apart and are 19 high: 145 to 164 for the first, 181 to 200 for the
    // third. Index 3 is one past the last and gives an empty rectangle.
    EXPECT_EQ(point->getTransitionBandRect(0, ViewScale{}), (tavo::Rect{101, 145, 179, 164}));
    EXPECT_EQ(point->getTransitionBandRect(2, ViewScale{}), (tavo::Rect{101, 181, 179, 200}));
    EXPECT_EQ(point->getTransitionBandRect(3, ViewScale{}), tavo::Rect{});
    EXPECT_EQ(portPoint(2), (tavo::Point{140, 100}));
    EXPECT_EQ(portPoint(6).x, 100);
    EXPECT_EQ(portPoint(7).x, 179);
    tavo::Size minimum{};
    item->getMinimumSize(minimum);
    EXPECT_EQ(minimum, (tavo::Size{20, 64}));
    // Straight below, the side across is taken: the bottom is never a port.
    EXPECT_EQ(item->getSideTowards({140, 400}), 1);
}

TEST_F(SwitchPointTest, FreePortsGetCrossesExceptInPrintAndWhenReadOnly) {
    platform::RecordingGdi& gdi = platform::processGdi();
    auto strokes = [&](const ViewScale& scale) {
        // Each count gets a fresh device context, so its display list holds nothing from the call
        // before. It is deleted only after the list has been read.
        pixan::_VDC dc = gdi.createCompatibleDC({});
        item->drawFreePorts(scale, dc);
        std::size_t n = 0;
        for (const auto& call : gdi.displayList(dc))
            if (call.operation == "lineTo") ++n;
        gdi.deleteDC(dc);
        return n;
    };
    // The sides 1 to 3 and the left ends 6, 8 and 10 are free; the right ends hold
    // the transitions' lines.
    EXPECT_EQ(strokes(ViewScale{}), 2u * 6u);
    ViewScale print;
    print.printMode = true;
    EXPECT_EQ(strokes(print), 0u);
    // The read-only state comes last because it is not taken back; the scale is the default again,
    // so print mode cannot be the cause of the zero.
    control->schemaOwner()->setReadOnly(true);
    EXPECT_EQ(strokes(ViewScale{}), 0u);
}

TEST_F(SwitchPointTest, ABranchBeginMovesOnlyBetweenTheEndsOfItsOwnBand) {
    // The line of transition 1 leaves port 9, the right end of its band.
    std::uint32_t line = 0;
    for (const AttachedLine& record : linesOf(*item))
        if (record.port == 9) line = record.lineId;
    ASSERT_NE(line, 0u);
    // Port 8 is the left end of the band whose right end is port 9, so the line may change sides
    // there.
    EXPECT_EQ(item->hitTestPort(portPoint(8), line, kLineBeginEnd), 8);
    // Near port 6 and out of port 8's reach: the band of another transition.
    EXPECT_EQ(item->hitTestPort({portPoint(6).x, portPoint(6).y - 18}, line, kLineBeginEnd), 0);
    EXPECT_EQ(item->hitTestPort({140, 215}, line, kLineBeginEnd), 0) << "no bottom port";
}

TEST_F(SwitchPointTest, APressOnABandChoosesItsTransitionOnceAndOnTheTitleAreaNone) {
    // The height 170 lies in the second band, which runs from 163 to 182.
    EXPECT_TRUE(transitions->selectTransitionAt({140, 170}));
    EXPECT_EQ(point->selectedTransition(), 1);
    EXPECT_FALSE(transitions->selectTransitionAt({140, 170})) << "the same band again changes nothing";
    // The answer tells whether the selection changed, not whether a band was hit: 120 is above the
    // first band at 145, and going from transition 1 to none still counts as a change.
    EXPECT_TRUE(transitions->selectTransitionAt({140, 120}));
    EXPECT_EQ(point->selectedTransition(), -1);
}

TEST_F(SwitchPointTest, TheAddCommandAppendsATransitionTitledWithItsCodeWithALineAsOneStep) {
    // Counts the elements of the schema before the command, so the last check can tell that undo
    // took the new line away too.
    const std::int32_t elementsBefore = elementCount();
    ASSERT_TRUE(item->executeCommand(kCmdAddTransition));
    ASSERT_EQ(transitions->getTransitionCount(), 4u);
    EXPECT_EQ(orsa::toUtf8(transitions->getTransitionTitle(3).getString(point->mainLanguage())), codes()[3]);
    EXPECT_EQ(point->selectedTransition(), 3);
    // One more band makes the frame 18 units taller, from 100 to 118.
    EXPECT_EQ(frame().bottom - frame().top, 118);
    // The new transition has index 3, so its line leaves port 7 + 2 * 3 = 13.
    EXPECT_EQ(exitPorts(*item), (std::vector<std::int32_t>{7, 9, 11, 13}));
    // The transition, its line and the new height are undone together, so they must share a single
    // step.
    EXPECT_EQ(control->undoCount(), stepsAfterPlacing + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_ADD_TRANSITION"));
    control->executeUndo();
    // The point is looked up again by its id, so that the check reads the element as undo left it
    // and not through the pointer held since placing.
    auto restored = tavo::queryInterface<ISwitchPointTransitions>(control->findItemById(item->getId()).get());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->getTransitionCount(), 3u);
    EXPECT_EQ(elementCount(), elementsBefore) << "the new line is gone with it";
}

TEST_F(SwitchPointTest, RemovingTheMiddleTransitionDeletesItsLineAndMovesTheNextUp) {
    // Port 11 is the right end of the third band. The line's id is kept because its port is about
    // to change.
    std::uint32_t lastLine = 0;
    for (const AttachedLine& record : linesOf(*item))
        if (record.port == 11) lastLine = record.lineId;
    const std::vector<std::string> before = codes();
    choose(1);
    ASSERT_TRUE(item->executeCommand(kCmdRemoveTransition));
    EXPECT_EQ(codes(), (std::vector<std::string>{before[0], before[2]}));
    // The removed transition's line is gone. The ports close up to 7 and 9, with no gap left where
    // the band was.
    EXPECT_EQ(exitPorts(*item), (std::vector<std::int32_t>{7, 9}));
    LineEndLink link;
    ASSERT_TRUE(lineById(lastLine));
    // The port is read from the line's own begin link: renumbering on the point's side alone would
    // leave the line attached to a band that no longer exists.
    lineById(lastLine)->getBeginLink(link);
    EXPECT_EQ(link.port, 9) << "the last transition's line moved up a band";
    // One band less: 100 - 18 = 82.
    EXPECT_EQ(frame().bottom - frame().top, 82);
    // The selection passes to the transition above the removed one.
    EXPECT_EQ(point->selectedTransition(), 0);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_REMOVE_TRANSITION"));
}

TEST_F(SwitchPointTest, TheLastTransitionStays) {
    // Two removals bring the three transitions down to one. The first is chosen anew each time,
    // since the command works on the selected transition.
    for (int i = 0; i < 2; ++i) {
        choose(0);
        item->executeCommand(kCmdRemoveTransition);
    }
    ASSERT_EQ(transitions->getTransitionCount(), 1u);
    // The remaining transition is selected on purpose, so that the missing remove command below is
    // due to the count and not to an empty selection.
    choose(0);
    // Called directly, past the command, to show that removeTransition() keeps the last transition
    // by itself.
    point->removeTransition(0);
    EXPECT_EQ(transitions->getTransitionCount(), 1u);
    std::vector<CommandState> commands;
    item->getCommandStates(commands);
    ASSERT_EQ(commands.size(), 2u) << "the separator and adding; no removing";
    EXPECT_EQ(commands[0].id, kSeparator);
    EXPECT_EQ(commands[1].id, kCmdAddTransition);
}

TEST_F(SwitchPointTest, CtrlUpSwapsTheTransitionWithTheOneAboveItsLinesIncluded) {
    std::uint32_t lastLine = 0;
    for (const AttachedLine& record : linesOf(*item))
        if (record.port == 11) lastLine = record.lineId;
    const std::vector<std::string> before = codes();
    // The last transition is chosen, so there is one above it to swap with.
    choose(2);
    keyDown(VK_CONTROL, platform::kCtrl);
    keyDown(VK_UP, platform::kCtrl);
    keyUp(VK_UP, platform::kCtrl);
    // Only the two neighbours change places, and the first transition keeps its position.
    EXPECT_EQ(codes(), (std::vector<std::string>{before[0], before[2], before[1]}));
    // The selection goes along with the moved transition from index 2 to 1, so pressing the keys
    // again would move the same one further.
    EXPECT_EQ(point->selectedTransition(), 1);
    LineEndLink link;
    lineById(lastLine)->getBeginLink(link);
    // The line moved from port 11 to port 9 together with its transition.
    EXPECT_EQ(link.port, 9);
    // Pressing and releasing the keys leaves exactly one step for the whole swap.
    EXPECT_EQ(control->undoCount(), stepsAfterPlacing + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_SWAP_TRANSITIONS"));
}

TEST_F(SwitchPointTest, DeleteRemovesTheSelectedTransitionNotThePoint) {
    control->selection.clear();
    // The point is the sole selected element, so Delete would have something to remove if the
    // transition did not take the key first.
    control->addToSelection(item.get());
    choose(1);
    keyDown(VK_DELETE);
    EXPECT_TRUE(control->findItemById(item->getId()));
    EXPECT_EQ(transitions->getTransitionCount(), 2u);
}

TEST_F(SwitchPointTest, TheCodePropertyRefusesInvalidAndTakenCodesAndTheTitleFollowsTheCode) {
    control->selection.clear();
    control->addToSelection(item.get());
    choose(0);
    auto properties = tavo::queryInterface<IPropertyProvider>(item.get());
    const std::vector<std::string> before = codes();
    ui().log().clear();
    // Goes through the property as an editor would and returns the setter's answer: true for an
    // accepted value, false for a refused one.
    auto set = [&](const std::string& code) {
        tavo::GenericValue value;
        value.assign(orsa::fromUtf8(code));
        return properties->setPropertyValue(SwitchPointItem::kCodePropertyIndex, value);
    };
    // Setting the same code again is accepted but changes nothing.
    EXPECT_TRUE(set(before[0]));
    EXPECT_EQ(control->undoCount(), stepsAfterPlacing) << "an unchanged code is no step";
    EXPECT_FALSE(set("1 bad"));
    EXPECT_EQ(control->undoCount(), stepsAfterPlacing) << "an invalid code is no step";
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(set(before[1]));
    // The clash with another transition is found after the step was recorded, unlike an invalid
    // code, which is turned away before it.
    EXPECT_EQ(control->undoCount(), stepsAfterPlacing + 1) << "a taken code keeps its step";
    EXPECT_EQ(codes(), before);
    ASSERT_EQ(messages().size(), 2u);
    // An invalid code and a taken one are explained with different messages.
    EXPECT_NE(messages()[0], messages()[1]);

    // The new transition's title is its code, which reads as its own synonym.
    EXPECT_TRUE(set("Approved"));
    EXPECT_EQ(codes()[0], "Approved");
    EXPECT_EQ(orsa::toUtf8(transitions->getTransitionTitle(0).getString(point->mainLanguage())), "Approved");
}

TEST_F(SwitchPointTest, RecolouringCarriesTheTransitionsOfTheOldColourAlong) {
    const tavo::Color red = tavo::Color::fromRgb(RGB(255, 0, 0));
    const tavo::Color blue = tavo::Color::fromRgb(RGB(0, 0, 255));
    item->executeCommand(kCmdAddTransition);  // a fourth with the point's colour
    tavo::Color old;
    static_cast<ISchemaItemBase*>(point)->getColor(0, old);
    // Transition 0 now differs from the point's colour, so it must keep its red when the point
    // turns blue.
    transitions->setTransitionBackColor(0, red);
    static_cast<ISchemaItemBase*>(point)->setColor(0, blue);
    tavo::Color colour;
    transitions->getTransitionBackColor(0, colour);
    EXPECT_EQ(colour, red);
    transitions->getTransitionBackColor(3, colour);
    // Transition 3 still had the point's old colour, so it takes the new one.
    EXPECT_EQ(colour, blue);
    // Index 1 is the line colour, and index 0 above was the background, the one that the
    // transitions are matched against.
    static_cast<ISchemaItemBase*>(point)->setColor(1, red);
    transitions->getTransitionBackColor(3, colour);
    EXPECT_EQ(colour, blue) << "a line colour leaves the transitions alone";
}

TEST_F(SwitchPointTest, TheSelectedTransitionsTitleIsEditedInItsOwnBand) {
    choose(1);
    ViewScale scale;
    // The editor is laid out in the view's scale, so the band to compare with has to be computed
    // with the same one.
    control->schemaOwner()->getViewScale(scale);
    const tavo::Rect band = point->getTransitionBandRect(1, scale);
    TitleEditLayout layout;
    ASSERT_TRUE(item->getTitleEditLayout(layout));
    EXPECT_EQ(layout.titleText, transitions->getTransitionTitle(1).getString(point->mainLanguage()));
    // The editor sits one unit inside the band on each side, which leaves the band's edge visible
    // around it.
    EXPECT_EQ(layout.titleRect, (tavo::Rect{band.left + 1, band.top + 1, band.right - 1, band.bottom - 1}));
    EXPECT_FALSE(layout.multiLine);
    orsa::BasicString pointTitle;
    item->getTitleText(pointTitle);
    // The commit goes to the transition selected at that moment; with transition 1 chosen, the
    // point's own title must not take the text.
    item->commitTitleEdit(u"Rejected");
    EXPECT_EQ(transitions->getTransitionTitle(1).getString(point->mainLanguage()), orsa::BasicString(u"Rejected"));
    orsa::BasicString after;
    item->getTitleText(after);
    EXPECT_EQ(after, pointTitle) << "the point keeps its own title";
    EXPECT_EQ(transitions->getTransitionCount(), 3u);
}

// The language-less text of every transition title moves to the main language and
// back, as the point's own title does.
TEST_F(SwitchPointTest, BindingMovesTransitionTitlesToTheMainLanguageAndUnbindingBack) {
    const auto titleOf = [&](std::uint32_t i, const char16_t* language) {
        return orsa::toUtf8(transitions->getTransitionTitle(i).getString(language));
    };
    for (std::uint32_t i = 0; i < 3; ++i) {
        tavo::LocalWString title;
        // "#" is the key of the text without a language. The middle title differs from the others,
        // so a mix-up between transitions would show.
        title.setString(u"#", i == 1 ? u"Sent back" : u"Go");
        transitions->setTransitionTitle(i, title);
    }
    const GUID languageClass = com::guid("6C1A52E0-3D7B-4E21-9F04-8A5B2C6D7E11");
    // The schema's main language is taken to be "en" through this registered class. The cookie is
    // needed to withdraw the registration at the end, so that it does not stay behind in
    // `process`.
    const std::uint32_t cookie = platform::registerLanguageClass(*process, languageClass, u"en");
    item->setSchemaContext(nullptr);
    point->bindTextsToMainLanguage();
    EXPECT_EQ(titleOf(1, u"en"), "Sent back");
    // The text is moved, not copied: its old key is empty after binding, and after unbinding the
    // same holds for "en".
    EXPECT_EQ(titleOf(1, u"#"), "");
    EXPECT_EQ(titleOf(2, u"en"), "Go");
    point->unbindTextsFromMainLanguage();
    EXPECT_EQ(titleOf(1, u"#"), "Sent back");
    EXPECT_EQ(titleOf(1, u"en"), "");
    process->revokeClass(cookie);
}

TEST_F(SwitchPointTest, TitleAndBackColourPropertiesEditTheSelectedTransition) {
    auto properties = tavo::queryInterface<IPropertyProvider>(item.get());
    const std::int32_t title = SwitchPointItem::kTitlePropertyIndex;
    const std::int32_t colour = SwitchPointItem::kBackColorPropertyIndex;
    // Without a selected transition there is nothing for these two properties to edit, so neither
    // is offered.
    control->selection.clear();
    EXPECT_EQ(properties->getPropertyAccess(title), 0) << "no transition is selected";
    EXPECT_EQ(properties->getPropertyAccess(colour), 0);
    control->addToSelection(item.get());
    choose(2);
    EXPECT_EQ(properties->getPropertyAccess(title), 3);
    EXPECT_EQ(properties->getPropertyAccess(colour), 2) << "a route map outside a document";
    // Document mode alone lifts the colour's access from 2 to 3, while the title had 3 already.
    control->documentMode = true;
    EXPECT_EQ(properties->getPropertyAccess(colour), 3);

    tavo::LocalWString escalate;
    escalate.setString(point->mainLanguage(), u"Escalate");
    tavo::GenericValue value;
    // A title has several languages, so it travels as a local string object behind IUnknown and
    // not as plain text.
    value.assign(static_cast<IUnknown*>(tavo::create_local_str_val(escalate).get()));
    EXPECT_TRUE(properties->setPropertyValue(title, value));
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_TRANSITION_TITLE"));
    EXPECT_EQ(transitions->getTransitionTitle(2).getString(point->mainLanguage()), orsa::BasicString(u"Escalate"));
    tavo::GenericValue read;
    properties->getPropertyValue(title, read);
    tavo::InterfacePtr<tavo::ILocalString> readText;
    // Reading gives an object as well, so the text has to be queried from it before the language
    // can be picked.
    queryLocalString(readText, read.getObject());
    ASSERT_TRUE(readText);
    tavo::LocalWString readTitle;
    readText->getValue(readTitle);
    EXPECT_EQ(readTitle.getString(point->mainLanguage()), orsa::BasicString(u"Escalate"));
    tavo::GenericValue notText;
    notText.assign(orsa::BasicString(u"Escalate"));
    // A plain string carries no language and is refused, even though its text equals the current
    // title.
    EXPECT_FALSE(properties->setPropertyValue(title, notText));

    const tavo::Color green = tavo::Color::fromRgb(RGB(0, 160, 0));
    tavo::InterfacePtr<IColorValue> colourValue;
    createColorValue(colourValue);
    ASSERT_TRUE(colourValue);
    colourValue->setColor(green);
    tavo::GenericValue chosen;
    chosen.assign(static_cast<IUnknown*>(colourValue.get()));
    // Counted anew, because the title change above has already added its own step.
    const std::size_t steps = control->undoCount();
    EXPECT_TRUE(properties->setPropertyValue(colour, chosen));
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_CHANGE_TRANSITION_BACK_COLOR"));
    tavo::Color stored;
    transitions->getTransitionBackColor(2, stored);
    EXPECT_EQ(stored, green);
    // A neighbouring transition is checked too: the property must not spread the colour to the
    // whole point.
    transitions->getTransitionBackColor(1, stored);
    EXPECT_NE(stored, green) << "only the selected transition";
    tavo::GenericValue shown;
    // The property is read back as a colour object, which must report the same green that the
    // model stores.
    properties->getPropertyValue(colour, shown);
    tavo::InterfacePtr<IColorValue> shownColour;
    queryColorValue(shownColour, shown.getObject());
    ASSERT_TRUE(shownColour);
    tavo::Color readColour;
    shownColour->getColor(readColour);
    EXPECT_EQ(readColour, green);
}

}  // namespace
}  // namespace drafel::testing
