// In-place title editing: the text box over the only selected item, the keys that end
// the edit, the click outside it, and the one undo step of a changed title.
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowedControlFixture.h"
#include "control/base/InplaceTextEditor.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "services/text_box.h"
#include "services/window_service.h"

namespace drafel::testing {
namespace {

// The form the control stands in: it lets the control take the focus.
class FormOwner : public com::ComObjectRoot, public IControlOwner {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormOwner, IControlOwner>(), com::endOfMap()};
        return map;
    }
    IUnknown* getFormItem() override { return nullptr; }
};

class InplaceEditTest : public WindowedControlFixture {
  protected:
    void SetUp() override {
        WindowedControlFixture::SetUp();
        // The form is released only after the control was given it as owner; released earlier, it
        // could be gone before setOwner runs.
        auto* form = com::makeObject<FormOwner>();
        control->setOwner(static_cast<IControlOwner*>(form));
        form->Release();
        createSchemaContext(context);
        shape = add("shape");
        shape->setSchemaContext(context.get());
        models["shape"]->setRect({20, 20, 160, 80});
        shape->setTitleText(u"Approve");
        add("other");
        models["other"]->setRect({200, 150, 300, 220});
        select({"shape"}, "shape");
    }
    // The order matters: an edit still open is closed while its owner, the schema context and the
    // control's window exist. After a finished edit the closed editor is still there, so close()
    // is called on it a second time and has to bear that.
    void TearDown() override {
        if (control->titleEditing.inplaceEditor()) control->titleEditing.inplaceEditor()->close();
        control->setOwner(nullptr);
        context.reset();
        WindowedControlFixture::TearDown();
    }

    // Null in two cases: no edit was begun yet, or the editor is closed, since it outlives its
    // text box until the next edit.
    platform::TextBox* box() {
        InplaceTextEditor* editor = control->titleEditing.inplaceEditor();
        return editor ? platform::TextBox::from(editor->textBox()) : nullptr;
    }
    // Asks for the box and not for the editor, because a closed editor would still count as
    // editing.
    bool editing() { return box() != nullptr; }
    std::string title(ISchemaItem* item) {
        orsa::BasicString text;
        item->getTitleText(text);
        return orsa::toUtf8(text);
    }
    std::string lastStepName() {
        orsa::BasicString name;
        control->getUndoName(name);
        return orsa::toUtf8(name);
    }
    platform::WindowService& windows() {
        return *platform::WindowService::from(static_cast<IWindowService*>(process->getService(IWindowService::iid)));
    }
    // What remains once an edit ended, however it ended.
    void expectClosed() {
        EXPECT_FALSE(editing());
        // -1 stands for no edited item.
        EXPECT_EQ(control->titleEditing.editedItemId(), -1);
        EXPECT_TRUE(windows().filters().empty()) << "the key filter is gone";
        EXPECT_EQ(ui().mouseHook(), nullptr) << "the mouse hook is gone";
        EXPECT_EQ(pelta::get_focus(), control) << "the control has the focus again";
    }

    tavo::InterfacePtr<ISchemaContext> context;
    // Borrowed, with no reference held here; valid only as long as the item itself lives.
    ISchemaItem* shape = nullptr;
};

TEST_F(InplaceEditTest, EditingShowsTheTitleInAFocusedBoxOverIt) {
    // The layout is read before the edit begins, so the box is compared with what the control
    // works out by itself and not with values the open editor may have touched.
    TitleEditLayout layout;
    ASSERT_TRUE(control->titleEditing.getTitleEditLayout(layout));
    ASSERT_TRUE(control->canBeginEdit());

    ASSERT_TRUE(control->beginEdit());
    ASSERT_TRUE(editing());
    EXPECT_EQ(control->titleEditing.editedItemId(), shape->getId());
    EXPECT_EQ(orsa::toUtf8(box()->text()), "Approve");
    EXPECT_EQ(box()->placement(), layout.titleRect);
    EXPECT_EQ(box()->isMultiLine(), layout.multiLine);
    EXPECT_EQ(box()->horizontalAlignment(), layout.horizontalAlignment);
    EXPECT_EQ(box()->verticalAlignment(), layout.verticalAlignment);
    // Colour slot 5 of the box carries the text colour and slot 4 the background.
    EXPECT_EQ(box()->color(5), tavo::Color::fromRgb(layout.textColorValue));
    EXPECT_EQ(box()->color(4), tavo::Color::fromRgb(layout.backColorValue));
    EXPECT_EQ(box()->font().flags, 0x7Fu);
    EXPECT_TRUE(box()->isShownNow());
    EXPECT_TRUE(box()->isActive());
    ASSERT_NE(control->titleEditing.inplaceEditor()->textBoxWindow(), nullptr);
    EXPECT_EQ(control->titleEditing.inplaceEditor()->textBoxWindow()->getParent(), control->hwnd());
    EXPECT_EQ(pelta::get_focus(), control->titleEditing.inplaceEditor()->textBoxWindow());
    // One key filter and one mouse hook belong to an open edit; expectClosed checks that both are
    // gone again.
    EXPECT_EQ(windows().filters().size(), 1u);
    EXPECT_NE(ui().mouseHook(), nullptr);
    // The box hears its owner's schema context.
    bool hasSchemaContext = false;
    for (const auto& [kind, object] : box()->attached())
        hasSchemaContext |= kind == com::guid("3B095890-1DDE-47E8-A225-FD77D7B31310");
    EXPECT_TRUE(hasSchemaContext);
}

TEST_F(InplaceEditTest, TheBoxsFontIsTheItemsAtThePresentZoom) {
    // Each call opens a box at the given zoom and closes it again, so the next call gets a box
    // made for its own zoom. The height is compared without its sign, since a font height may be
    // given as a negative number.
    auto heightAt = [&](std::int32_t numerator, std::int32_t denominator) {
        control->zoomNumerator = numerator;
        control->zoomDenominator = denominator;
        EXPECT_TRUE(control->beginEdit());
        const std::int32_t height = box() ? std::abs(box()->font().height) : 0;
        control->titleEditing.inplaceEditor()->close();
        return height;
    };
    const std::int32_t plain = heightAt(100, 100);
    ASSERT_GT(plain, 0);
    // The platform rounds the scaled height once, so a pixel either way is the same font.
    EXPECT_NEAR(heightAt(200, 100), 2 * plain, 1);
    // The scale follows the product of both values, so zoomDenominator multiplies despite its
    // name: 200 and 100 double the height of 100 and 100, while 100 and 50 halve it.
    EXPECT_NEAR(heightAt(100, 50), plain / 2.0, 1) << "both factors count";
}

TEST_F(InplaceEditTest, EditingBeginsOnlyForExactlyOneSelectedItemOfAnUnlockedControl) {
    struct Case {
        const char* what;
        std::vector<std::string> selected;
        bool locked;
    };
    for (const Case& c : {Case{"nothing selected", {}, false}, Case{"two selected (F2 opens nothing)", {"shape", "other"}, false},
                          Case{"the form locked the control", {"shape"}, true}}) {
        SCOPED_TRACE(c.what);
        select(c.selected, "-");
        control->setLocked(c.locked);
        EXPECT_FALSE(control->beginEdit());
        EXPECT_FALSE(editing());
        // A refused edit must leave no trace: no edited item, no hook and no filter that would go
        // on catching input without a box.
        EXPECT_EQ(control->titleEditing.editedItemId(), -1);
        EXPECT_EQ(ui().mouseHook(), nullptr);
        EXPECT_TRUE(windows().filters().empty());
        // The lock belongs to the control and not to the row, so it is taken off before the next
        // one.
        control->setLocked(false);
    }
}

// Each way of ending an edit with the keys, from the same title "Approve".
TEST_F(InplaceEditTest, KeysCommitAChangedTitleOnceOrCancelIt) {
    struct Step {
        // The first typed text replaces the title shown in the box, so "Reject" does not become
        // "ApproveReject". Later text is added: "Re", Shift+Enter and "ject" give "Re\nject". An
        // empty text leaves the box untouched.
        std::u16string typed;
        std::uint32_t key;
        std::uint32_t modifiers;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* title;
        std::size_t undoSteps;
    };
    const std::vector<Case> cases = {
        {"Enter takes a changed text", {{u"Reject", VK_RETURN, 0}}, "Reject", 1},
        {"Enter without a change records nothing", {{u"", VK_RETURN, 0}}, "Approve", 0},
        {"the same text typed anew is no change", {{u"Approve", VK_RETURN, 0}}, "Approve", 0},
        {"Esc drops the typed text", {{u"Reject", VK_ESCAPE, 0}}, "Approve", 0},
        {"Shift+Enter breaks the line and the edit goes on",
         {{u"Re", VK_RETURN, platform::kShift}, {u"ject", VK_RETURN, 0}},
         "Re\nject",
         1},
        {"Tab takes the text", {{u"Reject", VK_TAB, 0}}, "Reject", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shape->setTitleText(u"Approve");
        select({"shape"}, "shape");
        // All rows share one control and its undo list, so only the difference counts. It is taken
        // after the title was set back, which keeps that change out of the count.
        const std::size_t stepsBefore = control->undoCount();
        ASSERT_TRUE(control->beginEdit());
        for (const Step& step : c.steps) {
            // Catches a key that closes the box too soon, above all Shift+Enter, after which the
            // second step still needs an open box.
            ASSERT_TRUE(editing()) << "the edit ended early";
            type(step.typed);
            platform::deliverInputEvent(key(step.key, step.modifiers));
        }
        expectClosed();
        EXPECT_EQ(title(shape), c.title);
        EXPECT_EQ(control->undoCount() - stepsBefore, c.undoSteps);
        // Without a new step the control would name an older one or none, so the name is checked
        // only where a step was recorded.
        if (c.undoSteps) {
            EXPECT_EQ(lastStepName(), orsa::toUtf8(loadModuleText("IDS_UNDO_CHANGE_ITEM_TITLE")));
        }
        // A key may be handed on through this queue, as Tab is; what one row leaves there must not
        // reach the next.
        platform::InputQueue::instance().clear();
    }
}

TEST_F(InplaceEditTest, TabHandsTheKeyOnSoThatTheFormMovesTheFocus) {
    ASSERT_TRUE(control->beginEdit());
    platform::deliverInputEvent(key(VK_TAB));
    expectClosed();
    // The edit consumes the delivered Tab and queues a new press and release. Comparing the whole
    // drained queue also proves the order and that nothing else was queued.
    std::vector<std::pair<platform::InputEvent::Kind, std::uint32_t>> queued;
    platform::InputEvent event;
    while (platform::InputQueue::instance().pop(event)) queued.emplace_back(event.kind, event.virtualKey);
    const std::vector<std::pair<platform::InputEvent::Kind, std::uint32_t>> expected = {
        {platform::InputEvent::Kind::keyDown, VK_TAB}, {platform::InputEvent::Kind::keyUp, VK_TAB}};
    EXPECT_EQ(queued, expected);
}

TEST_F(InplaceEditTest, ATwoLineTitleIsShownWithLineFeedsAndAnUntouchedEditKeepsIt) {
    shape->setTitleText(u"First\r\nSecond");
    ASSERT_TRUE(control->beginEdit());
    EXPECT_EQ(orsa::toUtf8(box()->text()), "First\nSecond");
    // The box holds "\n" where the title holds "\r\n". Enter must not take that difference for a
    // change, or merely opening an edit would rewrite the title and record an undo step.
    platform::deliverInputEvent(key(VK_RETURN));
    expectClosed();
    EXPECT_EQ(title(shape), "First\r\nSecond");
    EXPECT_EQ(control->undoCount(), 0u);
}

TEST_F(InplaceEditTest, APressOutsideTheBoxCommitsAndALeftOneIsNotAlsoAClick) {
    struct Case {
        const char* what;
        platform::Button button;
        bool insideBox;
        bool commits;
        // The control's own left press drops the click that closed the box; a right
        // press goes on as a right click and selects what it hits.
        std::vector<std::string> selectedAfter;
    };
    const std::vector<Case> cases = {
        {"left press on another item", platform::Button::left, false, true, {"shape"}},
        {"right press outside", platform::Button::right, false, true, {"other"}},
        {"left press inside the box", platform::Button::left, true, false, {"shape"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have changed both title and selection, so each row starts from the
        // same state.
        shape->setTitleText(u"Approve");
        select({"shape"}, "shape");
        ASSERT_TRUE(control->beginEdit());
        type(u"Reject");
        tavo::Point at{250, 180};  // on the other item
        if (c.insideBox) {
            // The placement is read while the box is open; two pixels in from its corner is surely
            // inside it.
            const tavo::Rect placed = box()->placement();
            at = {placed.left + 2, placed.top + 2};
        }
        platform::deliverInputEvent(press(c.button, at.x, at.y));
        EXPECT_EQ(editing(), !c.commits);
        EXPECT_EQ(title(shape), c.commits ? "Reject" : "Approve");
        // The dropped click is used up by the press it belonged to.
        EXPECT_FALSE(control->titleEditing.swallowsNextClick());
        if (c.commits) expectClosed();
        EXPECT_EQ(selectedNames(), c.selectedAfter);
        // After the press inside, the box is still open and is closed here without taking
        // "Reject". In the other rows this closes an editor that is closed already.
        if (control->titleEditing.inplaceEditor()) control->titleEditing.inplaceEditor()->close();
        // The release completes the press, so that no button counts as held when the next row
        // begins.
        platform::InputEvent up = press(c.button, at.x, at.y);
        up.kind = platform::InputEvent::Kind::buttonUp;
        platform::deliverInputEvent(up);
    }
}

TEST_F(InplaceEditTest, ASelectionChangedMeanwhileDropsTheText) {
    ASSERT_TRUE(control->beginEdit());
    type(u"Reject");
    // A second item joins the selection during the edit. At Enter the edited item is no longer the
    // only selected one, so the box closes but its text is dropped.
    select({"shape", "other"}, "shape");
    platform::deliverInputEvent(key(VK_RETURN));
    expectClosed();
    EXPECT_EQ(title(shape), "Approve");
    EXPECT_EQ(control->undoCount(), 0u);
    // Called directly, the commit refuses too and says so by its result.
    EXPECT_FALSE(control->titleEditing.commitItemTitle(u"Reject"));
}

TEST_F(InplaceEditTest, TheSiteClosesTheEditOnEscOnly) {
    ASSERT_TRUE(control->beginEdit());
    // The site is a second way for keys to reach the editor, as window messages instead of
    // platform input events. Its answer tells whether the key was used up: false for 'A', which
    // leaves the edit open, true for Esc.
    auto site = tavo::queryInterface<IControlSite>(static_cast<IControlOwner*>(control->titleEditing.inplaceEditor()));
    ASSERT_TRUE(site);
    MSG other{};
    other.message = WM_KEYDOWN;
    other.wParam = 'A';
    EXPECT_FALSE(site->preTranslateKey(&other, true));
    EXPECT_TRUE(editing());
    MSG escape = other;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(site->preTranslateKey(&escape, true));
    expectClosed();
    EXPECT_EQ(title(shape), "Approve");
}

// A click that armed the wait, then an edit begun and ended another way (F2, Esc):
// the wait runs out with no click left to begin a second edit.
TEST_F(InplaceEditTest, AnEditThatEndsCancelsAClickStillWaitingToBeginOne) {
    control->SetFocus();
    control->titleEditing.armClickTimer();
    ASSERT_TRUE(control->beginEdit());
    platform::deliverInputEvent(key(VK_ESCAPE));
    expectClosed();
    // Checked before the clock moves, so that it is the ended edit that cancelled the wait and not
    // the timer running out.
    EXPECT_FALSE(control->titleEditing.isClickPending());
    platform::advanceVirtualClock(TitleEditing::kClickDelayMs);
    EXPECT_FALSE(editing());
    EXPECT_EQ(control->titleEditing.editedItemId(), -1);
}

TEST_F(InplaceEditTest, FocusGoesBackToTheOpenBoxAndNowhereOnceItClosed) {
    ASSERT_TRUE(control->beginEdit());
    // Takes the focus away from the box first; otherwise the next call would have nothing to bring
    // back.
    control->SetFocus();
    EXPECT_TRUE(control->focusActiveChild(0));
    EXPECT_EQ(pelta::get_focus(), control->titleEditing.inplaceEditor()->textBoxWindow());

    control->titleEditing.inplaceEditor()->close();
    EXPECT_TRUE(control->titleEditing.inplaceEditor()) << "the closed editor stays until the next edit";
    // The answer is true with a closed editor as well, so it does not tell whether a box took the
    // focus; only the focus itself does.
    EXPECT_TRUE(control->focusActiveChild(0));
    EXPECT_EQ(pelta::get_focus(), control);
}

// The control may go while its title is being edited: the editor goes with it and
// leaves no filter or hook behind.
TEST_F(InplaceEditTest, AControlReleasedWhileEditingLeavesNoHookBehind) {
    tavo::InterfacePtr<IUnknown> secondObject = newControl();
    FlowchartControl& second = controlOf(secondObject.get());
    ASSERT_TRUE(second.attach(parent.hwnd()));
    second.moveTo({0, 320, 400, 600});
    tavo::InterfacePtr<IItemModel> model = createSchemaElement(*second.getCurrentSchema(), 0);
    model->setRect({10, 10, 90, 50});
    auto* item = static_cast<ISchemaItem*>(itemViewOf(*model));
    item->setOwner(&second);
    // The item goes into the list and the selection by hand, because beginEdit needs exactly one
    // selected item.
    second.items.emplace_back(item);
    second.selection.emplace_back(item);
    ASSERT_TRUE(second.beginEdit());
    ASSERT_EQ(windows().filters().size(), 1u);

    // The model goes first, then the test's reference to the control. From here on second and item
    // must not be used.
    model.reset();
    secondObject.reset();
    EXPECT_TRUE(windows().filters().empty());
    EXPECT_EQ(ui().mouseHook(), nullptr);
    // A press anywhere afterwards reaches no editor.
    platform::deliverInputEvent(press(platform::Button::left, 50, 50));
}

}  // namespace
}  // namespace drafel::testing
