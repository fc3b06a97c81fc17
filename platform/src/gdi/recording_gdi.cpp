// The recording drawing interface: its state, drawing objects, regions, devices
// and read-back. Contexts are in recording_contexts.cpp, drawing in
// recording_drawing.cpp.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>

#include "recording_state.h"

namespace platform {

namespace {

constexpr DWORD kMaxStyleEntries = 16;
// The longest side of a bitmap, 32768 pixels. At 32 bits a pixel such a row is 1,048,576 bits, so
// the products in paddedRowBytes stay well inside a LONG.
constexpr LONG kMaxBitmapSide = 1 << 15;

// The colour goes into the brush record as well as penColour, as createPenIndirect and
// extCreatePen do, so a pen's colour can be read from either place.
GdiObjectDescription stockPen(DWORD style, COLORREF colour) {
    GdiObjectDescription d;
    d.kind = GdiObjectKind::pen;
    d.stock = true;
    d.penStyle = style;
    d.penColour = colour;
    d.brush = LOGBRUSH{BS_SOLID, colour, 0};
    return d;
}

GdiObjectDescription stockBrush(UINT style, COLORREF colour) {
    GdiObjectDescription d;
    d.kind = GdiObjectKind::brush;
    d.stock = true;
    d.brush = LOGBRUSH{style, colour, 0};
    return d;
}

// The face is copied without a length check, so a name passed here must be shorter than
// LF_FACESIZE. A negative height asks for a character height, a positive one for a cell height.
GdiObjectDescription stockFont(LONG height, LONG weight, BYTE pitchAndFamily, std::u16string_view face) {
    GdiObjectDescription d;
    d.kind = GdiObjectKind::font;
    d.stock = true;
    d.font.lfHeight = height;
    d.font.lfWeight = weight;
    d.font.lfCharSet = DEFAULT_CHARSET;
    d.font.lfPitchAndFamily = pitchAndFamily;
    std::copy(face.begin(), face.end(), d.font.lfFaceName);
    return d;
}

// The stock object of each index; index 9 has none.
std::optional<GdiObjectDescription> stockDescription(int index) {
    constexpr BYTE kFixed = FIXED_PITCH | FF_MODERN;
    constexpr BYTE kVariable = VARIABLE_PITCH | FF_SWISS;
    switch (index) {
        case WHITE_BRUSH: return stockBrush(BS_SOLID, RGB(255, 255, 255));
        case LTGRAY_BRUSH: return stockBrush(BS_SOLID, RGB(192, 192, 192));
        case GRAY_BRUSH: return stockBrush(BS_SOLID, RGB(128, 128, 128));
        case DKGRAY_BRUSH: return stockBrush(BS_SOLID, RGB(64, 64, 64));
        case BLACK_BRUSH: return stockBrush(BS_SOLID, RGB(0, 0, 0));
        case NULL_BRUSH: return stockBrush(BS_NULL, 0);
        case WHITE_PEN: return stockPen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN: return stockPen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN: return stockPen(PS_NULL, 0);
        case OEM_FIXED_FONT: return stockFont(12, FW_NORMAL, kFixed, u"Monospace");
        case ANSI_FIXED_FONT: return stockFont(12, FW_NORMAL, kFixed, u"Monospace");
        case ANSI_VAR_FONT: return stockFont(12, FW_NORMAL, kVariable, u"Sans Serif");
        case SYSTEM_FONT: return stockFont(16, FW_BOLD, kVariable, u"System");
        case DEVICE_DEFAULT_FONT: return stockFont(16, FW_BOLD, kVariable, u"System");
        case SYSTEM_FIXED_FONT: return stockFont(16, FW_NORMAL, kFixed, u"Monospace");
        case DEFAULT_GUI_FONT: return stockFont(-11, FW_NORMAL, kVariable, u"Sans Serif");
        case DEFAULT_PALETTE: {
            GdiObjectDescription d;
            d.kind = GdiObjectKind::palette;
            d.stock = true;
            return d;
        }
        case DC_BRUSH: return stockBrush(BS_SOLID, RGB(255, 255, 255));
        case DC_PEN: return stockPen(PS_SOLID, RGB(0, 0, 0));
        default: return std::nullopt;
    }
}

// The type is unsigned, so one comparison covers both ends of the range.
bool isHatch(ULONG_PTR hatch) { return hatch <= static_cast<ULONG_PTR>(HS_DIAGCROSS); }

// The rules the system applies to extCreatePen's style, width, brush and dashes.
// Pattern brushes are checked by the caller, which can see bitmaps.
bool isExtendedPenValid(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount, const DWORD* styleEntries) {
    constexpr DWORD kKnownBits = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
    // A bit outside the four masks refuses the pen before the fields are looked at one by one.
    if (style & ~kKnownBits) return false;
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD dash = style & PS_STYLE_MASK;
    if (type != PS_COSMETIC && type != PS_GEOMETRIC) return false;
    // The masks are wider than the values in use, so a field can hold a number past the last known
    // cap or join; comparing with the highest one refuses it.
    if ((style & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (style & PS_JOIN_MASK) > PS_JOIN_MITER) return false;
    if (dash > PS_ALTERNATE) return false;
    // Dash entries and PS_USERSTYLE go together: that style needs 1 to 16 entries and a pointer to
    // them, and with another style a count or a pointer alone is enough to refuse the pen.
    if (dash == PS_USERSTYLE) {
        if (styleCount == 0 || styleCount > kMaxStyleEntries || !styleEntries) return false;
    } else if (styleCount != 0 || styleEntries) {
        return false;
    }
    // A cosmetic pen is one unit wide and solid in colour, and cannot use PS_INSIDEFRAME. A
    // geometric pen takes a wider choice of brushes, which extCreatePen checks, but cannot use
    // PS_ALTERNATE.
    if (type == PS_COSMETIC) return width == 1 && brush.style == BS_SOLID && dash != PS_INSIDEFRAME;
    return dash != PS_ALTERNATE;
}

// Copies a record out the way getObject reports it. A null buffer asks for the size and ignores
// the size argument; otherwise as many bytes as fit are copied and counted, so a 4-byte buffer
// gets the first 4 bytes of a longer record. A negative size is clamped to 0 before it becomes a
// size_t.
template <class Record>
int copyOut(const Record& record, int size, void* buffer) {
    const int needed = static_cast<int>(sizeof(Record));
    if (!buffer) return needed;
    const int written = std::clamp(size, 0, needed);
    std::memcpy(buffer, &record, static_cast<std::size_t>(written));
    return written;
}

// Decides in drew whether a call may share the previous snapshot. A drawing field left out here
// would let a call keep a snapshot with an old value, so a new field that affects drawing belongs
// in this comparison. The position is not compared, because recorded stores it with the call
// itself.
bool sameDrawingState(const GdiDrawingState& a, const GdiDrawingState& b) {
    return a.pen == b.pen && a.brush == b.brush && a.font == b.font && a.textColour == b.textColour &&
           a.bkColour == b.bkColour && a.bkMode == b.bkMode && a.rop2 == b.rop2 && a.polyFillMode == b.polyFillMode &&
           a.textAlign == b.textAlign && a.brushOrigin == b.brushOrigin && a.mapping == b.mapping && a.clip == b.clip;
}

}  // namespace

// Bytes in a bitmap row, rounded up to a whole 16-bit word. Three pixels at 24 bits are 72 bits:
// (72 + 15) / 16 is 5 words, so 10 bytes. One pixel at 1 bit still takes 2 bytes.
LONG paddedRowBytes(LONG width, WORD bitsPerPixel) { return (width * bitsPerPixel + 15) / 16 * 2; }

// --- State ----------------------------------------------------------------------------

RecordingGdi::State::State() {
    // The stock objects are made once and keep their handles as long as this state exists, so
    // newContext can select them by index. An index without a description is left as it was.
    for (int i = 0; i < kStockCount; ++i)
        if (auto d = stockDescription(i)) stock[i] = add(*d);
    // The bitmap a new memory context starts with: one monochrome pixel whose row takes 2 bytes.
    // It is marked as stock so that deleteObject leaves it alone, though getStockObject has no
    // index for it.
    GdiObjectDescription bitmap;
    bitmap.kind = GdiObjectKind::bitmap;
    bitmap.stock = true;
    bitmap.pixels = BitmapPixels{1, 1, 1, 1, 2, {}};
    defaultBitmap = add(bitmap);
}

// Gives a new object the next handle. Numbers are not reused, and contexts draw from the same
// counter, so a stale handle cannot come to mean a newer object and a context's number differs
// from an object's. Like the other State methods it takes no lock: the caller holds the mutex.
HandleId RecordingGdi::State::add(const GdiObjectDescription& description) {
    HandleId id = nextId++;
    objects[id] = GdiObject{description, 0, 0, {}};
    return id;
}

// Finds an object that has not been deleted. Deleted objects stay in the map with live set to
// false, so a plain find is not enough where a handle is about to be used; the read-back methods
// use a plain find on purpose.
GdiObject* RecordingGdi::State::liveObject(HandleId id) {
    auto it = objects.find(id);
    return it != objects.end() && it->second.description.live ? &it->second : nullptr;
}

// Also refuses a live handle of the wrong kind, for example a pen passed where a region is
// expected.
GdiObject* RecordingGdi::State::liveObject(HandleId id, GdiObjectKind kind) {
    GdiObject* o = liveObject(id);
    return o && o->description.kind == kind ? o : nullptr;
}

DeviceContext* RecordingGdi::State::context(pixan::_VDC dc) {
    // A drawing goes to one context call after call: the last one found is kept.
    if (dc.id == lastContextId && lastContextId != 0) return lastContext;
    auto it = contexts.find(dc.id);
    // A failed lookup leaves the kept context as it is, since that one is still valid.
    if (it == contexts.end()) return nullptr;
    // The pointer leads into the contexts map, so removeContext has to clear it before the entry
    // goes.
    lastContextId = dc.id;
    lastContext = &it->second;
    return lastContext;
}

// The const form looks the context up afresh and leaves the kept one untouched.
const DeviceContext* RecordingGdi::State::context(pixan::_VDC dc) const {
    auto it = contexts.find(dc.id);
    return it != contexts.end() ? &it->second : nullptr;
}

// Appends a call to the context's list and returns the context so the caller can go on, or null,
// with nothing recorded, when the handle is unknown. For a drawing call the pen and position are
// taken as they stand now, so a caller that moves the position must do so afterwards. Other calls
// get an empty pen and a zero position.
DeviceContext* RecordingGdi::State::recorded(pixan::_VDC dc, const char* operation,
                                             std::span<const std::int64_t> arguments, bool drawing,
                                             std::u16string_view text) {
    DeviceContext* c = context(dc);
    if (!c) return nullptr;
    c->calls.append(operation, arguments, drawing ? c->state.pen : pixan::HPEN{},
                    drawing ? c->state.position : POINT{}, text);
    return c;
}

// Completes a drawing call with the state it was drawn with. It works on the end of the list, so
// it must follow recorded before another call is appended to the same context.
void RecordingGdi::State::drew(DeviceContext& c) {
    // Calls drawn with the same state share one snapshot.
    if (!c.snapshot || !sameDrawingState(*c.snapshot, c.state))
        c.snapshot = std::make_shared<const GdiDrawingState>(static_cast<const GdiDrawingState&>(c.state));
    // The snapshot has to be attached before the copy below, or the bitmap's copy of the call
    // would lack it.
    c.calls.setDrawnWith(c.snapshot);
    // Drawing in a memory context is also kept with its bitmap, so it can be read after the
    // context is gone or the bitmap has moved to another one. The default bitmap is left out
    // because memory contexts share it, and their drawings would mix.
    if (c.state.memory && c.state.bitmap.id != defaultBitmap)
        if (GdiObject* bitmap = liveObject(c.state.bitmap.id)) bitmap->drawing.appendCopy(c.calls, c.calls.size() - 1);
}

// Counts one more context use of the object. deleteObject refuses an object while the count is
// above zero, so each select needs its matching deselect.
void RecordingGdi::State::select(HandleId id) {
    if (GdiObject* o = liveObject(id)) ++o->selections;
}

void RecordingGdi::State::deselect(HandleId id) {
    // When the last selection ends the object belongs to no context again, so its owner is
    // cleared. The count is lowered without a check for zero: call this just for an object that
    // was counted by select.
    if (GdiObject* o = liveObject(id); o && --o->selections == 0) o->owner = 0;
}

// Counts the four objects a device state refers to. Handles that name no live object are skipped.
// An object held by two states is counted twice, and deselectAll takes the counts back one state
// at a time.
void RecordingGdi::State::selectAll(const GdiDeviceState& s) {
    for (HandleId id : {s.pen.id, s.brush.id, s.font.id, s.bitmap.id}) select(id);
}

void RecordingGdi::State::deselectAll(const GdiDeviceState& s) {
    for (HandleId id : {s.pen.id, s.brush.id, s.font.id, s.bitmap.id}) deselect(id);
}

// Sets up a context with the system's starting objects: black pen, white brush and system font,
// plus the default bitmap for a memory context. The selections are counted before the context is
// handed out, so what it holds cannot be deleted under it.
pixan::_VDC RecordingGdi::State::newContext(GdiDeviceKind kind, std::u16string printerName) {
    DeviceContext c;
    c.state.device = kind;
    c.state.memory = kind == GdiDeviceKind::memory;
    c.state.pen = pixan::HPEN{stock[BLACK_PEN]};
    c.state.brush = pixan::HBRUSH{stock[WHITE_BRUSH]};
    c.state.font = pixan::HFONT{stock[SYSTEM_FONT]};
    if (c.state.memory) c.state.bitmap = pixan::HBITMAP{defaultBitmap};
    c.state.textColour = RGB(0, 0, 0);
    c.state.bkColour = RGB(255, 255, 255);
    c.printer = std::move(printerName);
    selectAll(c.state);
    // Takes over the room of a list that removeContext kept and leaves an empty one in its place,
    // so two contexts cannot end up with the same list.
    c.calls = std::exchange(spareList, DisplayList{});
    HandleId id = nextId++;
    contexts[id] = std::move(c);
    return pixan::_VDC{id};
}

// Drops a context and may keep its call list's memory for the next one. Selection counts are not
// touched here: deselectAll gives them back and needs the state, so it has to run before the entry
// is erased.
void RecordingGdi::State::removeContext(HandleId id) {
    auto it = contexts.find(id);
    if (it == contexts.end()) return;
    // A list larger than a busy screen's would hold its room for good: it is freed.
    constexpr std::size_t kLargestSpareBytes = std::size_t{16} << 20;
    DisplayList& calls = it->second.calls;
    // The list is kept if it holds at most 16 MiB and has more room than the spare already kept.
    // With a spare of 2 MiB, a list of 5 MiB replaces it, while one of 1 MiB or 20 MiB is freed
    // with its context.
    if (calls.capacityBytes() <= kLargestSpareBytes && calls.capacityBytes() > spareList.capacityBytes()) {
        calls.clear();
        spareList = std::move(calls);
    }
    // Without this the next lookup of the same number would return a pointer to the erased entry.
    if (lastContextId == id) {
        lastContextId = 0;
        lastContext = nullptr;
    }
    contexts.erase(it);
}

// Picks the capabilities by rank: the context's own turned set, then its printer's, then the
// display's. A printer name that is not registered falls through to the display. The last two are
// read from the shared tables at the time of the call, so later changes to them show in contexts
// that already exist.
const GdiDeviceCaps& RecordingGdi::State::capsOf(const DeviceContext& c) const {
    if (c.turnedCaps) return *c.turnedCaps;
    if (!c.printer.empty())
        if (auto it = printers.find(c.printer); it != printers.end()) return it->second;
    return display;
}

// The drawing surface in pixels: the selected bitmap's size for a memory context, otherwise the
// device's resolution. If the bitmap is not found, the device's resolution is used there too.
SIZE RecordingGdi::State::surfaceOf(const DeviceContext& c) const {
    if (c.state.memory) {
        auto it = objects.find(c.state.bitmap.id);
        if (it != objects.end()) return SIZE{it->second.description.pixels.width, it->second.description.pixels.height};
    }
    const GdiDeviceCaps& caps = capsOf(c);
    return SIZE{caps.get(HORZRES), caps.get(VERTRES)};
}

LOGFONT RecordingGdi::State::fontOf(const DeviceContext& c) const {
    auto it = objects.find(c.state.font.id);
    return it != objects.end() ? it->second.description.font : LOGFONT{};
}

// The pointer leads into the object itself, so use it while the mutex is held. It is null for a
// handle that is dead or not a region.
const RectRegion* RecordingGdi::State::region(pixan::HRGN handle) {
    GdiObject* o = liveObject(handle.id, GdiObjectKind::region);
    return o ? &o->description.region : nullptr;
}

// --- Bitmap pixels ------------------------------------------------------------------

bool BitmapPixels::bit(LONG x, LONG y) const {
    // A bitmap made without pixel data has no bytes at all, so the empty test must come before the
    // index. It reads as all zeros.
    if (bits.empty() || x < 0 || y < 0 || x >= width || y >= height) return false;
    // The leftmost pixel of a byte is its highest bit. For x = 10 the byte is 10 / 8 = 1 and the
    // shift is 7 - 2 = 5.
    const BYTE row = bits[static_cast<std::size_t>(y * widthBytes + x / 8)];
    return (row >> (7 - x % 8)) & 1;
}

// The colour of one pixel. In a monochrome bitmap a set bit is white and a clear one black. Points
// outside the bitmap, missing pixel data and other depths below 24 bits give black.
COLORREF BitmapPixels::colour(LONG x, LONG y) const {
    if (monochrome()) return bit(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    if (bits.empty() || x < 0 || y < 0 || x >= width || y >= height || bitsPerPixel < 24) return RGB(0, 0, 0);
    // Pixels lie as blue, green, red, so the bytes are read backwards for RGB. At 24 bits, x = 2
    // starts at byte 6 of its row: blue is 6, green 7 and red 8. At 32 bits the fourth byte is
    // passed over.
    const std::size_t at = static_cast<std::size_t>(y * widthBytes + x * (bitsPerPixel / 8));
    return RGB(bits[at + 2], bits[at + 1], bits[at]);
}

// --- Device capabilities ----------------------------------------------------------

int GdiDeviceCaps::get(int index) const {
    // An index that was not set reads as 0, so the makers below set just the values that differ
    // from it.
    auto it = values.find(index);
    return it != values.end() ? it->second : 0;
}

GdiDeviceCaps GdiDeviceCaps::display(int width, int height, int dpi) {
    constexpr double kMillimetresPerInch = 25.4;
    GdiDeviceCaps caps;
    caps.set(TECHNOLOGY, DT_RASDISPLAY);
    // Size in millimetres, rounded to the nearest whole one by adding a half before the cast. 1920
    // pixels at 96 dpi are 508 mm, and 1080 are 285.75, stored as 286. The resolution must not be
    // 0.
    caps.set(HORZSIZE, static_cast<int>(width * kMillimetresPerInch / dpi + 0.5));
    caps.set(VERTSIZE, static_cast<int>(height * kMillimetresPerInch / dpi + 0.5));
    caps.set(HORZRES, width);
    caps.set(VERTRES, height);
    caps.set(DESKTOPHORZRES, width);
    caps.set(DESKTOPVERTRES, height);
    caps.set(BITSPIXEL, 32);
    caps.set(PLANES, 1);
    // The system reports -1 for devices with more than 8 bits a pixel.
    caps.set(NUMCOLORS, -1);
    caps.set(ASPECTX, 36);
    caps.set(ASPECTY, 36);
    // The diagonal of the two values above: the root of 36² + 36² is 50.9, rounded to 51.
    caps.set(ASPECTXY, 51);
    caps.set(LOGPIXELSX, dpi);
    caps.set(LOGPIXELSY, dpi);
    caps.set(VREFRESH, 60);
    return caps;
}

// Builds a printer from its whole sheet and one margin, all in device pixels. The margin is taken
// off on both sides, so resolution and millimetres describe the printable area. With 4800 pixels
// across, a margin of 100 and 600 dpi, HORZRES is 4600 and HORZSIZE 195 mm, while PHYSICALWIDTH
// stays 4800.
GdiDeviceCaps GdiDeviceCaps::printer(int dpi, int physicalWidth, int physicalHeight, int margin) {
    constexpr double kMillimetresPerInch = 25.4;
    GdiDeviceCaps caps;
    const int width = physicalWidth - 2 * margin;
    const int height = physicalHeight - 2 * margin;
    caps.set(TECHNOLOGY, DT_RASPRINTER);
    caps.set(HORZSIZE, static_cast<int>(width * kMillimetresPerInch / dpi + 0.5));
    caps.set(VERTSIZE, static_cast<int>(height * kMillimetresPerInch / dpi + 0.5));
    caps.set(HORZRES, width);
    caps.set(VERTRES, height);
    caps.set(BITSPIXEL, 24);
    caps.set(PLANES, 1);
    caps.set(NUMCOLORS, -1);
    caps.set(ASPECTX, dpi);
    caps.set(ASPECTY, dpi);
    caps.set(LOGPIXELSX, dpi);
    caps.set(LOGPIXELSY, dpi);
    caps.set(PHYSICALWIDTH, physicalWidth);
    caps.set(PHYSICALHEIGHT, physicalHeight);
    // The printable area starts one margin in from the sheet's corner.
    caps.set(PHYSICALOFFSETX, margin);
    caps.set(PHYSICALOFFSETY, margin);
    return caps;
}

RecordingGdi::RecordingGdi() : state_(std::make_unique<State>()) {}
RecordingGdi::~RecordingGdi() = default;

GdiDeviceCaps RecordingGdi::defaultPrinterCaps() {
    return GdiDeviceCaps::printer(kPrinterDpi, kPrinterPhysicalWidth, kPrinterPhysicalHeight, kPrinterMargin);
}

void RecordingGdi::setDisplayCaps(int index, int value) {
    std::lock_guard lock(state_->mutex);
    state_->display.set(index, value);
}

GdiDeviceCaps RecordingGdi::displayCaps() const {
    std::lock_guard lock(state_->mutex);
    return state_->display;
}

// A name that is already registered gets the new capabilities in place of the old ones.
void RecordingGdi::addPrinter(std::u16string_view name, const GdiDeviceCaps& caps) {
    std::lock_guard lock(state_->mutex);
    state_->printers[std::u16string(name)] = caps;
}

bool RecordingGdi::setPrinterCaps(std::u16string_view name, int index, int value) {
    std::lock_guard lock(state_->mutex);
    // Looks up without inserting: an unknown name gives false and does not create a printer.
    auto it = state_->printers.find(name);
    if (it == state_->printers.end()) return false;
    it->second.set(index, value);
    return true;
}

// --- Drawing objects -----------------------------------------------------------------

pixan::HPEN RecordingGdi::createPenIndirect(const LOGPEN& pen) {
    // User-defined and alternating dashes have higher numbers than PS_INSIDEFRAME, so they are
    // refused here and are made by extCreatePen.
    if (pen.style > PS_INSIDEFRAME) return {};
    GdiObjectDescription d;
    d.kind = GdiObjectKind::pen;
    d.penStyle = pen.style;
    // A negative width becomes 0 instead of wrapping to a huge DWORD.
    d.penWidth = static_cast<DWORD>(std::max<LONG>(pen.width.x, 0));
    d.penColour = pen.color;
    d.brush = LOGBRUSH{BS_SOLID, pen.color, 0};
    std::lock_guard lock(state_->mutex);
    return pixan::HPEN{state_->add(d)};
}

pixan::HPEN RecordingGdi::createPen(int style, int width, COLORREF colour) {
    if (style < 0) return {};
    // The mutex is taken in createPenIndirect, so it is not taken here as well. The other short
    // forms that pass their arguments on work the same way.
    return createPenIndirect(LOGPEN{static_cast<UINT>(style), POINT{width, 0}, colour});
}

pixan::HPEN RecordingGdi::extCreatePen(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount,
                                       const DWORD* styleEntries) {
    if (!isExtendedPenValid(style, width, brush, styleCount, styleEntries)) return {};
    // The lock is taken before the brush is examined, because a pattern brush looks up its bitmap;
    // holding it until add keeps the bitmap from changing in between.
    std::lock_guard lock(state_->mutex);
    GdiObjectDescription d;
    d.kind = GdiObjectKind::pen;
    d.extended = true;
    d.penStyle = style;
    d.penWidth = width;
    d.penColour = brush.color;
    d.brush = brush;
    switch (brush.style) {
        case BS_SOLID:
        case BS_NULL: break;
        case BS_HATCHED:
            if (!isHatch(brush.hatch)) return {};
            break;
        case BS_PATTERN: {
            GdiObject* bitmap = state_->liveObject(static_cast<HandleId>(brush.hatch), GdiObjectKind::bitmap);
            if (!bitmap) return {};
            // The pen keeps its own copy of the pixels, so it does not depend on the bitmap
            // afterwards. The bitmap's handle stays in the brush record and is what getObject
            // reports.
            d.pixels = bitmap->description.pixels;
            break;
        }
        default: return {};
    }
    // The entries are copied because the caller's array need not outlive the call. The check at
    // the top has already tied the pointer to a valid count.
    if (styleEntries) d.styleEntries.assign(styleEntries, styleEntries + styleCount);
    return pixan::HPEN{state_->add(d)};
}

pixan::HBRUSH RecordingGdi::createBrushIndirect(const LOGBRUSH& brush) {
    std::lock_guard lock(state_->mutex);
    GdiObjectDescription d;
    d.kind = GdiObjectKind::brush;
    d.brush = brush;
    switch (brush.style) {
        case BS_SOLID:
        // These styles have no use for the hatch field, so a stray value is cleared and does not
        // show up in getObject.
        case BS_NULL: d.brush.hatch = 0; break;
        case BS_HATCHED:
            if (!isHatch(brush.hatch)) return {};
            break;
        case BS_PATTERN: {
            // The brush copies the pixels: the bitmap may be deleted at once.
            GdiObject* bitmap = state_->liveObject(static_cast<HandleId>(brush.hatch), GdiObjectKind::bitmap);
            if (!bitmap) return {};
            // A pattern takes its colours from the bitmap and the drawing state, so the record's
            // colour is cleared. The hatch field keeps the bitmap's handle.
            d.brush.color = 0;
            d.pixels = bitmap->description.pixels;
            break;
        }
        default: return {};
    }
    return pixan::HBRUSH{state_->add(d)};
}

pixan::HBRUSH RecordingGdi::createSolidBrush(COLORREF colour) {
    return createBrushIndirect(LOGBRUSH{BS_SOLID, colour, 0});
}

pixan::HBRUSH RecordingGdi::createHatchBrush(int hatch, COLORREF colour) {
    if (hatch < 0) return {};
    return createBrushIndirect(LOGBRUSH{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)});
}

pixan::HBRUSH RecordingGdi::createPatternBrush(pixan::HBITMAP bitmap) {
    // The bitmap's handle travels in the hatch field. A dead or foreign handle is refused in
    // createBrushIndirect, which looks it up.
    return createBrushIndirect(LOGBRUSH{BS_PATTERN, 0, bitmap.id});
}

pixan::HFONT RecordingGdi::createFontIndirect(const LOGFONT& font) {
    if (font.lfWeight < 0 || font.lfWeight > 1000) return {};
    GdiObjectDescription d;
    d.kind = GdiObjectKind::font;
    d.font = font;
    // Ends the name even if the caller filled the whole array. With the usual 32 places, at most
    // 31 characters are kept.
    d.font.lfFaceName[LF_FACESIZE - 1] = 0;
    std::lock_guard lock(state_->mutex);
    return pixan::HFONT{state_->add(d)};
}

pixan::HBITMAP RecordingGdi::createBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    BITMAP description;
    description.bmWidth = width;
    description.bmHeight = height;
    description.bmPlanes = static_cast<WORD>(planes);
    description.bmBitsPixel = static_cast<WORD>(bitsPerPixel);
    description.bmBits = bits;
    // The test is on the full values, not the narrowed ones above: 0x10001 planes would have
    // become 1 and passed for a valid bitmap.
    if (planes > 0xFFFF || bitsPerPixel > 0xFFFF) return {};
    return createBitmapIndirect(description);
}

// Makes a bitmap of one plane with 1, 24 or 32 bits a pixel and both sides from 1 to 32768.
// Anything else gives an empty handle and adds nothing.
pixan::HBITMAP RecordingGdi::createBitmapIndirect(const BITMAP& bitmap) {
    const WORD bpp = bitmap.bmBitsPixel;
    if (bitmap.bmPlanes != 1 || (bpp != 1 && bpp != 24 && bpp != 32)) return {};
    if (bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0 || bitmap.bmWidth > kMaxBitmapSide ||
        bitmap.bmHeight > kMaxBitmapSide)
        return {};
    // A row length of 0 asks for the computed one. A given length may be longer than needed but
    // must be even and hold the whole row: 10 pixels at 24 bits need 30 bytes, so 32 is accepted,
    // and 28 or 31 is refused.
    const LONG rowBytes = bitmap.bmWidthBytes == 0 ? paddedRowBytes(bitmap.bmWidth, bpp) : bitmap.bmWidthBytes;
    if (rowBytes < paddedRowBytes(bitmap.bmWidth, bpp) || rowBytes % 2 != 0) return {};
    GdiObjectDescription d;
    d.kind = GdiObjectKind::bitmap;
    d.pixels = BitmapPixels{bitmap.bmWidth, bitmap.bmHeight, 1, bpp, rowBytes, {}};
    if (bitmap.bmBits) {
        const BYTE* bits = static_cast<const BYTE*>(bitmap.bmBits);
        // The caller's buffer must hold the full row length times the height, padding included.
        // The factor is widened first so the product is not formed in a LONG. Without a buffer the
        // pixel data stays empty and reads as black.
        d.pixels.bits.assign(bits, bits + static_cast<std::size_t>(rowBytes) * bitmap.bmHeight);
    }
    std::lock_guard lock(state_->mutex);
    return pixan::HBITMAP{state_->add(d)};
}

pixan::HBITMAP RecordingGdi::createCompatibleBitmap(pixan::_VDC dc, int width, int height) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->context(dc);
    if (!c || width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return {};
    // Device contexts get 32 bits, but a memory context passes on the depth of its selected
    // bitmap. A new memory context holds the one-bit default, so asking it gives a monochrome
    // bitmap; ask the screen's context for colour.
    WORD bpp = 32;
    if (c->state.memory)
        if (GdiObject* selected = state_->liveObject(c->state.bitmap.id)) bpp = selected->description.pixels.bitsPerPixel;
    // An empty size is not an error: it gives a monochrome bitmap of one pixel. Negative sizes
    // were refused above.
    if (width == 0 || height == 0) {
        width = height = 1;
        bpp = 1;
    }
    GdiObjectDescription d;
    d.kind = GdiObjectKind::bitmap;
    d.pixels = BitmapPixels{width, height, 1, bpp, paddedRowBytes(width, bpp), {}};
    return pixan::HBITMAP{state_->add(d)};
}

pixan::HRGN RecordingGdi::createRectRgn(int left, int top, int right, int bottom) {
    return createRectRgnIndirect(RECT{left, top, right, bottom});
}

pixan::HRGN RecordingGdi::createRectRgnIndirect(const RECT& rect) {
    GdiObjectDescription d;
    d.kind = GdiObjectKind::region;
    d.region = RectRegion(rect);
    std::lock_guard lock(state_->mutex);
    return pixan::HRGN{state_->add(d)};
}

pixan::HGDIOBJ RecordingGdi::getStockObject(int index) {
    // The range is checked before the table is indexed. Repeated calls for one index give the same
    // handle.
    if (index < 0 || index >= kStockCount) return {};
    std::lock_guard lock(state_->mutex);
    return pixan::HGDIOBJ{state_->stock[index]};
}

// Deleting a stock object reports success but changes nothing, and a selected object is refused.
// Other objects are just marked dead: handle lookups stop finding them, while describeObject and
// bitmapDrawing still can until forgetDeletedObjects removes them.
bool RecordingGdi::deleteObject(pixan::HGDIOBJ object) {
    std::lock_guard lock(state_->mutex);
    GdiObject* o = state_->liveObject(object.id);
    if (!o) return false;
    if (o->description.stock) return true;
    if (o->selections > 0) return false;
    o->description.live = false;
    return true;
}

// Reports an object's record in the layout of its kind, or the size needed when the buffer is
// null. A dead handle, a region, or a buffer with no room gives 0.
int RecordingGdi::getObject(pixan::HGDIOBJ object, int size, void* buffer) {
    std::lock_guard lock(state_->mutex);
    GdiObject* o = state_->liveObject(object.id);
    if (!o || (buffer && size <= 0)) return 0;
    const GdiObjectDescription& d = o->description;
    switch (d.kind) {
        case GdiObjectKind::pen:
            if (d.extended) {
                EXTLOGPEN pen;
                pen.elpPenStyle = d.penStyle;
                pen.elpWidth = d.penWidth;
                pen.elpBrushStyle = d.brush.style;
                pen.elpColor = d.brush.color;
                pen.elpHatch = d.brush.hatch;
                pen.elpNumEntries = static_cast<DWORD>(d.styleEntries.size());
                // The entries run on past the record, as the system lays them out.
                const int needed = static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) +
                                                    std::max<std::size_t>(1, d.styleEntries.size()) * sizeof(DWORD));
                if (!buffer) return needed;
                // The record is put together in zeroed bytes of the full length and then cut to
                // the caller's size. Copying straight to the buffer would need a separate limit
                // for the fixed part and the entries, and the unused single entry reads as 0 this
                // way.
                std::vector<BYTE> bytes(static_cast<std::size_t>(needed));
                std::memcpy(bytes.data(), &pen, offsetof(EXTLOGPEN, elpStyleEntry));
                if (!d.styleEntries.empty())
                    std::memcpy(bytes.data() + offsetof(EXTLOGPEN, elpStyleEntry), d.styleEntries.data(),
                                d.styleEntries.size() * sizeof(DWORD));
                const int written = std::min(size, needed);
                std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(written));
                return written;
            }
            return copyOut(LOGPEN{d.penStyle, POINT{static_cast<LONG>(d.penWidth), 0}, d.penColour}, size, buffer);
        case GdiObjectKind::brush: return copyOut(d.brush, size, buffer);
        case GdiObjectKind::font: return copyOut(d.font, size, buffer);
        case GdiObjectKind::bitmap: {
            BITMAP bitmap;
            bitmap.bmWidth = d.pixels.width;
            bitmap.bmHeight = d.pixels.height;
            bitmap.bmWidthBytes = d.pixels.widthBytes;
            bitmap.bmPlanes = d.pixels.planes;
            bitmap.bmBitsPixel = d.pixels.bitsPerPixel;
            return copyOut(bitmap, size, buffer);
        }
        case GdiObjectKind::palette: {
            // For a palette the system reports the number of entries as a WORD, not a record, so 2
            // bytes are needed.
            const WORD entries = 20;
            return copyOut(entries, size, buffer);
        }
        case GdiObjectKind::region: return 0;
    }
    return 0;
}

DWORD RecordingGdi::getObjectType(pixan::HGDIOBJ object) {
    std::lock_guard lock(state_->mutex);
    GdiObject* o = state_->liveObject(object.id);
    if (!o) return 0;
    switch (o->description.kind) {
        // Pens have two types here, matching the two record layouts in getObject.
        case GdiObjectKind::pen: return o->description.extended ? OBJ_EXTPEN : OBJ_PEN;
        case GdiObjectKind::brush: return OBJ_BRUSH;
        case GdiObjectKind::font: return OBJ_FONT;
        case GdiObjectKind::palette: return OBJ_PAL;
        case GdiObjectKind::bitmap: return OBJ_BITMAP;
        case GdiObjectKind::region: return OBJ_REGION;
    }
    return 0;
}

// --- Regions --------------------------------------------------------------------------

int RecordingGdi::combineRgn(pixan::HRGN destination, pixan::HRGN first, pixan::HRGN second, int mode) {
    // The destination must be a region that already exists; its content is replaced. It may also
    // be one of the sources, as the result is computed before it is assigned.
    std::lock_guard lock(state_->mutex);
    GdiObject* out = state_->liveObject(destination.id, GdiObjectKind::region);
    const RectRegion* a = state_->region(first);
    // A copy uses just the first region. Standing it in for the second lets a caller pass an empty
    // handle there without failing the test below.
    const RectRegion* b = mode == RGN_COPY ? a : state_->region(second);
    // The arguments are checked before the destination is written, so a failed call leaves it
    // unchanged.
    if (!out || !a || !b || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
    out->description.region = RectRegion::combine(*a, *b, mode);
    return out->description.region.type();
}

bool RecordingGdi::setRectRgn(pixan::HRGN region, int left, int top, int right, int bottom) {
    std::lock_guard lock(state_->mutex);
    GdiObject* o = state_->liveObject(region.id, GdiObjectKind::region);
    if (!o) return false;
    o->description.region = RectRegion(RECT{left, top, right, bottom});
    return true;
}

int RecordingGdi::offsetRgn(pixan::HRGN region, int dx, int dy) {
    std::lock_guard lock(state_->mutex);
    GdiObject* o = state_->liveObject(region.id, GdiObjectKind::region);
    if (!o) return RGN_ERROR;
    o->description.region.offset(dx, dy);
    // Returns what kind of region is left, which also serves as the success value.
    return o->description.region.type();
}

int RecordingGdi::getRgnBox(pixan::HRGN region, RECT* box) {
    std::lock_guard lock(state_->mutex);
    const RectRegion* r = state_->region(region);
    if (!r || !box) return RGN_ERROR;
    *box = r->box();
    return r->type();
}

bool RecordingGdi::ptInRegion(pixan::HRGN region, int x, int y) {
    std::lock_guard lock(state_->mutex);
    const RectRegion* r = state_->region(region);
    return r && r->contains(x, y);
}

bool RecordingGdi::rectInRegion(pixan::HRGN region, const RECT& rect) {
    std::lock_guard lock(state_->mutex);
    const RectRegion* r = state_->region(region);
    return r && r->overlaps(rect);
}

bool RecordingGdi::equalRgn(pixan::HRGN first, pixan::HRGN second) {
    std::lock_guard lock(state_->mutex);
    const RectRegion* a = state_->region(first);
    const RectRegion* b = state_->region(second);
    // A handle that is dead or not a region equals nothing, not even itself.
    return a && b && *a == *b;
}

// --- Read-back -------------------------------------------------------------------------

std::vector<GdiCall> RecordingGdi::displayList(pixan::_VDC dc) const {
    // The list is returned as a copy, so it stays valid when the context draws on or is removed.
    // An unknown context and one without calls both give an empty list.
    std::lock_guard lock(state_->mutex);
    const DeviceContext* c = state_->context(dc);
    return c ? c->calls.calls() : std::vector<GdiCall>{};
}

std::vector<GdiCall> RecordingGdi::bitmapDrawing(pixan::HBITMAP bitmap) const {
    std::lock_guard lock(state_->mutex);
    // Searches past the live check, so the drawing of a deleted bitmap can still be read until it
    // is forgotten.
    auto it = state_->objects.find(bitmap.id);
    if (it == state_->objects.end() || it->second.description.kind != GdiObjectKind::bitmap) return {};
    return it->second.drawing.calls();
}

// Lists what was created and not yet deleted. Stock objects and the default bitmap are left out,
// so an empty result means that everything created has been deleted.
std::vector<pixan::HGDIOBJ> RecordingGdi::liveObjects() const {
    std::lock_guard lock(state_->mutex);
    std::vector<pixan::HGDIOBJ> out;
    for (const auto& [id, o] : state_->objects)
        if (o.description.live && !o.description.stock) out.push_back(pixan::HGDIOBJ{id});
    return out;
}

// Frees the deleted objects kept for read-back. Afterwards their handles are unknown to
// describeObject and bitmapDrawing, so read what is needed first.
void RecordingGdi::forgetDeletedObjects() {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->objects, [](const auto& entry) {
        const GdiObject& o = entry.second;
        return !o.description.live && !o.description.stock && o.selections == 0;
    });
}

std::optional<GdiObjectDescription> RecordingGdi::describeObject(pixan::HGDIOBJ object) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->objects.find(object.id);
    if (it == state_->objects.end()) return std::nullopt;
    return it->second.description;
}

std::vector<pixan::_VDC> RecordingGdi::liveDeviceContexts() const {
    std::lock_guard lock(state_->mutex);
    std::vector<pixan::_VDC> out;
    for (const auto& entry : state_->contexts) out.push_back(pixan::_VDC{entry.first});
    return out;
}

std::optional<GdiDeviceState> RecordingGdi::deviceState(pixan::_VDC dc) const {
    std::lock_guard lock(state_->mutex);
    const DeviceContext* c = state_->context(dc);
    if (!c) return std::nullopt;
    GdiDeviceState s = c->state;
    // The depth is worked out from the saved states at the time of reading and put into the copy;
    // the context's own state is not changed.
    s.saveDepth = static_cast<int>(c->saved.size());
    return s;
}

std::optional<SIZE> RecordingGdi::surfaceSize(pixan::_VDC dc) const {
    std::lock_guard lock(state_->mutex);
    const DeviceContext* c = state_->context(dc);
    if (!c) return std::nullopt;
    return state_->surfaceOf(*c);
}

std::vector<GdiPrintJob> RecordingGdi::printJobs() const {
    std::lock_guard lock(state_->mutex);
    return state_->jobs;
}

namespace {

// Writes UTF-16 text as UTF-8, with one to four bytes a character depending on its code.
void writeUtf8(std::ostream& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high unit followed by a low one makes one character, and the increment steps over the
        // low unit. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The length is tested
        // before the next unit is read, so a high unit at the end is not joined with anything.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out << static_cast<char>(c);
        } else if (c < 0x800) {
            // The first byte tells the length and carries the top bits, and the following bytes
            // carry six bits each: U+00E9 becomes C3 A9.
            out << static_cast<char>(0xC0 | (c >> 6)) << static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out << static_cast<char>(0xE0 | (c >> 12)) << static_cast<char>(0x80 | ((c >> 6) & 0x3F))
                << static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out << static_cast<char>(0xF0 | (c >> 18)) << static_cast<char>(0x80 | ((c >> 12) & 0x3F))
                << static_cast<char>(0x80 | ((c >> 6) & 0x3F)) << static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

}  // namespace

// Writes a call on one line: the operation with its arguments, then the text in quotes and the pen
// if there are any. A call with arguments 10 and 20 and the text ab ends in (10, 20) "ab". Text is
// written as it is, without escapes, and calls that did not draw have no pen part.
std::ostream& operator<<(std::ostream& out, const GdiCall& call) {
    out << call.operation << '(';
    for (std::size_t i = 0; i < call.arguments.size(); ++i) out << (i ? ", " : "") << call.arguments[i];
    out << ')';
    if (!call.text.empty()) {
        out << " \"";
        writeUtf8(out, call.text);
        out << '"';
    }
    if (call.pen) out << " pen=" << call.pen;
    return out;
}

RecordingGdi& processGdi() {
    // Never destroyed: modules keep the pointer until the process ends.
    static RecordingGdi* gdi = new RecordingGdi();
    return *gdi;
}

}  // namespace platform
