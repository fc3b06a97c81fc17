// The cursor over the control: who may choose it, and in which order the items are
// asked.
#include "SelectionFixture.h"
#include "pelta/cursors.h"
#include "services/ui_script.h"
#include "win/user.h"

namespace drafel::testing {
namespace {

class CursorTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // `above` covers the top-left corner of `below`.
        add("below");
        add("above");
        models["below"]->setRect({100, 100, 200, 160});
        models["above"]->setRect({50, 50, 150, 150});
        ui = platform::UIService::from(static_cast<IUnknown*>(process->getService(IUIService::iid)));
        ASSERT_NE(ui, nullptr);
    }
    // Client pixels are model units here: no window offset, no scroll, 96 dpi, 100 %.
    std::string cursorAt(int x, int y) {
        SetCursorPos(x, y);
        SetCursor(nullptr);
        answered = control->onSetCursor(0, 0);
        return pelta::cursorName(pelta::currentCursor());
    }
    static std::string standard(int id) { return pelta::cursorName(LoadCursorW(nullptr, id)); }

    platform::UIService* ui = nullptr;
    bool answered = false;
};

TEST_F(CursorTest, TheSelectedItemsAreAskedBeforeTheItemOnTop) {
    // Just outside the corner of `below`: its resize handle, and the body of `above`.
    EXPECT_EQ(cursorAt(99, 99), standard(IDC_SIZEALL)) << "nothing selected: the item on top";
    EXPECT_TRUE(answered);
    control->addToSelection(item("below"));
    EXPECT_EQ(cursorAt(99, 99), standard(IDC_SIZENWSE)) << "the selected item first, though it lies beneath";
    EXPECT_TRUE(control->itemCursorShown);
}

TEST_F(CursorTest, AnItemChoosingTheCursorRefreshesTheCommandsOnlyAtTheChange) {
    const std::int32_t before = ui->commandRefreshes();
    cursorAt(120, 120);
    cursorAt(121, 121);
    EXPECT_EQ(ui->commandRefreshes(), before + 1);
    EXPECT_EQ(cursorAt(400, 400), "none") << "over no item the window's own cursor applies";
    EXPECT_FALSE(answered);
    EXPECT_FALSE(control->itemCursorShown);
    cursorAt(120, 120);
    EXPECT_EQ(ui->commandRefreshes(), before + 2);
}

// Panning, which comes before all of these, needs a window: MouseGesturesTest.
TEST_F(CursorTest, EditingInsertingAndTheHostsModeComeFirst) {
    select({"above"}, "above");
    ASSERT_TRUE(control->beginEdit());
    EXPECT_EQ(cursorAt(120, 120), standard(IDC_ARROW));
    EXPECT_TRUE(answered);
    control->titleEditing.inplaceEditor()->close();
    select({}, "-");

    control->itemCursorShown = true;
    control->insertion.chooseTool(kDecorationKind);
    EXPECT_EQ(cursorAt(120, 120), standard(IDC_CROSS));
    EXPECT_FALSE(control->itemCursorShown);
    control->insertion.cancel();

    control->setMode(0);
    cursorAt(120, 120);
    EXPECT_FALSE(answered) << "in mode 0 the host's form chooses, unless the control is being edited";
    control->flowchartMode = false;
    cursorAt(120, 120);
    EXPECT_TRUE(answered) << "a route map in mode 0 still shows its items' cursors";
}

}  // namespace
}  // namespace drafel::testing
