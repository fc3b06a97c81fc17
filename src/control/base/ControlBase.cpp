// ControlBase: layout, construction, the owner's interfaces, activation and focus,
// the enabled state, redrawing, geometry, rendering into a device and the window
// library's overrides (the click-edit timer, the interface variant).
#include "control/base/ControlBase.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "gdi/virtual_gdi.h"
#include "pelta/input_state.h"
#include "win/user.h"

#include "control/base/WindowRects.h"

namespace drafel {

namespace {

// The border colour against which the interface variant tells a border of its own.
constexpr COLORREF kStandardBorderColour = RGB(179, 172, 134);
// A border colour of kind kStyle with the null UUID and this entry still counts as the default in
// clientInterfaceVariant, so it does not force the plain look there.
constexpr std::int32_t kScrollerBorderStyleEntry = -22;

}  // namespace

// The table is a function-local static, so the returned pointer stays valid between calls and a
// derived map can chain to it. The closing endOfMap entry has to stay last, since the table
// carries no count.
const com::InterfaceEntry* ControlBase::interfaceMap() {
    static const com::InterfaceEntry map[] = {
        com::entry<ControlBase, IOwned>(),
        com::entry<ControlBase, IFormControl>(),
        com::entry<ControlBase, IControlPlacement>(),
        com::entry<ControlBase, IControlWindow>(),
        com::entry<ControlBase, IControlRender>(),
        com::entry<ControlBase, IControlMode>(),
        com::entry<ControlBase, IControlCommandTarget>(),
        com::entry<ControlBase, IFormatTransfer>(),
        com::entry<ControlBase, IAppearanceCopy>(),
        com::entry<ControlBase, IComparable>(),
        com::entry<ControlBase, IDifferenceLister>(),
        com::entry<ControlBase, IListStreamPersist>(),
        com::entry<ControlBase, IControlAppearance>(),
        com::entry<ControlBase, IAttachedObjects>(),
        com::entry<ControlBase, ITransparencyInfo>(),
        com::entry<ControlBase, IControlNote>(),
        com::entry<ControlBase, IControlState>(),
        com::entry<ControlBase, IKeyFilter>(),
        com::entry<ControlBase, IControlClickFocus>(),
        com::entry<ControlBase, IControlScale>(),
        com::endOfMap()};
    return map;
}

// IUnknown is inherited through many interfaces, so converting this to it directly would be
// ambiguous; going through IOwned picks one of them. The derived part is not constructed yet at
// this point, so its overrides cannot be reached from here.
ControlBase::ControlBase()
    : propertyEvents(static_cast<IOwned*>(this), nullptr), controlEvents(static_cast<IOwned*>(this), nullptr) {}

// The derived part is already gone when this runs, so virtual calls made from here end in
// ControlBase's own versions.
ControlBase::~ControlBase() {
    releaseResources();
    shortCut = tavo::ShortCut();
    title.clear();
    schemaContext.reset();
    contextObject.reset();
    valueList.clear();
    hostRedraw.reset();
    container.reset();
    commandUpdate.reset();
    site.reset();
    // The window is detached after the host pointers are dropped. A message that still arrives
    // during the teardown therefore finds site, container and hostRedraw null, which redraw,
    // activate and setReadOnly test for.
    pelta::Window::detach();
    // The connection points release their sinks and the owner goes as the members end.
}

// --- The owner -----------------------------------------------------------------------------

void ControlBase::setOwner(IUnknown* newOwner) {
    // All five pointers are set from the same object and have to change together; otherwise
    // redraws or layout notices would still go to the former host.
    owner.assign(newOwner);
    assignObjectAs(site, newOwner);
    assignObjectAs(commandUpdate, newOwner);
    assignObjectAs(container, newOwner);
    assignObjectAs(hostRedraw, newOwner);
}

// The result is not counted and controlOwner is let go on return, so the caller relies on the
// owner to keep the form item alive. It is null when the owner does not offer IControlOwner.
IUnknown* ControlBase::ownerFormItem() {
    auto controlOwner = tavo::queryInterface<IControlOwner>(owner.get());
    return controlOwner ? controlOwner->getFormItem() : nullptr;
}

// --- Main interface ---------------------------------------------------------------------------

void ControlBase::endLayoutEditing() {
    // Takes back the setEditing(true) that onTimer sends through the same site interface.
    if (auto layout = tavo::queryInterface<IFormItemLayout>(site.get())) layout->setEditing(false);
}

// Maps the corner of the client area, not of the window, so with a frame the result differs from
// the corner getWindowRect gives.
void ControlBase::getScreenOrigin(tavo::Point& origin) {
    POINT point{0, 0};
    ClientToScreen(&point);
    origin = toPoint(point);
}

// Passes the three plain key messages to the virtual handlers; false means the key was not used,
// which is also the answer for other messages such as WM_SYSKEYDOWN.
bool ControlBase::dispatchKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN: return onKeyDown(wParam, lParam);
        case WM_KEYUP: return onKeyUp(wParam, lParam);
        case WM_CHAR: return onChar(wParam, lParam);
        default: return false;
    }
}

void ControlBase::notifyFocusLost() {
    if (auto sink = tavo::queryInterface<IFormItemFocusSink>(site.get())) sink->onFocusLost();
}

bool ControlBase::activate() { return activate(0); }

// An empty rectangle asks for the whole window. The target is cut to the client area first: with a
// client 200 wide, a target from 150 to 260 is requested as 150 to 200. False also covers an empty
// client area and a missing container.
bool ControlBase::scrollIntoView(const tavo::Rect& rect, bool flag) {
    tavo::Rect target = rect;
    if (target.isEmpty()) getWindowRectInClient(target);
    tavo::Rect client;
    getClientRect(client);
    if (client.isEmpty()) return false;
    RECT visible = toRECT(intersection(target, client));
    // The container is asked in window coordinates, while the intersection was made in client
    // coordinates.
    clientToWindow(visible);
    return container ? container->ensureVisible(toRect(visible), flag) : false;
}

// A control that already has the focus answers true without asking the site or the owner again.
bool ControlBase::setFocus() { return hasFocus() ? true : activate(0); }

// Starts from the window's size at 0, 0 and shifts it into client coordinates, so the corner turns
// negative by the frame: a 100 by 50 window with a 2-pixel frame gives -2, -2, 98, 48.
void ControlBase::getWindowRectInClient(tavo::Rect& rect) {
    RECT window{};
    GetWindowRect(&window);
    RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
    windowToClient(whole);
    rect = toRect(whole);
}

void ControlBase::refreshLayoutItem() {
    if (auto layout = tavo::queryInterface<IFormItemLayout>(site.get())) layout->refreshItem();
}

// A control with a parent window redraws itself; one drawn by its host asks the host
// to redraw the matching part of its own surface.
void ControlBase::redrawRect(const tavo::Rect& rect, bool flag) {
    if (getParent()) {
        const RECT area = toRECT(rect);
        // A rectangle without width or height becomes a null pointer, which makes Windows
        // invalidate the whole client area.
        TqRedrawWindow(rect.width() != 0 && rect.height() != 0 ? &area : nullptr, {}, RDW_INVALIDATE);
        return;
    }
    if (!hostRedraw) return;
    RECT area = toRECT(rect);
    // Two shifts lead to the host's surface: first by the frame, then by the control's placement.
    // With a 2-pixel frame and a placement at 30, 40, the area 10, 10, 20, 20 becomes 12, 12, 22,
    // 22 and then 42, 52, 52, 62.
    clientToWindow(area);
    tavo::Rect placed;
    getRect(placed);
    hostRedraw->redrawArea(tavo::Rect{area.left + placed.left, area.top + placed.top, area.right + placed.left,
                                      area.bottom + placed.top},
                           flag);
}

void ControlBase::redraw(bool flag) {
    if (getParent()) {
        TqRedrawWindow(nullptr, {}, RDW_INVALIDATE);
    } else if (hostRedraw) {
        hostRedraw->redrawArea(tavo::Rect{}, flag);
    }
}

// The text lands in a scratch object and is dropped, so nothing in the control changes; only the
// site sees the call.
void ControlBase::refreshHostText() {
    if (!site) return;
    SiteStatusText scratch;
    site->getStatusText(scratch);
}

// Mode 0 makes isEffectivelyEnabled true even when enabled is false, so such a control may still
// take the focus. The container's state and the read-only rule are tested separately and hold in
// mode 0 too.
bool ControlBase::canTakeFocus() {
    return isEffectivelyEnabled() && containerEnabled && !(readOnlyRefusesFocus && readOnly);
}

// Since readOnlyDisablesWindow starts as true, making a control read-only counts as disabling it
// unless that flag is cleared.
bool ControlBase::isWindowEnabled() { return enabled && containerEnabled && !(readOnlyDisablesWindow && readOnly); }

// In mode 0 the host's site handles the input first, so the window stays enabled.
void ControlBase::updateEnabledState() { TqEnableWindow(!(mode != 0 && !isEffectivelyEnabled())); }

bool ControlBase::setHostTag(std::int32_t tag) {
    hostTag = tag;
    return true;
}

// The qualified call reaches the library's test; an unqualified one would call this method again
// without end.
bool ControlBase::hasFocus() { return pelta::BaseWindow::hasFocus(); }

void ControlBase::getClientRect(tavo::Rect& rect) const {
    RECT client{};
    GetClientRect(&client);
    rect = toRect(client);
}

// --- IFormControl ---------------------------------------------------------------------------------

void ControlBase::initialize() {
    // Set before the two virtual hooks run, so an override of either already sees the control as
    // initialised.
    initialised = true;
    applyModelContext();
    applyHostStyle();
}

// The checks run from the control outwards: its own state (skipped in mode 0), the site's veto for
// this reason, then the kind of the owner's form item. Without an owner the focus is not moved and
// the answer tells whether it is already here. True at the end means SetFocus was called, not that
// the focus was checked afterwards.
bool ControlBase::activate(std::int32_t reason) {
    if (mode != 0 && !canActivate()) return false;
    if (site && !site->canActivate(reason)) return false;
    if (!owner) return hasFocus();
    if (auto kind = tavo::queryInterface<IFormItemKind>(ownerFormItem()))
        if (!kind->acceptsActivation()) return false;
    SetFocus();
    return true;
}

void ControlBase::setFocused(bool value) {
    focused = value;
    // The flag above is kept in every case; scrolling follows only for a gained focus outside mode
    // 0, when the control can be activated and its window does not hold the focus itself.
    if (!(canActivate() && value && mode != 0 && !hasFocus())) return;
    tavo::Rect rect;
    getWindowRectInClient(rect);
    if (!rect.isEmpty()) scrollIntoView(rect, true);
}

void ControlBase::setReadOnly(bool value) {
    if (readOnly == value) return;
    // Stored before updateEnabledState, which reads it again through isWindowEnabled; in the other
    // order the window would keep its former state.
    readOnly = value;
    updateEnabledState();
    redraw(false);
    if (container) container->onControlLayoutChanged();
}

void ControlBase::getContextCommandBand(IUnknown** band, std::int32_t) {
    if (band) *band = nullptr;
}

// --- IControlPlacement / IControlWindow ----------------------------------------------------------

void ControlBase::drawView(pixan::_VDC device, const RECT& area) {
    // A host may ask for drawing before the control was attached, so missing fonts and colours are
    // resolved here as well as in attach.
    ensureResources();
    drawWindowView(device, area);
}

// Returns the previous value, not success, so a caller can restore it later. An unchanged value
// causes no layout notice.
bool ControlBase::setContainerEnabled(bool value) {
    const bool old = containerEnabled;
    if (old == value) return old;
    containerEnabled = value;
    updateEnabledState();
    if (container) container->onControlLayoutChanged();
    return old;
}

void ControlBase::getSize(tavo::Size& size) {
    tavo::Rect rect;
    getRect(rect);
    size = tavo::Size{rect.width(), rect.height()};
}

// An empty rectangle is ignored and the window keeps its place and size.
void ControlBase::moveTo(const tavo::Rect& rect) {
    if (rect.isEmpty()) return;
    TqMoveWindow(toRECT(rect), TRUE);
}

void ControlBase::getRect(tavo::Rect& rect) {
    RECT window{};
    getRects(nullptr, nullptr, &window);
    rect = toRect(window);
}

// The stored limits are client sizes, so the frame is added: the default minimum of 2 with a frame
// of 4 in total gives 6. The unlimited size is about a tenth of the 32-bit maximum, which leaves
// room for that sum without overflow. A negative maximum counts as no limit.
void ControlBase::getSizeLimits(tavo::Size& minimum, tavo::Size& maximum) {
    SIZE nonClient{};
    getNCSize(nonClient);
    minimum = tavo::Size{minSize.cx + nonClient.cx, minSize.cy + nonClient.cy};
    maximum = tavo::Size{maxSize.cx + nonClient.cx, maxSize.cy + nonClient.cy};
    if (minimum.cx < 1) minimum.cx = 1;
    if (minimum.cy < 1) minimum.cy = 1;
    if (maximum.cx < 0) maximum.cx = kUnlimitedControlSize;
    if (maximum.cy < 0) maximum.cy = kUnlimitedControlSize;
}

// A second attach is refused with false while a window exists. Resources are resolved first, so
// they are ready for anything the new window draws while it is being made.
bool ControlBase::attach(HWND parent) {
    if (isWindow()) return false;
    ensureResources();
    pelta::AttachOptions options;
    options.takeFocus = false;  // attaching never takes the focus from the form
    pelta::Window::attach(parent, options);
    refreshHostText();
    return true;
}

bool ControlBase::setShown(bool value) {
    const bool old = shown;
    shown = value;
    TqShowWindow(value ? SW_SHOW : SW_HIDE);
    return old;
}

// Unlike redrawRect, this takes window coordinates and includes the child windows; the flags
// argument has no effect.
void ControlBase::redrawWindowRect(const tavo::Rect& rect, std::uint32_t) {
    constexpr UINT kEverything = RDW_INVALIDATE | RDW_ALLCHILDREN;
    if (rect.isEmpty()) {
        TqRedrawWindow(nullptr, {}, kEverything);
        return;
    }
    RECT area = toRECT(rect);
    windowToClient(area);
    TqRedrawWindow(&area, {}, kEverything);
}

void ControlBase::getWindowRect(tavo::Rect& rect) {
    RECT window{};
    GetWindowRect(&window);
    rect = toRect(window);
}

COLORREF ControlBase::getBackColorValue() { return colorValues[colorSlot(visual::kBackColor)]; }

// --- IControlRender ----------------------------------------------------------------------------------

// Draws the control at `rect` of a host's device: the border through the window
// library, then the client area by the derived class, either scaling its own drawing
// or drawn at 100 % into a mapping stretched by `percent` (a percent below 1 draws
// nothing). The non-client part is laid on `rect`, where the control is placed; the
// clip only limits what shows.
void ControlBase::render(pixan::_VDC device, const tavo::Rect& clip, const tavo::Rect& rect, std::int32_t arg,
                         std::int32_t percent) {
    // The base canRender answers false, so nothing is drawn until a derived class overrides it.
    // Refusing percent values of 0 and below also protects the division by percent further down.
    if (!canRender() || percent <= 0) return;
    const tavo::Rect visible = intersection(clip, rect);
    if (visible.width() == 0 || visible.height() == 0) return;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    // The device belongs to the host, so its state is saved here and given back by restoreDC at
    // the end; a return added in between would leave the host's device changed.
    gdi.saveDC(device);
    gdi.intersectClipRect(device, rect.left, rect.top, rect.right, rect.bottom);
    RECT clientArea{};
    drawNCView(device, toRECT(rect), clientArea);
    const tavo::Rect client = toRect(clientArea);
    // Narrows the clip a second time, now to the client area that drawNCView filled in, so the
    // derived drawing cannot paint over the border.
    gdi.intersectClipRect(device, client.left, client.top, client.right, client.bottom);

    if (scalesOwnDrawing()) {
        // The handle in use has the control's own scale. The font is rebuilt at 100 because the
        // percent goes to drawForPrint as a separate argument.
        releaseFontHandle();
        applyFont(visual::kFont, font, 100);
        drawForPrint(device, client, client, arg, percent);
        // The handle the control keeps afterwards is the one of its own scale.
        releaseFontHandle();
        applyFont(visual::kFont, font, fontScalePercent);
    } else {
        POINT origin{client.left, client.top};
        // A viewport origin is given in device units, so the client corner is converted before it
        // is set. Afterwards the drawing can start at 0, 0.
        gdi.lPtoDP(device, &origin, 1);
        POINT oldOrigin{};
        gdi.setViewportOrgEx(device, origin.x, origin.y, &oldOrigin);
        const int oldMapMode = gdi.getMapMode(device);
        // The mode has to change before the extents are set, because Windows ignores viewport
        // extents in the fixed mapping modes.
        gdi.setMapMode(device, MM_ANISOTROPIC);
        SIZE windowExtent{};
        SIZE viewportExtent{};
        gdi.getWindowExtEx(device, &windowExtent);
        gdi.getViewportExtEx(device, &viewportExtent);
        // The window extent cancels out, which leaves the viewport extent times percent / 100, cut
        // to a whole number: 800 at 50 percent gives 400. The window extent must not be 0.
        const auto scaled = [percent](LONG viewport, LONG window) {
            return static_cast<int>(static_cast<double>(viewport) / window * percent * 0.01 * window);
        };
        gdi.setViewportExtEx(device, scaled(viewportExtent.cx, windowExtent.cx),
                             scaled(viewportExtent.cy, windowExtent.cy), nullptr);
        // The drawing area is counted in unscaled units, so that the stretched mapping brings it
        // back to the placed size: a client 300 wide at 150 percent is drawn as 200 units. The
        // division drops any fraction.
        const tavo::Rect unscaled{0, 0, client.width() * 100 / percent, client.height() * 100 / percent};
        drawForPrint(device, unscaled, unscaled, arg, 100);
        gdi.setMapMode(device, oldMapMode);
        gdi.setViewportOrgEx(device, oldOrigin.x, oldOrigin.y, nullptr);
        gdi.setViewportExtEx(device, viewportExtent.cx, viewportExtent.cy, nullptr);
    }
    // Pops the state saved above, which is also what lifts the two clip restrictions; the lines
    // before it put back only the mapping.
    gdi.restoreDC(device, -1);
}

// --- IControlMode ---------------------------------------------------------------------------------------

void ControlBase::setMode(std::int32_t value) {
    if (mode == value) return;
    // Stored first because updateEnabledState reads it: a disabled control going from mode 1 to
    // mode 0 gets its window enabled by the next line.
    mode = value;
    updateEnabledState();
}

// --- Window library overrides ------------------------------------------------------------------------------

// A click in mode 0 enters the form's layout editing once the delay is over, unless
// the window moved, the button is still down, the focus went elsewhere or a double
// click came in between.
bool ControlBase::onTimer(UINT_PTR id, LPARAM) {
    // Other timer ids are reported as not handled, so a derived class can run its own waits.
    if (id != kClickEditTimerId) return false;
    if (clickWaitHolds(id))
        if (auto layout = tavo::queryInterface<IFormItemLayout>(site.get())) layout->setEditing(true);
    return true;
}

// The window's place is recorded in screen coordinates, so a parent that moves or scrolls in the
// meantime also ends the wait. Arming the same id again restarts its delay, as Windows replaces a
// timer with an equal id.
void ControlBase::armClickWait(UINT_PTR timerId, UINT delayMs) {
    clickEditPending = true;
    getWindowRect(clickWindowRect);
    SetTimer(timerId, delayMs);
}

bool ControlBase::clickWaitHolds(UINT_PTR timerId) {
    // Windows timers repeat, so this one is stopped at its first tick whether or not the click
    // still stands.
    KillTimer(timerId);
    // GetKeyState returns a negative value while the key is down, so 0 or more means the button is
    // up.
    const bool buttonUp = GetKeyState(VK_LBUTTON) >= 0;
    tavo::Rect window;
    getWindowRect(window);
    const bool holds = clickEditPending && hasFocus() && window == clickWindowRect && buttonUp;
    if (holds) {
        // Clearing the flag makes another wait on the same click fail later. When this wait fails,
        // the flag stays set and a wait with another timer id can still take the click.
        clickEditPending = false;
        clickWindowRect = tavo::Rect{};
    }
    return holds;
}

// Kind 0 and the pair kind 1, variant 1 count as ordinary; kind 1 with variant 2, or kind 2 with
// variant 1, is distinct if a border is drawn at all.
bool ControlBase::drawsDistinctBorder() const {
    const pelta::BorderDescr& descr = getBorderDescr();
    return drawsBorder() && descr.kind != 0 && !(descr.kind == 1 && descr.variant == 1);
}

// The non-client look the control asks for: the library's (or the override's)
// variant, held back to 2 unless newer variants are allowed, and 1 (the plain look)
// whenever the control's own border or border colour would not fit the newer looks.
int ControlBase::clientInterfaceVariant() {
    // An override of 0 means none. Any other override skips the holding back below, so an override
    // of 3 is returned as it is, while 2 and 4 still go through the border and colour tests.
    int candidate = interfaceVariantOverride;
    bool heldBack = false;
    if (candidate == 0) {
        // Qualified so that it reaches the library's answer; the unqualified name would call this
        // method again.
        candidate = pelta::Window::clientInterfaceVariant();
        if (candidate >= 3 && !newestVariantAllowed) {
            candidate = 2;
            heldBack = true;
            if (drawsDistinctBorder()) return 1;
        }
    }
    if (!heldBack) {
        // Variants other than 2 and 4 leave here untested. A library answer of 3 without
        // newestVariantAllowed does not come this way: it was lowered to 2, had its border tested
        // above and goes straight to the colour tests.
        if (candidate != 2 && candidate != 4) return candidate;
        if (drawsDistinctBorder()) return 1;
    }
    const int borderSlot = colorSlot(visual::kBorderColor);
    const tavo::Color& borderColour = colors[borderSlot];
    if (borderColour.kind != tavo::Color::kAutomatic &&
        !(borderColour == tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, kScrollerBorderStyleEntry})))
        return 1;
    // The colour's definition may be the default and still resolve to something else under the
    // current style, so the resolved value is compared too, provided a brush is held for it.
    if (brushHeld[borderSlot] && colorValues[borderSlot] != kStandardBorderColour) return 1;
    return candidate;
}

// As with the interface variant, 0 means that no override is set and the library's answer counts.
int ControlBase::clientOSInfo() { return osInfoOverride != 0 ? osInfoOverride : pelta::Window::clientOSInfo(); }

}  // namespace drafel
