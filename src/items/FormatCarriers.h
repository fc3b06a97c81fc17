// The platform's format carriers as items see them: a carrier collects or hands
// out the colours and font (IFormatCarrier) or the picture (IPictureCarrier) of
// items. Each interface id is also the format id of its carrier kind.
#pragma once

#include "com/unknown.h"
#include "schemamodel/base_values.h"
#include "tavo/url.h"

#include "interfaces/ItemRecords.h"

namespace drafel {

struct IFormatCarrier : IUnknown {
    static constexpr GUID iid = kColorFontFormat;
    virtual void putColor(const tavo::Color& colour) = 0;
    virtual void putFont(const tavo::Font& font) = 0;
    // Replace the value in place; `fallback` is what the carrier gives when it has
    // nothing of its own.
    virtual void takeColor(tavo::Color& colour, const tavo::Color& fallback) = 0;
    virtual void takeFont(tavo::Font& font, const tavo::Font& fallback) = 0;
};

struct IPictureCarrier : IUnknown {
    static constexpr GUID iid = kPictureFormat;
    virtual void putPicture(const tavo::TqPicture& picture) = 0;
    virtual void takePicture(tavo::TqPicture& picture, const tavo::TqPicture& fallback) = 0;
};

}  // namespace drafel
