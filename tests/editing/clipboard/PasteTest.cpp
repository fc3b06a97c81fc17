// Paste through a real control: copies step away from the items they look like, keep
// their place in a scrolled view, follow the grid, take fresh ids and groups, re-link
// their lines, lie on top, become the selection, and go as one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../control/flowchart/KeyboardFixture.h"
#include "editing/clipboard/ClipboardService.h"
#include "foundation/ClipboardFormat.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ILineItem.h"
#include "interfaces/InterfaceQueries.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/local_string.h"
#include "win/clipboard.h"

namespace drafel::testing {
namespace {

// The control's schema context, reached as a derived class reaches it.
struct SchemaContextAccess : FlowchartControl {
    // A member pointer named through the derived class still has the base class's type, so it can
    // be applied to a plain FlowchartControl; no SchemaContextAccess object is ever made. The
    // returned pointer is borrowed from the control.
    static ISchemaContext* of(FlowchartControl& c) { return (c.*(&SchemaContextAccess::schemaContext)).get(); }
};

// Runs copy, cut and paste on the fixture's control and reads the results from its items,
// selection and undo list. Items are addressed by name through the fixture's maps. Each test also
// checks that the number of live global blocks returns to where it began.
class PasteTest : public KeyboardFixture {
  protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        // Emptied before the blocks are counted below, so that a block left on the clipboard does
        // not enter the starting count.
        win::resetClipboard();
        clipboard = control->editingServices.find<ClipboardService>();
        ASSERT_NE(clipboard, nullptr);
        KeyboardFormState::modeOf(*control) = 1;
        // With the grid off a paste steps by plain tens, which the expected frames rely on; the
        // grid test switches it on again itself.
        control->setGridEnabled(false);
        blocksBefore = platform::liveGlobalBlocks();
    }
    void TearDown() override {
        // The clipboard owns the block that a copy put there, so it has to be emptied before the
        // count is compared.
        win::resetClipboard();
        EXPECT_EQ(platform::liveGlobalBlocks(), blocksBefore) << "every block is freed";
        KeyboardFixture::TearDown();
    }
    // A line from one named item to another; an empty name leaves that end free.
    ISchemaItem* addLine(const std::string& name, const std::string& from, const std::string& to,
                         bool decorative = false) {
        IGraphicalSchema* schema = control->getCurrentSchema();
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(*schema, schemamodel::kLine);
        auto line = tavo::queryInterface<ILineModel>(model.get());
        line->setPoints({{100, 60}, {200, 60}});
        line->setDecorative(decorative);
        // idOf looks the end item up by name, so the shapes must be added before the line that
        // joins them.
        if (!from.empty()) line->setBeginLink({idOf(from), 0});
        if (!to.empty()) line->setEndItemId(idOf(to));
        auto* view = static_cast<ISchemaItem*>(itemViewOf(*model));
        view->setOwner(control);
        control->items.emplace_back(view);
        // Both maps need the entry: a line added here is then found by name like the items from
        // addAt.
        models[name] = model;
        named[name] = view;
        return view;
    }
    // Selects the named items in the given order and copies them. A failed assertion leaves this
    // helper alone and the calling test goes on, so a bad copy shows up again in the paste that
    // follows.
    void copy(const std::vector<std::string>& names) {
        control->selection.clear();
        for (const std::string& name : names) control->selection.emplace_back(item(name));
        ASSERT_TRUE(clipboard->copySelectionToClipboard());
    }
    static tavo::Rect frame(ISchemaItem* item) {
        tavo::Rect rect{};
        item->getRect(rect);
        return rect;
    }
    // The items a paste added, in the control's order.
    std::vector<ISchemaItem*> pasteAndTakeNew() {
        // Relies on paste appending: whatever stands at or after the old size is new. The pointers
        // are borrowed from the control's list, so they must not be used once an undo has removed
        // the items.
        const std::size_t before = control->items.size();
        clipboard->pasteFromClipboard();
        std::vector<ISchemaItem*> added;
        for (std::size_t i = before; i < control->items.size(); ++i) added.push_back(control->items[i].get());
        return added;
    }

    ClipboardService* clipboard = nullptr;
    std::size_t blocksBefore = 0;
};

TEST_F(PasteTest, EachPasteInTheSameControlStepsTenFurtherAwayAndOneUndoTakesItBack) {
    addAt("a", {40, 40, 100, 80});
    copy({"a"});
    const std::size_t steps = control->undoCount();

    const auto first = pasteAndTakeNew();
    ASSERT_EQ(first.size(), 1u);
    // The source itself holds {40, 40}, so the copy moves one step of 10 on both axes.
    EXPECT_EQ(frame(first[0]), (tavo::Rect{50, 50, 110, 90}));
    EXPECT_NE(first[0]->getId(), idOf("a")) << "the copy has an id of its own";
    EXPECT_NE(first[0]->getName(), item("a")->getName());
    const auto second = pasteAndTakeNew();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(frame(second[0]), (tavo::Rect{60, 60, 120, 100})) << "past the source and the first copy";

    EXPECT_EQ(control->undoCount(), steps + 2);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_COPY_ITEMS"));
    // Three items stand here, the source and two copies; the undo removes the second copy and
    // leaves the first.
    control->executeUndo();
    EXPECT_EQ(control->items.size(), 2u) << "one undo takes back the last paste";
    EXPECT_TRUE(IsClipboardFormatAvailable(flowchartClipboardFormat())) << "paste leaves the clipboard";
}

TEST_F(PasteTest, WithTheGridOnTheStepsAreGridStepsAndTheStartIsOnTheGrid) {
    addAt("a", {40, 40, 100, 80});
    copy({"a"});
    // Switched on after the copy, so the steps come from the grid in force at the paste.
    control->setGridEnabled(true);
    control->setGridStepSize({16, 12});
    const auto first = pasteAndTakeNew();
    ASSERT_EQ(first.size(), 1u);
    // One step adds 16 across and 12 down: 40 + 16 = 56 and 40 + 12 = 52. The offset is what lies
    // on the grid, not the item, since 56 is no multiple of 16.
    EXPECT_EQ(frame(first[0]), (tavo::Rect{56, 52, 116, 92}));
}

TEST_F(PasteTest, AfterAHundredStepsThePasteLandsWhereTheLastStepPutIt) {
    addAt("a", {40, 40, 100, 80});
    // Fills the places from {50, 50} to {1040, 1040} with look-alikes, so that each of the hundred
    // steps from the source lands on a taken place.
    for (int k = 1; k <= 100; ++k) {
        std::string name = "a";
        name += std::to_string(k);
        addAt(name, {40 + 10 * k, 40 + 10 * k, 100 + 10 * k, 80 + 10 * k});
    }
    copy({"a"});
    const auto pasted = pasteAndTakeNew();
    ASSERT_EQ(pasted.size(), 1u);
    // 40 + 100 * 10 = 1040. The search gives up there and accepts an occupied place; one more step
    // would have found 1050 free.
    EXPECT_EQ(frame(pasted[0]), (tavo::Rect{1040, 1040, 1100, 1080})) << "on the hundredth look-alike";
}

TEST_F(PasteTest, AfterScrollingDownThePasteLandsAsMuchLowerAtTheSamePlaceInTheView) {
    makeScrollable();
    addAt("a", {40, 40, 100, 80});
    copy({"a"});
    // Scrolled between copy and paste, so the difference of 200 is added to the vertical place. At
    // 240 nothing looks like the copy, and no step of 10 is added.
    control->scrollPos = {0, 200};
    const auto pasted = pasteAndTakeNew();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(frame(pasted[0]), (tavo::Rect{40, 240, 100, 280}));
}

TEST_F(PasteTest, ClashingGroupsJoinOneGroupAboveTheLargestAndAFreeGroupStays) {
    addAt("a", {40, 40, 100, 80}, -1, 3);
    addAt("b", {140, 40, 200, 80}, -1, 5);
    addAt("c", {240, 40, 300, 80}, -1, 9);
    // The set holds 3, 5 and 7. Group 7 belongs to no item here and shows where the new number
    // comes from: the largest in the set plus one gives 8, although the pasted items also carry a
    // 9.
    control->usedGroupIds.insert(3);
    control->usedGroupIds.insert(5);
    control->usedGroupIds.insert(7);
    copy({"a", "b", "c"});
    models["c"]->setGroupId(0);  // group 9 is no longer in use in the target
    const auto pasted = pasteAndTakeNew();
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(pasted[0]->getGroupId(), 8);
    EXPECT_EQ(pasted[1]->getGroupId(), 8);
    EXPECT_EQ(pasted[2]->getGroupId(), 9);
    EXPECT_TRUE(control->usedGroupIds.contains(8));
    EXPECT_FALSE(control->usedGroupIds.contains(9)) << "a group that stayed is not recorded";
}

TEST_F(PasteTest, AShapeWithItsLinesSelectsTheShapeAloneAndALineWithoutItsEndItemGetsAFreeEnd) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {240, 40, 300, 80});
    addLine("ab", "a", "b");
    // The shape alone is selected, yet two items are pasted: copying a shape takes its attached
    // line along.
    copy({"a"});
    // Reading the next number does not use it up, as the first pasted item is expected to get this
    // same value and the line the one after it.
    const std::int32_t topBefore = control->nextZIndex();
    const auto pasted = pasteAndTakeNew();
    ASSERT_EQ(pasted.size(), 2u);
    auto line = tavo::queryInterface<ILineItem>(pasted[1]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getEndItemId(0), pasted[0]->getId()) << "the line starts at the copy";
    EXPECT_EQ(line->getEndItemId(1), -1) << "its end item stayed behind";
    ASSERT_EQ(control->selection.size(), 1u);
    EXPECT_EQ(control->selection[0].get(), pasted[0]);
    EXPECT_EQ(control->currentItemId, pasted[0]->getId());
    EXPECT_EQ(pasted[0]->getZOrder(), topBefore);
    EXPECT_EQ(pasted[1]->getZOrder(), topBefore + 1);
}

TEST_F(PasteTest, TwoShapesWithTheirLineSelectEverythingAndTheLineJoinsTheCopies) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {240, 40, 300, 80});
    addLine("ab", "a", "b");
    copy({"a", "b"});
    const auto pasted = pasteAndTakeNew();
    ASSERT_EQ(pasted.size(), 3u);
    auto line = tavo::queryInterface<ILineItem>(pasted[2]);
    ASSERT_TRUE(line);
    // Both shapes were copied, so both ends find their new ids; the links must not point at the
    // originals, which are still in the control.
    EXPECT_EQ(line->getEndItemId(0), pasted[0]->getId());
    EXPECT_EQ(line->getEndItemId(1), pasted[1]->getId());
    EXPECT_EQ(control->selection.size(), 3u);
    EXPECT_EQ(control->currentItemId, pasted[0]->getId());
    control->executeUndo();
    // Three originals and three copies make six items before the undo.
    EXPECT_EQ(control->items.size(), 3u) << "one undo takes every pasted item";
}

TEST_F(PasteTest, ItemsPastedWhereTheirIdsAreFreeKeepThemAndTheirLinesFollow) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {240, 40, 300, 80});
    addLine("ab", "a", "b");
    // Read before the cut, because the named items leave the control with it.
    const std::int32_t a = idOf("a"), b = idOf("b");
    control->selection.clear();
    control->selection.emplace_back(item("a"));
    control->selection.emplace_back(item("b"));
    clipboard->cutSelection();
    // The line was not selected but is gone as well, so the cut takes attached lines with the
    // shapes. With the control empty, the stored ids are free for the paste.
    ASSERT_TRUE(control->items.empty());
    const auto pasted = pasteAndTakeNew();
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(pasted[0]->getId(), a);
    EXPECT_EQ(pasted[1]->getId(), b);
    EXPECT_EQ(frame(pasted[0]), (tavo::Rect{40, 40, 100, 80})) << "nothing looks alike: the place stays";
    auto line = tavo::queryInterface<ILineItem>(pasted[2]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getEndItemId(0), a);
    EXPECT_EQ(line->getEndItemId(1), b);
}

TEST_F(PasteTest, TextsAreUnboundUnderTheLanguagelessCodeAloneAndBoundUnderSeveralLanguages) {
    addAt("a", {40, 40, 100, 80});
    tavo::LocalWString title;
    title.setString(u"#", u"Start");
    // The title is stored under the languageless code before the copy, and both cases paste the
    // same clipboard contents.
    models["a"]->setTitleText(title);
    copy({"a"});
    ISchemaContext* context = SchemaContextAccess::of(*control);
    ASSERT_NE(context, nullptr);
    auto setup = tavo::queryInterface<ISchemaContextSetup>(context);
    ASSERT_TRUE(setup);
    // The second case lists ru first but expects the text under en, so the main language decides
    // and not the order of the list.
    const struct {
        std::vector<schemamodel::LanguageEntry> languages;
        const char16_t* code;
    } cases[] = {
        {{{u"#", u"", u""}}, u"#"},
        {{{u"ru", u"", u""}, {u"en", u"", u""}}, u"en"},
    };
    context->setMainLanguage(u"en");
    for (const auto& c : cases) {
        // The languages have to be set before the paste, since the texts are bound or unbound
        // while the items are pasted.
        setup->setLanguages(c.languages);
        const auto pasted = pasteAndTakeNew();
        ASSERT_EQ(pasted.size(), 1u);
        tavo::LocalWString pastedTitle;
        modelOfItem(pasted[0])->getTitleText(pastedTitle);
        EXPECT_EQ(orsa::toUtf8(pastedTitle.getString(c.code)), "Start") << orsa::toUtf8(orsa::BasicString(c.code));
    }
}

TEST_F(PasteTest, AClipboardWithoutThePrivateFormatPastesNothing) {
    addAt("a", {40, 40, 100, 80});
    ASSERT_TRUE(OpenClipboard(control->hwnd()));
    EmptyClipboard();
    // Four zero bytes are a valid empty text, so the clipboard is not empty and merely lacks the
    // private format. The block belongs to the clipboard after the next call.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    const std::size_t steps = control->undoCount();
    EXPECT_TRUE(pasteAndTakeNew().empty());
    EXPECT_EQ(control->undoCount(), steps) << "no undo step";
}

TEST_F(PasteTest, TheCommandPastes) {
    addAt("a", {40, 40, 100, 80});
    copy({"a"});
    const std::size_t count = control->items.size();
    // Goes through the control's command handling instead of calling the service, which ties the
    // command id to paste.
    EXPECT_TRUE(control->handleCommand(0, CommandInvocation{kStdCommand42, 0}, nullptr));
    EXPECT_EQ(control->items.size(), count + 1);
}

}  // namespace
}  // namespace drafel::testing
