// Besides answering questions, the user-interface service keeps what it is handed
// (style contexts, hint areas, find texts, colours, the mouse hook, font handles) for
// later calls and for reading back.
#include <gtest/gtest.h>

#include <string>

#include "gdi/recording_gdi.h"
#include "quent/form_exceptions.h"
#include "tavo/base_values.h"
#include "support/ComFakes.h"
#include "ui_test_support.h"

namespace {

using testing_support::refCount;

class Token : public com::ComObjectRoot, public IUnknown {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entryAs<Token, IUnknown, IUnknown::iid>(), com::endOfMap()};
        return map;
    }
};

// adopt takes over the reference the new object is born with, so a token that nobody else holds
// counts 1.
tavo::InterfacePtr<IUnknown> newToken() { return tavo::InterfacePtr<IUnknown>::adopt(com::makeObject<Token>()); }

class UIKeeps : public ui_test::ProcessTest {};

// Each of the kinds 0 to 2 has its own slot with its own reference, so one context set for all
// three is counted three times. Setting null empties one slot and gives its reference back, which
// leaves two.
TEST_F(UIKeeps, StyleContextsOfTheColourChoicePerKindAreHeldCounted) {
    auto context = newToken();
    // The count is taken as a starting value, so the checks speak only of what the service adds.
    ULONG before = refCount(context.get());
    for (int kind = 0; kind < 3; ++kind) ui_->setColorChoice(context.get(), kind);
    EXPECT_EQ(refCount(context.get()), before + 3);
    EXPECT_EQ(standIn_->colorChoice(1), context.get());
    ui_->setColorChoice(nullptr, 1);
    ui_->setColorChoice(context.get(), 3);  // no such kind: nothing kept
    EXPECT_EQ(standIn_->colorChoice(1), nullptr);
    EXPECT_EQ(refCount(context.get()), before + 2);
}

TEST_F(UIKeeps, HintAreasFindTextsAndTheMouseHook) {
    // The first area stays at its defaults; checking the second shows that the whole list is kept
    // in order.
    std::vector<ToolTipArea> areas(2);
    areas[1].rect = tavo::Rect{1, 2, 30, 40};
    areas[1].text = orsa::fromUtf8("Approve order");
    EXPECT_TRUE(ui_->updateToolTips(areas, nullptr, 0, 0, 0));
    ASSERT_EQ(standIn_->toolTips().size(), 2u);
    EXPECT_EQ(standIn_->toolTips()[1].rect, (tavo::Rect{1, 2, 30, 40}));
    EXPECT_EQ(orsa::toUtf8(standIn_->toolTips()[1].text), "Approve order");

    ui_->setLastFindText(tavo::Value(orsa::fromUtf8("order")));
    ui_->setLastReplaceText(tavo::Value(orsa::fromUtf8("invoice")));
    EXPECT_EQ(orsa::toUtf8(ui_->getLastFindText().getString()), "order");
    EXPECT_EQ(orsa::toUtf8(standIn_->lastReplaceText().getString()), "invoice");

    auto hook = newToken();
    ui_->installMouseHook(hook.get());
    EXPECT_EQ(standIn_->mouseHook(), hook.get());
    auto other = newToken();
    // Removal compares the object handed in with the installed one, so a stranger cannot take the
    // hook away.
    ui_->removeMouseHook(other.get(), 0);  // not the installed one
    EXPECT_EQ(standIn_->mouseHook(), hook.get());
    ui_->removeMouseHook(hook.get(), 0);
    EXPECT_EQ(standIn_->mouseHook(), nullptr);
    // Only the local pointer is left: the service gave back the reference it held while the hook
    // was installed.
    EXPECT_EQ(refCount(hook.get()), 1u);
}

// Each kind has a current colour of its own, and kind 0 starts white. A choice from the palette
// goes by index, here 4 for red, while setCurrentColor stores the given colour directly.
TEST_F(UIKeeps, CurrentColoursComeFromThePaletteOrTheDialog) {
    tavo::Color c;
    ui_->getCurrentColor(0, &c);
    EXPECT_EQ(c, tavo::Color::fromRgb(RGB(255, 255, 255)));
    ui_->selectPaletteColor(1, 4);
    ui_->getCurrentColor(1, &c);
    EXPECT_EQ(c, tavo::Color::fromRgb(RGB(255, 0, 0)));
    ui_->selectPaletteColor(1, 10);  // past the palette: nothing changes
    EXPECT_EQ(standIn_->currentColor(1), tavo::Color::fromRgb(RGB(255, 0, 0)));
    ui_->setCurrentColor(2, tavo::Color::fromRgb(RGB(1, 2, 3)));
    EXPECT_EQ(standIn_->currentColor(2), tavo::Color::fromRgb(RGB(1, 2, 3)));
    EXPECT_EQ(lastLine(), "color: current colour of kind 2 is rgb 1 2 3");
}

// The expected values are device colours. A direct colour passes through unchanged, style and
// system colours are looked up by their number, and an empty or automatic colour is replaced by
// the default entry before the lookup: with -22 as the default, no colour becomes grey 160.
TEST_F(UIKeeps, StyleColoursResolveThroughOneFixedTable) {
    const tavo::CompositeID noEntry{};
    struct Case {
        const char* name;
        tavo::Color colour;
        tavo::CompositeID defaultEntry;
        COLORREF device;
    } cases[] = {
        {"direct", tavo::Color::fromRgb(RGB(9, 8, 7)), noEntry, RGB(9, 8, 7)},
        {"style background", tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, -1}), noEntry, RGB(255, 255, 255)},
        {"style line", tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, -11}), noEntry, RGB(0, 0, 0)},
        {"system window", tavo::Color(tavo::Color::kSystem, {tavo::kUUIDNull, 5}), noEntry, RGB(255, 255, 255)},
        {"none takes the default entry", tavo::Color(), {tavo::kUUIDNull, -22}, RGB(160, 160, 160)},
        {"automatic takes the default entry", tavo::Color(tavo::Color::kAutomatic, {}), {tavo::kUUIDNull, -7},
         RGB(255, 255, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(ui_->resolveStyleColor(c.colour, nullptr, c.defaultEntry), c.device) << c.name;
}

TEST_F(UIKeeps, FontHandlesAreDeviceFontsWhoseLogFontReadsBack) {
    tavo::Font font;
    font.faceName = orsa::fromUtf8("Arial");
    // The height is in tenths of a point, so 100 stands for 10 points at any zoom.
    font.height = 100;  // 10 points
    font.weight = 700;
    font.italic = true;
    pixan::HFONT normal = ui_->createFontHandle(font, nullptr, 100, {});
    // The zoom is part of the device font, so the same font at 150 % needs a handle of its own.
    pixan::HFONT zoomed = ui_->createFontHandle(font, nullptr, 150, {});
    ASSERT_TRUE(normal);
    EXPECT_NE(normal, zoomed);
    EXPECT_EQ(lastLine(), "font: device font \"Arial\" height 100 at 150%");

    LOGFONTW read;
    // getObject returns the number of bytes copied; the full size means that every field of the
    // structure was filled.
    ASSERT_EQ(platform::processGdi().getObject(zoomed, sizeof read, &read), static_cast<int>(sizeof read));
    // 10 points are 10 * 96 / 72 = 13.33 pixels, times 1.5 makes 20. The minus sign is the LOGFONT
    // way of giving the character height instead of the cell height.
    EXPECT_EQ(read.lfHeight, -20);  // 10 points at 150 % and 96 DPI: 20 pixels
    EXPECT_EQ(read.lfWeight, 700);
    EXPECT_EQ(read.lfItalic, 1);
    EXPECT_EQ(std::u16string(read.lfFaceName), u"Arial");

    ui_->releaseFontHandle(normal);
    // Releasing one handle leaves the other alive, although both came from the same font.
    EXPECT_EQ(standIn_->liveFontHandles(), std::vector<pixan::HFONT>{zoomed});
    EXPECT_EQ(platform::processGdi().getObject(normal, sizeof read, &read), 0) << "given back to the drawing layer";
    ui_->releaseFontHandle(normal);  // twice is harmless
    ui_->releaseFontHandle(zoomed);
    EXPECT_TRUE(standIn_->liveFontHandles().empty());
}

// The service knows only the windows announced to it, and closing one both forgets it and logs its
// id.
TEST_F(UIKeeps, WindowsTheHostAnnouncedAreKnownUntilClosed) {
    constexpr GUID kWindow = com::guid("0A1B2C3D-0000-4000-8000-0000000000AA");
    EXPECT_FALSE(ui_->hasWindow(kWindow));
    standIn_->addOpenWindow(kWindow);
    EXPECT_TRUE(ui_->hasWindow(kWindow));
    ui_->closeWindow(kWindow, 0);
    EXPECT_FALSE(ui_->hasWindow(kWindow));
    EXPECT_EQ(lastLine(), "window: close 0A1B2C3D-0000-4000-8000-0000000000AA");

    standIn_->setWindowMode(1);
    EXPECT_EQ(*ui_->getWindowMode(), 1);
    standIn_->setDefaultZoom(150);
    EXPECT_EQ(ui_->getDefaultZoom(ZoomQuery{}), 150);
}

// A document window the service cannot show is not kept: the call raises the
// service's exception, with the reason a test gave for the next window or its own.
TEST_F(UIKeeps, ADocumentWindowItCannotShowRaisesTheServicesException) {
    // The lambda turns the outcome into text, so a call that raises nothing fails the comparison
    // with a readable message instead of passing unnoticed.
    const auto raised = [this](IUnknown* window) {
        try {
            ui_->openDocumentWindow(window, WindowOpenParams{}, 0, 1, tavo::Rect{});
        } catch (const quent::UIServiceException& e) {
            EXPECT_EQ(e.id(), quent::kUIServiceExceptionId);
            return orsa::toUtf8(e.text());
        }
        return std::string("nothing raised");
    };
    auto notAWindow = newToken();
    standIn_->failNextDocumentWindow("no room on the screen");
    EXPECT_EQ(raised(notAWindow.get()), "The document window did not open: no room on the screen");
    // The token is no form window, so once the given reason is used up the service's own reason
    // shows.
    EXPECT_EQ(raised(notAWindow.get()), "The document window did not open: it is not a form window")
        << "the reason given was for one window";
    EXPECT_TRUE(standIn_->documentWindows().empty());
    EXPECT_EQ(lastLine(), "window: the document window did not open: it is not a form window");
}

TEST_F(UIKeeps, CommandRefreshesAndPrintsAreCountedAndLogged) {
    ui_->updateCommands(nullptr, 0);
    ui_->updateCommands(nullptr, 0);
    ui_->print(nullptr, true, false);
    ui_->printSetup(nullptr);
    EXPECT_EQ(standIn_->commandRefreshes(), 2);
    // The whole log is compared, so this also shows that setting up the process writes no line to
    // it.
    EXPECT_EQ(log(), (std::vector<std::string>{"commands: refresh", "commands: refresh",
                                               "print: preview with dialog", "print: printer setup"}));
}

}  // namespace
