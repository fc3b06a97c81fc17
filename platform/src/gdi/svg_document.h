// The text of an SVG document: shared definitions (patterns, clip paths) made
// once per content, the drawing, and the number and text formats, all chosen so
// that the same drawing always gives the same bytes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "gdi/svg_writer.h"

namespace platform::svg {

// Shortest decimal with at most three places: 1.5, 2, -0.25.
std::string number(double value);
// "#rrggbb".
std::string colourText(COLORREF colour);
// UTF-8, escaped for XML text and attributes; characters XML cannot hold become spaces.
std::string escaped(std::u16string_view text);
std::string escaped(std::string_view text);

class Document {
  public:
    // The id of a definition `<element id="..." attributes>content</element>`;
    // the same element, attributes and content give the same id.
    std::string define(const std::string& element, const std::string& attributes, const std::string& content);
    void add(const std::string& markup) { body_ += markup; }
    // What `draw` adds, taken out of the drawing (for nesting it elsewhere);
    // definitions it makes stay shared.
    template <class Draw>
    std::string capture(Draw&& draw) {
        std::string outer = std::move(body_);
        body_.clear();
        draw();
        return std::exchange(body_, std::move(outer));
    }
    std::string finish(const SvgCanvas& canvas) const;

  private:
    std::map<std::string, std::string> ids_;
    std::string defs_;
    std::string body_;
};

}  // namespace platform::svg
