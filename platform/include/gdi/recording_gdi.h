// The stand-in's drawing interface: it draws nothing, but keeps what a real one
// would, so that tests can read back what was drawn and with which objects.
//
// Every call on a device context is appended, with its arguments, to that
// context's display list; drawing calls also note the pen selected when they ran.
// Objects are kept with their description after deletion too (handles are never
// reused), so that a pen in a display list can still be looked up.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/virtual_gdi.h"

#define PIXAN_GDI_API __attribute__((visibility("default")))

namespace platform {

// One call on a device context, as issued.
struct GdiCall {
    std::string operation;                // the call's name: "lineTo", "selectObject", ...
    std::vector<std::int64_t> arguments;  // after the context, in order; handles by id
    pixan::HPEN pen;                      // drawing calls: the pen selected then; null otherwise

    friend bool operator==(const GdiCall&, const GdiCall&) = default;
};
// "lineTo(10, 20) pen=obj#7".
PIXAN_GDI_API std::ostream& operator<<(std::ostream& out, const GdiCall& call);

enum class GdiObjectKind { pen, brush, font, palette };

struct GdiObjectDescription {
    GdiObjectKind kind = GdiObjectKind::pen;
    bool stock = false;
    bool live = true;  // not deleted (stock objects always are)

    // Pens. The style keeps the type and cap bits extCreatePen was given.
    DWORD penStyle = 0;
    DWORD penWidth = 0;
    COLORREF penColour = 0;
    bool extended = false;  // made by extCreatePen, which also gives `brush`
    std::vector<DWORD> styleEntries;

    // Brushes, and the brush of an extended pen.
    LOGBRUSH brush;

    DWORD dashStyle() const { return penStyle & PS_STYLE_MASK; }
    bool isGeometricPen() const { return kind == GdiObjectKind::pen && (penStyle & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

// What a device context holds now.
struct GdiDeviceState {
    bool memory = false;  // made by createCompatibleDC
    pixan::HPEN pen;
    pixan::HBRUSH brush;
    pixan::HFONT font;
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    POINT position;
};

class PIXAN_GDI_API RecordingGdi final : public IVirtualGdi {
  public:
    // Screen resolution reported by getDeviceCaps.
    static constexpr int kScreenDpi = 96;
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;

    RecordingGdi();
    ~RecordingGdi();
    RecordingGdi(const RecordingGdi&) = delete;
    RecordingGdi& operator=(const RecordingGdi&) = delete;

    pixan::HPEN createPenIndirect(const LOGPEN& pen) override;
    pixan::HPEN extCreatePen(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount,
                             const DWORD* styleEntries) override;
    pixan::HBRUSH createBrushIndirect(const LOGBRUSH& brush) override;
    pixan::HGDIOBJ getStockObject(int index) override;
    bool deleteObject(pixan::HGDIOBJ object) override;

    pixan::_VDC createDC(const char16_t* driver, const char16_t* device, const char16_t* output,
                         const void* initData) override;
    pixan::_VDC createCompatibleDC(pixan::_VDC dc) override;
    bool deleteDC(pixan::_VDC dc) override;
    int getDeviceCaps(pixan::_VDC dc, int index) override;

    pixan::HGDIOBJ selectObject(pixan::_VDC dc, pixan::HGDIOBJ object) override;
    int setBkMode(pixan::_VDC dc, int mode) override;
    int getBkMode(pixan::_VDC dc) override;
    COLORREF setBkColor(pixan::_VDC dc, COLORREF colour) override;
    COLORREF getBkColor(pixan::_VDC dc) override;
    COLORREF setTextColor(pixan::_VDC dc, COLORREF colour) override;
    COLORREF getTextColor(pixan::_VDC dc) override;
    int setROP2(pixan::_VDC dc, int operation) override;
    int getROP2(pixan::_VDC dc) override;

    bool moveToEx(pixan::_VDC dc, int x, int y, POINT* previous) override;
    bool lineTo(pixan::_VDC dc, int x, int y) override;

    // --- Read-back ---------------------------------------------------------------
    // The calls made on a live context so far; empty for any other handle.
    std::vector<GdiCall> displayList(pixan::_VDC dc) const;
    // Objects made and not deleted, oldest first; stock objects are not listed.
    std::vector<pixan::HGDIOBJ> liveObjects() const;
    // Any object this interface made, deleted or not; nothing for a foreign handle.
    std::optional<GdiObjectDescription> describeObject(pixan::HGDIOBJ object) const;
    // Contexts made and not deleted, oldest first.
    std::vector<pixan::_VDC> liveDeviceContexts() const;
    std::optional<GdiDeviceState> deviceState(pixan::_VDC dc) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The process's drawing interface, which every graphics object hands out. It is
// never destroyed, so that a module may keep its pointer to the end.
PIXAN_GDI_API RecordingGdi& processGdi();

}  // namespace platform
