// The format commands over a fake edit context: colours by the band's and the items'
// kinds, the font, its size and styles, transparency and text alignment, each one
// named undo step before its change; bad input changes nothing.
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "editing/format/FormatService.h"
#include "foundation/ComUtilities.h"
#include "interfaces/CommandIds.h"
#include "services/window_service.h"

namespace drafel::testing {
namespace {

// Sends commands straight to a FormatService on the fake context and reads the effect from the
// items, the context's call log, the band's colours in the fake UI and the window broadcasts. Two
// unselected items are ready for each test, which picks its own selection. Style and transparency
// commands decide by the state that refreshFormatState cached, so tests of those refresh it after
// selecting. The call log and the broadcasts add up until cleared, and the broadcasts are not
// cleared here.
class FormatCommandsTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        first = addItem({10, 10, 60, 40});
        second = addItem({100, 10, 160, 40});
    }
    static tavo::Font fontOf(ISchemaItem* item) {
        tavo::Font font;
        tavo::queryInterface<ISchemaItemBase>(item)->getFont(font);
        return font;
    }
    // Replaces the item's whole font, so a test that changes one field starts from fontOf and
    // writes the result back.
    static void setFont(ISchemaItem* item, const tavo::Font& font) {
        tavo::queryInterface<ISchemaItemBase>(item)->setFont(font);
    }
    static tavo::Color colourOf(ISchemaItem* item, std::int32_t kind) {
        tavo::Color colour;
        tavo::queryInterface<ISchemaItemBase>(item)->getColor(kind, colour);
        return colour;
    }
    // Picks the undo names out of the call log by their prefix, so "undo IDS_UNDO_BACK_COLOR"
    // gives "IDS_UNDO_BACK_COLOR". The log stays as it is, unlike after takeCalls.
    std::vector<std::string> undoSteps() {
        std::vector<std::string> steps;
        for (const std::string& call : context.calls)
            if (call.rfind("undo ", 0) == 0) steps.push_back(call.substr(5));
        return steps;
    }
    // Counts the broadcasts with this one id since the test began. Clearing the context's calls
    // does not reset it, so tests compare running totals.
    std::size_t broadcasts() {
        auto* windows = platform::WindowService::from(static_cast<IUnknown*>(process->getService(IWindowService::iid)));
        std::size_t count = 0;
        for (const auto& broadcast : windows->broadcasts())
            if (broadcast.id == com::guid("5763E831-2808-11D5-BF59-0050BAE2BC79")) ++count;
        return count;
    }
    void run(const tavo::CompositeID& command, std::int32_t parameter = 0, tavo::Value value = {}) {
        service.execute(CommandInvocation{command, parameter, std::move(value)});
    }

    ISchemaItem* first = nullptr;
    ISchemaItem* second = nullptr;
    // The context is a member of the base class and is therefore built before this service, which
    // is itself built before SetUp runs.
    FormatService service{context};
};

TEST_F(FormatCommandsTest, APaletteTextColourGoesToTheItemsTextColourOnEveryItemInOneStep) {
    selectInContext({first, second});
    run(kCmdTextColourPalette, 3);
    tavo::Color entry;
    // The palette command has made its entry the band's current colour, so the expected value is
    // read from there and no palette colour is repeated here.
    ui->getCurrentColor(1, &entry);
    ASSERT_EQ(entry.kind, tavo::Color::kRgb);
    // The band's text colour is kind 1, the items' is kind 2.
    EXPECT_EQ(colourOf(first, 2), entry);
    EXPECT_EQ(colourOf(second, 2), entry);
    // Kind 1 is the text colour in the band but the line colour on an item; passing the band's
    // number through unchanged would fail here.
    EXPECT_NE(colourOf(first, 1), entry);
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_CHANGE_TEXT_COLOR"}));
    // Two items changed but one broadcast went out: it belongs to the command, not to the item.
    EXPECT_EQ(broadcasts(), 1u);
}

TEST_F(FormatCommandsTest, EachColourCommandSetsTheItemsKindOfItsTableUnderItsStep) {
    struct ColourCase {
        tavo::CompositeID command;
        std::int32_t bandKind;
        std::int32_t itemKind;
        const char* step;
    };
    const ColourCase cases[] = {{kCmdBackColour, 0, 0, "IDS_UNDO_BACK_COLOR"},
                                {kCmdTextColour, 1, 2, "IDS_UNDO_CHANGE_TEXT_COLOR"},
                                {kCmdLineColour, 2, 1, "IDS_UNDO_CHANGE_LINE_COLOR"},
                                {kCmdLineColourPalette, 2, 1, "IDS_UNDO_CHANGE_LINE_COLOR"}};
    selectInContext({first});
    std::uint32_t rgb = 0x102030;
    for (const ColourCase& c : cases) {
        // Counting up gives each case a colour of its own, starting at 0x102031, so one left by an
        // earlier case cannot pass for the new one.
        ui->setCurrentColor(c.bandKind, tavo::Color::fromRgb(++rgb));
        context.calls.clear();
        run(c.command, 5);
        tavo::Color current;
        // Read after the command, because the palette case replaces the colour set above with
        // entry 5.
        ui->getCurrentColor(c.bandKind, &current);
        EXPECT_EQ(colourOf(first, c.itemKind), current) << "command " << c.command.number;
        EXPECT_EQ(undoSteps(), std::vector<std::string>{c.step}) << "command " << c.command.number;
    }
    // Four commands ran and the total was never reset, so this means one broadcast for each.
    EXPECT_EQ(broadcasts(), std::size(cases));
}

TEST_F(FormatCommandsTest, BackColourWithNothingSelectedGoesToTheControlAndIsAStep) {
    ui->setCurrentColor(0, tavo::Color::fromRgb(0x00FF00));
    run(kCmdBackColour);
    // 0x00FF00 is 65280. The step comes first, so that it is recorded before the control's colour
    // changes.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"undo IDS_UNDO_BACK_COLOR", "back colour 65280", "redraw",
                                                     "command state"}));
    // The text colour has no control colour to set, but it is a step all the same.
    run(kCmdTextColour);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"undo IDS_UNDO_CHANGE_TEXT_COLOR", "redraw", "command state"}));
}

TEST_F(FormatCommandsTest, ACancelledDialogOrAnIndexOutsideThePaletteChangesNothing) {
    selectInContext({first});
    const tavo::Color before = colourOf(first, 0);
    // The one scripted answer is for index 10, which opens the colour dialog and is tried first.
    // The other indexes are expected to end without a dialog.
    ui->script().push(platform::UIAnswer::button(platform::UIAnswer::Kind::cancel));
    for (std::int32_t index : {10, 11, -1, 0x7FFFFFFF}) {
        run(kCmdBackColourPalette, index);
        EXPECT_TRUE(undoSteps().empty()) << "palette index " << index;
        EXPECT_EQ(colourOf(first, 0), before) << "palette index " << index;
    }
    EXPECT_EQ(broadcasts(), 0u);
    // The dialog's colour, when chosen, becomes the band's current colour and the items'.
    ui->script().push(platform::UIAnswer::color(1, 2, 3));
    run(kCmdBackColourPalette, 10);
    EXPECT_EQ(colourOf(first, 0), tavo::Color::fromRgb(RGB(1, 2, 3)));
    // The log was not cleared in this test, so a single step also shows that the four runs before
    // recorded none.
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_BACK_COLOR"}));
}

TEST_F(FormatCommandsTest, ASizeTextSetsTheHeightInTenthsAndTheSizeBit) {
    tavo::Font font = fontOf(first);
    // Starts from 10 points, so that 140 can only come from the command.
    font.height = 100;
    setFont(first, font);
    selectInContext({first});
    run(kCmdFontSize, 0, tavo::Value(orsa::BasicString(u"14")));
    EXPECT_EQ(fontOf(first).height, 140);
    // Masked, because the check is about the size bit alone.
    EXPECT_EQ(fontOf(first).flags & 2u, 2u);
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_FONT_CHANGE"}));
}

TEST_F(FormatCommandsTest, BadInputChangesNothingAndRecordsNoStep) {
    selectInContext({first});
    const tavo::Font before = fontOf(first);
    struct BadCase {
        tavo::CompositeID command;
        tavo::Value value;
        const char* what;
    };
    // A real object of the wrong type, to tell a failed type check apart from a missing value. It
    // is held here so that it outlives the table.
    tavo::InterfacePtr<IColorValue> notAFont;
    createColorValue(notAFont);
    const BadCase cases[] = {
        {kCmdFontSize, tavo::Value(orsa::BasicString(u"abc")), "no number"},
        {kCmdFontSize, tavo::Value(orsa::BasicString(u"12pt")), "a number with more behind it"},
        {kCmdFontSize, tavo::Value(orsa::BasicString(u"0")), "zero"},
        {kCmdFontSize, tavo::Value(orsa::BasicString(u"-4")), "negative"},
        {kCmdFontSize, tavo::Value(orsa::BasicString(u"")), "empty"},
        {kCmdFontSize, tavo::Value(12.0), "not a text"},
        {kCmdFontSize, tavo::Value(), "no value"},
        {kCmdFontName, tavo::Value(notAFont.get()), "a value of another type"},
        {kCmdFontName, tavo::Value(), "no font value"},
    };
    for (const BadCase& c : cases) {
        run(c.command, 0, c.value);
        EXPECT_EQ(fontOf(first), before) << c.what;
        // The log has to be empty altogether, so bad input causes no redraw and no command update
        // either. It is not cleared between cases.
        EXPECT_TRUE(context.calls.empty()) << c.what;
    }
}

TEST_F(FormatCommandsTest, AFontValueReplacesTheWholeFontOfEverySelectedItem) {
    selectInContext({first, second});
    tavo::InterfacePtr<IFontValue> value;
    createFontValue(value);
    tavo::Font chosen;
    chosen.faceName = u"Arial";
    chosen.height = 100;
    value->setFont(chosen);
    run(kCmdFontName, 0, tavo::Value(value.get()));
    // Compares the whole font, flags included: a font value replaces everything, while size and
    // style commands change their own field and set their bit.
    EXPECT_EQ(fontOf(first), chosen);
    EXPECT_EQ(fontOf(second), chosen);
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_FONT_CHANGE"}));
}

TEST_F(FormatCommandsTest, BoldOnAMixedSelectionSetsItOnBothAndAgainClearsItOnBoth) {
    tavo::Font bold = fontOf(first);
    bold.weight = 700;
    setFont(first, bold);
    selectInContext({first, second});
    // The command follows the cached state, so without this call it would not know the selection
    // is mixed. One bold and one normal item give allBold false, and the command then sets both to
    // 700.
    service.refreshFormatState();
    run(kCmdBold);
    for (ISchemaItem* item : {first, second}) {
        EXPECT_EQ(fontOf(item).weight, 700);
        EXPECT_EQ(fontOf(item).flags & 4u, 4u);
    }
    EXPECT_TRUE(service.formatState().allBold) << "the command takes the state again";
    run(kCmdBold);
    for (ISchemaItem* item : {first, second}) {
        // Now allBold is true, so the same command goes the other way: weight 400 and bit 4 taken
        // out again.
        EXPECT_EQ(fontOf(item).weight, 400);
        EXPECT_EQ(fontOf(item).flags & 4u, 0u);
    }
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_FONT_CHANGE", "IDS_UNDO_FONT_CHANGE"}));
}

TEST_F(FormatCommandsTest, ItalicAndUnderlineToggleByTheirOwnFlagsAndBits) {
    selectInContext({first});
    service.refreshFormatState();
    run(kCmdItalic);
    run(kCmdUnderline);
    EXPECT_TRUE(fontOf(first).italic);
    EXPECT_TRUE(fontOf(first).underline);
    // Compared unmasked: the two commands give 8 + 16 = 24, and no other bit may be set. Taking
    // italic back leaves 16.
    EXPECT_EQ(fontOf(first).flags, 8u | 16u);
    run(kCmdItalic);
    EXPECT_FALSE(fontOf(first).italic);
    EXPECT_EQ(fontOf(first).flags, 16u);
}

TEST_F(FormatCommandsTest, TransparencyFollowsTheCachedStateAndAlignmentGivesItsCodeToAll) {
    first->setTransparent(true);
    second->setTransparent(false);
    selectInContext({first, second});
    service.refreshFormatState();
    run(kCmdTransparency);
    // A mixed selection counts as not all transparent, so the first command sets both; the second
    // finds both set and clears them.
    EXPECT_TRUE(first->getTransparent());
    EXPECT_TRUE(second->getTransparent());
    run(kCmdTransparency);
    EXPECT_FALSE(first->getTransparent());
    EXPECT_FALSE(second->getTransparent());

    ISchemaItem* third = addItem({200, 10, 260, 40});
    selectInContext({first, second, third});
    // The two transparency commands above are in the log and would otherwise appear among the
    // alignment steps.
    context.calls.clear();
    run(kCmdTextAlignCode1);
    for (ISchemaItem* item : {first, second, third}) {
        // Starts outside the codes 0 to 2, so a call that writes nothing cannot pass for a match.
        std::int32_t code = -1;
        ASSERT_TRUE(item->getHAlign(code));
        EXPECT_EQ(code, 1);
    }
    EXPECT_EQ(undoSteps(), (std::vector<std::string>{"IDS_UNDO_CHANGE_HALIGN"}));
    struct AlignCase {
        tavo::CompositeID command;
        std::int32_t code;
    };
    for (const AlignCase& c : {AlignCase{kCmdTextAlignCode0, 0}, AlignCase{kCmdTextAlignCode2, 2}}) {
        run(c.command);
        std::int32_t code = -1;
        first->getHAlign(code);
        EXPECT_EQ(code, c.code) << "command " << c.command.number;
    }
}

TEST_F(FormatCommandsTest, TogglesAndAlignmentDoNothingWithNothingSelected) {
    for (const tavo::CompositeID& command :
         {kCmdBold, kCmdItalic, kCmdUnderline, kCmdTransparency, kCmdTextAlignCode0, kCmdFontSize}) {
        // The text "12" is a valid size, so the font size command stops because of the empty
        // selection and not because of its input. The back colour is left out, as it has the
        // control to act on.
        run(command, 0, tavo::Value(orsa::BasicString(u"12")));
        EXPECT_TRUE(context.calls.empty()) << "command " << command.number;
    }
}

}  // namespace
}  // namespace drafel::testing
