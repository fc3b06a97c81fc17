// What the recording drawing interface keeps, shared by its source files: the
// objects, the contexts with their lists and saved states, the devices and the
// print jobs, under one lock.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display_list.h"
#include "gdi/recording_gdi.h"
#include "gdi/text_metrics.h"

namespace platform {

using pixan::HandleId;

inline constexpr int kStockCount = DC_PEN + 1;

struct GdiObject {
    GdiObjectDescription description;
    int selections = 0;       // selected into contexts, saved states included
    HandleId owner = 0;       // bitmaps: the one context they are selected into
    DisplayList drawing;      // bitmaps: the calls that drew into them
};

struct DeviceContext {
    GdiDeviceState state;
    DisplayList calls;
    std::vector<GdiDeviceState> saved;  // saveDC, oldest first
    std::u16string printer;             // the device: empty for the display
    // A printer context made for landscape sheets: the printer's capabilities turned.
    std::shared_ptr<const GdiDeviceCaps> turnedCaps;
    std::shared_ptr<const GdiDrawingState> snapshot;  // the last one a call drew with
    int job = 0;                        // index + 1 of the open print job
    std::size_t pageStart = 0;          // of the open page, in `calls`
};

struct RecordingGdi::State {
    mutable std::recursive_mutex mutex;
    HandleId nextId = 1;  // shared by objects and contexts, so that neither passes for the other
    std::map<HandleId, GdiObject> objects;
    std::map<HandleId, DeviceContext> contexts;
    HandleId lastContextId = 0;  // the context found last, kept until it is removed
    DeviceContext* lastContext = nullptr;
    std::array<HandleId, kStockCount> stock{};
    HandleId defaultBitmap = 0;  // the 1 x 1 monochrome bitmap of new memory contexts
    GdiDeviceCaps display = GdiDeviceCaps::display(kScreenWidth, kScreenHeight, kScreenDpi);
    std::map<std::u16string, GdiDeviceCaps, std::less<>> printers;
    std::vector<GdiPrintJob> jobs;
    // The emptied list of the last context deleted, whose room the next context
    // records into: a display painted again and again allocates nothing.
    DisplayList spareList;

    State();

    HandleId add(const GdiObjectDescription& description);
    GdiObject* liveObject(HandleId id);
    GdiObject* liveObject(HandleId id, GdiObjectKind kind);
    DeviceContext* context(pixan::_VDC dc);
    const DeviceContext* context(pixan::_VDC dc) const;

    // Every call on a live context is kept, whether it succeeds or not: the list
    // shows what the caller asked for. Drawing calls note the pen and the position.
    // Further arguments go to the returned context's list (appendArguments).
    DeviceContext* recorded(pixan::_VDC dc, const char* operation, std::span<const std::int64_t> arguments,
                            bool drawing = false, std::u16string_view text = {});
    DeviceContext* recorded(pixan::_VDC dc, const char* operation, std::initializer_list<std::int64_t> arguments,
                            bool drawing = false, std::u16string_view text = {}) {
        return recorded(dc, operation, std::span<const std::int64_t>(arguments.begin(), arguments.size()), drawing,
                        text);
    }
    // The last call of the context drew: it keeps what it drew with, and a memory
    // context's bitmap keeps it too.
    void drew(DeviceContext& c);

    void select(HandleId id);
    void deselect(HandleId id);
    void selectAll(const GdiDeviceState& s);
    void deselectAll(const GdiDeviceState& s);

    pixan::_VDC newContext(GdiDeviceKind kind, std::u16string printer);
    // Frees a context; its list's room is kept for the next one when it is not large.
    void removeContext(HandleId id);
    const GdiDeviceCaps& capsOf(const DeviceContext& c) const;
    SIZE surfaceOf(const DeviceContext& c) const;
    // The font selected into the context, and its metrics.
    LOGFONT fontOf(const DeviceContext& c) const;
    FontMetrics metricsOf(const DeviceContext& c) const { return FontMetrics::of(fontOf(c)); }
    const RectRegion* region(pixan::HRGN region);
};

// The bytes of a row of a bitmap: padded to 16 bits, as the system keeps them.
LONG paddedRowBytes(LONG width, WORD bitsPerPixel);

}  // namespace platform
