/*
 * Adds message dispatch, scrolling and a non-client frame to the base window. Messages go first
 * through the message map and then to the virtual handlers, whose yes or no decides whether the
 * message counts as handled. Border and scrollers take room from the client area: layoutInsets
 * works out that room, and the methods that change either of them pass it on through
 * setNonClientInsets. The coordinate conversions and drawNCView read the same insets back, so they
 * must be current before those are used.
 */
#include "pelta/window.h"

#include <algorithm>

#include "gdi/recording_gdi.h"
#include "pelta/metrics.h"
#include "tavo/system.h"
#include "win/rect_functions.h"

namespace pelta {
namespace {

int& libraryVariant() {
    static int variant = 2;
    return variant;
}

// Leaves result untouched when the handler declined, so the caller can go on with its own
// handling.
BOOL answer(bool handled, LRESULT value, LRESULT& result) {
    if (!handled) return FALSE;
    result = value;
    return TRUE;
}

}  // namespace

int interfaceVariant() { return libraryVariant(); }
void setInterfaceVariant(int variant) { libraryVariant() = variant; }

Window::Window() = default;
Window::~Window() = default;

bool Window::attach(HWND parent, const AttachOptions& options) {
    if (isWindow()) return false;
    // Set before create, so the room for border and scrollers is already known when the window
    // comes into being.
    setNonClientInsets(layoutInsets());
    if (!create(parent, options.rect, options.visible)) return false;
    onAttachedHWND(true);
    if (options.takeFocus && isWindow()) SetFocus();
    // Asked again because the attach hook or the focus change may have destroyed the window.
    return isWindow();
}

void Window::detach() {
    if (!isWindow()) return;
    // The hook runs while the window still exists; after destroy it could no longer use it.
    onAttachedHWND(false);
    destroy();
}

BOOL Window::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD mapId) {
    if (mapId != 0) return FALSE;
    // Map entries come first and can therefore replace any of the built-in cases below.
    if (messageMap_.process(message, wParam, lParam, result)) return TRUE;
    switch (message) {
        case WM_MOUSEMOVE: return answer(onMouseMove(wParam, lParam), 0, result);
        case WM_LBUTTONDOWN: return answer(onLButtonDown(wParam, lParam), 0, result);
        case WM_LBUTTONUP: return answer(onLButtonUp(wParam, lParam), 0, result);
        case WM_LBUTTONDBLCLK: return answer(onLButtonDblClk(wParam, lParam), 0, result);
        // Here a handled message answers TRUE, which tells the system that the cursor has been
        // set; the other handlers answer 0.
        case WM_SETCURSOR: return answer(onSetCursor(wParam, lParam), TRUE, result);
        case WM_TIMER: return answer(onTimer(wParam, lParam), 0, result);
        case WM_PAINT: {
            // Painted or not, the update area is taken, so that the paint does not come again.
            PaintInfo info;
            BeginPaint(&info);
            onPaint();
            EndPaint(&info);
            result = 0;
            return TRUE;
        }
        case WM_PRINTCLIENT: {
            const PaintInfo* paint = currentPaint();
            // When the message carries the context of the paint under way, onPaint can draw as
            // usual. With no paint active, the client area is drawn straight into the context
            // passed in wParam.
            if (paint && paint->dc.id == wParam) {
                onPaint();
            } else if (!paint) {
                RECT client;
                GetClientRect(&client);
                drawWindowView(pixan::_VDC{static_cast<pixan::HandleId>(wParam)}, client);
            }
            result = 0;
            return TRUE;
        }
        case WM_GESTURE:
            return answer(onGesture(reinterpret_cast<IGesture*>(lParam)), 0, result);
        default: return FALSE;
    }
}

// Scrolls by what the scrollers really moved, not by what was asked, since they clamp the
// position. At 85 with a last position of 90, dx = 10 ends at 90 and the content shifts by 85 - 90
// = -5. If neither position changes, nothing is scrolled and the result is false.
bool Window::scrollWindow(int dx, int dy) {
    const int oldX = GetScrollPos(SB_HORZ);
    const int oldY = GetScrollPos(SB_VERT);
    SetScrollPos(SB_HORZ, oldX + dx, TRUE);
    SetScrollPos(SB_VERT, oldY + dy, TRUE);
    const int newX = GetScrollPos(SB_HORZ);
    const int newY = GetScrollPos(SB_VERT);
    if (newX == oldX && newY == oldY) return false;
    ScrollWindowEx(oldX - newX, oldY - newY, nullptr, nullptr, {}, nullptr, SW_INVALIDATE);
    return true;
}

bool Window::uiaSetFocus() {
    SetFocus();
    return hasFocus();
}

int Window::clientInterfaceVariant() { return interfaceVariant(); }

int Window::clientOSInfo() { return tavo::detect_win_ver(); }

void Window::queryGestureConfig(const POINT&, GestureConfig& config) { config = GestureConfig{}; }

// --- Scrollers --------------------------------------------------------------------------

void Window::setXYScrollPos(int posX, int pageEndX, int rangeX, int posY, int pageEndY, int rangeY, bool) {
    // Turns a first position, the position after the last visible one and a total count into a
    // SCROLLINFO. Values 10, 30 and 100 give range 0 to 99, page 20 and position 10. A count of 0
    // gives a maximum of -1, which Scroller reads as an empty range.
    const auto info = [](int pos, int pageEnd, int range) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = range - 1;
        // Without the lower bound, an end before the position would become a huge unsigned page.
        si.nPage = static_cast<UINT>(std::max(0, pageEnd - pos));
        si.nPos = pos;
        return si;
    };
    horizontal_.set(info(posX, pageEndX, rangeX));
    vertical_.set(info(posY, pageEndY, rangeY));
    // Scrollers have no pixels here; only the room they take changes.
    setNonClientInsets(layoutInsets());
}

ScrollerState Window::scroller(int bar) const {
    const Scroller& s = scrollerOf(bar);
    return ScrollerState{s.position(), s.position() + s.page(), s.span(), s.visible()};
}

int Window::SetScrollInfo(int bar, const SCROLLINFO& info, BOOL) {
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    const int pos = scrollerOf(bar).set(info);
    setNonClientInsets(layoutInsets());
    return pos;
}

BOOL Window::GetScrollInfo(int bar, SCROLLINFO* info) const {
    if ((bar != SB_HORZ && bar != SB_VERT) || !info) return FALSE;
    scrollerOf(bar).get(*info);
    return TRUE;
}

int Window::GetScrollPos(int bar) const {
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    return scrollerOf(bar).position();
}

// Returns the position before the change, whereas SetScrollInfo returns the one reached after
// clamping.
int Window::SetScrollPos(int bar, int pos, BOOL redraw) {
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    const int previous = scrollerOf(bar).position();
    SCROLLINFO si;
    // With this flag alone, range and page stay as they are.
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(bar, si, redraw);
    return previous;
}

void Window::getClientRectWithoutScrollers(RECT& rect) const {
    rect = RECT{};
    GetClientRect(&rect);
    // The client area already leaves out the scrollers, so the room of each visible one is added
    // back.
    const int thickness = scrollerThickness();
    if (vertical_.visible()) rect.right += thickness;
    if (horizontal_.visible()) rect.bottom += thickness;
}

// --- Non-client part --------------------------------------------------------------------

RECT Window::layoutInsets() const {
    const LONG frame = drawsBorder() ? 1 : 0;
    const LONG thickness = scrollerThickness();
    return RECT{frame, frame, frame + (vertical_.visible() ? thickness : 0),
                frame + (horizontal_.visible() ? thickness : 0)};
}

void Window::setBorderDescr(const BorderDescr& border) {
    border_ = border;
    setNonClientInsets(layoutInsets());
}

void Window::updateNC() {
    setNonClientInsets(layoutInsets());
    TqRedrawWindow(nullptr, {}, RDW_INVALIDATE | RDW_FRAME);
}

void Window::getNCSize(SIZE& size) const {
    const RECT insets = nonClientInsets();
    size = SIZE{insets.left + insets.right, insets.top + insets.bottom};
}

// Window coordinates start at the outer corner, client ones inside the insets: with a border of 1,
// window point (1, 1) is client point (0, 0).
void Window::windowToClient(POINT& point) const {
    const RECT insets = nonClientInsets();
    point.x -= insets.left;
    point.y -= insets.top;
}

void Window::windowToClient(RECT& rect) const {
    const RECT insets = nonClientInsets();
    OffsetRect(&rect, -insets.left, -insets.top);
}

void Window::clientToWindow(POINT& point) const {
    const RECT insets = nonClientInsets();
    point.x += insets.left;
    point.y += insets.top;
}

void Window::clientToWindow(RECT& rect) const {
    const RECT insets = nonClientInsets();
    OffsetRect(&rect, insets.left, insets.top);
}

void Window::drawNCView(pixan::_VDC dc, const RECT& windowArea, RECT& client) {
    const RECT insets = nonClientInsets();
    // Filled in before the early return, so the caller gets the client area even when no border is
    // drawn.
    client = RECT{windowArea.left + insets.left, windowArea.top + insets.top, windowArea.right - insets.right,
                  windowArea.bottom - insets.bottom};
    if (!drawsBorder() || IsRectEmpty(&windowArea)) return;
    auto& gdi = platform::processGdi();
    const pixan::HPEN pen = gdi.createPenIndirect(LOGPEN{PS_SOLID, POINT{1, 0}, borderColour_});
    const pixan::HGDIOBJ previous = gdi.selectObject(dc, pen);
    // The right and bottom edges are exclusive, so the line runs one unit inside them.
    const LONG right = windowArea.right - 1;
    const LONG bottom = windowArea.bottom - 1;
    gdi.moveToEx(dc, windowArea.left, windowArea.top, nullptr);
    gdi.lineTo(dc, right, windowArea.top);
    gdi.lineTo(dc, right, bottom);
    gdi.lineTo(dc, windowArea.left, bottom);
    gdi.lineTo(dc, windowArea.left, windowArea.top);
    if (previous) gdi.selectObject(dc, previous);
    gdi.deleteObject(pen);
}

int Window::getDpi() const { return getContextDPI(); }

}  // namespace pelta
