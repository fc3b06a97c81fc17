// The cursor an item gives for a point and the one it sets for the mouse pointer.
#include <string>

#include "pelta/base_window.h"
#include "pelta/cursors.h"
#include "win/user.h"

#include "items/Cursors.h"

#include "drawing_test_support.h"

namespace drafel::testing {
namespace {

TEST(CursorTable, EachHitCodeHasTheCursorAlongItsHandle) {
    // Indexed by hit code. Codes 1 to 8 run row by row from the top-left square to the
    // bottom-right one, so opposite handles add up to 9 and share a cursor: 1 and 8, 2 and 7, 3
    // and 6, 4 and 5. Code 9 is the body.
    const int expected[] = {0,           IDC_SIZENWSE, IDC_SIZENS,   IDC_SIZENESW, IDC_SIZEWE, IDC_SIZEWE,
                            IDC_SIZENESW, IDC_SIZENS,  IDC_SIZENWSE, IDC_SIZEALL};
    for (std::int32_t code = 0; code <= 9; ++code) EXPECT_EQ(cursorIdForHitCode(code), expected[code]) << code;
    // The codes just outside 0 to 9 answer 0 like a miss, so the lookup has to be bounded at both
    // ends.
    EXPECT_EQ(cursorIdForHitCode(10), 0);
    EXPECT_EQ(cursorIdForHitCode(-1), 0);
}

class CursorTest : public FramedItemTest {
  protected:
    // Compares cursors by name, so a failure prints something readable instead of a handle value.
    std::string cursorAt(const tavo::Point& p) { return pelta::cursorName(item().getCursor(pixan::_VDC{}, p)); }
};

struct CursorCase {
    tavo::Point point;
    const char* editable;
    const char* readOnly;
};

// Points of the hit-test table around kFrame, the item selected.
TEST_F(CursorTest, TheCursorFollowsTheHitCodeAndIsTheMoveCursorWhenReadOnly) {
    // The point (96, 230) lies in the margin band, which counts as body because the item is
    // selected. The last row shows that a miss stays without a cursor even when read-only.
    const CursorCase cases[] = {
        {{95, 195}, "IDC_SIZENWSE", "IDC_SIZEALL"}, {{127, 195}, "IDC_SIZENS", "IDC_SIZEALL"},
        {{162, 197}, "IDC_SIZENESW", "IDC_SIZEALL"}, {{97, 219}, "IDC_SIZEWE", "IDC_SIZEALL"},
        {{160, 219}, "IDC_SIZEWE", "IDC_SIZEALL"},  {{97, 242}, "IDC_SIZENESW", "IDC_SIZEALL"},
        {{130, 240}, "IDC_SIZENS", "IDC_SIZEALL"},  {{164, 244}, "IDC_SIZENWSE", "IDC_SIZEALL"},
        {{130, 220}, "IDC_SIZEALL", "IDC_SIZEALL"}, {{96, 230}, "IDC_SIZEALL", "IDC_SIZEALL"},
        {{130, 100}, "none", "none"},
    };
    select();
    for (const CursorCase& c : cases) {
        // Set afresh for each point, because the second half of the previous round left it true.
        host.owner.readOnly = false;
        EXPECT_EQ(cursorAt(c.point), c.editable) << c.point;
        host.owner.readOnly = true;
        EXPECT_EQ(cursorAt(c.point), c.readOnly) << c.point << ", read-only";
    }
}

// A control whose window sits at (100, 50) on the screen and whose view is
// scrolled by (40, 30) model units.
class PointerHost : public FakeItemHost {
  public:
    // Not owned; the fixture below points it at its own window.
    pelta::BaseWindow* window = nullptr;
    tavo::Point scroll{40, 30};

    pelta::BaseWindow* getWindow() override { return window; }
    void clientToModelPoint(tavo::Point& p) override {
        p.x += scroll.x;
        p.y += scroll.y;
    }
};

// Replaces the plain fake host with one that has a window and a scroll position: updateCursor is
// given no point here, so the pointer's screen position has to be brought back to model units
// through the owner.
class UpdateCursorTest : public FramedItemTest {
  protected:
    UpdateCursorTest() {
        window.create(HWND{}, {100, 50, 500, 350});
        pointer.window = &window;
        item().setOwner(&pointer);
    }
    ~UpdateCursorTest() override {
        // The cursor is shared beyond this fixture, so it goes back to the arrow for whatever test
        // runs next.
        SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW));
        window.destroy();
    }

    // Puts the pointer over a model point and lets the item choose; answers what it
    // said and the cursor shown then ("IDC_ARROW" when it left it alone).
    std::pair<bool, std::string> pointAt(const tavo::Point& model) {
        // Starting from the arrow keeps a cursor left by an earlier case from passing as this
        // one's answer.
        SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW));
        // Undoes the mapping the item has to do: take off the scroll, then add the window's
        // corner. Model (130, 220) becomes screen (130 - 40 + 100, 220 - 30 + 50) = (190, 240).
        SetCursorPos(model.x - pointer.scroll.x + 100, model.y - pointer.scroll.y + 50);
        const bool set = item().updateCursor(pixan::_VDC{}, 0, 0);
        return {set, pelta::cursorName(GetCursor())};
    }
    // The inherited select() fills the list of host, which is no longer the item's owner, so the
    // selection has to go into pointer.
    void selectHere() { pointer.selectedIds = {static_cast<std::uint32_t>(item().getId())}; }

    pelta::BaseWindow window;
    PointerHost pointer;
};

struct PointerCase {
    tavo::Point point;
    bool selected;
    bool readOnly;
    bool documentMode;
    bool hyperlink;
    bool answer;
    const char* cursor;
    const char* what;
};

TEST_F(UpdateCursorTest, TheItemSetsTheCursorWhereThePointerConcernsIt) {
    // The hand needs four things at once: a hyperlink, a read-only control, no document mode and a
    // hit on the body. The handle of a read-only hyperlink item therefore still gets the move
    // cursor. An unselected item declines its handle squares here, although hitTest answers a code
    // for them.
    const PointerCase cases[] = {
        {{130, 220}, false, false, false, false, true, "IDC_SIZEALL", "over the body"},
        {{130, 100}, false, false, false, false, false, "IDC_ARROW", "away from the item"},
        {{164, 244}, false, false, false, false, false, "IDC_ARROW", "a handle square of an unselected item"},
        {{164, 244}, true, false, false, false, true, "IDC_SIZENWSE", "a handle of the selected item"},
        {{96, 230}, true, false, false, false, true, "IDC_SIZEALL", "the margin band of the selected item"},
        {{130, 220}, true, false, false, false, true, "IDC_SIZEALL", "the body of the selected item"},
        {{130, 220}, false, true, false, true, true, "IDC_HAND", "a hyperlink in a read-only control"},
        {{130, 220}, true, true, false, true, true, "IDC_HAND", "a selected hyperlink in a read-only control"},
        {{130, 220}, false, true, true, true, true, "IDC_SIZEALL", "a hyperlink in document mode"},
        {{130, 220}, false, false, false, true, true, "IDC_SIZEALL", "a hyperlink in an editable control"},
        {{164, 244}, true, true, false, true, true, "IDC_SIZEALL", "a handle of a read-only hyperlink item"},
        {{130, 220}, false, true, false, false, true, "IDC_SIZEALL", "a read-only control without a hyperlink"},
    };
    for (const PointerCase& c : cases) {
        // The host and item live through the whole loop, so each case sets every condition again
        // rather than inheriting the last one.
        pointer.selectedIds.clear();
        if (c.selected) selectHere();
        pointer.owner.readOnly = c.readOnly;
        pointer.documentMode = c.documentMode;
        item().setHyperlink(c.hyperlink);
        const auto [answer, cursor] = pointAt(c.point);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(cursor, c.cursor) << c.what;
    }
}

TEST_F(UpdateCursorTest, WithoutAnOwnerTheItemLeavesTheCursorAlone) {
    // The pointer still lands on the body, so the missing owner is the sole reason for the
    // refusal.
    item().setOwner(nullptr);
    const auto [answer, cursor] = pointAt({130, 220});
    EXPECT_FALSE(answer);
    EXPECT_EQ(cursor, "IDC_ARROW");
}

}  // namespace
}  // namespace drafel::testing
