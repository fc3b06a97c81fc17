// The device's text drawing: a text laid out in a rectangle, drawn in a colour that
// comes as a colour object, by a record of layout options. It draws through the
// process's drawing interface and puts back the text colour and background mode it
// changes.
#pragma once

#include <cstdint>

#include "pixan/handles.h"
#include "win/gdi_types.h"

#define PIXAN_DEVICE_TEXT_API __attribute__((visibility("default")))

namespace platform {

// What a text is drawn with. The device knows the kinds below; a caller builds one
// on its stack for the call.
class ColorSource {
  public:
    virtual ~ColorSource() = default;
};

// One plain colour, 0xAARRGGBB.
class ArgbColorSource : public ColorSource {
  public:
    explicit ArgbColorSource(std::uint32_t argb) : argb_(argb) {}
    // Fully opaque, with the red, green and blue of a device colour.
    static ArgbColorSource opaque(COLORREF colour) {
        return ArgbColorSource(0xFF000000u | (std::uint32_t{GetRValue(colour)} << 16) |
                               (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour));
    }
    std::uint32_t argb() const { return argb_; }
    std::uint8_t alpha() const { return static_cast<std::uint8_t>(argb_ >> 24); }
    // The colour as the drawing interface takes it (the alpha left out).
    COLORREF deviceColour() const {
        return RGB(static_cast<BYTE>(argb_ >> 16), static_cast<BYTE>(argb_ >> 8), static_cast<BYTE>(argb_));
    }

  private:
    std::uint32_t argb_;
};

// How the text is laid out in its rectangle. {0, 0, 1, 1, 0, 0, 4} is one line at
// the rectangle's top-left, '&' drawn as it is.
struct TextOptions {
    std::int32_t horizontalAlignment = 0;  // 0 left, 1 centre, 2 right
    std::int32_t verticalAlignment = 0;    // 0 top, 1 middle, 2 bottom
    std::uint8_t singleLine = 1;           // line breaks in the text are not followed
    std::uint8_t noPrefix = 1;             // '&' is not read as a mnemonic mark
    std::uint8_t wordBreak = 0;            // lines too wide are broken between words
    std::int32_t reserved = 0;
    std::int32_t smoothing = 4;  // how glyph edges are smoothed; the recording interface draws them alike
};

// The drawText format of a set of options.
PIXAN_DEVICE_TEXT_API UINT textFormatOf(const TextOptions& options);

// Draws `text` (`length` units, -1 up to the NUL) into `rect` on `dc` with the font
// selected there, on a transparent background. A colour of alpha 0 draws nothing.
// False, and nothing drawn, when the colour object is of a kind the device does not
// know.
PIXAN_DEVICE_TEXT_API bool drawTextInRect(pixan::_VDC dc, const char16_t* text, int length, const RECT& rect,
                                          const ColorSource& colour, const TextOptions& options);

}  // namespace platform
