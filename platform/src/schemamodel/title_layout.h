// Where a title's text sits inside its area, measured with the drawing layer's
// fixed metrics (gdi/text_metrics.h), so that the model lays out exactly what the
// drawing layer draws: one line, placed as drawText places a single line by the
// element's alignments, and cut to the area. An empty text gives a zero-width
// rectangle.
#pragma once

#include <string_view>
#include <vector>

#include <cstdint>

#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/local_string.h"
#include "win/gdi_types.h"

namespace schemamodel {

// The drawing layer's font for `font` at `height` units (the font's own height
// when 0 is not given; 0 leaves the layer's default height).
LOGFONT logFontOf(const tavo::Font& font, std::int32_t height);
std::int32_t titleHeightOf(const tavo::Font& font);
// The width of a title's widest line; its lines end at "\r\n", "\n" or "\r".
std::int32_t titleWidthOf(const orsa::BasicString& text, const tavo::Font& font);
std::vector<std::u16string_view> titleLinesOf(const orsa::BasicString& text);
// Alignments: 0 left/top, 1 centre, 2 right/bottom. Without `cutToArea` the text
// keeps its full size and may stand out of the area (bounding rectangles).
tavo::Rect layOutTitleText(const orsa::BasicString& text, const tavo::Font& font, const tavo::Rect& area,
                           std::int32_t hAlign, std::int32_t vAlign, bool cutToArea = true);

// The text a multi-language title shows: its text in `language` when it has one,
// else its "#" text, else its first text.
orsa::BasicString displayedText(const tavo::LocalWString& title, const orsa::BasicString& language);

}  // namespace schemamodel
