// Committing an edited title (with the task description that follows it), the
// name, the presentation text of hint areas, and the tab-order badge.
#include <algorithm>
#include <vector>

#include "gdi/recording_gdi.h"

#include "view/ViewScale.h"
#include "foundation/Module.h"

#include "TextsFixture.h"

namespace drafel::testing {
namespace {

// Checks what an item does with its title, name, tooltip and tab index, from an edit to the pixels
// of a badge. A committed title goes through the item into the model's main-language text, and the
// tests then look at the task description and at what a listener heard. Presentation texts are
// built from the model and depend on whether the owner is read-only. The badge tests put a
// recording GDI in the module's global pointer, draw through the item and read the calls back, so
// that pointer has to be restored after each test.
class ItemTitlesTest : public TextsFixture {};

// --- committing an edited title -----------------------------------------------------------

TEST_F(ItemTitlesTest, TheTaskDescriptionFollowsTheTitleOnlyWhileItSaidTheSame) {
    // descriptionAfter is the task description expected after the commit, and heard lists the
    // change codes the listener must have received, in order.
    struct Case {
        const char* what;
        std::int32_t kind;
        const char16_t* description;
        const char16_t* descriptionAfter;
        std::vector<std::int32_t> heard;
    };
    // The old title is "Approve" in all cases. The description moves on to "Approve order" only if
    // it was empty or exactly the old title; "approve" in lower case counts as a text of its own.
    // This holds for action and sub-process points alone: the line keeps its description although
    // it equals the title. Change 21 is heard just where the description changed.
    const Case cases[] = {
        {"action point, description equal to the title", kActionPointKind, u"Approve", u"Approve order", {21}},
        {"action point, empty description", kActionPointKind, u"", u"Approve order", {21}},
        {"action point, a description of its own", kActionPointKind, u"Sign it", u"Sign it", {}},
        {"action point, the title in other letter case", kActionPointKind, u"approve", u"approve", {}},
        {"sub-process point, description equal to the title", kSubprocessPointKind, u"Approve", u"Approve order", {21}},
        {"sub-process point, empty description", kSubprocessPointKind, u"", u"Approve order", {21}},
        {"line", kLineKind, u"Approve", u"Approve", {}},
        {"processing point", kProcessingPointKind, u"", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Element point = addElement(c.kind);
        // Russian is stored first on purpose: the edit must reach the main language, English, and
        // not simply the first entry.
        point.model->setTitleText(texts({{u"ru", u"Утвердить"}, {u"en", u"Approve"}}));
        point.item->taskDescription = c.description;
        // Attached after the setup, so it hears only what the commit itself fires.
        auto listener = listenTo(*point.item);

        point.item->commitTitleEdit(u"Approve order");

        // Only the main language's text changes.
        tavo::LocalWString title;
        point.model->getTitleText(title);
        // The English text is replaced in its place: the Russian one is unchanged and still comes
        // first.
        EXPECT_EQ(title.entries(),
                  (std::vector<tavo::LocalWString::Entry>{{u"ru", u"Утвердить"}, {u"en", u"Approve order"}}));
        EXPECT_EQ(point.item->taskDescription, orsa::BasicString(c.descriptionAfter));
        EXPECT_EQ(listener->changed, c.heard);
    }
}

TEST_F(ItemTitlesTest, ANewTitleIsComparedWithTheOldOneInTheMainLanguage) {
    Element point = addElement(kActionPointKind);
    // The description matches the title in another language, not the main one.
    point.model->setTitleText(texts({{u"en", u"Approve"}, {u"ru", u"Утвердить"}}));
    // The description equals the old title in Russian only. Since the comparison uses the main
    // language's "Approve", it counts as a text of its own and stays.
    point.item->taskDescription = u"Утвердить";
    auto listener = listenTo(*point.item);
    point.item->commitTitleEdit(u"Approve order");
    EXPECT_EQ(point.item->taskDescription, orsa::BasicString(u"Утвердить"));
    EXPECT_TRUE(listener->changed.empty());
}

TEST_F(ItemTitlesTest, WithoutAModelCommittingChangesNothingAndFiresNothing) {
    TextTestItem* item = nullptr;
    auto holder = newUnboundItem(item);
    auto listener = listenTo(*item);
    // The description is empty, which on an action point would be reason enough to take over the
    // new title. Nothing happens here, as there is no model to take the title.
    item->commitTitleEdit(u"Approve order");
    EXPECT_TRUE(item->taskDescription.empty());
    EXPECT_TRUE(listener->changed.empty());
    // Reading the title without a model empties the caller's string and does not leave the old
    // content in it.
    orsa::BasicString title = u"stale";
    item->getTitleText(title);
    EXPECT_TRUE(title.empty());
}

// --- name and presentation text ---------------------------------------------------------

TEST_F(ItemTitlesTest, TheNameIsTheModelsAndEachItemAnswersItsOwn) {
    Element first = addElement(kActionPointKind);
    Element second = addElement(kEndPointKind);
    first.model->setName(u"Point12");
    second.model->setName(u"Finish");
    // Both references are held before either is checked. If items shared one buffer for the
    // answer, the second call would overwrite the first name and both would read "Finish".
    const orsa::BasicString& firstName = first.item->getName();
    const orsa::BasicString& secondName = second.item->getName();
    EXPECT_EQ(firstName, orsa::BasicString(u"Point12"));
    EXPECT_EQ(secondName, orsa::BasicString(u"Finish"));
    // Asked again after a rename, the item must answer with the model's present name and not with
    // one it kept from the first call.
    first.model->setName(u"Point13");
    EXPECT_EQ(first.item->getName(), orsa::BasicString(u"Point13"));

    TextTestItem* unbound = nullptr;
    auto holder = newUnboundItem(unbound);
    EXPECT_TRUE(unbound->getName().empty());
}

TEST_F(ItemTitlesTest, PresentationShowsTitleAndTooltipToReadersAndTitleAndNameToEditors) {
    struct Case {
        const char* what;
        bool readOnly;
        tavo::LocalWString title;
        tavo::LocalWString toolTip;
        const char16_t* presented;
    };
    // For a reader the text is the title and the tooltip in the current language, with a line
    // break only when both exist; a tooltip that exists only in Russian is left out and not used
    // as a substitute. For an editor it is the title with the name in brackets, or the name alone
    // if there is no title, and the tooltip plays no part.
    const Case cases[] = {
        {"reading, title and tooltip", true, texts({{u"en", u"Approve"}}), texts({{u"en", u"Check it"}}),
         u"Approve\nCheck it"},
        {"reading, no tooltip", true, texts({{u"en", u"Approve"}}), {}, u"Approve"},
        {"reading, tooltip in another language only", true, texts({{u"en", u"Approve"}}),
         texts({{u"ru", u"Проверь"}}), u"Approve"},
        {"reading, no title in use", true, {}, texts({{u"en", u"Check it"}}), u"Check it"},
        {"editing, titled", false, texts({{u"en", u"Approve"}}), texts({{u"en", u"Check it"}}),
         u"Approve (Point12)"},
        {"editing, no title in use", false, {}, texts({{u"en", u"Check it"}}), u"Point12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case names its point "Point12", so each starts with a new schema and never meets
        // the point of the case before.
        startNewSchema();
        Element point = addElement(kActionPointKind);
        // Stops the test if the name was refused, because the editing cases expect it in their
        // text.
        ASSERT_TRUE(point.model->setName(u"Point12"));
        point.model->setTitleText(c.title);
        point.model->setToolTip(c.toolTip);
        point.item->setOwner(&host);
        // Set after the owner was attached: the item asks for it when the text is built.
        host.owner.readOnly = c.readOnly;
        orsa::BasicString text;
        point.item->getPresentationText(text);
        EXPECT_EQ(text, orsa::BasicString(c.presented));
    }
}

TEST_F(ItemTitlesTest, OnlyTheNameAloneIsAppendedToWhatTheCallerPassed) {
    Element titled = addElement(kActionPointKind);
    titled.model->setName(u"Point12");
    titled.model->setTitleText(texts({{u"en", u"Approve"}}));
    Element untitled = addElement(kActionPointKind);
    untitled.model->setName(u"Point13");
    // Without an owner the item presents itself as to an editor.
    orsa::BasicString text = u"Hint: ";
    // With only a name to show, the item adds to the string it is given, so "Hint: " stays in
    // front.
    untitled.item->getPresentationText(text);
    EXPECT_EQ(text, orsa::BasicString(u"Hint: Point13"));
    text = u"Hint: ";
    titled.item->getPresentationText(text);
    // With a title the string is replaced, and the prefix is lost. A caller that wants a prefix in
    // both cases has to add it afterwards.
    EXPECT_EQ(text, orsa::BasicString(u"Approve (Point12)"));
}

TEST_F(ItemTitlesTest, AReaderWithoutASchemaContextSeesNoTexts) {
    Element point = addElement(kActionPointKind);
    point.model->setTitleText(texts({{u"en", u"Approve"}}));
    point.model->setToolTip(texts({{u"en", u"Check it"}}));
    // The model still holds both texts. Without the context they are not found, and the reader
    // gets an emptied string.
    point.item->setSchemaContext(nullptr);
    point.item->setOwner(&host);
    host.owner.readOnly = true;
    orsa::BasicString text = u"stale";
    point.item->getPresentationText(text);
    EXPECT_TRUE(text.empty());
}

// --- tab-order badge ----------------------------------------------------------------------

class TabBadgeTest : public TextsFixture {
  protected:
    // Keeps the module's present GDI and puts the recorder in its place before anything is drawn,
    // so that what the item draws can be read back from the recorder.
    TabBadgeTest() : savedGdi(moduleVirtualGdi), gdi(platform::processGdi()) {
        moduleVirtualGdi = &gdi;
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    // Puts the former GDI back, since the pointer is global and later tests would otherwise draw
    // into the recorder.
    ~TabBadgeTest() override {
        gdi.deleteDC(dc);
        moduleVirtualGdi = savedGdi;
    }

    // Draws the badge of an item at `frame` with `tabIndex`.
    void drawBadge(std::int32_t tabIndex, bool highlighted, const ViewScale& scale = {}) {
        // Each call adds a new point with its corner at (40, 30). The rectangle {0, 0, 1, 1}
        // handed to the drawing does not decide the badge's place: the expected boxes start from
        // the model's rectangle.
        Element point = addElement(kActionPointKind);
        point.model->setRect({40, 30, 140, 90});
        point.model->setTabIndex(tabIndex);
        point.item->drawTabIndexBadge(scale, dc, {0, 0, 1, 1}, highlighted);
    }
    // Picks the calls of one operation from everything recorded on the current device context, in
    // the order they were made.
    std::vector<platform::GdiCall> calls(const char* operation) const {
        std::vector<platform::GdiCall> found;
        for (const platform::GdiCall& call : gdi.displayList(dc))
            if (call.operation == operation) found.push_back(call);
        return found;
    }
    // The badge's box: the one rectangle drawn.
    std::vector<std::int64_t> box() const {
        auto drawn = calls("rectangle");
        // With no rectangle, or more than one, the result is empty and fails the comparison in the
        // test. A device context can therefore serve for only one badge.
        return drawn.size() == 1 ? drawn[0].arguments : std::vector<std::int64_t>{};
    }
    // The text drawn in the badge (not the measuring call).
    platform::GdiCall drawnText() const {
        // The flags are the last argument. DT_CALCRECT marks a call that only measures the text
        // and draws nothing, so it is skipped.
        for (const platform::GdiCall& call : calls("drawText"))
            if ((call.arguments.back() & DT_CALCRECT) == 0) return call;
        // If nothing was drawn the call is a default one, whose empty text fails the comparison.
        return {};
    }

    IVirtualGdi* savedGdi;
    platform::RecordingGdi& gdi;
    pixan::_VDC dc{};
};

TEST_F(TabBadgeTest, TheBadgeIsSixteenHighAtTheTopLeftAndAtLeastTwentyFiveWide) {
    struct Case {
        std::int32_t tabIndex;
        const char16_t* text;
        std::int64_t width;
    };
    // The stock variable font advances 8 pixels a character.
    const Case cases[] = {{3, u"3", 25}, {-1, u"-1", 25}, {100, u"100", 30}, {12345, u"12345", 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabIndex);
        // A new device context starts an empty list of calls; with the old one, box() would find
        // the rectangles of the earlier cases too.
        gdi.deleteDC(dc);
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
        drawBadge(c.tabIndex, false);
        // The width is 8 pixels a character plus 6, but at least 25. "100" needs 24 + 6 = 30, so
        // the box runs from 40 to 70; "-1" would need 22 and gets 25. The height is 16 in each
        // case, from 30 to 46.
        EXPECT_EQ(box(), (std::vector<std::int64_t>{40, 30, 40 + c.width, 46}));
        const platform::GdiCall text = drawnText();
        EXPECT_EQ(text.text, std::u16string(c.text));
        // Centred on one line inside the box's border.
        EXPECT_EQ(text.arguments, (std::vector<std::int64_t>{-1, 41, 31, 40 + c.width - 1, 45,
                                                             DT_CENTER | DT_VCENTER | DT_SINGLELINE}));
    }
}

TEST_F(TabBadgeTest, TheBadgeSitsAtTheItemsDeviceCornerButKeepsItsPixelSize) {
    ViewScale scale;
    scale.zoomPercent = 200;
    scale.scrollOrigin = {10, 20};
    drawBadge(7, false, scale);
    // The corner is zoomed first and scrolled second: (40, 30) at 200 percent is (80, 60), and
    // less the origin (10, 20) that is (70, 40). The size is not zoomed: 70 + 25 = 95 and 40 + 16
    // = 56.
    EXPECT_EQ(box(), (std::vector<std::int64_t>{70, 40, 95, 56}));
}

TEST_F(TabBadgeTest, ColoursOfAPlainAndAHighlightedBadge) {
    struct Case {
        bool highlighted;
        COLORREF fill;
        COLORREF text;
    };
    // A COLORREF keeps red in its lowest byte, so 0xAA0000 is a blue: a highlighted badge is white
    // on blue, a plain one light grey on dark grey.
    for (const Case& c : {Case{false, 0x5A5A5A, 0xC8C8C8}, Case{true, 0xAA0000, 0xFFFFFF}}) {
        SCOPED_TRACE(c.highlighted);
        gdi.deleteDC(dc);
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
        drawBadge(3, c.highlighted);
        const auto drawnBox = calls("rectangle");
        // Must hold before the first call is used below, so the test stops here otherwise.
        ASSERT_EQ(drawnBox.size(), 1u);
        // The state recorded with the call is used and not the present one, because the item puts
        // the former brush, pen and colours back once it has drawn.
        const platform::GdiDrawingState& boxState = *drawnBox[0].drawnWith;
        const auto brush = gdi.describeObject(boxState.brush);
        ASSERT_TRUE(brush);
        EXPECT_EQ(brush->brush.style, BS_SOLID);
        EXPECT_EQ(brush->brush.color, c.fill);
        EXPECT_EQ(boxState.pen, pixan::HPEN(gdi.getStockObject(WHITE_PEN)));
        const platform::GdiCall text = drawnText();
        ASSERT_TRUE(text.drawnWith);
        EXPECT_EQ(text.drawnWith->textColour, c.text);
        // The text's background colour equals the fill, so the characters leave no differently
        // coloured patch in the box.
        EXPECT_EQ(text.drawnWith->bkColour, c.fill);
        EXPECT_EQ(text.drawnWith->font, pixan::HFONT(gdi.getStockObject(ANSI_VAR_FONT)));
    }
}

TEST_F(TabBadgeTest, TheDeviceIsLeftAsItWasAndTheBrushIsDeleted) {
    const auto before = gdi.deviceState(dc);
    ASSERT_TRUE(before);
    // Taken once the device context exists, so the comparison at the end covers only what the
    // drawing creates.
    const auto liveBefore = gdi.liveObjects();
    // Draws the highlighted form, whose fill and text colours must be undone as well.
    drawBadge(3, true);
    const auto after = gdi.deviceState(dc);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->font, before->font);
    EXPECT_EQ(after->pen, before->pen);
    // The old brush has to be selected again before the badge's own is deleted, since GDI objects
    // must not be deleted while they are selected into a device context.
    EXPECT_EQ(after->brush, before->brush);
    EXPECT_EQ(after->textColour, before->textColour);
    EXPECT_EQ(after->bkColour, before->bkColour);
    // The badge makes a brush for every drawing. A brush left behind would show here as one more
    // live object, and in use it would add up with each repaint.
    EXPECT_EQ(gdi.liveObjects(), liveBefore);
}

}  // namespace
}  // namespace drafel::testing
