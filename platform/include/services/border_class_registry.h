// The registry of border drawing classes, and a border class as the style pickers
// draw its samples.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"
#include "win/gdi_types.h"

struct IBorderClass : IUnknown {
    static constexpr GUID iid = com::guid("A12D2135-9260-47A5-9F59-9E8EB91549AA");
    // Draws a sample of border type `type`, `width` pixels wide, inside `rect`: a
    // frame when `flag` is 0, otherwise one line across the middle. E_POINTER
    // without a rectangle.
    virtual HRESULT drawSample(std::int32_t type, pixan::_VDC dc, const tavo::Rect* rect, std::int32_t flag,
                               std::int32_t width, COLORREF colour, COLORREF background) = 0;  // 3
};

struct IBorderClassRegistry : IUnknown {
    static constexpr GUID iid = com::guid("A12D2134-9260-47A5-9F59-9E8EB91549AA");
    // *out gets a new reference to the class registered under `classId`; E_FAIL (and
    // *out null) when there is none.
    virtual HRESULT getBorderClass(const GUID& classId, IBorderClass** out) = 0;  // 3
};
