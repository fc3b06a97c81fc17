// The drawing layer's text metrics: fixed and simple, so that every layout the
// module makes from them can be checked to the unit.
//
// For a font of height h = |lfHeight| (16 when lfHeight is 0), in logical units:
//   line height (tmHeight)  h
//   ascent                  h - h / 5    (integer division)
//   descent                 h / 5
//   leading                 0, internal and external
//   advance of every UTF-16 unit: lfWidth when it is above 0, else ceil(0.6 h),
//   that is (3h + 4) / 5, plus 1 for bold (lfWeight >= FW_SEMIBOLD).
// So "Hello" in a font of lfHeight -20 is 5 x 12 = 60 wide and 20 high. Italic,
// underline and the face name change nothing. getTextExtentPoint32 and the
// strings of textOut measure this way; drawText also expands tabs (DT_EXPANDTABS)
// to the next multiple of 8 advances.
//
// drawText lays text out so:
// - Unless DT_NOPREFIX, "&&" shows as "&" and a single "&" is dropped.
// - Unless DT_SINGLELINE, "\r\n", "\n" and "\r" end lines.
// - DT_WORDBREAK (without DT_SINGLELINE) breaks a line before a word that would
//   pass the rectangle's right edge; the spaces at a break are dropped, and a word
//   wider than the rectangle stands alone on its line, too wide.
// - DT_END_ELLIPSIS (also DT_WORD_ELLIPSIS, DT_PATH_ELLIPSIS) cuts a line wider than
//   the rectangle to the longest start that fits with "..." after it ("..." alone
//   when none does).
// - Lines follow each other at the line height from the top; DT_CENTER centres a
//   line (left + (width - line width) / 2), DT_RIGHT puts it against the right
//   edge. With DT_SINGLELINE, DT_VCENTER puts the line at top + (height - line
//   height) / 2 and DT_BOTTOM at bottom - line height; without it both are ignored.
// - DT_CALCRECT keeps left and top and sets right to left + the widest line and
//   bottom to top + the height of all lines.
// - The answer is the height of all lines; with DT_VCENTER or DT_BOTTOM on one
//   line, the distance from the top to the line's bottom. Empty text has no line.
// - Unless DT_NOCLIP, what is drawn is clipped to the rectangle.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/gdi_types.h"

#define PIXAN_TEXT_API __attribute__((visibility("default")))

namespace platform {

struct PIXAN_TEXT_API FontMetrics {
    LONG height = 0;
    LONG ascent = 0;
    LONG descent = 0;
    LONG advance = 0;

    static FontMetrics of(const LOGFONT& font);
    // The width of a string, every unit one advance.
    LONG width(std::u16string_view text) const;
    // The width with tabs going to the next multiple of 8 advances.
    LONG widthExpandingTabs(std::u16string_view text) const;
    TEXTMETRIC textMetrics(const LOGFONT& font) const;
};

// One line of laid-out text and the box of its cell.
struct TextLine {
    std::u16string text;
    RECT box;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextLayout {
    std::vector<TextLine> lines;
    RECT bounds;    // what DT_CALCRECT gives
    int answer = 0;  // what drawText answers
};

PIXAN_TEXT_API TextLayout layOutText(const FontMetrics& metrics, std::u16string_view text, const RECT& rect,
                                     UINT format);

// A NUL-terminated string's length for a count of -1, else the count (0 when negative otherwise).
PIXAN_TEXT_API std::u16string_view textOf(const char16_t* text, int count);

}  // namespace platform
