#include "title_layout.h"

#include <algorithm>
#include <cstdlib>

namespace schemamodel {

std::int32_t titleHeightOf(const tavo::Font& font) {
    return font.height != 0 ? std::abs(font.height) : kDefaultTitleHeight;
}

std::int32_t titleWidthOf(const orsa::BasicString& text, const tavo::Font& font) {
    const std::int64_t advance = std::max(1, titleHeightOf(font) / 2);
    return static_cast<std::int32_t>(std::min<std::int64_t>(advance * text.length(), INT32_MAX / 2));
}

namespace {
// Places a run of `size` in [from, to) by the alignment, cut to the range.
void place(std::int32_t from, std::int32_t to, std::int32_t size, std::int32_t align, bool cut, std::int32_t& begin,
           std::int32_t& end) {
    const std::int32_t room = std::max(0, to - from);
    if (cut) size = std::min(size, room);
    switch (align) {
        case 0: begin = from; break;
        case 2: begin = from + room - size; break;
        default: begin = from + (room - size) / 2; break;
    }
    end = begin + size;
}
}  // namespace

tavo::Rect layOutTitleText(const orsa::BasicString& text, const tavo::Font& font, const tavo::Rect& area,
                           std::int32_t hAlign, std::int32_t vAlign, bool cutToArea) {
    tavo::Rect r;
    place(area.left, area.right, titleWidthOf(text, font), hAlign, cutToArea, r.left, r.right);
    place(area.top, area.bottom, titleHeightOf(font), vAlign, cutToArea, r.top, r.bottom);
    return r;
}

}  // namespace schemamodel
