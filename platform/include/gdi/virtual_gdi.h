// IVirtualGdi: the platform's drawing interface. It mirrors the system's drawing
// calls one for one (names in lower camel case, the same arguments, the same
// results), over the handle types of pixan. The process has one; modules get it
// from a graphics object (gdi/graphics_provider.h) and never release it.
//
// Failures answer as the system's calls do: a null handle, false, 0 or
// CLR_INVALID, and nothing changes.
#pragma once

#include "pixan/handles.h"
#include "win/gdi_types.h"

struct IVirtualGdi {
    // --- Drawing objects ---------------------------------------------------------
    // A cosmetic pen of style PS_SOLID .. PS_INSIDEFRAME; width.x 0 means one pixel.
    virtual pixan::HPEN createPenIndirect(const LOGPEN& pen) = 0;
    // A pen of type PS_COSMETIC (width 1 and a BS_SOLID brush only) or PS_GEOMETRIC
    // (any width, drawn with the brush). `styleCount` and `styleEntries` give the
    // dashes of PS_USERSTYLE and must be 0 and null for any other style.
    virtual pixan::HPEN extCreatePen(DWORD style, DWORD width, const LOGBRUSH& brush, DWORD styleCount,
                                     const DWORD* styleEntries) = 0;
    // A brush of style BS_SOLID, BS_NULL or BS_HATCHED (hatch HS_HORIZONTAL .. HS_DIAGCROSS).
    virtual pixan::HBRUSH createBrushIndirect(const LOGBRUSH& brush) = 0;
    // One of the shared stock objects (WHITE_BRUSH .. DC_PEN); null for another index.
    virtual pixan::HGDIOBJ getStockObject(int index) = 0;
    // Frees an object. False for an unknown or already deleted handle and for an
    // object still selected into a device context (which stays usable). Stock
    // objects are never freed; deleting one is a harmless success.
    virtual bool deleteObject(pixan::HGDIOBJ object) = 0;

    // --- Device contexts ------------------------------------------------------------
    // A context on a device; the driver "DISPLAY" (any case) names the screen,
    // which is the only device so far. The other arguments are ignored for it.
    virtual pixan::_VDC createDC(const char16_t* driver, const char16_t* device, const char16_t* output,
                                 const void* initData) = 0;
    // A memory context like `dc`, or like the screen when `dc` is null.
    virtual pixan::_VDC createCompatibleDC(pixan::_VDC dc) = 0;
    // Frees a context; the objects selected into it are free to delete after it.
    virtual bool deleteDC(pixan::_VDC dc) = 0;
    // One capability of the context's device (LOGPIXELSX, HORZRES, ...); 0 when unknown.
    virtual int getDeviceCaps(pixan::_VDC dc, int index) = 0;

    // --- State of a context -----------------------------------------------------------
    // Selects a pen, brush or font and returns the one of that kind it replaces.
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

    // --- Drawing ---------------------------------------------------------------------
    // Moves the current position; `previous` (may be null) gets the old one.
    virtual bool moveToEx(pixan::_VDC dc, int x, int y, POINT* previous) = 0;
    // A line with the selected pen from the current position to (x, y), which
    // becomes the current position.
    virtual bool lineTo(pixan::_VDC dc, int x, int y) = 0;

  protected:
    ~IVirtualGdi() = default;
};
