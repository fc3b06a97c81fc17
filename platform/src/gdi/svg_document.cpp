/*
 * Builds an SVG file as text from parts gathered in any order. Markup collects in a body and
 * definitions in a list of their own, because a definition may be asked for in the middle of
 * drawing; finishing writes the header, the definitions, the background and the body in that
 * order. Ids follow the order in which contents are first defined, so finishing must come after
 * the drawing.
 */
#include "svg_document.h"

#include <cmath>
#include <cstdio>

namespace platform::svg {

std::string number(double value) {
    // Small negative values would otherwise print as "-0.000" and end as "-0".
    if (std::fabs(value) < 0.0005) return "0";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer);
    while (text.back() == '0') text.pop_back();
    // The decimal point stops the stripping of zeros, so "100.000" becomes "100." and then "100",
    // not "1".
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string colourText(COLORREF colour) {
    // Seven characters and the terminator. Red is the low byte of a COLORREF, so 0x0080FF gives
    // "#ff8000".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return buffer;
}

namespace {

void appendEscaped(std::string& out, char32_t c) {
    switch (c) {
        case '&': out += "&amp;"; return;
        case '<': out += "&lt;"; return;
        case '>': out += "&gt;"; return;
        case '"': out += "&quot;"; return;
        case '\'': out += "&apos;"; return;
        default: break;
    }
    // Tabs and line breaks become spaces here as well, and so does half of a surrogate pair left
    // on its own.
    if (c < 0x20 || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF) c = ' ';
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example U+20AC becomes the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string escaped(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high half followed by a low half is joined and both units are consumed: D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        appendEscaped(out, c);
    }
    return out;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            out += c;  // already UTF-8
        else
            appendEscaped(out, static_cast<char32_t>(c));
    }
    return out;
}

std::string Document::define(const std::string& element, const std::string& attributes, const std::string& content) {
    // The line breaks keep the three parts apart, so that text moved from one part to the next
    // gives another key.
    const std::string key = element + '\n' + attributes + '\n' + content;
    auto it = ids_.find(key);
    if (it != ids_.end()) return it->second;
    // The number counts definitions of all elements together, so ids such as c1 and p2 never share
    // a number. The size must be read before the new entry goes in.
    const std::string id = element.substr(0, 1) + std::to_string(ids_.size() + 1);
    ids_.emplace(key, id);
    defs_ += "<" + element + " id=\"" + id + "\"" + (attributes.empty() ? "" : " " + attributes) + ">" + content +
             "</" + element + ">\n";
    return id;
}

std::string Document::finish(const SvgCanvas& canvas) const {
    const std::string w = std::to_string(canvas.width);
    const std::string h = std::to_string(canvas.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\">\n";
    if (!defs_.empty()) out += "<defs>\n" + defs_ + "</defs>\n";
    if (canvas.background)
        out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + colourText(*canvas.background) + "\"/>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

}  // namespace platform::svg
