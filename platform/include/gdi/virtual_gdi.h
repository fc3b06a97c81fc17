// IVirtualGdi: the platform's drawing interface. It mirrors the system's drawing
// calls one for one (names in lower camel case, the same arguments, the same
// results), over the handle types of pixan. The process has one; modules get it
// from a graphics object (gdi/graphics_provider.h) and never release it.
//
// Failures answer as the system's calls do: a null handle, false, 0 or
// CLR_INVALID, and nothing changes. Records a call takes as input come by
// reference; out records and optional inputs by pointer, which may be null where
// the system's call allows it. Strings are UTF-16 with a count, -1 meaning "up to
// the terminating NUL" where the system's call allows it.
//
// Coordinates are logical units of the context, turned into device pixels by its
// mapping (map mode, window and viewport origins and extents); clip regions are in
// device pixels. Text is measured with the deterministic metrics of
// gdi/text_metrics.h.
#pragma once

#include "pixan/handles.h"
#include "win/gdi_types.h"

struct IVirtualGdi {
    // --- Drawing objects ---------------------------------------------------------
    // A cosmetic pen of style PS_SOLID .. PS_INSIDEFRAME; width.x 0 means one pixel.
    virtual pixan::HPEN createPenIndirect(const LOGPEN& pen) = 0;
    // The same from its three values.
    virtual pixan::HPEN createPen(int style, int width, COLORREF colour) = 0;
    // A pen of type PS_COSMETIC (width 1 and a BS_SOLID brush only) or PS_GEOMETRIC
    // (any width, drawn with the brush). `styleCount` and `styleEntries` give the
    // dashes of PS_USERSTYLE and must be 0 and null for any other style.
    virtual pixan::HPEN extCreatePen(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount,
                                     const DWORD* styleEntries) = 0;
    // A brush of style BS_SOLID, BS_NULL, BS_HATCHED (hatch HS_HORIZONTAL ..
    // HS_DIAGCROSS) or BS_PATTERN (hatch: a live bitmap, whose pixels are copied).
    virtual pixan::HBRUSH createBrushIndirect(const LOGBRUSH& brush) = 0;
    virtual pixan::HBRUSH createSolidBrush(COLORREF colour) = 0;
    virtual pixan::HBRUSH createHatchBrush(int hatch, COLORREF colour) = 0;
    // A brush that tiles the bitmap from the brush origin. A monochrome bitmap
    // takes its colours where it is drawn: bits 0 the text colour, bits 1 the
    // background colour.
    virtual pixan::HBRUSH createPatternBrush(pixan::HBITMAP bitmap) = 0;
    // A font; lfHeight 0 gives the default height (see gdi/text_metrics.h).
    virtual pixan::HFONT createFontIndirect(const LOGFONT& font) = 0;
    // A bitmap of 1 plane with 1, 24 or 32 bits a pixel, rows top down, each padded
    // to a multiple of 16 bits; `bits` may be null (all pixels 0).
    virtual pixan::HBITMAP createBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                        const void* bits) = 0;
    // The same from a description; bmWidthBytes 0 takes the padded row length.
    virtual pixan::HBITMAP createBitmapIndirect(const BITMAP& bitmap) = 0;
    // A bitmap in the format of the context's surface: a memory context gives the
    // format of the bitmap selected into it (monochrome while it holds its initial
    // one). A zero width or height gives a 1 x 1 monochrome bitmap. Pixels start black.
    virtual pixan::HBITMAP createCompatibleBitmap(pixan::_VDC dc, int width, int height) = 0;
    // Rectangular regions (in device pixels when they clip).
    virtual pixan::HRGN createRectRgn(int left, int top, int right, int bottom) = 0;
    virtual pixan::HRGN createRectRgnIndirect(const RECT& rect) = 0;
    // One of the shared stock objects (WHITE_BRUSH .. DC_PEN); null for another index.
    virtual pixan::HGDIOBJ getStockObject(int index) = 0;
    // Frees an object. False for an unknown or already deleted handle and for an
    // object still selected into a device context (which stays usable). Stock
    // objects are never freed; deleting one is a harmless success.
    virtual bool deleteObject(pixan::HGDIOBJ object) = 0;
    // Copies the object's description into `buffer` (LOGPEN, EXTLOGPEN for pens
    // made by extCreatePen, LOGBRUSH, LOGFONT, BITMAP) and answers the bytes
    // written, at most `size`; with a null buffer, the bytes it needs. 0 on failure.
    virtual int getObject(pixan::HGDIOBJ object, int size, void* buffer) = 0;
    // OBJ_PEN, OBJ_EXTPEN, OBJ_BRUSH, OBJ_FONT, OBJ_PAL, OBJ_BITMAP or OBJ_REGION; 0 when unknown.
    virtual DWORD getObjectType(pixan::HGDIOBJ object) = 0;

    // --- Regions ------------------------------------------------------------------
    // Sets `destination` to `first` combined with `second` by RGN_AND, RGN_OR,
    // RGN_XOR, RGN_DIFF or RGN_COPY (second unused); answers the type of the result
    // (NULLREGION, SIMPLEREGION, COMPLEXREGION) or RGN_ERROR.
    virtual int combineRgn(pixan::HRGN destination, pixan::HRGN first, pixan::HRGN second, int mode) = 0;
    virtual bool setRectRgn(pixan::HRGN region, int left, int top, int right, int bottom) = 0;
    virtual int offsetRgn(pixan::HRGN region, int dx, int dy) = 0;
    // The bounding box; the answer is the region's type.
    virtual int getRgnBox(pixan::HRGN region, RECT* box) = 0;
    virtual bool ptInRegion(pixan::HRGN region, int x, int y) = 0;
    // Whether any part of the rectangle lies in the region.
    virtual bool rectInRegion(pixan::HRGN region, const RECT& rect) = 0;
    virtual bool equalRgn(pixan::HRGN first, pixan::HRGN second) = 0;

    // --- Device contexts ------------------------------------------------------------
    // A context on a device: the driver "DISPLAY" (any case) names the screen; any
    // other driver, or none, with `device` naming a printer the platform knows gives
    // a context on that printer. `output` and `initData` (a DEVMODE) are not read.
    virtual pixan::_VDC createDC(const char16_t* driver, const char16_t* device, const char16_t* output,
                                 const void* initData) = 0;
    // A memory context on the device of `dc`, or on the screen when `dc` is null.
    // It starts with a 1 x 1 monochrome bitmap selected.
    virtual pixan::_VDC createCompatibleDC(pixan::_VDC dc) = 0;
    // Frees a context; the objects selected into it are free to delete after it.
    // An open print job on it is aborted.
    virtual bool deleteDC(pixan::_VDC dc) = 0;
    // One capability of the context's device (LOGPIXELSX, HORZRES, ...); 0 when unknown.
    virtual int getDeviceCaps(pixan::_VDC dc, int index) = 0;
    // Pushes the context's state (objects, colours, modes, mapping, clip, position)
    // and answers its depth, from 1; 0 on failure.
    virtual int saveDC(pixan::_VDC dc) = 0;
    // Goes back to the state saved at depth `saved`, or with a negative value that
    // many states back; the states above it are dropped.
    virtual bool restoreDC(pixan::_VDC dc, int saved) = 0;
    // The object of a type (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL)
    // selected into the context.
    virtual pixan::HGDIOBJ getCurrentObject(pixan::_VDC dc, UINT type) = 0;

    // --- State of a context -----------------------------------------------------------
    // Selects a pen, brush, font or (into a memory context) bitmap and returns the
    // one of that kind it replaces. A region becomes the clip region, as with
    // selectClipRgn, and the answer carries the region type in its id.
    virtual pixan::HGDIOBJ selectObject(pixan::_VDC dc, pixan::HGDIOBJ object) = 0;
    // TRANSPARENT or OPAQUE; returns the previous mode, 0 on failure.
    virtual int setBkMode(pixan::_VDC dc, int mode) = 0;
    virtual int getBkMode(pixan::_VDC dc) = 0;
    virtual COLORREF setBkColor(pixan::_VDC dc, COLORREF colour) = 0;
    virtual COLORREF getBkColor(pixan::_VDC dc) = 0;
    virtual COLORREF setTextColor(pixan::_VDC dc, COLORREF colour) = 0;
    virtual COLORREF getTextColor(pixan::_VDC dc) = 0;
    // R2_BLACK .. R2_WHITE; returns the previous operation, 0 on failure.
    virtual int setROP2(pixan::_VDC dc, int operation) = 0;
    virtual int getROP2(pixan::_VDC dc) = 0;
    // TA_ flags; returns the previous alignment, GDI_ERROR on failure.
    virtual UINT setTextAlign(pixan::_VDC dc, UINT align) = 0;
    virtual UINT getTextAlign(pixan::_VDC dc) = 0;
    // ALTERNATE or WINDING; returns the previous mode, 0 on failure.
    virtual int setPolyFillMode(pixan::_VDC dc, int mode) = 0;
    virtual int getPolyFillMode(pixan::_VDC dc) = 0;
    // Where hatches and patterns start, in device pixels.
    virtual bool setBrushOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) = 0;
    virtual bool getBrushOrgEx(pixan::_VDC dc, POINT* origin) = 0;

    // --- Mapping ----------------------------------------------------------------------
    // device = (logical - window origin) * viewport extent / window extent + viewport origin.
    // MM_TEXT maps 1:1; the metric and English modes fix the extents from the
    // device's LOGPIXELS with y growing upwards; MM_ISOTROPIC keeps both units of
    // one size; MM_ANISOTROPIC takes the extents as set. Returns the previous mode.
    virtual int setMapMode(pixan::_VDC dc, int mode) = 0;
    virtual int getMapMode(pixan::_VDC dc) = 0;
    virtual bool setWindowOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) = 0;
    virtual bool getWindowOrgEx(pixan::_VDC dc, POINT* origin) = 0;
    virtual bool offsetWindowOrgEx(pixan::_VDC dc, int dx, int dy, POINT* previous) = 0;
    virtual bool setViewportOrgEx(pixan::_VDC dc, int x, int y, POINT* previous) = 0;
    virtual bool getViewportOrgEx(pixan::_VDC dc, POINT* origin) = 0;
    virtual bool offsetViewportOrgEx(pixan::_VDC dc, int dx, int dy, POINT* previous) = 0;
    // Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call
    // succeeds and changes nothing); a zero extent fails.
    virtual bool setWindowExtEx(pixan::_VDC dc, int x, int y, SIZE* previous) = 0;
    virtual bool getWindowExtEx(pixan::_VDC dc, SIZE* extent) = 0;
    virtual bool setViewportExtEx(pixan::_VDC dc, int x, int y, SIZE* previous) = 0;
    virtual bool getViewportExtEx(pixan::_VDC dc, SIZE* extent) = 0;
    // Converts points in place, logical to device and back.
    virtual bool lPtoDP(pixan::_VDC dc, POINT* points, int count) = 0;
    virtual bool dPtoLP(pixan::_VDC dc, POINT* points, int count) = 0;

    // --- Clipping ---------------------------------------------------------------------
    // A copy of the region (device pixels) becomes the clip region; null removes
    // it. Answers the type of the new clip region (SIMPLEREGION for none).
    virtual int selectClipRgn(pixan::_VDC dc, pixan::HRGN region) = 0;
    // Combines the clip region with `region` by an RGN_ mode; RGN_COPY with a null
    // region removes the clip.
    virtual int extSelectClipRgn(pixan::_VDC dc, pixan::HRGN region, int mode) = 0;
    // Copies the clip region into `region`: 1, or 0 when there is none (the region
    // is left alone), -1 on failure.
    virtual int getClipRgn(pixan::_VDC dc, pixan::HRGN region) = 0;
    // The box of what can be drawn (the clip region within the surface), in
    // logical units; answers the region type.
    virtual int getClipBox(pixan::_VDC dc, RECT* box) = 0;
    // Narrow the clip to a rectangle, or take one out of it; logical units.
    virtual int intersectClipRect(pixan::_VDC dc, int left, int top, int right, int bottom) = 0;
    virtual int excludeClipRect(pixan::_VDC dc, int left, int top, int right, int bottom) = 0;
    // Moves the clip region by logical units.
    virtual int offsetClipRgn(pixan::_VDC dc, int dx, int dy) = 0;
    virtual bool ptVisible(pixan::_VDC dc, int x, int y) = 0;
    virtual bool rectVisible(pixan::_VDC dc, const RECT& rect) = 0;

    // --- Lines and curves ---------------------------------------------------------------
    // Moves the current position; `previous` (may be null) gets the old one.
    virtual bool moveToEx(pixan::_VDC dc, int x, int y, POINT* previous) = 0;
    // A line with the selected pen from the current position to (x, y), which
    // becomes the current position. The last point is not drawn.
    virtual bool lineTo(pixan::_VDC dc, int x, int y) = 0;
    // Lines through the points (at least 2); the current position is neither used nor moved.
    virtual bool polyline(pixan::_VDC dc, const POINT* points, int count) = 0;
    // Lines from the current position through the points; the last becomes current.
    virtual bool polylineTo(pixan::_VDC dc, const POINT* points, DWORD count) = 0;
    // Cubic Bézier curves: a start point, then three points (two controls and an
    // end) for each curve, so 1 + 3n points.
    virtual bool polyBezier(pixan::_VDC dc, const POINT* points, DWORD count) = 0;
    // Curves from the current position: three points each; the last becomes current.
    virtual bool polyBezierTo(pixan::_VDC dc, const POINT* points, DWORD count) = 0;

    // --- Filled shapes -------------------------------------------------------------------
    // Outlined with the pen and filled with the brush; the right and bottom edges
    // are outside the shape (with the null pen the shape is one pixel smaller).
    virtual bool rectangle(pixan::_VDC dc, int left, int top, int right, int bottom) = 0;
    virtual bool roundRect(pixan::_VDC dc, int left, int top, int right, int bottom, int width, int height) = 0;
    virtual bool ellipse(pixan::_VDC dc, int left, int top, int right, int bottom) = 0;
    // A closed polygon of at least 2 points, filled by the polygon fill mode.
    virtual bool polygon(pixan::_VDC dc, const POINT* points, int count) = 0;
    // Fill a rectangle with a brush (pen, selected brush and raster operation unused).
    virtual int fillRect(pixan::_VDC dc, const RECT& rect, pixan::HBRUSH brush) = 0;
    // A one-pixel frame of the brush just inside the rectangle.
    virtual int frameRect(pixan::_VDC dc, const RECT& rect, pixan::HBRUSH brush) = 0;
    // Inverts every pixel of the rectangle.
    virtual bool invertRect(pixan::_VDC dc, const RECT& rect) = 0;
    // The dotted focus frame, drawn by XOR: drawing it twice takes it away.
    virtual bool drawFocusRect(pixan::_VDC dc, const RECT& rect) = 0;
    virtual bool fillRgn(pixan::_VDC dc, pixan::HRGN region, pixan::HBRUSH brush) = 0;
    // Sets one pixel; answers the colour set, CLR_INVALID on failure.
    virtual COLORREF setPixel(pixan::_VDC dc, int x, int y, COLORREF colour) = 0;

    // --- Block transfers ---------------------------------------------------------------
    // Fills a rectangle with the selected brush combined with the destination by a
    // raster operation that uses no source (PATCOPY, PATINVERT, DSTINVERT,
    // BLACKNESS, WHITENESS, ...). Negative sizes extend to the left or up.
    virtual bool patBlt(pixan::_VDC dc, int x, int y, int width, int height, DWORD rop) = 0;
    // Copies a block of `source` (its selected bitmap when it is a memory context)
    // to `dc` by a raster operation (SRCCOPY, SRCINVERT, SRCAND, SRCPAINT, ...).
    virtual bool bitBlt(pixan::_VDC dc, int x, int y, int width, int height, pixan::_VDC source, int sourceX,
                        int sourceY, DWORD rop) = 0;
    virtual bool stretchBlt(pixan::_VDC dc, int x, int y, int width, int height, pixan::_VDC source, int sourceX,
                            int sourceY, int sourceWidth, int sourceHeight, DWORD rop) = 0;

    // --- Text -------------------------------------------------------------------------
    // A line of text at (x, y) placed by the text alignment, in the text colour,
    // on a background box when the background mode is OPAQUE.
    virtual bool textOut(pixan::_VDC dc, int x, int y, const char16_t* text, int count) = 0;
    // The same with options: ETO_OPAQUE fills `rect` with the background colour,
    // ETO_CLIPPED clips the text to it. `dx` (may be null) gives each advance.
    virtual bool extTextOut(pixan::_VDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text,
                            UINT count, const int* dx) = 0;
    // Text laid out in a rectangle by DT_ flags (see gdi/text_metrics.h); answers
    // the height of the text (from rect->top to its bottom with DT_VCENTER or
    // DT_BOTTOM), 0 on failure. DT_CALCRECT draws nothing and sets the rectangle's
    // right and bottom to what the text needs.
    virtual int drawText(pixan::_VDC dc, const char16_t* text, int count, RECT* rect, UINT format) = 0;
    virtual bool getTextExtentPoint32(pixan::_VDC dc, const char16_t* text, int count, SIZE* size) = 0;
    virtual bool getTextMetrics(pixan::_VDC dc, TEXTMETRIC* metrics) = 0;
    // Copies the face name of the selected font (at most `count` units with the
    // NUL) and answers the units copied; with a null buffer, the length with the NUL.
    virtual int getTextFace(pixan::_VDC dc, int count, char16_t* face) = 0;

    // --- Printing ---------------------------------------------------------------------
    // A print job on a printer context: startDoc answers the job's id (> 0) or
    // SP_ERROR; pages are drawn between startPage and endPage (> 0 on success).
    virtual int startDoc(pixan::_VDC dc, const DOCINFO& document) = 0;
    virtual int startPage(pixan::_VDC dc) = 0;
    virtual int endPage(pixan::_VDC dc) = 0;
    virtual int endDoc(pixan::_VDC dc) = 0;
    virtual int abortDoc(pixan::_VDC dc) = 0;

  protected:
    ~IVirtualGdi() = default;
};
