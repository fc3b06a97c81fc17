// A line drawing class: a family of line types that the platform's line pickers
// list and draw samples of.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"
#include "win/gdi_types.h"

struct LineClassDescription {
    GUID classId;
    GUID secondId;
    orsa::BasicString englishScriptName;
    orsa::BasicString russianScriptName;
    orsa::BasicString name;
    orsa::BasicString description;
};

struct ILineClass : IUnknown {
    static constexpr GUID iid = com::guid("54467838-4C3F-4804-B4A4-A08BFA82492D");
    virtual HRESULT describe(LineClassDescription& out) = 0;
    // Draws line type `lineType` on `dc` inside `rect`: a frame when `flag` is 0,
    // otherwise one line across the middle, `widthPixels` wide in `colour`.
    virtual HRESULT drawSample(std::int32_t lineType, pixan::_VDC dc, const tavo::Rect* rect, std::int32_t flag,
                               std::int32_t widthPixels, COLORREF colour, std::int32_t unused) = 0;
};
