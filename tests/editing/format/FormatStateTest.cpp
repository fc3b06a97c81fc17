// The format band's state of a selection: the flags worked out item by item, the
// size text and list, the common font, the states of the band's commands, and when
// the control takes the state again.
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "editing/format/FormatService.h"
#include "editing/format/FormatState.h"
#include "interfaces/CommandIds.h"

namespace drafel::testing {
namespace {

// Checks the format state at three depths. Hand-made facts go one by one into a FormatSummary;
// then items on the fake context go through refreshFormatState and updateState of a service; last,
// a real control triggers the refresh itself. This helper gives the plain shape that the summary
// tests vary. In the service tests the state is a snapshot, so each selects first, refreshes, and
// reads the results after that.
ItemFormatFacts shape(std::int32_t code = 0) {
    ItemFormatFacts facts;
    facts.pointSize = 10;
    facts.hasTextAlignment = true;
    facts.alignCode = code;
    return facts;
}

// A shape with alignment and transparency switched off. It keeps the shape's code 0, which must
// not show up as a checked alignment.
ItemFormatFacts line() {
    ItemFormatFacts facts = shape();
    facts.hasTextAlignment = false;
    facts.transparencyApplies = false;
    return facts;
}

TEST(FormatSummary, AShapeOfEachStyleKeepsEveryFlagThatItHas) {
    FormatSummary summary;
    ItemFormatFacts facts = shape(2);
    facts.weight = 600;
    facts.italic = facts.underline = facts.transparent = true;
    summary.add(facts);
    EXPECT_TRUE(summary.allBold()) << "any weight but 400 counts as bold";
    EXPECT_TRUE(summary.allItalic());
    EXPECT_TRUE(summary.allUnderline());
    EXPECT_TRUE(summary.allTransparent());
    EXPECT_TRUE(summary.transparencyApplicable());
    // Code 2 checks the third entry: the code is the index into the array.
    EXPECT_EQ(summary.alignChecked(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(summary.alignEnabled(), (std::array<bool, 3>{true, true, true}));
}

TEST(FormatSummary, ALineAnywhereDisablesAlignmentEvenBeforeACodeOutsideTheRange) {
    // The line stands first, in the middle and last, around codes outside 0..2. Neither order may
    // matter: a later code must not enable alignment again, and a line after a bad code must still
    // disable it.
    const std::vector<std::vector<ItemFormatFacts>> selections = {
        {line(), shape(7)}, {shape(0), line(), shape(5)}, {shape(3), line()}};
    for (const auto& items : selections) {
        FormatSummary summary;
        for (const ItemFormatFacts& item : items) summary.add(item);
        EXPECT_EQ(summary.alignEnabled(), (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(summary.alignChecked(), (std::array<bool, 3>{false, false, false}));
        EXPECT_FALSE(summary.transparencyApplicable());
    }
    // Without a line, a code outside 0..2 unchecks all three and leaves them enabled.
    FormatSummary summary;
    // Code 0 alone would check the first entry; the 9 after it takes that back.
    summary.add(shape(0));
    summary.add(shape(9));
    EXPECT_EQ(summary.alignChecked(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(summary.alignEnabled(), (std::array<bool, 3>{true, true, true}));
}

TEST(FormatSummary, TheSizeTextIsTheWholeSmallestSizeWithAPlusWhenMixed) {
    struct SizeCase {
        std::vector<std::int32_t> sizes;
        std::u16string text;
    };
    // Both orders of 10 and 12 give the same text. In the last case sizes must be compared as
    // numbers: as text, "100" would come before "72" and "8".
    const SizeCase cases[] = {{{10, 12}, u"10+"}, {{12, 10}, u"10+"}, {{12, 12}, u"12"}, {{100}, u"100"},
                              {{72, 100, 8}, u"8+"}};
    for (const SizeCase& c : cases) {
        FormatSummary summary;
        for (std::int32_t size : c.sizes) {
            ItemFormatFacts facts = shape();
            facts.pointSize = size;
            summary.add(facts);
        }
        EXPECT_EQ(std::u16string(formatFontSizeText(summary.smallestSize(), summary.mixedSizes()).view()), c.text);
    }
}

TEST(FormatSummary, TheSizeListRunsFromEightToSeventyTwo) {
    std::string joined;
    // A blank follows each size, the last one included, so the expected text ends in a blank.
    for (const auto& size : fontSizeChoices()) joined += orsa::toUtf8(size) + " ";
    EXPECT_EQ(joined, "8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72 ");
}

class FormatStateTest : public ServiceFixture {
  protected:
    // Adds a new item on each call and changes only height and weight of the font it came with.
    // Heights are in tenths of a point, so 12 points become 120.
    ISchemaItem* shapeOfPoints(std::int32_t points, std::int32_t weight = 400, std::int32_t code = 0) {
        ISchemaItem* item = addItem({10, 10, 60, 40});
        auto base = tavo::queryInterface<ISchemaItemBase>(item);
        tavo::Font font;
        base->getFont(font);
        font.height = points * 10;
        font.weight = weight;
        base->setFont(font);
        item->setHAlign(code);
        return item;
    }
    // Asks the service for a fresh state of one command. The result lives in held and is replaced
    // by the next call, so the reference has to be used at once and two states cannot be compared
    // through it.
    platform::ScriptedCommandState& stateOf(const tavo::CompositeID& command) {
        held = newState(command);
        service.updateState(*held);
        return *held;
    }

    FormatService service{context};
    HeldState held;
};

TEST_F(FormatStateTest, SizesAreReadBackFromTheRealisedFontAtEveryDpi) {
    for (int dpi : {72, 96, 120, 144, 192}) {
        // A realised height in whole pixels loses a little: at 96 dpi, 10 points are 13.33 pixels,
        // and 13 pixels give back 9.75 points. The size has to be rounded to 10 again, not cut to
        // 9.
        pelta::setContextDPI(dpi);
        selectInContext({shapeOfPoints(10), shapeOfPoints(12)});
        service.refreshFormatState();
        EXPECT_EQ(orsa::toUtf8(service.formatState().fontSizeText), "10+") << "at " << dpi << " dpi";
        selectInContext({shapeOfPoints(100)});
        service.refreshFormatState();
        EXPECT_EQ(orsa::toUtf8(service.formatState().fontSizeText), "100") << "at " << dpi << " dpi";
    }
}

TEST_F(FormatStateTest, ABoldAndANormalItemShowBoldUncheckedAndTheFontMaskNamesTheWeight) {
    selectInContext({shapeOfPoints(10, 700), shapeOfPoints(10, 400)});
    service.refreshFormatState();
    // Mixed weights uncheck the command but leave it enabled, since it can still make both items
    // bold.
    EXPECT_FALSE(stateOf(kCmdBold).checked());
    EXPECT_TRUE(stateOf(kCmdBold).enabled());
    ASSERT_TRUE(service.formatState().commonFontValue);
    // Exactly 4, the bit that bold also uses in a font's flags: the two items differ in weight and
    // in nothing else the mask covers.
    EXPECT_EQ(service.formatState().commonFontValue->getDiffMask(), 4u);
    tavo::Font common;
    service.formatState().commonFontValue->getFont(common);
    EXPECT_EQ(common.weight, 700) << "the first item's font";
}

TEST_F(FormatStateTest, ALineInTheSelectionDisablesAlignmentAndTransparency) {
    // The line stands between a valid code and one out of range, and the result must be the
    // line's: disabled, not merely unchecked.
    selectInContext({shapeOfPoints(10, 400, 0), addItem({0, 0, 50, 50}, true), shapeOfPoints(10, 400, 7)});
    service.refreshFormatState();
    for (const tavo::CompositeID& command : {kCmdTextAlignCode0, kCmdTextAlignCode1, kCmdTextAlignCode2, kCmdTransparency})
        EXPECT_FALSE(stateOf(command).enabled()) << "command " << command.number;
}

TEST_F(FormatStateTest, CodesZeroAndZeroCheckTheirCommandAndLeaveTheOthersEnabled) {
    // The sizes differ on purpose; that must not disturb the alignment they share.
    selectInContext({shapeOfPoints(10, 400, 0), shapeOfPoints(12, 400, 0)});
    service.refreshFormatState();
    EXPECT_TRUE(stateOf(kCmdTextAlignCode0).checked());
    for (const tavo::CompositeID& command : {kCmdTextAlignCode1, kCmdTextAlignCode2}) {
        EXPECT_FALSE(stateOf(command).checked()) << "command " << command.number;
        EXPECT_TRUE(stateOf(command).enabled()) << "command " << command.number;
    }
    EXPECT_TRUE(stateOf(kCmdTransparency).enabled()) << "every flag starts set on a selection";
}

TEST_F(FormatStateTest, NothingSelectedLeavesOnlyTheBackColoursAndShowsTheControlsFont) {
    // Set before the refresh, because with nothing selected the font is taken from the context at
    // that moment.
    context.font.faceName = u"Tahoma";
    context.font.height = 90;
    service.refreshFormatState();
    for (const tavo::CompositeID& command : {kCmdFontSize, kCmdFontName, kCmdBold, kCmdItalic, kCmdUnderline,
                                             kCmdTextColour, kCmdTextColourPalette, kCmdLineColour, kCmdLineColourPalette})
        EXPECT_FALSE(stateOf(command).enabled()) << "command " << command.number;
    // The back colour can go to the control itself, so it stays usable without a selection.
    for (const tavo::CompositeID& command : {kCmdBackColour, kCmdBackColourPalette})
        EXPECT_TRUE(stateOf(command).enabled()) << "command " << command.number;
    tavo::Font shown;
    service.formatState().commonFontValue->getFont(shown);
    EXPECT_EQ(shown, context.font);
}

TEST_F(FormatStateTest, TheFontBoxesGetTheCommonFontTheSizeTextAndTheList) {
    selectInContext({shapeOfPoints(10), shapeOfPoints(14)});
    service.refreshFormatState();
    auto* box = com::makeObject<platform::RecordingFontBox>();
    tavo::InterfacePtr<IFontSizeControl> held(static_cast<IFontSizeControl*>(box));
    // The pointer above added a reference of its own, so the one from creation is given back here.
    // The box then lives exactly as long as held, and the raw pointer is good until the end of the
    // test.
    static_cast<IFontSizeControl*>(box)->Release();

    HeldState size = newState(kCmdFontSize);
    size->setControl(static_cast<IFontSizeControl*>(box));
    service.updateState(*size);
    EXPECT_EQ(orsa::toUtf8(box->sizeText()), "10+");
    // One entry for each of the 16 sizes in the list from 8 to 72.
    EXPECT_EQ(box->sizeItems().size(), 16u);

    HeldState name = newState(kCmdFontName);
    name->setControl(static_cast<IFontSizeControl*>(box));
    service.updateState(*name);
    // The same object as in the state, not an equal copy. Its mask is 2 because the items differ
    // in size alone, 10 against 14.
    EXPECT_EQ(box->fontValue(), service.formatState().commonFontValue.get());
    EXPECT_EQ(box->fontValue()->getDiffMask(), 2u);
}

TEST_F(FormatStateTest, EveryFormatCommandIsDisabledWhileReadOnlyOrLocked) {
    selectInContext({shapeOfPoints(10)});
    service.refreshFormatState();
    const tavo::CompositeID commands[] = {kCmdBackColour, kCmdTextColour, kCmdLineColour, kCmdBackColourPalette,
                                          kCmdTextColourPalette, kCmdLineColourPalette, kCmdFontName, kCmdFontSize,
                                          kCmdBold, kCmdItalic, kCmdUnderline, kCmdTransparency, kCmdTextAlignCode0,
                                          kCmdTextAlignCode1, kCmdTextAlignCode2};
    // One flag is set at a time, first read-only and then locked, so each has to be enough on its
    // own. The state was refreshed before either was set, so updateState must read the flags
    // itself.
    for (bool readOnly : {true, false}) {
        context.readOnly = readOnly;
        context.locked = !readOnly;
        for (const tavo::CompositeID& command : commands)
            EXPECT_FALSE(stateOf(command).enabled()) << "command " << command.number;
    }
}

TEST_F(FormatStateTest, TheControlsFirstPaintAndSelectAllTakeTheStateAgain) {
    // The control's own service, not the fixture's member, which works on the fake context and
    // would see none of the following.
    auto* format = control->editingServices.find<FormatService>();
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(format->formatStateStale());
    addToControl({10, 10, 60, 40});
    addToControl({100, 10, 160, 40});
    control->onPaint();
    // Adding items selected nothing, so the paint takes the state of an empty selection, and that
    // is enough to end the stale mark.
    EXPECT_FALSE(format->formatStateStale());
    EXPECT_TRUE(format->formatState().commonFontValue) << "the empty selection shows the control's font";
    EXPECT_FALSE(format->formatState().transparencyApplicable);
    control->selectAllItems();
    // No paint comes between the selection and this check, so selecting everything must refresh
    // the state by itself.
    EXPECT_TRUE(format->formatState().transparencyApplicable);
    EXPECT_EQ(orsa::toUtf8(format->formatState().fontSizeText), "10");
}

}  // namespace
}  // namespace drafel::testing
