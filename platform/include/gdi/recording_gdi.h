// The stand-in's drawing interface: it draws nothing, but keeps what a real one
// would, so that tests can read back what was drawn and with which objects, and
// the SVG writer (gdi/svg_writer.h) can show it.
//
// Every call on a device context is appended, with its arguments, to that
// context's display list; a call that draws also keeps the pen selected then and
// a snapshot of everything it drew with (objects, colours, modes, mapping, clip).
// Objects are kept with their description after deletion too (handles are never
// reused), so that a pen in a display list can still be looked up.
//
// Devices: the display, memory contexts (drawing into the bitmap selected into
// them, whose drawing is kept with the bitmap) and the printers added by
// addPrinter, each with its own device capabilities.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/device_mapping.h"
#include "gdi/rect_region.h"
#include "gdi/virtual_gdi.h"

#define PIXAN_GDI_API __attribute__((visibility("default")))

namespace platform {

// What a drawing call drew with: the context's state at that moment.
struct GdiDrawingState {
    pixan::HPEN pen;
    pixan::HBRUSH brush;
    pixan::HFONT font;
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT brushOrigin;
    DeviceMapping mapping;
    std::optional<RectRegion> clip;  // device pixels; none: the whole surface
};

// The bitmap a blit copied from, how much of its drawing there was then, and
// the part copied, in the bitmap's pixels.
struct GdiBlitSource {
    pixan::HBITMAP bitmap;
    std::size_t drawnCalls = 0;
    RECT area;
    friend bool operator==(const GdiBlitSource&, const GdiBlitSource&) = default;
};

// One call on a device context, as issued. Arguments are those after the
// context, in order: handles by id, records by their fields (a RECT as left, top,
// right, bottom), arrays as their count and then each point's x and y; a string
// goes to `text` and its count stays among the arguments. Out arguments are not
// kept. fillRgn adds the region's rectangles as they were (count, then each).
struct GdiCall {
    std::string operation;                // the call's name: "lineTo", "selectObject", ...
    std::vector<std::int64_t> arguments;  // after the context, in order; handles by id
    pixan::HPEN pen{};                    // drawing calls: the pen selected then; null otherwise
    std::u16string text{};                // text calls: the string as given

    // Drawing calls that drew: the state they drew with; null for the others and
    // for refused calls.
    std::shared_ptr<const GdiDrawingState> drawnWith{};
    POINT start{};                          // drawing calls: the current position before them
    std::optional<GdiBlitSource> source{};  // bitBlt and stretchBlt from a memory context

    // Equal calls ask for the same thing: operation, arguments, text and pen.
    friend bool operator==(const GdiCall& a, const GdiCall& b) {
        return a.operation == b.operation && a.arguments == b.arguments && a.pen == b.pen && a.text == b.text;
    }
};
// "lineTo(10, 20) pen=obj#7"; a text call adds its text in UTF-8 quotes.
PIXAN_GDI_API std::ostream& operator<<(std::ostream& out, const GdiCall& call);

enum class GdiObjectKind { pen, brush, font, palette, bitmap, region };

// The pixels a bitmap was made with: `height` rows of `widthBytes`, top down;
// 1 bit a pixel (the leftmost in the high bit) or 24 or 32 (blue, green, red
// first). No bits: every pixel 0.
struct BitmapPixels {
    LONG width = 0;
    LONG height = 0;
    WORD planes = 1;
    WORD bitsPerPixel = 1;
    LONG widthBytes = 0;
    std::vector<BYTE> bits;

    bool monochrome() const { return bitsPerPixel == 1; }
    // Monochrome: whether the pixel's bit is 1.
    PIXAN_GDI_API bool bit(LONG x, LONG y) const;
    // Colour bitmaps: the pixel's colour.
    PIXAN_GDI_API COLORREF colour(LONG x, LONG y) const;
};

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

    // Brushes, and the brush of an extended pen. A BS_PATTERN brush keeps a copy
    // of its bitmap's pixels in `pixels`.
    LOGBRUSH brush;

    LOGFONT font;  // fonts

    // Bitmaps: their pixels as made (what is drawn into them is bitmapDrawing's).
    BitmapPixels pixels;

    RectRegion region;  // regions

    DWORD dashStyle() const { return penStyle & PS_STYLE_MASK; }
    bool isGeometricPen() const { return kind == GdiObjectKind::pen && (penStyle & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

enum class GdiDeviceKind { display, memory, printer };

// What a device context holds now.
struct GdiDeviceState : GdiDrawingState {
    GdiDeviceKind device = GdiDeviceKind::display;
    bool memory = false;  // made by createCompatibleDC
    pixan::HBITMAP bitmap;  // memory contexts: the bitmap drawn into
    POINT position;
    int saveDepth = 0;  // states saved by saveDC
};

// The capabilities a device answers to getDeviceCaps; 0 for any other index.
struct PIXAN_GDI_API GdiDeviceCaps {
    std::map<int, int> values;

    int get(int index) const;
    void set(int index, int value) { values[index] = value; }

    // A screen of width x height pixels at `dpi`.
    static GdiDeviceCaps display(int width, int height, int dpi);
    // A printer of a sheet physicalWidth x physicalHeight pixels at `dpi`, whose
    // printable area is inset by `margin` pixels on every side.
    static GdiDeviceCaps printer(int dpi, int physicalWidth, int physicalHeight, int margin);
};

// A print job: its pages, each the display list of the calls between startPage
// and endPage.
struct GdiPrintJob {
    enum class Status { open, ended, aborted };

    int id = 0;
    pixan::_VDC dc;
    std::u16string document;
    std::u16string output;
    Status status = Status::open;
    bool pageOpen = false;
    SIZE pageSize;  // the printable area, HORZRES x VERTRES
    std::vector<std::vector<GdiCall>> pages;
};

class PIXAN_GDI_API RecordingGdi final : public IVirtualGdi {
  public:
    // The display's default capabilities.
    static constexpr int kScreenDpi = 96;
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;
    // A printer's default capabilities: an A4 sheet at 600 DPI, a 100-pixel margin.
    static constexpr int kPrinterDpi = 600;
    static constexpr int kPrinterPhysicalWidth = 4960;
    static constexpr int kPrinterPhysicalHeight = 7016;
    static constexpr int kPrinterMargin = 100;

    RecordingGdi();
    ~RecordingGdi();
    RecordingGdi(const RecordingGdi&) = delete;
    RecordingGdi& operator=(const RecordingGdi&) = delete;

    pixan::HPEN createPenIndirect(const LOGPEN& pen) override;
    pixan::HPEN createPen(int style, int width, COLORREF colour) override;
    pixan::HPEN extCreatePen(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount,
                             const DWORD* styleEntries) override;
    pixan::HBRUSH createBrushIndirect(const LOGBRUSH& brush) override;
    pixan::HBRUSH createSolidBrush(COLORREF colour) override;
    pixan::HBRUSH createHatchBrush(int hatch, COLORREF colour) override;
    pixan::HBRUSH createPatternBrush(pixan::HBITMAP bitmap) override;
    pixan::HFONT createFontIndirect(const LOGFONT& font) override;
    pixan::HBITMAP createBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) override;
    pixan::HBITMAP createBitmapIndirect(const BITMAP& bitmap) override;
    pixan::HBITMAP createCompatibleBitmap(pixan::_VDC dc, int width, int height) override;
    pixan::HRGN createRectRgn(int left, int top, int right, int bottom) override;
    pixan::HRGN createRectRgnIndirect(const RECT& rect) override;
    pixan::HGDIOBJ getStockObject(int index) override;
    bool deleteObject(pixan::HGDIOBJ object) override;
    int getObject(pixan::HGDIOBJ object, int size, void* buffer) override;
    DWORD getObjectType(pixan::HGDIOBJ object) override;

    int combineRgn(pixan::HRGN destination, pixan::HRGN first, pixan::HRGN second, int mode) override;
    bool setRectRgn(pixan::HRGN region, int left, int top, int right, int bottom) override;
    int offsetRgn(pixan::HRGN region, int dx, int dy) override;
    int getRgnBox(pixan::HRGN region, RECT* box) override;
    bool ptInRegion(pixan::HRGN region, int x, int y) override;
    bool rectInRegion(pixan::HRGN region, const RECT& rect) override;
    bool equalRgn(pixan::HRGN first, pixan::HRGN second) override;

    pixan::_VDC createDC(const char16_t* driver, const char16_t* device, const char16_t* output,
                         const void* initData) override;
    pixan::_VDC createCompatibleDC(pixan::_VDC dc) override;
    bool deleteDC(pixan::_VDC dc) override;
    int getDeviceCaps(pixan::_VDC dc, int index) override;
    int saveDC(pixan::_VDC dc) override;
    bool restoreDC(pixan::_VDC dc, int saved) override;
    pixan::HGDIOBJ getCurrentObject(pixan::_VDC dc, UINT type) override;

    pixan::HGDIOBJ selectObject(pixan::_VDC dc, pixan::HGDIOBJ object) override;
    int setBkMode(pixan::_VDC dc, int mode) override;
    int getBkMode(pixan::_VDC dc) override;
    COLORREF setBkColor(pixan::_VDC dc, COLORREF colour) override;
    COLORREF getBkColor(pixan::_VDC dc) override;
    COLORREF setTextColor(pixan::_VDC dc, COLORREF colour) override;
    COLORREF getTextColor(pixan::_VDC dc) override;
    int setROP2(pixan::_VDC dc, int operation) override;
    int getROP2(pixan::_VDC dc) override;
    UINT setTextAlign(pixan::_VDC dc, UINT align) override;
    UINT getTextAlign(pixan::_VDC dc) override;
    int setPolyFillMode(pixan::_VDC dc, int mode) override;
    int getPolyFillMode(pixan::_VDC dc) override;
    bool setBrushOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) override;
    bool getBrushOrgEx(pixan::_VDC dc, POINT* origin) override;

    int setMapMode(pixan::_VDC dc, int mode) override;
    int getMapMode(pixan::_VDC dc) override;
    bool setWindowOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) override;
    bool getWindowOrgEx(pixan::_VDC dc, POINT* origin) override;
    bool offsetWindowOrgEx(pixan::_VDC dc, int dx, int dy, POINT* previous) override;
    bool setViewportOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) override;
    bool getViewportOrgEx(pixan::_VDC dc, POINT* origin) override;
    bool offsetViewportOrgEx(pixan::_VDC dc, int dx, int dy, POINT* previous) override;
    bool setWindowExtEx(pixan::_VDC dc, int x, int y, SIZE* previous) override;
    bool getWindowExtEx(pixan::_VDC dc, SIZE* extent) override;
    bool setViewportExtEx(pixan::_VDC dc, int x, int y, SIZE* previous) override;
    bool getViewportExtEx(pixan::_VDC dc, SIZE* extent) override;
    bool lPtoDP(pixan::_VDC dc, POINT* points, int count) override;
    bool dPtoLP(pixan::_VDC dc, POINT* points, int count) override;

    int selectClipRgn(pixan::_VDC dc, pixan::HRGN region) override;
    int extSelectClipRgn(pixan::_VDC dc, pixan::HRGN region, int mode) override;
    int getClipRgn(pixan::_VDC dc, pixan::HRGN region) override;
    int getClipBox(pixan::_VDC dc, RECT* box) override;
    int intersectClipRect(pixan::_VDC dc, int left, int top, int right, int bottom) override;
    int excludeClipRect(pixan::_VDC dc, int left, int top, int right, int bottom) override;
    int offsetClipRgn(pixan::_VDC dc, int dx, int dy) override;
    bool ptVisible(pixan::_VDC dc, int x, int y) override;
    bool rectVisible(pixan::_VDC dc, const RECT& rect) override;

    bool moveToEx(pixan::_VDC dc, int x, int y, POINT* previous) override;
    bool lineTo(pixan::_VDC dc, int x, int y) override;
    bool polyline(pixan::_VDC dc, const POINT* points, int count) override;
    bool polylineTo(pixan::_VDC dc, const POINT* points, DWORD count) override;
    bool polyBezier(pixan::_VDC dc, const POINT* points, DWORD count) override;
    bool polyBezierTo(pixan::_VDC dc, const POINT* points, DWORD count) override;

    bool rectangle(pixan::_VDC dc, int left, int top, int right, int bottom) override;
    bool roundRect(pixan::_VDC dc, int left, int top, int right, int bottom, int width, int height) override;
    bool ellipse(pixan::_VDC dc, int left, int top, int right, int bottom) override;
    bool polygon(pixan::_VDC dc, const POINT* points, int count) override;
    int fillRect(pixan::_VDC dc, const RECT& rect, pixan::HBRUSH brush) override;
    int frameRect(pixan::_VDC dc, const RECT& rect, pixan::HBRUSH brush) override;
    bool invertRect(pixan::_VDC dc, const RECT& rect) override;
    bool drawFocusRect(pixan::_VDC dc, const RECT& rect) override;
    bool fillRgn(pixan::_VDC dc, pixan::HRGN region, pixan::HBRUSH brush) override;
    COLORREF setPixel(pixan::_VDC dc, int x, int y, COLORREF colour) override;

    bool patBlt(pixan::_VDC dc, int x, int y, int width, int height, DWORD rop) override;
    bool bitBlt(pixan::_VDC dc, int x, int y, int width, int height, pixan::_VDC source, int sourceX, int sourceY,
                DWORD rop) override;
    bool stretchBlt(pixan::_VDC dc, int x, int y, int width, int height, pixan::_VDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, DWORD rop) override;

    bool textOut(pixan::_VDC dc, int x, int y, const char16_t* text, int count) override;
    bool extTextOut(pixan::_VDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count,
                    const int* dx) override;
    int drawText(pixan::_VDC dc, const char16_t* text, int count, RECT* rect, UINT format) override;
    bool getTextExtentPoint32(pixan::_VDC dc, const char16_t* text, int count, SIZE* size) override;
    bool getTextMetrics(pixan::_VDC dc, TEXTMETRIC* metrics) override;
    int getTextFace(pixan::_VDC dc, int count, char16_t* face) override;

    int startDoc(pixan::_VDC dc, const DOCINFO& document) override;
    int startPage(pixan::_VDC dc) override;
    int endPage(pixan::_VDC dc) override;
    int endDoc(pixan::_VDC dc) override;
    int abortDoc(pixan::_VDC dc) override;

    // --- Devices ---------------------------------------------------------------------
    // The display's capabilities (every display and screen-compatible context
    // answers them from then on).
    void setDisplayCaps(int index, int value);
    GdiDeviceCaps displayCaps() const;
    // Makes a printer known by name (createDC finds it), or replaces its capabilities.
    void addPrinter(std::u16string_view name, const GdiDeviceCaps& caps = defaultPrinterCaps());
    // False for a printer that was never added.
    bool setPrinterCaps(std::u16string_view name, int index, int value);
    static GdiDeviceCaps defaultPrinterCaps();

    // --- Read-back ---------------------------------------------------------------
    // The calls made on a live context so far; empty for any other handle.
    std::vector<GdiCall> displayList(pixan::_VDC dc) const;
    // What was drawn into a bitmap through memory contexts, in order (the calls
    // that drew); empty for another handle.
    std::vector<GdiCall> bitmapDrawing(pixan::HBITMAP bitmap) const;
    // Objects made and not deleted, oldest first; stock objects are not listed.
    std::vector<pixan::HGDIOBJ> liveObjects() const;
    // Any object this interface made, deleted or not; nothing for a foreign handle.
    std::optional<GdiObjectDescription> describeObject(pixan::HGDIOBJ object) const;
    // Forgets the records of the objects deleted so far, which from then on read as
    // foreign handles: a process that lives for millions of objects keeps only the
    // live ones.
    void forgetDeletedObjects();
    // Contexts made and not deleted, oldest first.
    std::vector<pixan::_VDC> liveDeviceContexts() const;
    std::optional<GdiDeviceState> deviceState(pixan::_VDC dc) const;
    // The size of what a context draws on: the screen, the bitmap selected into a
    // memory context, a printer's printable area; nothing for an unknown handle.
    std::optional<SIZE> surfaceSize(pixan::_VDC dc) const;
    // Every print job started, oldest first, with the pages ended so far.
    std::vector<GdiPrintJob> printJobs() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

// The process's drawing interface, which every graphics object hands out. It is
// never destroyed, so that a module may keep its pointer to the end.
PIXAN_GDI_API RecordingGdi& processGdi();

}  // namespace platform
