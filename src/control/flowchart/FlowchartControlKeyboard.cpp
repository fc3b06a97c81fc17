// The keys that reach the control's window: scrolling the view, walking the items of
// a read-only schema, Delete, Esc, and the keyboard move, which moves, resizes or
// copies the selection one arrow-key step at a time as one undo step.
#include <algorithm>
#include <optional>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/FlagScope.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "pelta/input_state.h"
#include "win/messages.h"
#include "win/virtual_keys.h"

namespace drafel {
namespace {

// The distance an arrow key scrolls the view while nothing is selected, model units.
constexpr std::int32_t kArrowScrollStep = 20;

constexpr LRESULT kConsumed = 0;

// Clears `handled` and returns 1 together, so that a handler can end with `return passOn(handled)`
// and the flag and the result cannot disagree. A consumed key returns kConsumed and leaves the
// flag as it came in.
LRESULT passOn(BOOL& handled) {
    handled = FALSE;
    return 1;
}

bool isArrow(UINT key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

// The unit direction of an arrow key.
tavo::Point arrowDirection(UINT key) {
    switch (key) {
        case VK_LEFT:
            return {-1, 0};
        case VK_RIGHT:
            return {1, 0};
        case VK_UP:
            return {0, -1};
        case VK_DOWN:
            return {0, 1};
        default:
            return {};
    }
}

bool isLine(ISchemaItem* item) { return static_cast<bool>(tavo::queryInterface<ILineItem>(item)); }

// The smallest multiple of `step` not below `value`.
std::int32_t roundUpToStep(std::int32_t value, std::int32_t step) {
    // A step of 0 or 1 returns the value as it is, which also keeps the division below from
    // dividing by zero. With value 45 and step 20: 45 + 19 = 64, 64 / 20 = 3, 3 * 20 = 60.
    if (step <= 1) return value;
    return (value + step - 1) / step * step;
}

tavo::Rect spanOf(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Whether the arrow keys move this selected item themselves. A line whose end is
// attached follows its items through the line refitting instead; a decorative
// line's begin may stay attached while Shift stretches its free end.
bool takesPartInKeyboardMove(ISchemaItem* item, bool shift) {
    tavo::InterfacePtr<ILineItem> line = tavo::queryInterface<ILineItem>(item);
    if (!line) return true;
    // An end item id of -1 means that the end is attached to nothing.
    const bool beginFree = line->getEndItemId(0) == -1;
    const bool endFree = line->getEndItemId(1) == -1;
    if (!line->isDecorative()) return beginFree && endFree;
    return endFree && (shift || beginFree);
}

}  // namespace

// --- key-down ----------------------------------------------------------------------------------------

LRESULT FlowchartControl::handleKeyDown(UINT, WPARAM wParam, LPARAM keyData, BOOL& handled) {
    // Esc during panning is looked at before the lock and mode checks, so panning can be stopped
    // even where the other keys are refused.
    UINT key = static_cast<UINT>(wParam);
    if (key == VK_ESCAPE && panning.isActive()) {
        panning.stop();
        return passOn(handled);
    }
    if (isLocked()) return passOn(handled);
    if (getMode() == 0 && getEditState() != 1) return passOn(handled);
    // The line tool gets the key as it arrived; from the next line on `key` is the one adjusted
    // for a right-to-left window, and both scrolling and moving rely on that.
    insertion.endLineToolForKey(key);
    key = static_cast<UINT>(pelta::fix_vkey_direction(static_cast<int>(key), isRightToLeft()));
    const bool alt = pelta::isAltPressed();

    // Arrows scroll only while nothing is selected. With a selection they fall through to the
    // read-only walk or to the keyboard move.
    const bool scrollKey =
        key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT || (isArrow(key) && selection.empty());
    if (scrollKey) {
        RECT client{};
        GetClientRect(&client);
        const std::int32_t clientWidth = client.right - client.left;
        const std::int32_t clientHeight = client.bottom - client.top;
        switch (key) {
            case VK_PRIOR:
                // Alt turns the page keys sideways. A page is the full client width or height.
                alt ? scrollBy(-clientWidth, 0) : scrollBy(0, -clientHeight);
                return kConsumed;
            case VK_NEXT:
                alt ? scrollBy(clientWidth, 0) : scrollBy(0, clientHeight);
                return kConsumed;
            case VK_HOME:
                scrollWindow(-scrollPos.x, -scrollPos.y);
                return kConsumed;
            case VK_END: {
                tavo::Size extent;
                ownerPart.getItemsExtent(extent);
                // The extent is taken as at least the client size, so a small map ends at the
                // origin. With extent 1000, client 400 and position 100 the distance is 1000 - 100
                // - 400 = 500, which brings the position to 600; with extent 300 it is 400 - 100 -
                // 400 = -100, back to 0.
                const std::int32_t x = std::max(extent.cx, clientWidth);
                const std::int32_t y = std::max(extent.cy, clientHeight);
                scrollWindow(x - scrollPos.x - clientWidth, y - scrollPos.y - clientHeight);
                break;  // not consumed: on to the editing keys
            }
            default: {
                const tavo::Point direction = arrowDirection(key);
                scrollBy(direction.x * kArrowScrollStep, direction.y * kArrowScrollStep);
                return kConsumed;
            }
        }
    }

    // End skips this branch, so after scrolling it can still reach a single selected item's key
    // handler. An arrow gets here only with something selected, because without a selection it has
    // already scrolled the view.
    if (ownerPart.isReadOnly() && key != VK_END) {
        if (!isArrow(key) || items.empty()) return passOn(handled);
        tavo::InterfacePtr<ISchemaItem> next;
        bool wrapped = false;
        selectAdjacentItem(next, key == VK_UP || key == VK_LEFT, wrapped);
        if (!next) return passOn(handled);
        clearSelection();
        selectItemOrGroup(next.get());
        showPendingItem(next.get());
        return kConsumed;
    }

    // A single selected item is offered the key before Delete, Esc and the arrows get their
    // meaning here; if it takes the key, nothing below runs.
    if (selection.size() == 1 && selection.front()->onKeyDown(key, static_cast<std::uint32_t>(keyData)))
        return kConsumed;
    if (key == VK_DELETE) {
        if (selection.empty()) return passOn(handled);
        tabOrder.leave();
        deleteSelection();
        redraw(0);
        return kConsumed;
    }
    if (selection.empty()) {
        // Arrows with an empty selection were consumed by the scrolling above, so Esc is the one
        // key left with a meaning here: it drops the rubber band and leaves the tab order mode.
        if (key != VK_ESCAPE) return passOn(handled);
        rubberBand.cancelRubberBand();
        if (tabOrder.isOn()) {
            tabOrder.leave();
            redraw(0);
        }
        return kConsumed;
    }
    if (alt) return passOn(handled);
    if (!isArrow(key)) {
        // Any key other than an arrow ends a running move, including a Shift or Ctrl key-down, so
        // the next arrow starts a new one. Esc then keeps the selection and the steps already
        // made; a second Esc clears the selection. The key is passed on in each case.
        if (keyboardDragMode) {
            endKeyboardMove();
        } else if (key == VK_ESCAPE) {
            clearSelection();
            redraw(0);
            ownerPart.onSelectionChanged(false);
            updateSelectionBounds();
        }
        return passOn(handled);
    }
    return stepKeyboardMove(key, handled);
}

// Makes one step per arrow key-down. keyboardDragMode stays set from the first step until
// endKeyboardMove, focusMarkKeyFlag marks the move as a copy, and keyboardDragOffset adds up the
// steps. A copy only shows an outline here; the items are duplicated in handleKeyUp.
LRESULT FlowchartControl::stepKeyboardMove(UINT key, BOOL& handled) {
    const bool ctrl = pelta::isCtrlPressed();
    const bool shift = pelta::isShiftPressed();
    if (!keyboardDragMode) {
        keyboardDragMode = true;
        keyboardDragOffset = tavo::Point{};
        // Ctrl alone starts a copy, which changes no item yet and so pushes no snapshot here. Ctrl
        // with Shift is a resize and takes the other branch.
        if (ctrl && !shift) {
            focusMarkKeyFlag = true;
            drag.setDragHandle(kHitBody);
        } else {
            // Pushed before anything moves: the whole move, however many steps, is
            // one step of the history.
            ownerPart.pushUndoSnapshot(loadModuleText("IDS_UNDO_MOVE"));
        }
    } else if (focusMarkKeyFlag && !ctrl) {
        // Ctrl was let go during a copy: the move ends without a duplicate, since endKeyboardMove
        // clears the flag that handleKeyUp asks for.
        endKeyboardMove();
        return passOn(handled);
    }
    // Only a move that began as a copy leaves the items where they are; Ctrl pressed
    // during a plain move does not turn the steps already made into a copy offset.
    const bool copyStep = focusMarkKeyFlag && ctrl && !shift;

    tavo::Size minimum;
    getSelectionMinimumSize(minimum);
    std::vector<ISchemaItem*> moving;
    for (const auto& item : selection)
        if (item && takesPartInKeyboardMove(item.get(), shift)) moving.push_back(item.get());

    // Where this step starts. A plain move has already changed the items, so their rectangles are
    // current. A copy leaves them in place, so the earlier steps are added: an item at left 100
    // after two steps of 10 starts the third at 120.
    auto startRect = [&](ISchemaItem* item) {
        tavo::Rect rect{};
        item->getRect(rect);
        return copyStep ? rect.offsetBy(keyboardDragOffset) : rect;
    };
    // One item that a step would make smaller than the selection allows refuses the
    // step for every item. A line has no minimum size: a flat line would otherwise
    // refuse every resize of the shapes selected with it.
    bool tooSmall = false;
    // A trial pass that changes nothing. It asks for the step without the minimum applied, because
    // an enforced minimum would hide that the step is too small. With width 40, minimum 40 and
    // grid 10, Shift+Left gives 30 and refuses the step for all. A move without Shift keeps the
    // size and passes.
    for (ISchemaItem* item : moving) {
        if (isLine(item)) continue;
        const tavo::Rect before = startRect(item);
        tavo::Rect after = before;
        computeKeyboardStep(key, after, false);
        const bool resized = after.width() != before.width() || after.height() != before.height();
        if (resized && (after.width() < minimum.cx || after.height() < minimum.cy)) tooSmall = true;
    }

    const bool lineSelected = selectionContainsLine();
    std::optional<tavo::Rect> united;
    for (ISchemaItem* item : moving) {
        const tavo::Rect before = startRect(item);
        tavo::Rect after = before;
        // The minimum that a resize keeps is the shapes': a line stretched with them
        // keeps its own shape.
        if (!tooSmall) computeKeyboardStep(key, after, !isLine(item));
        clampAndSnapRect(before, after);
        // A refused step leaves `after` as it started unless the clamping changes it, and setRect
        // is then skipped. The rectangle still counts in the united one below, so the bounds cover
        // each moving item.
        if (after != before && !copyStep) {
            std::optional<FlagScope> noFitting;
            // The optional lets the flag be raised only when a line is among the selected items;
            // it drops again at the end of this block, right after setRect.
            if (lineSelected) noFitting.emplace(lineFittingOff);
            item->setRect(after);
        }
        united = united ? spanOf(*united, after) : after;
    }
    if (!shift) {
        const tavo::Point direction = arrowDirection(key);
        keyboardDragOffset.x += direction.x * (isGridEnabled() ? getGridStepX() : 1);
        keyboardDragOffset.y += direction.y * (isGridEnabled() ? getGridStepY() : 1);
    }

    // The old outline has to be invalidated before focusMarkRect is overwritten below, as
    // redrawCopyOutline takes its area from that field.
    if (ctrl && focusMarkShown) {
        redrawCopyOutline();
        focusMarkShown = false;
    }
    const tavo::Rect previous = selectionBounds;
    // Empty when no selected item takes part, for example when the selection is one attached line;
    // scrollPendingRectIntoView later takes an empty rectangle as nothing to show.
    focusMarkRect = united.value_or(tavo::Rect{});
    const bool positionChanged = focusMarkRect.left != previous.left || focusMarkRect.top != previous.top;
    const bool sizeChanged =
        focusMarkRect.width() != previous.width() || focusMarkRect.height() != previous.height();
    setStatusBounds(0, focusMarkRect, positionChanged, sizeChanged);
    if (!ctrl) {
        redraw(0);
        refreshWindowCommandState();
        ownerPart.onSelectionChanged(false);
    } else {
        redrawCopyOutline();
        focusMarkShown = true;
    }
    updateCommandState();
    return kConsumed;
}

// --- key-up ------------------------------------------------------------------------------------------

LRESULT FlowchartControl::handleKeyUp(UINT, WPARAM wParam, LPARAM keyData, BOOL& handled) {
    // The key is not adjusted for right-to-left here. The tests below ask only whether it is an
    // arrow at all, or Up, Down or F2, so left and right need not be told apart.
    const UINT key = static_cast<UINT>(wParam);
    const bool ctrl = pelta::isCtrlPressed();
    const bool shift = pelta::isShiftPressed();
    if (selection.size() == 1 && ctrl && !shift && (key == VK_UP || key == VK_DOWN) &&
        selection.front()->onCtrlKeyUp(key, static_cast<std::uint32_t>(keyData)))
        return kConsumed;
    if (pelta::isAltPressed() || ownerPart.isReadOnly() || isLocked()) return passOn(handled);
    if (isArrow(key) && keyboardDragMode) {
        // Ctrl must still be down when the arrow is released for the copy to be made. The
        // duplicate comes before the two calls below, which clear the offset and the copy flag it
        // depends on.
        if (focusMarkKeyFlag && ctrl && !shift) duplicateSelection(keyboardDragOffset);
        keyboardDragOffset = tavo::Point{};
        endKeyboardMove();
        updateCommandState();
        return kConsumed;
    }
    if (key == VK_F2 && selection.size() == 1) {
        beginEdit();
        return kConsumed;
    }
    return passOn(handled);
}

// --- steps and the end of a keyboard move ----------------------------------------------------------------

bool FlowchartControl::computeKeyboardStep(UINT key, tavo::Rect& rect, bool apply) {
    if (!isArrow(key)) return false;
    const bool grid = isGridEnabled();
    const std::int32_t stepX = grid ? getGridStepX() : 1;
    const std::int32_t stepY = grid ? getGridStepY() : 1;
    const tavo::Point direction = arrowDirection(key);
    // Shift moves only the right and bottom edges, so the top left corner stays put; without Shift
    // the whole rectangle moves.
    if (pelta::isShiftPressed()) {
        rect.right += direction.x * stepX;
        rect.bottom += direction.y * stepY;
        const bool shapeSelected =
            std::any_of(selection.begin(), selection.end(), [](const auto& item) { return item && !isLine(item.get()); });
        if (apply && shapeSelected) {
            // First at least one step in each direction, then the selection's minimum rounded up
            // to whole steps, so the size stays on the grid: a minimum of 45 with step 20 gives
            // 60.
            rect.bottom = std::max(rect.bottom, rect.top + stepY);
            rect.right = std::max(rect.right, rect.left + stepX);
            tavo::Size minimum;
            getSelectionMinimumSize(minimum);
            if (rect.width() < minimum.cx) rect.right = rect.left + roundUpToStep(minimum.cx, stepX);
            if (rect.height() < minimum.cy) rect.bottom = rect.top + roundUpToStep(minimum.cy, stepY);
        }
        return true;
    }
    const std::int32_t width = rect.width();
    const std::int32_t height = rect.height();
    // The origin is the limit, and the size taken beforehand is put back afterwards, so an item
    // pushed against the edge does not shrink. Left 5 with a step of 20 to the left becomes 0, and
    // a width of 80 puts right at 80.
    rect.left = std::max(0, rect.left + direction.x * stepX);
    rect.top = std::max(0, rect.top + direction.y * stepY);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return true;
}

void FlowchartControl::endKeyboardMove() {
    // Makes a second call harmless, for instance an arrow's key-up after another key has already
    // ended the move.
    if (!keyboardDragMode) return;
    // Has to come before scrollPendingRectIntoView, which empties focusMarkRect and with it the
    // area to redraw.
    if (focusMarkShown) {
        redrawCopyOutline();
        focusMarkShown = false;
    }
    focusMarkKeyFlag = false;
    drag.setDragHandle(0);
    keyboardDragMode = false;
    keyboardDragOffset = tavo::Point{};
    scrollPendingRectIntoView();
    {
        // The inner block limits lineFittingOff to the line update; the calls after it run with
        // the flag as it was before.
        std::optional<FlagScope> noFitting;
        if (selectionContainsLine()) noFitting.emplace(lineFittingOff);
        updatePendingLines(static_cast<std::uint32_t>(-1), true);
    }
    updateScrollBars();
    ownerPart.onSelectionChanged(false);
    updateSelectionBounds();
    redraw(0);
}

// The outline is kept in model units; the window is invalidated in client pixels.
void FlowchartControl::redrawCopyOutline() {
    tavo::Rect area = focusMarkRect;
    modelToClientRect(area);
    redrawRect(area, false);
}

bool FlowchartControl::selectionContainsLine() {
    return std::any_of(selection.begin(), selection.end(), [](const auto& item) { return item && isLine(item.get()); });
}

void FlowchartControl::getSelectionMinimumSize(tavo::Size& size) {
    // The largest minimum on each axis, possibly from different items: 40 by 10 and 20 by 30 give
    // 40 by 30.
    size = tavo::Size{};
    for (const auto& item : selection) {
        if (!item) continue;
        tavo::Size own;
        item->getMinimumSize(own);
        size.cx = std::max(size.cx, own.cx);
        size.cy = std::max(size.cy, own.cy);
    }
    // A line selected alone has no minimum, so it can be made flat.
    if (selection.size() == 1 && selection.front() && isLine(selection.front().get())) size = tavo::Size{};
}

void FlowchartControl::duplicateSelection(const tavo::Point& offset) {
    drag.dragCopyItems(offset);
    redraw(0);
    refreshWindowCommandState();
}

// --- scrolling ---------------------------------------------------------------------------------------------

void FlowchartControl::scrollBy(std::int32_t dx, std::int32_t dy) {
    // Only the lower limit is held here: the position does not go below 0 on either axis.
    scrollPos.x = std::max(0, scrollPos.x + dx);
    scrollPos.y = std::max(0, scrollPos.y + dy);
    updateScrollBars();
    redraw(0);
}

void FlowchartControl::scrollPendingRectIntoView() {
    // An empty rectangle means that nothing is waiting to be shown.
    if (focusMarkRect == tavo::Rect{}) return;
    tavo::Rect pending = focusMarkRect;
    // A flat rectangle would count as outside the view even in the middle of it: with left and
    // right both 50 in a view from 0 to 400, the test below compares 50 <= 50. One unit of width
    // gives it something to overlap with.
    if (pending.width() == 0) pending.right += 1;
    if (pending.height() == 0) pending.bottom += 1;
    RECT client{};
    GetClientRect(&client);
    tavo::Rect visible{client.left, client.top, client.right, client.bottom};
    deviceToModelRect(visible);
    // Adding the scroll position brings the window's area into the coordinates the items use.
    visible = visible.offsetBy(scrollPos);
    // Each axis on its own: a rectangle beside the view but level with it scrolls
    // sideways only.
    const bool apartX = std::min(pending.right, visible.right) <= std::max(pending.left, visible.left);
    const bool apartY = std::min(pending.bottom, visible.bottom) <= std::max(pending.top, visible.top);
    // Centres the rectangle on this axis. A view from 0 to 400 has its centre at 200 and an item
    // from 600 to 700 at 650, so the position grows by 450 and the view then runs from 450 to 850.
    if (apartX) scrollPos.x = std::max(0, scrollPos.x + pending.center().x - visible.center().x);
    if (apartY) scrollPos.y = std::max(0, scrollPos.y + pending.center().y - visible.center().y);
    // The request is used up, so a later call does not scroll back to it.
    focusMarkRect = tavo::Rect{};
}

// --- the item a key walked to ----------------------------------------------------------------------------

void FlowchartControl::selectItemOrGroup(ISchemaItem* item) {
    if (!item) return;
    if (const std::int32_t group = item->getGroupId(); group != 0) {
        // The whole group is selected, but the item walked to becomes the current one.
        selectGroup(group);
        setCurrentItem(item->getId());
    } else {
        addToSelection(item);
    }
}

void FlowchartControl::showPendingItem(ISchemaItem* item) {
    tavo::Rect rect{};
    // A line's own rectangle can run backwards, as for the left exit of a condition point, whose
    // right is less than its left; the overlap test in scrollPendingRectIntoView expects ordered
    // edges, so the bounding rectangle is asked for instead.
    if (isLine(item))
        item->getBoundingRect(rect);
    else
        item->getRect(rect);
    // focusMarkRect serves here as the rectangle to bring into view, not as a copy outline; the
    // call below empties it again.
    focusMarkRect = rect;
    scrollPendingRectIntoView();
    updateScrollBars();
    redraw(0);
    ownerPart.onSelectionChanged(false);
}

}  // namespace drafel
