/*
 * Simulates a window in memory: geometry, visibility, z-order, an invalid rectangle and a paint
 * cycle, with messages sent straight to the object's own handler. Handles are resolved through the
 * window registry, and focus, capture and timers live in shared singletons that destroyHandle
 * clears. Invalidation gathers one bounding rectangle, UpdateWindow turns it into WM_PAINT, and
 * BeginPaint and EndPaint consume it. A handler may destroy the window during any message, so code
 * that goes on after SendMessage checks the handle again or calls methods that do nothing without
 * one.
 */
#include "pelta/base_window.h"

#include <algorithm>

#include "cursor_table.h"
#include "focus_capture.h"
#include "gdi/recording_gdi.h"
#include "pelta/window_registry.h"
#include "timer_queue.h"
#include "win/rect_functions.h"

namespace pelta {
namespace {

// What ScrollWindowEx answers, by the kind of area it made invalid.
constexpr int kRegionError = 0;
// Names the kind of result, not a size: null means nothing was uncovered, simple means one
// rectangle.
constexpr int kNullRegion = 1;
constexpr int kSimpleRegion = 2;

// `rect` without `taken`, where what is left is still one rectangle; else `rect`.
RECT subtract(const RECT& rect, const RECT& taken) {
    // Taking {0,0,100,20} from {0,0,100,50} leaves {0,20,100,50}. Taking a piece out of the middle
    // or a corner would leave no single rectangle, so everything stays: too much remains invalid
    // rather than too little.
    const bool fullWidth = taken.left <= rect.left && taken.right >= rect.right;
    const bool fullHeight = taken.top <= rect.top && taken.bottom >= rect.bottom;
    if (fullWidth && fullHeight) return RECT{};
    RECT left = rect;
    if (fullWidth) {
        if (taken.top <= rect.top && taken.bottom > rect.top) left.top = taken.bottom;
        else if (taken.bottom >= rect.bottom && taken.top < rect.bottom) left.bottom = taken.top;
    } else if (fullHeight) {
        if (taken.left <= rect.left && taken.right > rect.left) left.left = taken.right;
        else if (taken.right >= rect.right && taken.left < rect.right) left.right = taken.left;
    }
    return left;
}

}  // namespace

BaseWindow::BaseWindow() : classCursor_(CursorTable::instance().load(nullptr, IDC_ARROW)) {}

BaseWindow::~BaseWindow() {
    // Quiet, because during this destructor the derived parts are already gone and their message
    // handlers could not run.
    if (hwnd_) destroyHandle(true);
    freeLastPaint();
}

// --- Life -------------------------------------------------------------------------------

bool BaseWindow::create(HWND parent, const RECT& rect, bool visible) {
    // One object stands for one window at a time. After destroy() it can be created again, so the
    // state below is set afresh.
    if (hwnd_) return false;
    if (parent && !fromHandle(parent)) return false;
    auto& registry = WindowRegistry::instance();
    parent_ = parent;
    rect_ = rect;
    visible_ = visible;
    enabled_ = true;
    invalid_ = RECT{};
    internalPaint_ = erase_ = false;
    zOrder_ = registry.nextZOrder();
    // Must come before WM_CREATE, since SendMessage does nothing without a handle.
    hwnd_ = registry.add(this);
    SendMessage(WM_CREATE);
    const SIZE size = clientSize();
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx, size.cy));
    // A handler of WM_CREATE or WM_SIZE may have destroyed the window; then nothing is invalidated
    // and the caller gets false.
    if (hwnd_ && visible_) invalidate(nullptr, true, false);
    return static_cast<bool>(hwnd_);
}

bool BaseWindow::destroy() {
    if (!hwnd_) return false;
    destroyHandle(false);
    return true;
}

void BaseWindow::destroyHandle(bool quietly) {
    // Kept in a local, because handlers can clear hwnd_ and the cleanup below still needs the
    // value.
    const HWND self = hwnd_;
    auto& focusAndCapture = FocusAndCapture::instance();
    if (!quietly) {
        // Capture and focus are given up while the window still has its handle, before WM_DESTROY.
        if (focusAndCapture.capture() == self) focusAndCapture.releaseCapture();
        if (focusAndCapture.focus() == self) focusAndCapture.setFocus(nullptr);
        SendMessage(WM_DESTROY);
        if (hwnd_ != self) return;  // a handler destroyed the window already
    }
    // Children go after the parent's own WM_DESTROY and before the parent leaves the registry,
    // where they are looked up by its handle.
    for (BaseWindow* child : WindowRegistry::instance().children(self)) child->destroyHandle(quietly);
    focusAndCapture.forget(self);
    TimerQueue::instance().killAll(self);
    WindowRegistry::instance().remove(self);
    hwnd_ = nullptr;
    parent_ = nullptr;
    painting_ = false;
    freeLastPaint();
}

HWND BaseWindow::getTopLevelHWND() const {
    // Climbs until a window's parent handle no longer resolves; a window without a parent answers
    // its own handle.
    const BaseWindow* window = this;
    while (const BaseWindow* parent = fromHandle(window->parent_)) window = parent;
    return window->hwnd_;
}

// --- Messages ---------------------------------------------------------------------------

LRESULT BaseWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND self = hwnd_;
    if (!self) return 0;
    LRESULT result = 0;
    // The handler gets the message first, and only a message it leaves unhandled reaches
    // defaultWindowProc.
    if (ProcessWindowMessage(self, message, wParam, lParam, result, 0)) return result;
    // The handler destroyed or recreated the window, so the default handling must not run on it.
    if (hwnd_ != self) return result;
    return defaultWindowProc(message, wParam, lParam);
}

BOOL BaseWindow::ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&, DWORD) { return FALSE; }

LRESULT BaseWindow::defaultWindowProc(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PaintInfo info;
            // An empty paint cycle still clears the invalid area. Without it, needsPaint would
            // stay true and each UpdateWindow would send WM_PAINT again.
            BeginPaint(&info);
            EndPaint(&info);
            return 0;
        }
        case WM_SETCURSOR:
            // The low word of lParam is the hit-test code. Outside the client area the cursor is
            // left alone and the message reported as unhandled.
            if (static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))) != HTCLIENT) return FALSE;
            CursorTable::instance().show(classCursor_);
            return TRUE;
        default: return 0;
    }
}

// --- Geometry ---------------------------------------------------------------------------

SIZE BaseWindow::clientSize() const {
    // Insets larger than the window give a size of 0, not a negative one.
    return SIZE{std::max(0, rect_.right - rect_.left - insets_.left - insets_.right),
                std::max(0, rect_.bottom - rect_.top - insets_.top - insets_.bottom)};
}

POINT BaseWindow::clientOriginOnScreen() const {
    // rect_ is relative to the parent's client area, so the origins add up along the chain of
    // parents; for a top-level window it is already in screen coordinates.
    POINT origin{rect_.left + insets_.left, rect_.top + insets_.top};
    if (const BaseWindow* parent = fromHandle(parent_)) {
        const POINT parentOrigin = parent->clientOriginOnScreen();
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

BOOL BaseWindow::GetClientRect(RECT* rect) const {
    if (!hwnd_ || !rect) return FALSE;
    const SIZE size = clientSize();
    *rect = RECT{0, 0, size.cx, size.cy};
    return TRUE;
}

BOOL BaseWindow::GetWindowRect(RECT* rect) const {
    if (!hwnd_ || !rect) return FALSE;
    const POINT client = clientOriginOnScreen();
    // Takes its own insets off the client origin again. With rect_ {10,10,110,60}, insets of 2
    // left and 20 above, and a parent client origin of (100,200), the client starts at (112,230)
    // and the window at (110,210).
    const LONG left = client.x - insets_.left;
    const LONG top = client.y - insets_.top;
    *rect = RECT{left, top, left + (rect_.right - rect_.left), top + (rect_.bottom - rect_.top)};
    return TRUE;
}

void BaseWindow::getRects(RECT* client, RECT* clientInWindow, RECT* window) const {
    const SIZE size = clientSize();
    if (client) *client = RECT{0, 0, size.cx, size.cy};
    if (clientInWindow) *clientInWindow = RECT{insets_.left, insets_.top, insets_.left + size.cx, insets_.top + size.cy};
    // In the parent's client coordinates, unlike GetWindowRect, which answers in screen
    // coordinates.
    if (window) *window = rect_;
}

BOOL BaseWindow::ScreenToClient(POINT* point) const {
    if (!hwnd_ || !point) return FALSE;
    const POINT origin = clientOriginOnScreen();
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL BaseWindow::ScreenToClient(RECT* rect) const {
    if (!hwnd_ || !rect) return FALSE;
    const POINT origin = clientOriginOnScreen();
    return OffsetRect(rect, -origin.x, -origin.y);
}

BOOL BaseWindow::ClientToScreen(POINT* point) const {
    if (!hwnd_ || !point) return FALSE;
    const POINT origin = clientOriginOnScreen();
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL BaseWindow::ClientToScreen(RECT* rect) const {
    if (!hwnd_ || !rect) return FALSE;
    const POINT origin = clientOriginOnScreen();
    return OffsetRect(rect, origin.x, origin.y);
}

// `before` must be taken before rect_ or insets_ change, because the new size is computed from
// them here.
void BaseWindow::notifyClientSize(SIZE before) {
    const SIZE after = clientSize();
    if (after == before) return;
    const RECT client{0, 0, after.cx, after.cy};
    // Cuts the invalid area to the new client area; otherwise a shrunken window could stay invalid
    // where it no longer reaches.
    if (!IntersectRect(&invalid_, &invalid_, &client)) invalid_ = RECT{};
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(after.cx, after.cy));
}

void BaseWindow::setNonClientInsets(const RECT& insets) {
    const SIZE before = clientSize();
    insets_ = insets;
    if (hwnd_) notifyClientSize(before);
}

BOOL BaseWindow::TqMoveWindow(const RECT& rect, BOOL repaint) {
    if (!hwnd_) return FALSE;
    const SIZE before = clientSize();
    const RECT old = rect_;
    rect_ = rect;
    if (old.left != rect.left || old.top != rect.top) {
        // Carries the new client origin in the parent's coordinates, not the window's corner. Sent
        // only when the corner moved.
        SendMessage(WM_MOVE, 0, MAKELPARAM(rect.left + insets_.left, rect.top + insets_.top));
    }
    notifyClientSize(before);
    if (repaint) {
        invalidate(nullptr, true, true);
        // The parent has to repaint the place the window left, and `old` is already in the
        // parent's client coordinates.
        if (BaseWindow* parent = fromHandle(parent_)) parent->InvalidateRect(&old, TRUE);
    }
    return TRUE;
}

BOOL BaseWindow::TqShowWindow(int command) {
    if (!hwnd_) return FALSE;
    const bool wasVisible = visible_;
    const bool show = command != SW_HIDE;
    if (show != wasVisible) {
        visible_ = show;
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (show) invalidate(nullptr, true, true);
        else if (BaseWindow* parent = fromHandle(parent_)) parent->InvalidateRect(&rect_, TRUE);
    }
    // Answers the visibility before the call, not whether the call succeeded.
    return wasVisible ? TRUE : FALSE;
}

bool BaseWindow::isVisible() const {
    if (!hwnd_ || !visible_) return false;
    const BaseWindow* parent = fromHandle(parent_);
    // A window counts as visible only if all its ancestors are.
    return !parent || parent->isVisible();
}

BOOL BaseWindow::TqEnableWindow(BOOL enable) {
    if (!hwnd_) return FALSE;
    const bool wasDisabled = !enabled_;
    const bool on = enable != FALSE;
    if (on != enabled_) {
        enabled_ = on;
        SendMessage(WM_ENABLE, on ? TRUE : FALSE, 0);
    }
    // Answers whether the window was disabled before, so FALSE also comes from a window that was
    // already enabled.
    return wasDisabled ? TRUE : FALSE;
}

void BaseWindow::setZPos(HWND insertAfter) {
    if (!hwnd_) return;
    auto& registry = WindowRegistry::instance();
    std::vector<BaseWindow*> siblings = registry.children(parent_);  // bottom first
    // Removed first so it cannot appear twice. A window told to go behind itself is then not
    // found, and the order stays as it is.
    std::erase(siblings, this);
    auto place = siblings.end();  // on top
    if (insertAfter == HWND_BOTTOM) {
        place = siblings.begin();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        place = std::find_if(siblings.begin(), siblings.end(),
                             [&](const BaseWindow* w) { return w->hwnd() == insertAfter; });
        if (place == siblings.end()) return;  // not a sibling
    }
    // Inserting before `place` puts the window directly beneath insertAfter: A, B, C with
    // insertAfter B becomes A, this, B, C.
    siblings.insert(place, this);
    // Numbers all siblings anew from bottom to top, so the rising values reproduce the order of
    // the list.
    for (BaseWindow* sibling : siblings) sibling->zOrder_ = registry.nextZOrder();
}

// --- Painting ---------------------------------------------------------------------------

void BaseWindow::invalidate(const RECT* rect, bool erase, bool children) {
    if (!hwnd_) return;
    RECT client;
    GetClientRect(&client);
    RECT area = client;
    // An area wholly outside the client adds nothing and does not set erase_ either.
    if (rect && !IntersectRect(&area, rect, &client)) area = RECT{};
    if (!IsRectEmpty(&area)) {
        // Only the bounding rectangle is kept, so two far corners make everything between them
        // invalid too.
        UnionRect(&invalid_, &invalid_, &area);
        erase_ = erase_ || erase;
    }
    if (!children) return;
    for (BaseWindow* child : WindowRegistry::instance().children(hwnd_)) {
        if (!rect) {
            child->invalidate(nullptr, erase, true);
            continue;
        }
        RECT inChild = *rect;
        // Shifts from this window's client coordinates into the child's. The rectangle passed down
        // is the uncut one; each child cuts it to its own client area.
        OffsetRect(&inChild, -(child->rect_.left + child->insets_.left), -(child->rect_.top + child->insets_.top));
        child->invalidate(&inChild, erase, true);
    }
}

void BaseWindow::validate(const RECT* rect, bool children) {
    if (!hwnd_) return;
    if (!rect) {
        invalid_ = RECT{};
        internalPaint_ = erase_ = false;
    } else {
        invalid_ = subtract(invalid_, *rect);
        if (IsRectEmpty(&invalid_)) invalid_ = RECT{};
    }
    if (!children) return;
    for (BaseWindow* child : WindowRegistry::instance().children(hwnd_)) {
        if (!rect) {
            child->validate(nullptr, true);
            continue;
        }
        RECT inChild = *rect;
        OffsetRect(&inChild, -(child->rect_.left + child->insets_.left), -(child->rect_.top + child->insets_.top));
        child->validate(&inChild, true);
    }
}

BOOL BaseWindow::InvalidateRect(const RECT* rect, BOOL erase) {
    if (!hwnd_) return FALSE;
    invalidate(rect, erase != FALSE, false);
    return TRUE;
}

BOOL BaseWindow::ValidateRect(const RECT* rect) {
    if (!hwnd_) return FALSE;
    validate(rect, false);
    return TRUE;
}

BOOL BaseWindow::TqRedrawWindow(const RECT* rect, pixan::HGDIOBJ region, UINT flags) {
    if (!hwnd_) return FALSE;
    // The shape of a region is not looked at: passing one affects the whole client area.
    const RECT* area = region ? nullptr : rect;
    const bool children = (flags & RDW_ALLCHILDREN) && !(flags & RDW_NOCHILDREN);
    if (flags & RDW_INVALIDATE) invalidate(area, (flags & RDW_ERASE) != 0, children);
    // Runs after the invalidation above, so RDW_NOERASE also cancels an erase asked for in the
    // same call.
    if (flags & RDW_NOERASE) erase_ = false;
    if (flags & RDW_INTERNALPAINT) internalPaint_ = true;
    if (flags & RDW_NOINTERNALPAINT) internalPaint_ = false;
    if (flags & RDW_VALIDATE) validate(area, children);
    if (flags & RDW_UPDATENOW) {
        const HWND self = hwnd_;
        UpdateWindow();
        // Painting may have destroyed this window, so its handle is looked up again before the
        // children are updated.
        if (children && fromHandle(self)) {
            for (BaseWindow* child : WindowRegistry::instance().children(self)) child->TqRedrawWindow(nullptr, {}, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return TRUE;
}

bool BaseWindow::needsPaint() const { return hwnd_ && (!IsRectEmpty(&invalid_) || internalPaint_); }

BOOL BaseWindow::UpdateWindow() {
    if (!hwnd_) return FALSE;
    // The test of painting_ keeps a paint handler that calls UpdateWindow from entering WM_PAINT
    // again. A hidden window keeps its invalid area for later.
    if (!painting_ && isVisible() && needsPaint()) SendMessage(WM_PAINT);
    return TRUE;
}

BOOL BaseWindow::GetUpdateRect(RECT* rect) const {
    if (rect) *rect = invalid_;
    return IsRectEmpty(&invalid_) ? FALSE : TRUE;
}

pixan::_VDC BaseWindow::BeginPaint(PaintInfo* info) {
    if (!hwnd_) return {};
    // A second BeginPaint within the same cycle gets the same DC and rectangle.
    if (!painting_) {
        const pixan::_VDC dc = platform::processGdi().createDC(u"DISPLAY", nullptr, nullptr, nullptr);
        // Saved here because validate(nullptr, false) below clears erase_.
        const bool erase = erase_;
        paint_ = PaintInfo{dc, IsRectEmpty(&invalid_) ? RECT{} : invalid_, erase};
        // Set before WM_ERASEBKGND is sent, so a handler of it that calls BeginPaint gets this
        // cycle's data instead of starting another.
        painting_ = true;
        validate(nullptr, false);
        // The background counts as erased when a handler of WM_ERASEBKGND says so.
        if (erase) paint_.erase = SendMessage(WM_ERASEBKGND, static_cast<WPARAM>(dc.id), 0) == 0;
    }
    if (info) *info = paint_;
    return paint_.dc;
}

void BaseWindow::EndPaint(const PaintInfo*) {
    if (!painting_) return;
    painting_ = false;
    freeLastPaint();
    // The DC is not deleted at the end of painting. It stays in lastPaint_ until the next cycle
    // ends or the window goes, and freeLastPaint before this line removes the previous one.
    lastPaint_ = paint_;
    paint_ = PaintInfo{};
    ++paintCount_;
}

void BaseWindow::freeLastPaint() {
    if (lastPaint_.dc) platform::processGdi().deleteDC(lastPaint_.dc);
    lastPaint_ = PaintInfo{};
}

void BaseWindow::drawWindowView(pixan::_VDC dc, const RECT& area) {
    if (!hwnd_ || painting_) return;
    RECT client;
    GetClientRect(&client);
    RECT clipped;
    if (!IntersectRect(&clipped, &area, &client)) clipped = RECT{};
    // Lends the caller's DC to the window: a handler that calls BeginPaint during WM_PRINTCLIENT
    // draws into it. The invalid area is left as it was.
    paint_ = PaintInfo{dc, clipped, false};
    painting_ = true;
    const HWND self = hwnd_;
    SendMessage(WM_PRINTCLIENT, static_cast<WPARAM>(dc.id), PRF_CLIENT);
    // If the handler destroyed the window, destroyHandle has already reset painting_.
    if (hwnd_ == self) {
        painting_ = false;
        paint_ = PaintInfo{};
    }
}

int BaseWindow::ScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, pixan::HGDIOBJ, RECT* update,
                               UINT flags) {
    if (!hwnd_) return kRegionError;
    RECT area;
    GetClientRect(&area);
    if (scroll) area = *scroll;
    if (clip && !IntersectRect(&area, &area, clip)) area = RECT{};
    RECT uncovered{};
    if (!IsRectEmpty(&area) && (dx != 0 || dy != 0)) {
        // The strip the scroll lays bare: with {0,0,100,50}, dx = 10 gives {0,0,10,50} and dy =
        // -20 gives {0,30,100,50}. The min and max keep it within the area on long scrolls. A
        // diagonal move would uncover an L shape, so the whole area is taken.
        uncovered = area;
        if (dx != 0 && dy == 0) {
            if (dx > 0) uncovered.right = std::min(area.right, area.left + dx);
            else uncovered.left = std::max(area.left, area.right + dx);
        } else if (dy != 0 && dx == 0) {
            if (dy > 0) uncovered.bottom = std::min(area.bottom, area.top + dy);
            else uncovered.top = std::max(area.top, area.bottom + dy);
        }
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (BaseWindow* child : WindowRegistry::instance().children(hwnd_)) {
            RECT moved = child->rect_;
            OffsetRect(&moved, dx, dy);
            // Moves without repainting; the invalidation below reaches the children through its
            // last argument.
            child->TqMoveWindow(moved, FALSE);
        }
    }
    if (flags & SW_INVALIDATE) invalidate(&uncovered, (flags & SW_ERASE) != 0, (flags & SW_SCROLLCHILDREN) != 0);
    if (update) *update = uncovered;
    return IsRectEmpty(&uncovered) ? kNullRegion : kSimpleRegion;
}

// --- Input ------------------------------------------------------------------------------

HWND BaseWindow::SetCapture() { return FocusAndCapture::instance().setCapture(hwnd_); }

// Tests the handle first, since without a window a null capture would equal a null hwnd_.
bool BaseWindow::hasCapture() const { return hwnd_ && FocusAndCapture::instance().capture() == hwnd_; }

HWND BaseWindow::SetFocus() {
    if (!hwnd_) return nullptr;
    return FocusAndCapture::instance().setFocus(hwnd_);
}

bool BaseWindow::hasFocus() const { return hwnd_ && FocusAndCapture::instance().focus() == hwnd_; }

// --- Timers -----------------------------------------------------------------------------

UINT_PTR BaseWindow::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC callback) {
    if (!hwnd_) return 0;
    // Timers are filed under window handle and id, so destroyHandle can drop all of a window's
    // timers at once.
    TimerQueue::instance().set(hwnd_, id, elapse, callback);
    return id;
}

BOOL BaseWindow::KillTimer(UINT_PTR id) {
    if (!hwnd_) return FALSE;
    return TimerQueue::instance().kill(hwnd_, id) ? TRUE : FALSE;
}

}  // namespace pelta
