/*
 * Measures title text and places it in an area. layOutTitleText takes the widest line from
 * titleWidthOf and multiplies the line height by the number of lines, then hands each axis
 * separately to place. Both measurements build their metrics through logFontOf from the font's own
 * height, so width and height describe the same font.
 */
#include "title_layout.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/text_metrics.h"

namespace schemamodel {

LOGFONT logFontOf(const tavo::Font& font, std::int32_t height) {
    LOGFONT f;
    // A negative lfHeight asks for a character height, not a cell height; abs makes the sign of
    // the input irrelevant.
    f.lfHeight = -std::abs(height);
    f.lfWeight = font.weight;
    f.lfItalic = font.italic;
    f.lfUnderline = font.underline;
    f.lfStrikeOut = font.strikeOut;
    const auto face = font.faceName.view();
    // A longer face name is cut so that the last element stays free for the terminating null.
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), f.lfFaceName);
    return f;
}

namespace {
platform::FontMetrics metricsOf(const tavo::Font& font) {
    return platform::FontMetrics::of(logFontOf(font, font.height));
}

// Places a run of `size` in [from, to) by the alignment, cut to the range unless
// told otherwise.
void place(std::int32_t from, std::int32_t to, std::int32_t size, std::int32_t align, bool cut, std::int32_t& begin,
           std::int32_t& end) {
    // A range of 10 to 50 has room 40, so a run of 30 lands at 10 to 40 for alignment 0, 15 to 45
    // for 1 and 20 to 50 for 2. An uncut run of 60 makes room minus size negative: centred it
    // spans 0 to 60, standing out equally on both sides.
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

std::int32_t titleHeightOf(const tavo::Font& font) { return metricsOf(font).height; }

// The views point into the text, which must outlive them. Empty text yields one empty line and
// "a\n" yields "a" and an empty line, so the result is never empty and a trailing break adds to
// the height.
std::vector<std::u16string_view> titleLinesOf(const orsa::BasicString& text) {
    // "\r\n", "\n" and "\r" each end a line, as the text drawing reads them.
    std::vector<std::u16string_view> lines;
    const std::u16string_view all = text.view();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != u'\r' && all[i] != u'\n') continue;
        lines.push_back(all.substr(begin, i - begin));
        // Steps over the second half of "\r\n", which would otherwise count as an extra empty
        // line.
        if (all[i] == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ++i;
        begin = i + 1;
    }
    lines.push_back(all.substr(begin));
    return lines;
}

std::int32_t titleWidthOf(const orsa::BasicString& text, const tavo::Font& font) {
    const platform::FontMetrics metrics = metricsOf(font);
    LONG widest = 0;
    for (std::u16string_view line : titleLinesOf(text)) widest = std::max(widest, metrics.width(line));
    return widest;
}

tavo::Rect layOutTitleText(const orsa::BasicString& text, const tavo::Font& font, const tavo::Rect& area,
                           std::int32_t hAlign, std::int32_t vAlign, bool cutToArea) {
    tavo::Rect r;
    place(area.left, area.right, titleWidthOf(text, font), hAlign, cutToArea, r.left, r.right);
    const auto lines = static_cast<std::int32_t>(titleLinesOf(text).size());
    place(area.top, area.bottom, titleHeightOf(font) * lines, vAlign, cutToArea, r.top, r.bottom);
    return r;
}

orsa::BasicString displayedText(const tavo::LocalWString& title, const orsa::BasicString& language) {
    if (!language.empty()) {
        orsa::BasicString text = title.getString(language);
        if (!text.empty()) return text;
    }
    orsa::BasicString text = title.getString(u"#");
    if (!text.empty()) return text;
    return title.entries().empty() ? orsa::BasicString() : title.entries().front().second;
}

}  // namespace schemamodel
