// Where a title's text sits inside its area. The metrics are fixed so that layouts
// can be checked exactly: a font of height h (kDefaultTitleHeight when the font
// gives none) is h units high and every character is max(1, h / 2) units wide. The
// text is one line, aligned in the area by the element's alignments and cut to the
// area; an empty text gives a zero-width rectangle.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "schemamodel/base_values.h"
#include "tavo/geometry.h"

namespace schemamodel {

inline constexpr std::int32_t kDefaultTitleHeight = 12;

std::int32_t titleHeightOf(const tavo::Font& font);
std::int32_t titleWidthOf(const orsa::BasicString& text, const tavo::Font& font);
// Alignments: 0 left/top, 1 centre, 2 right/bottom. Without `cutToArea` the text
// keeps its full size and may stand out of the area (bounding rectangles).
tavo::Rect layOutTitleText(const orsa::BasicString& text, const tavo::Font& font, const tavo::Rect& area,
                           std::int32_t hAlign, std::int32_t vAlign, bool cutToArea = true);

}  // namespace schemamodel
