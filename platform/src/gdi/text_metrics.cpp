/*
 * Lays out text without asking a real font: every character takes the same advance, and all sizes
 * derive from a LOGFONT. FontMetrics::of computes the metrics, and textOf turns a pointer and
 * count into a view. layOutText then strips prefixes, splits the text into paragraphs, optionally
 * wraps and shortens the lines, and places each one in the rectangle. Wrapping and shortening go
 * through LineBreaker, so they measure with the same tab rule that later sets the line widths.
 * Nothing is kept between calls.
 */
#include "gdi/text_metrics.h"

#include <algorithm>

namespace platform {

namespace {

constexpr LONG kDefaultHeight = 16;
constexpr LONG kTabAdvances = 8;
constexpr std::u16string_view kEllipsis = u"...";

// "&x" shows as "x" (the system underlines it) and "&&" as "&".
std::u16string withoutPrefixes(std::u16string_view text) {
    std::u16string out;
    // On '&' the index moves on, so the unit behind it is copied unseen: "A && &B" becomes "A &
    // B". A '&' at the very end has nothing behind it and vanishes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            out += text[i];
        else if (++i < text.size())
            out += text[i];
    }
    return out;
}

std::vector<std::u16string> paragraphsOf(std::u16string_view text) {
    // Starts with one paragraph, so text without breaks yields one entry and a trailing break
    // yields an empty last one: "a\n" gives "a" and "".
    std::vector<std::u16string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            // "\r\n" counts as one break; without the extra step it would leave an empty paragraph
            // between the lines.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

// Holds the metrics by reference, so it must not outlive them.
class LineBreaker {
  public:
    LineBreaker(const FontMetrics& metrics, bool tabs, LONG maxWidth)
        : metrics_(metrics), tabs_(tabs), maxWidth_(maxWidth) {}

    LONG width(std::u16string_view text) const {
        return tabs_ ? metrics_.widthExpandingTabs(text) : metrics_.width(text);
    }

    // Greedy breaking at spaces: a line takes words while they fit.
    std::vector<std::u16string> wrap(const std::u16string& paragraph) const {
        // With an advance of 10 and a limit of 50, "ab cd efgh" gives "ab cd" (exactly 50 fits)
        // and "efgh". An empty paragraph still gives one empty line, which keeps blank lines in
        // the layout.
        std::vector<std::u16string> lines;
        std::u16string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t wordStart = i;
            while (wordStart < paragraph.size() && paragraph[wordStart] == u' ') ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != u' ') ++wordEnd;
            if (wordStart == wordEnd) {  // only spaces are left
                // A paragraph of spaces alone keeps them as its line; behind a word, trailing
                // spaces are dropped.
                if (line.empty() && lines.empty()) line = paragraph.substr(i);
                break;
            }
            const std::u16string candidate = line + paragraph.substr(i, wordEnd - i);
            // The test for an empty line lets a word wider than the limit stand alone and
            // overflow, instead of pushing empty lines.
            if (!line.empty() && width(candidate) > maxWidth_) {
                lines.push_back(line);
                // The spaces at the break belong to neither line, so the new line starts at the
                // word itself.
                line = paragraph.substr(wordStart, wordEnd - wordStart);
            } else {
                line = candidate;
            }
            i = wordEnd;
        }
        lines.push_back(line);
        return lines;
    }

    std::u16string ellipsized(const std::u16string& line) const {
        if (width(line) <= maxWidth_) return line;
        // Drops one more unit from the end each time until the rest plus the dots fits. If not
        // even the bare dots fit, they are returned anyway and exceed the limit.
        for (std::size_t keep = line.size(); keep-- > 0;) {
            std::u16string cut = line.substr(0, keep) + std::u16string(kEllipsis);
            if (width(cut) <= maxWidth_) return cut;
        }
        return std::u16string(kEllipsis);
    }

  private:
    const FontMetrics& metrics_;
    bool tabs_;
    LONG maxWidth_;
};

}  // namespace

FontMetrics FontMetrics::of(const LOGFONT& font) {
    FontMetrics m;
    // The sign of lfHeight makes no difference here: -20 and 20 both give 20, and zero picks the
    // default.
    m.height = font.lfHeight == 0 ? kDefaultHeight : (font.lfHeight < 0 ? -font.lfHeight : font.lfHeight);
    m.descent = m.height / 5;
    m.ascent = m.height - m.descent;
    // Without a given width the advance is three fifths of the height, rounded up: height 16 gives
    // (48 + 4) / 5 = 10.
    m.advance = font.lfWidth > 0 ? font.lfWidth : (3 * m.height + 4) / 5;
    if (font.lfWeight >= FW_SEMIBOLD) m.advance += 1;
    return m;
}

LONG FontMetrics::width(std::u16string_view text) const { return static_cast<LONG>(text.size()) * advance; }

LONG FontMetrics::widthExpandingTabs(std::u16string_view text) const {
    const LONG stop = kTabAdvances * advance;
    LONG x = 0;
    // A tab moves to the next multiple of the stop, even from a stop itself: with a stop of 80, x
    // = 30 goes to 80 and x = 80 to 160. A zero stop would divide by zero, hence the test.
    for (char16_t c : text) x = (c == u'\t' && stop > 0) ? (x / stop + 1) * stop : x + advance;
    return x;
}

TEXTMETRIC FontMetrics::textMetrics(const LOGFONT& font) const {
    TEXTMETRIC tm;
    tm.tmHeight = height;
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    tm.tmAveCharWidth = advance;
    tm.tmMaxCharWidth = advance;
    tm.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = u' ';
    tm.tmLastChar = u'\xFFFC';
    tm.tmDefaultChar = u'?';
    tm.tmBreakChar = u' ';
    tm.tmItalic = font.lfItalic;
    tm.tmUnderlined = font.lfUnderline;
    tm.tmStruckOut = font.lfStrikeOut;
    tm.tmPitchAndFamily = font.lfPitchAndFamily;
    tm.tmCharSet = font.lfCharSet;
    return tm;
}

TextLayout layOutText(const FontMetrics& metrics, std::u16string_view text, const RECT& rect, UINT format) {
    const std::u16string shown = (format & DT_NOPREFIX) ? std::u16string(text) : withoutPrefixes(text);
    const bool single = format & DT_SINGLELINE;
    const LineBreaker breaker(metrics, format & DT_EXPANDTABS, rect.right - rect.left);

    std::vector<std::u16string> lines;
    if (!shown.empty()) {
        for (const std::u16string& paragraph : single ? std::vector<std::u16string>{shown} : paragraphsOf(shown)) {
            // DT_SINGLELINE wins over DT_WORDBREAK; line breaks then stay in the one line as
            // ordinary characters.
            if (format & DT_WORDBREAK && !single) {
                for (std::u16string& line : breaker.wrap(paragraph)) lines.push_back(std::move(line));
            } else {
                lines.push_back(paragraph);
            }
        }
    }
    // All three ellipsis flags cut at the end of the line, and this runs after wrapping, so an
    // overlong single word is shortened too.
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (std::u16string& line : lines) line = breaker.ellipsized(line);

    const LONG lineHeight = metrics.height;
    LONG top = rect.top;
    // Vertical placement only applies to single-line text; when both flags are set, DT_BOTTOM
    // wins.
    const bool placedVertically = single && (format & (DT_VCENTER | DT_BOTTOM));
    if (single && (format & DT_BOTTOM))
        top = rect.bottom - lineHeight;
    else if (single && (format & DT_VCENTER))
        top = rect.top + (rect.bottom - rect.top - lineHeight) / 2;

    TextLayout layout;
    LONG widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LONG width = breaker.width(lines[i]);
        widest = std::max(widest, width);
        LONG left = rect.left;
        if (format & DT_CENTER)
            left = rect.left + (rect.right - rect.left - width) / 2;
        else if (format & DT_RIGHT)
            left = rect.right - width;
        const LONG y = top + static_cast<LONG>(i) * lineHeight;
        layout.lines.push_back(TextLine{lines[i], RECT{left, y, left + width, y + lineHeight}});
    }
    const LONG allLines = static_cast<LONG>(lines.size()) * lineHeight;
    layout.bounds = RECT{rect.left, rect.top, rect.left + widest, rect.top + allLines};
    // For a placed line the answer runs from the top of the rectangle to the bottom of the line:
    // 40 high with a line of 16 centred puts top at 12 and answers 28. Otherwise it is the height
    // of all lines.
    layout.answer = (placedVertically && !lines.empty() && !(format & DT_CALCRECT)) ? top + lineHeight - rect.top
                                                                                    : allLines;
    return layout;
}

std::u16string_view textOf(const char16_t* text, int count) {
    if (!text) return {};
    // A count of -1 means the text ends at its terminator; other negative counts and zero give an
    // empty view.
    if (count == -1) return std::u16string_view(text);
    return count > 0 ? std::u16string_view(text, static_cast<std::size_t>(count)) : std::u16string_view();
}

}  // namespace platform
