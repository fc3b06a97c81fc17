// The recording drawing interface: device contexts, their state, mapping,
// clipping and saved states.
#include <algorithm>
#include <cmath>

#include "recording_state.h"
#include "win/print_records.h"

namespace platform {

namespace {

// Compares character by character up to and including the terminator, so "Display" matches, while
// "DISP" fails at index 4 and "DISPLAY1" at index 7. A null driver is not the display.
bool isDisplayDriver(const char16_t* driver) {
    static constexpr char16_t kDisplay[] = u"DISPLAY";
    if (!driver) return false;
    for (std::size_t i = 0;; ++i) {
        char16_t c = driver[i];
        // Folds ASCII letters by hand, so the answer does not depend on a locale.
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        // Testing for a mismatch first keeps the index within kDisplay: a longer driver name
        // differs at the terminator and returns before the next step.
        if (c != kDisplay[i]) return false;
        if (c == 0) return true;
    }
}

// The region is in device units with its corner at 0,0, the same units clip regions are kept in,
// so logical rectangles have to be mapped before they are combined with it.
RectRegion surfaceRegion(const RecordingGdi::State& s, const DeviceContext& c) {
    const SIZE size = s.surfaceOf(c);
    return RectRegion(RECT{0, 0, size.cx, size.cy});
}

// What can be drawn on: the clip region within the surface.
RectRegion visibleRegion(const RecordingGdi::State& s, const DeviceContext& c) {
    const RectRegion surface = surfaceRegion(s, c);
    return c.state.clip ? c.state.clip->intersected(surface) : surface;
}

// A context without a clip region answers SIMPLEREGION, whatever the size of its surface.
int clipType(const DeviceContext& c) { return c.state.clip ? c.state.clip->type() : SIMPLEREGION; }

// Combines the clip region (the whole surface when there is none) with a region.
int combineClip(const RecordingGdi::State& s, DeviceContext& c, const RectRegion& region, int mode) {
    // A missing clip has to become a real region here, or RGN_DIFF would have nothing to cut from.
    const RectRegion current = c.state.clip ? *c.state.clip : surfaceRegion(s, c);
    // The result is stored as an explicit clip even when it equals the surface, so getClipRgn
    // answers 1 from then on. An empty result is not the same as no clip: with it nothing is
    // visible.
    c.state.clip = RectRegion::combine(current, region, mode);
    return c.state.clip->type();
}

// The modes in which setExtent stores what the caller passes; in the others it leaves the extents
// alone.
bool isExtentMode(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

}  // namespace

// --- Device contexts -----------------------------------------------------------------

// A printer's settings ask for landscape sheets when they carry the orientation.
static bool asksForLandscape(const void* settings) {
    // The pointer is untyped, so whatever the caller passes is read as a DEVMODEW. dmOrientation
    // counts only when dmFields marks it as filled in, and null settings do not ask for landscape.
    const auto* devMode = static_cast<const DEVMODEW*>(settings);
    return devMode && (devMode->dmFields & DM_ORIENTATION) && devMode->dmOrientation == DMORIENT_LANDSCAPE;
}

// The capabilities of a sheet turned by a quarter: widths become heights.
static GdiDeviceCaps turned(GdiDeviceCaps caps) {
    // The argument is a copy, so the printer's own capabilities stay as they are. The resolutions
    // swap with the sizes: a sheet of 4800 by 3300 pixels at 600 by 300 per inch becomes 3300 by
    // 4800 at 300 by 600, which is still 8 by 11 inches, turned.
    const std::pair<int, int> pairs[] = {{HORZRES, VERTRES},
                                         {HORZSIZE, VERTSIZE},
                                         {PHYSICALWIDTH, PHYSICALHEIGHT},
                                         {PHYSICALOFFSETX, PHYSICALOFFSETY},
                                         {LOGPIXELSX, LOGPIXELSY}};
    for (const auto& [first, second] : pairs) {
        const int value = caps.get(first);
        caps.set(first, caps.get(second));
        caps.set(second, value);
    }
    return caps;
}

// Gives a null handle when the driver is not the display and the device is null or names no entry
// in printers. Such a failure is not recorded, since there is no context to hold the call.
pixan::_VDC RecordingGdi::createDC(const char16_t* driver, const char16_t* device, const char16_t*,
                                   const void* settings) {
    std::lock_guard lock(state_->mutex);
    // Tested before the device name, so a display context ignores both the device and the
    // settings.
    if (isDisplayDriver(driver)) return state_->newContext(GdiDeviceKind::display, {});
    if (!device) return {};
    const std::u16string name(device);
    auto printer = state_->printers.find(name);
    if (printer == state_->printers.end()) return {};
    const pixan::_VDC dc = state_->newContext(GdiDeviceKind::printer, name);
    // The turned capabilities belong to this one context. The entry in printers is untouched, so a
    // later context on the same printer starts from the unturned values again.
    if (asksForLandscape(settings))
        state_->contexts[dc.id].turnedCaps = std::make_shared<const GdiDeviceCaps>(turned(printer->second));
    return dc;
}

// A null handle is allowed and gives a memory context tied to no printer; a handle that is not
// null but names no context is refused. The printer's name is carried over from the model context.
pixan::_VDC RecordingGdi::createCompatibleDC(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    const DeviceContext* like = state_->context(dc);
    if (dc && !like) return {};
    return state_->newContext(GdiDeviceKind::memory, like ? like->printer : std::u16string());
}

// Everything the context holds has to be let go before it is removed: its unfinished print job is
// marked aborted, and the objects in its current state and in each saved state are deselected.
// Skipping the saved ones would leave the selections made by saveDC in place for good.
bool RecordingGdi::deleteDC(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->context(dc);
    if (!c) return false;
    // Job numbers start at 1 because 0 means no job, hence the 1 taken off to get the index.
    if (c->job) state_->jobs[static_cast<std::size_t>(c->job - 1)].status = GdiPrintJob::Status::aborted;
    state_->deselectAll(c->state);
    for (const GdiDeviceState& saved : c->saved) state_->deselectAll(saved);
    state_->removeContext(dc.id);
    return true;
}

// The lock is held for the whole call because recorded hands back a pointer into the shared state.
// As in the other methods here, the call is recorded before its arguments are judged, and a null
// context leads to the failure value.
int RecordingGdi::getDeviceCaps(pixan::_VDC dc, int index) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getDeviceCaps", {index});
    return c ? state_->capsOf(*c).get(index) : 0;
}

int RecordingGdi::saveDC(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "saveDC", {});
    if (!c) return 0;
    state_->selectAll(c->state);  // a saved state holds its objects as the context does
    c->saved.push_back(c->state);
    // The depth after the push is the level to pass to restoreDC, so the first save answers 1 and
    // 0 is free to mean failure.
    return static_cast<int>(c->saved.size());
}

// Goes back to a saved level and drops that level and those above it. Both mapping and clip return
// with the state, but the recorded calls and the print job belong to the context itself and are
// not undone.
bool RecordingGdi::restoreDC(pixan::_VDC dc, int saved) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "restoreDC", {saved});
    if (!c) return false;
    const int depth = static_cast<int>(c->saved.size());
    // A negative level counts back from the newest. With three saved states, -1 gives 3 + (-1) + 1
    // = 3, the newest, and -3 gives 1, the oldest; -4 gives 0 and is refused below. A refusal
    // leaves the state and the stack as they were.
    const int target = saved < 0 ? depth + saved + 1 : saved;
    if (saved == 0 || target < 1 || target > depth) return false;
    // Deselects the objects of the state being replaced, then those of the levels above the
    // target. The target is left out on purpose, as its selections are about to serve the current
    // state.
    state_->deselectAll(c->state);
    while (static_cast<int>(c->saved.size()) > target) {
        state_->deselectAll(c->saved.back());
        c->saved.pop_back();
    }
    // The selections that saveDC made for this level pass to the current state, so nothing is
    // selected again. The copy has to come before the pop, which destroys the element.
    c->state = c->saved.back();
    c->saved.pop_back();
    return true;
}

pixan::HGDIOBJ RecordingGdi::getCurrentObject(pixan::_VDC dc, UINT type) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getCurrentObject", {type});
    if (!c) return {};
    switch (type) {
        case OBJ_PEN: return c->state.pen;
        case OBJ_BRUSH: return c->state.brush;
        case OBJ_FONT: return c->state.font;
        case OBJ_BITMAP: return c->state.bitmap;
        // Contexts keep no palette in their state, so this answers with the default stock palette
        // whatever was selected before.
        case OBJ_PAL: return pixan::HGDIOBJ{state_->stock[DEFAULT_PALETTE]};
        default: return {};
    }
}

// --- State of a context ----------------------------------------------------------------

pixan::HGDIOBJ RecordingGdi::selectObject(pixan::_VDC dc, pixan::HGDIOBJ object) {
    std::lock_guard lock(state_->mutex);
    // Recorded before the object is looked up, so an attempt with a dead handle still shows in the
    // list.
    DeviceContext* c = state_->recorded(dc, "selectObject", {object.id});
    GdiObject* o = state_->liveObject(object.id);
    if (!c || !o) return {};
    // Points at the handle inside the state that the object would replace, so one exchange after
    // the switch serves pens, brushes, fonts and bitmaps. The other kinds return from within the
    // switch.
    pixan::HandleId* slot = nullptr;
    switch (o->description.kind) {
        case GdiObjectKind::pen: slot = &c->state.pen.id; break;
        case GdiObjectKind::brush: slot = &c->state.brush.id; break;
        case GdiObjectKind::font: slot = &c->state.font.id; break;
        case GdiObjectKind::bitmap:
            // A bitmap is drawn into by one context at a time; the initial one is shared.
            if (!c->state.memory) return {};
            // Refuses a bitmap that is still selected under another context. The same context may
            // select it again, for instance while a saved state still holds it.
            if (object.id != state_->defaultBitmap && o->selections > 0 && o->owner != dc.id) return {};
            slot = &c->state.bitmap.id;
            break;
        case GdiObjectKind::region:
            // The clip takes the region's value, not its handle, so no selection is counted, and
            // changing the region object later does not move the clip. The answer is the region's
            // type rather than a previous handle.
            c->state.clip = o->description.region;
            return pixan::HGDIOBJ{static_cast<pixan::HandleId>(c->state.clip->type())};
        case GdiObjectKind::palette: return {};  // palettes have a call of their own
    }
    const pixan::HandleId previous = *slot;
    // Selecting the object already in place changes no counts. Otherwise one selection is given up
    // and one taken, which keeps the counts matched with what deleteDC and restoreDC later
    // release.
    if (previous != object.id) {
        state_->deselect(previous);
        state_->select(object.id);
        *slot = object.id;
        // The initial bitmap is shared between contexts, so it gets no owner.
        if (o->description.kind == GdiObjectKind::bitmap && object.id != state_->defaultBitmap) o->owner = dc.id;
    }
    return pixan::HGDIOBJ{previous};
}

// Answers the previous mode, or 0 for an unknown mode or context; 0 is not one of the two modes,
// so the caller can tell them apart. A refused mode is recorded but leaves the state as it was.
int RecordingGdi::setBkMode(pixan::_VDC dc, int mode) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setBkMode", {mode});
    if (!c || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(c->state.bkMode, mode);
}

int RecordingGdi::getBkMode(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getBkMode", {});
    return c ? c->state.bkMode : 0;
}

// The colour is stored as given, without a check, and the previous one is returned. CLR_INVALID
// stands for a context that was not found.
COLORREF RecordingGdi::setBkColor(pixan::_VDC dc, COLORREF colour) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setBkColor", {colour});
    return c ? std::exchange(c->state.bkColour, colour) : CLR_INVALID;
}

COLORREF RecordingGdi::getBkColor(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getBkColor", {});
    return c ? c->state.bkColour : CLR_INVALID;
}

COLORREF RecordingGdi::setTextColor(pixan::_VDC dc, COLORREF colour) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setTextColor", {colour});
    return c ? std::exchange(c->state.textColour, colour) : CLR_INVALID;
}

COLORREF RecordingGdi::getTextColor(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getTextColor", {});
    return c ? c->state.textColour : CLR_INVALID;
}

// The operations run without gaps from R2_BLACK, 1, to R2_WHITE, 16, so a range check is enough
// and 0 can mean failure.
int RecordingGdi::setROP2(pixan::_VDC dc, int operation) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setROP2", {operation});
    if (!c || operation < R2_BLACK || operation > R2_WHITE) return 0;
    return std::exchange(c->state.rop2, operation);
}

int RecordingGdi::getROP2(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getROP2", {});
    return c ? c->state.rop2 : 0;
}

// Bits outside TA_MASK are refused as a whole rather than dropped. Failure cannot be 0 here,
// because 0 is a valid alignment: left and top.
UINT RecordingGdi::setTextAlign(pixan::_VDC dc, UINT align) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setTextAlign", {align});
    if (!c || (align & ~TA_MASK)) return GDI_ERROR;
    return std::exchange(c->state.textAlign, align);
}

UINT RecordingGdi::getTextAlign(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getTextAlign", {});
    return c ? c->state.textAlign : GDI_ERROR;
}

// Zero is neither ALTERNATE nor WINDING, so it can report failure.
int RecordingGdi::setPolyFillMode(pixan::_VDC dc, int mode) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setPolyFillMode", {mode});
    if (!c || (mode != ALTERNATE && mode != WINDING)) return 0;
    return std::exchange(c->state.polyFillMode, mode);
}

int RecordingGdi::getPolyFillMode(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getPolyFillMode", {});
    return c ? c->state.polyFillMode : 0;
}

// The origin is stored as passed, without going through the mapping. The old one is handed out
// before it is overwritten, and a null previous is fine.
bool RecordingGdi::setBrushOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setBrushOrgEx", {x, y});
    if (!c) return false;
    if (previous) *previous = c->state.brushOrigin;
    c->state.brushOrigin = POINT{x, y};
    return true;
}

bool RecordingGdi::getBrushOrgEx(pixan::_VDC dc, POINT* origin) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getBrushOrgEx", {});
    // A null origin makes the call fail, yet it has already been recorded.
    if (!c || !origin) return false;
    *origin = c->state.brushOrigin;
    return true;
}

// --- Mapping ----------------------------------------------------------------------

int RecordingGdi::setMapMode(pixan::_VDC dc, int mode) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setMapMode", {mode});
    // The modes are consecutive from MM_TEXT, 1, to MM_ANISOTROPIC, 8; 0 reports failure.
    if (!c || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    // Has to be read before applyMode replaces it.
    const int previous = c->state.mapping.mode;
    const GdiDeviceCaps& caps = state_->capsOf(*c);
    c->state.mapping.applyMode(mode, caps.get(LOGPIXELSX), caps.get(LOGPIXELSY));
    // Runs after applyMode because it works on the mapping that call leaves behind, with the
    // resolution of this context's device.
    if (mode == MM_ISOTROPIC) c->state.mapping.keepIsotropic(caps.get(LOGPIXELSX), caps.get(LOGPIXELSY));
    return previous;
}

int RecordingGdi::getMapMode(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getMapMode", {});
    return c ? c->state.mapping.mode : 0;
}

namespace {

// The origin setters and getters differ only in the origin they touch.
template <class State>
bool setOrigin(State& s, pixan::_VDC dc, const char* operation, POINT DeviceMapping::*origin, int x, int y,
               bool offset, POINT* previous) {
    DeviceContext* c = s.recorded(dc, operation, {x, y});
    if (!c) return false;
    // The member pointer picks the window or the viewport origin. This is a reference into the
    // state, so the old value must be copied out before the assignment below.
    POINT& o = c->state.mapping.*origin;
    if (previous) *previous = o;
    // An offset adds to the present origin: 10,20 moved by 5,-5 gives 15,15. Origins can be set in
    // any mapping mode, unlike extents.
    o = offset ? POINT{o.x + x, o.y + y} : POINT{x, y};
    return true;
}

// Expects the caller to hold the lock, like the other three helpers here.
template <class State>
bool getOrigin(State& s, pixan::_VDC dc, const char* operation, POINT DeviceMapping::*origin, POINT* out) {
    DeviceContext* c = s.recorded(dc, operation, {});
    if (!c || !out) return false;
    *out = c->state.mapping.*origin;
    return true;
}

// Stores a window or viewport extent. The previous extent is handed out as soon as the context is
// found, even if the new one is then ignored or refused.
template <class State>
bool setExtent(State& s, pixan::_VDC dc, const char* operation, SIZE DeviceMapping::*extent, int x, int y,
               SIZE* previous) {
    DeviceContext* c = s.recorded(dc, operation, {x, y});
    if (!c) return false;
    DeviceMapping& m = c->state.mapping;
    if (previous) *previous = m.*extent;
    // With a fixed mapping mode the call succeeds without changing anything, and this comes before
    // the zero test, so even a zero extent succeeds there.
    if (!isExtentMode(m.mode)) return true;
    // The scale is a ratio of the two extents, so zero cannot be used in either direction.
    if (x == 0 || y == 0) return false;
    m.*extent = SIZE{x, y};
    // Changing one extent can upset the equal scales of the isotropic mode, so the mapping is
    // adjusted again. What getExtent reads back may therefore differ from what was passed.
    if (m.mode == MM_ISOTROPIC) {
        const GdiDeviceCaps& caps = s.capsOf(*c);
        m.keepIsotropic(caps.get(LOGPIXELSX), caps.get(LOGPIXELSY));
    }
    return true;
}

template <class State>
bool getExtent(State& s, pixan::_VDC dc, const char* operation, SIZE DeviceMapping::*extent, SIZE* out) {
    DeviceContext* c = s.recorded(dc, operation, {});
    if (!c || !out) return false;
    *out = c->state.mapping.*extent;
    return true;
}

}  // namespace

bool RecordingGdi::setWindowOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    return setOrigin(*state_, dc, "setWindowOrgEx", &DeviceMapping::windowOrigin, x, y, false, previous);
}

bool RecordingGdi::getWindowOrgEx(pixan::_VDC dc, POINT* origin) {
    std::lock_guard lock(state_->mutex);
    return getOrigin(*state_, dc, "getWindowOrgEx", &DeviceMapping::windowOrigin, origin);
}

// The list keeps the distances as passed, not the origin they lead to; someone replaying the calls
// has to add them up.
bool RecordingGdi::offsetWindowOrgEx(pixan::_VDC dc, int dx, int dy, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    return setOrigin(*state_, dc, "offsetWindowOrgEx", &DeviceMapping::windowOrigin, dx, dy, true, previous);
}

bool RecordingGdi::setViewportOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    return setOrigin(*state_, dc, "setViewportOrgEx", &DeviceMapping::viewportOrigin, x, y, false, previous);
}

bool RecordingGdi::getViewportOrgEx(pixan::_VDC dc, POINT* origin) {
    std::lock_guard lock(state_->mutex);
    return getOrigin(*state_, dc, "getViewportOrgEx", &DeviceMapping::viewportOrigin, origin);
}

bool RecordingGdi::offsetViewportOrgEx(pixan::_VDC dc, int dx, int dy, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    return setOrigin(*state_, dc, "offsetViewportOrgEx", &DeviceMapping::viewportOrigin, dx, dy, true, previous);
}

// Only MM_ISOTROPIC and MM_ANISOTROPIC make use of the values; see setExtent for the other modes.
bool RecordingGdi::setWindowExtEx(pixan::_VDC dc, int x, int y, SIZE* previous) {
    std::lock_guard lock(state_->mutex);
    return setExtent(*state_, dc, "setWindowExtEx", &DeviceMapping::windowExtent, x, y, previous);
}

bool RecordingGdi::getWindowExtEx(pixan::_VDC dc, SIZE* extent) {
    std::lock_guard lock(state_->mutex);
    return getExtent(*state_, dc, "getWindowExtEx", &DeviceMapping::windowExtent, extent);
}

bool RecordingGdi::setViewportExtEx(pixan::_VDC dc, int x, int y, SIZE* previous) {
    std::lock_guard lock(state_->mutex);
    return setExtent(*state_, dc, "setViewportExtEx", &DeviceMapping::viewportExtent, x, y, previous);
}

bool RecordingGdi::getViewportExtEx(pixan::_VDC dc, SIZE* extent) {
    std::lock_guard lock(state_->mutex);
    return getExtent(*state_, dc, "getViewportExtEx", &DeviceMapping::viewportExtent, extent);
}

// Converts the points in place with the current mapping. The list keeps the count but not the
// points.
bool RecordingGdi::lPtoDP(pixan::_VDC dc, POINT* points, int count) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "lPtoDP", {count});
    // No points at all is a success, even with a null pointer; a null pointer with a positive
    // count is not.
    if (!c || count < 0 || (count > 0 && !points)) return false;
    for (int i = 0; i < count; ++i) points[i] = c->state.mapping.toDevice(points[i]);
    return true;
}

// The reverse of lPtoDP, with the same rules for the count and the pointer.
bool RecordingGdi::dPtoLP(pixan::_VDC dc, POINT* points, int count) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "dPtoLP", {count});
    if (!c || count < 0 || (count > 0 && !points)) return false;
    for (int i = 0; i < count; ++i) points[i] = c->state.mapping.toLogical(points[i]);
    return true;
}

// --- Clipping ---------------------------------------------------------------------

int RecordingGdi::selectClipRgn(pixan::_VDC dc, pixan::HRGN region) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "selectClipRgn", {region.id});
    if (!c) return RGN_ERROR;
    // A null region takes the clip away, which leaves the whole surface to draw on.
    if (!region) {
        c->state.clip.reset();
        return SIMPLEREGION;
    }
    const RectRegion* r = state_->region(region);
    if (!r) return RGN_ERROR;
    // Copied as it is: a region is already in device units, unlike the rectangles given to
    // intersectClipRect.
    c->state.clip = *r;
    return r->type();
}

// RGN_COPY replaces the clip as selectClipRgn does; the other modes combine the region with the
// present clip, or with the whole surface when there is none.
int RecordingGdi::extSelectClipRgn(pixan::_VDC dc, pixan::HRGN region, int mode) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "extSelectClipRgn", {region.id, mode});
    if (!c || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
    // A null region is meaningful for RGN_COPY alone, where it removes the clip. With another mode
    // it goes on to the look-up below.
    if (!region && mode == RGN_COPY) {
        c->state.clip.reset();
        return SIMPLEREGION;
    }
    const RectRegion* r = state_->region(region);
    if (!r) return RGN_ERROR;
    if (mode == RGN_COPY) {
        c->state.clip = *r;
        return r->type();
    }
    return combineClip(*state_, *c, *r, mode);
}

// Answers 1 with the clip copied into the caller's region, 0 without a clip, leaving that region
// untouched, and -1 when the context or the region is not found.
int RecordingGdi::getClipRgn(pixan::_VDC dc, pixan::HRGN region) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getClipRgn", {region.id});
    GdiObject* out = state_->liveObject(region.id, GdiObjectKind::region);
    if (!c || !out) return -1;
    if (!c->state.clip) return 0;
    out->description.region = *c->state.clip;
    return 1;
}

int RecordingGdi::getClipBox(pixan::_VDC dc, RECT* box) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getClipBox", {});
    if (!c || !box) return RGN_ERROR;
    // Measured on what is visible, not on the clip alone, so a clip lying outside the surface
    // gives an empty box. The box goes back to the caller in logical units.
    const RectRegion visible = visibleRegion(*state_, *c);
    *box = visible.empty() ? RECT{} : c->state.mapping.toLogical(visible.box());
    return visible.type();
}

// The rectangle is mapped to device units now, so a later change of mapping does not move the
// clip.
int RecordingGdi::intersectClipRect(pixan::_VDC dc, int left, int top, int right, int bottom) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "intersectClipRect", {left, top, right, bottom});
    if (!c) return RGN_ERROR;
    return combineClip(*state_, *c, RectRegion(c->state.mapping.toDevice(RECT{left, top, right, bottom})), RGN_AND);
}

// Without a clip the rectangle is cut from the whole surface: on one of 100 by 100 with device
// units as logical ones, excluding 0,0,100,40 leaves 0,40,100,100.
int RecordingGdi::excludeClipRect(pixan::_VDC dc, int left, int top, int right, int bottom) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "excludeClipRect", {left, top, right, bottom});
    if (!c) return RGN_ERROR;
    return combineClip(*state_, *c, RectRegion(c->state.mapping.toDevice(RECT{left, top, right, bottom})), RGN_DIFF);
}

int RecordingGdi::offsetClipRgn(pixan::_VDC dc, int dx, int dy) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "offsetClipRgn", {dx, dy});
    if (!c) return RGN_ERROR;
    if (c->state.clip) {
        const DeviceMapping& m = c->state.mapping;
        // These are distances, so the scale applies but the origins do not. Halves round away from
        // zero: at a scale of 0.5, a dx of 5 moves the clip by 3 and a dx of -5 by -3.
        c->state.clip->offset(static_cast<int>(std::lround(dx * m.scaleX())),
                              static_cast<int>(std::lround(dy * m.scaleY())));
    }
    return clipType(*c);
}

// Tests the mapped point against the clip within the surface, so a point off the surface is not
// visible even without a clip.
bool RecordingGdi::ptVisible(pixan::_VDC dc, int x, int y) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "ptVisible", {x, y});
    if (!c) return false;
    const POINT p = c->state.mapping.toDevice(POINT{x, y});
    return visibleRegion(*state_, *c).contains(p.x, p.y);
}

// One shared part is enough; the rectangle need not be visible as a whole.
bool RecordingGdi::rectVisible(pixan::_VDC dc, const RECT& rect) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "rectVisible", {rect.left, rect.top, rect.right, rect.bottom});
    if (!c) return false;
    return visibleRegion(*state_, *c).overlaps(c->state.mapping.toDevice(rect));
}

}  // namespace platform
