#include "gdi/recording_gdi.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <ostream>
#include <utility>

namespace platform {

namespace {

using pixan::HandleId;

constexpr int kStockCount = DC_PEN + 1;
constexpr DWORD kMaxStyleEntries = 16;

struct GdiObject {
    GdiObjectDescription description;
    int selections = 0;  // contexts it is selected into
};

struct DeviceContext {
    GdiDeviceState state;
    std::vector<GdiCall> calls;
};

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

GdiObjectDescription stockOf(GdiObjectKind kind) {
    GdiObjectDescription d;
    d.kind = kind;
    d.stock = true;
    return d;
}

// The stock object of each index; index 9 has none.
std::optional<GdiObjectDescription> stockDescription(int index) {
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
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT: return stockOf(GdiObjectKind::font);
        case DEFAULT_PALETTE: return stockOf(GdiObjectKind::palette);
        case DC_BRUSH: return stockBrush(BS_SOLID, RGB(255, 255, 255));
        case DC_PEN: return stockPen(PS_SOLID, RGB(0, 0, 0));
        default: return std::nullopt;
    }
}

bool isDisplayDriver(const char16_t* driver) {
    static constexpr char16_t kDisplay[] = u"DISPLAY";
    if (!driver) return false;
    for (std::size_t i = 0;; ++i) {
        char16_t c = driver[i];
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != kDisplay[i]) return false;
        if (c == 0) return true;
    }
}

bool isBrushStyleAllowed(const LOGBRUSH& brush) {
    switch (brush.style) {
        case BS_SOLID:
        case BS_NULL: return true;
        case BS_HATCHED: return brush.hatch <= static_cast<ULONG_PTR>(HS_DIAGCROSS);
        default: return false;  // pattern brushes need bitmaps, which do not exist yet
    }
}

// The rules the system applies to extCreatePen's style, width, brush and dashes.
bool isExtendedPenValid(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount, const DWORD* styleEntries) {
    constexpr DWORD kKnownBits = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
    if (style & ~kKnownBits) return false;
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD dash = style & PS_STYLE_MASK;
    if (type != PS_COSMETIC && type != PS_GEOMETRIC) return false;
    if ((style & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (style & PS_JOIN_MASK) > PS_JOIN_MITER) return false;
    if (dash > PS_ALTERNATE) return false;
    if (dash == PS_USERSTYLE) {
        if (styleCount == 0 || styleCount > kMaxStyleEntries || !styleEntries) return false;
    } else if (styleCount != 0 || styleEntries) {
        return false;
    }
    if (type == PS_COSMETIC) return width == 1 && brush.style == BS_SOLID && dash != PS_INSIDEFRAME;
    return dash != PS_ALTERNATE && isBrushStyleAllowed(brush);
}

}  // namespace

struct RecordingGdi::State {
    mutable std::mutex mutex;
    HandleId nextId = 1;  // shared by objects and contexts, so that neither passes for the other
    std::map<HandleId, GdiObject> objects;
    std::map<HandleId, DeviceContext> contexts;
    std::array<HandleId, kStockCount> stock{};

    State() {
        for (int i = 0; i < kStockCount; ++i)
            if (auto d = stockDescription(i)) stock[i] = add(*d);
    }

    HandleId add(const GdiObjectDescription& description) {
        HandleId id = nextId++;
        objects[id] = GdiObject{description, 0};
        return id;
    }

    GdiObject* liveObject(HandleId id) {
        auto it = objects.find(id);
        return it != objects.end() && it->second.description.live ? &it->second : nullptr;
    }

    DeviceContext* context(pixan::_VDC dc) {
        auto it = contexts.find(dc.id);
        return it != contexts.end() ? &it->second : nullptr;
    }

    // Every call on a live context is kept, whether it succeeds or not: the list
    // shows what the caller asked for.
    DeviceContext* recorded(pixan::_VDC dc, const char* operation, std::vector<std::int64_t> arguments,
                            bool drawing = false) {
        DeviceContext* c = context(dc);
        if (c) c->calls.push_back(GdiCall{operation, std::move(arguments), drawing ? c->state.pen : pixan::HPEN{}});
        return c;
    }

    void select(HandleId id) {
        if (GdiObject* o = liveObject(id)) ++o->selections;
    }
    void deselect(HandleId id) {
        if (GdiObject* o = liveObject(id)) --o->selections;
    }

    pixan::_VDC newContext(bool memory) {
        DeviceContext c;
        c.state.memory = memory;
        c.state.pen = pixan::HPEN{stock[BLACK_PEN]};
        c.state.brush = pixan::HBRUSH{stock[WHITE_BRUSH]};
        c.state.font = pixan::HFONT{stock[SYSTEM_FONT]};
        c.state.textColour = RGB(0, 0, 0);
        c.state.bkColour = RGB(255, 255, 255);
        select(c.state.pen.id);
        select(c.state.brush.id);
        select(c.state.font.id);
        HandleId id = nextId++;
        contexts[id] = std::move(c);
        return pixan::_VDC{id};
    }
};

RecordingGdi::RecordingGdi() : state_(std::make_unique<State>()) {}
RecordingGdi::~RecordingGdi() = default;

// --- Drawing objects -----------------------------------------------------------------

pixan::HPEN RecordingGdi::createPenIndirect(const LOGPEN& pen) {
    if (pen.style > PS_INSIDEFRAME) return {};
    GdiObjectDescription d;
    d.kind = GdiObjectKind::pen;
    d.penStyle = pen.style;
    d.penWidth = static_cast<DWORD>(std::max<LONG>(pen.width.x, 0));
    d.penColour = pen.color;
    d.brush = LOGBRUSH{BS_SOLID, pen.color, 0};
    std::lock_guard lock(state_->mutex);
    return pixan::HPEN{state_->add(d)};
}

pixan::HPEN RecordingGdi::extCreatePen(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount,
                                       const DWORD* styleEntries) {
    if (!isExtendedPenValid(style, width, brush, styleCount, styleEntries)) return {};
    GdiObjectDescription d;
    d.kind = GdiObjectKind::pen;
    d.extended = true;
    d.penStyle = style;
    d.penWidth = width;
    d.penColour = brush.color;
    d.brush = brush;
    if (styleEntries) d.styleEntries.assign(styleEntries, styleEntries + styleCount);
    std::lock_guard lock(state_->mutex);
    return pixan::HPEN{state_->add(d)};
}

pixan::HBRUSH RecordingGdi::createBrushIndirect(const LOGBRUSH& brush) {
    if (!isBrushStyleAllowed(brush)) return {};
    GdiObjectDescription d;
    d.kind = GdiObjectKind::brush;
    d.brush = brush;
    if (brush.style != BS_HATCHED) d.brush.hatch = 0;
    std::lock_guard lock(state_->mutex);
    return pixan::HBRUSH{state_->add(d)};
}

pixan::HGDIOBJ RecordingGdi::getStockObject(int index) {
    if (index < 0 || index >= kStockCount) return {};
    std::lock_guard lock(state_->mutex);
    return pixan::HGDIOBJ{state_->stock[index]};
}

bool RecordingGdi::deleteObject(pixan::HGDIOBJ object) {
    std::lock_guard lock(state_->mutex);
    GdiObject* o = state_->liveObject(object.id);
    if (!o) return false;
    if (o->description.stock) return true;
    if (o->selections > 0) return false;
    o->description.live = false;
    return true;
}

// --- Device contexts -----------------------------------------------------------------

pixan::_VDC RecordingGdi::createDC(const char16_t* driver, const char16_t*, const char16_t*, const void*) {
    if (!isDisplayDriver(driver)) return {};
    std::lock_guard lock(state_->mutex);
    return state_->newContext(false);
}

pixan::_VDC RecordingGdi::createCompatibleDC(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    if (dc && !state_->context(dc)) return {};
    return state_->newContext(true);
}

bool RecordingGdi::deleteDC(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->context(dc);
    if (!c) return false;
    state_->deselect(c->state.pen.id);
    state_->deselect(c->state.brush.id);
    state_->deselect(c->state.font.id);
    state_->contexts.erase(dc.id);
    return true;
}

int RecordingGdi::getDeviceCaps(pixan::_VDC dc, int index) {
    std::lock_guard lock(state_->mutex);
    if (!state_->recorded(dc, "getDeviceCaps", {index})) return 0;
    constexpr double kMillimetresPerInch = 25.4;
    switch (index) {
        case TECHNOLOGY: return DT_RASDISPLAY;
        case HORZSIZE: return static_cast<int>(kScreenWidth * kMillimetresPerInch / kScreenDpi + 0.5);
        case VERTSIZE: return static_cast<int>(kScreenHeight * kMillimetresPerInch / kScreenDpi + 0.5);
        case HORZRES: return kScreenWidth;
        case VERTRES: return kScreenHeight;
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case LOGPIXELSX:
        case LOGPIXELSY: return kScreenDpi;
        default: return 0;
    }
}

// --- State of a context ----------------------------------------------------------------

pixan::HGDIOBJ RecordingGdi::selectObject(pixan::_VDC dc, pixan::HGDIOBJ object) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "selectObject", {object.id});
    GdiObject* o = state_->liveObject(object.id);
    if (!c || !o) return {};
    pixan::HandleId* slot = nullptr;
    switch (o->description.kind) {
        case GdiObjectKind::pen: slot = &c->state.pen.id; break;
        case GdiObjectKind::brush: slot = &c->state.brush.id; break;
        case GdiObjectKind::font: slot = &c->state.font.id; break;
        case GdiObjectKind::palette: return {};  // palettes have a call of their own
    }
    const pixan::HandleId previous = *slot;
    if (previous != object.id) {
        state_->deselect(previous);
        state_->select(object.id);
        *slot = object.id;
    }
    return pixan::HGDIOBJ{previous};
}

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

// --- Drawing ------------------------------------------------------------------------

bool RecordingGdi::moveToEx(pixan::_VDC dc, int x, int y, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "moveToEx", {x, y});
    if (!c) return false;
    if (previous) *previous = c->state.position;
    c->state.position = POINT{x, y};
    return true;
}

bool RecordingGdi::lineTo(pixan::_VDC dc, int x, int y) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "lineTo", {x, y}, true);
    if (!c) return false;
    c->state.position = POINT{x, y};
    return true;
}

// --- Read-back -------------------------------------------------------------------------

std::vector<GdiCall> RecordingGdi::displayList(pixan::_VDC dc) const {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->context(dc);
    return c ? c->calls : std::vector<GdiCall>{};
}

std::vector<pixan::HGDIOBJ> RecordingGdi::liveObjects() const {
    std::lock_guard lock(state_->mutex);
    std::vector<pixan::HGDIOBJ> out;
    for (const auto& [id, o] : state_->objects)
        if (o.description.live && !o.description.stock) out.push_back(pixan::HGDIOBJ{id});
    return out;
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
    DeviceContext* c = state_->context(dc);
    if (!c) return std::nullopt;
    return c->state;
}

std::ostream& operator<<(std::ostream& out, const GdiCall& call) {
    out << call.operation << '(';
    for (std::size_t i = 0; i < call.arguments.size(); ++i) out << (i ? ", " : "") << call.arguments[i];
    out << ')';
    if (call.pen) out << " pen=" << call.pen;
    return out;
}

RecordingGdi& processGdi() {
    // Never destroyed: modules keep the pointer until the process ends.
    static RecordingGdi* gdi = new RecordingGdi();
    return *gdi;
}

}  // namespace platform
