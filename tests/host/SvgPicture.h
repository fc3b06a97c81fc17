// Reading a rendered picture back: the outlines and strokes (paths of move and line
// commands) and the texts of an SVG file the host wrote, in pixels.
#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace svgpicture {

struct Box {
    double left, top, right, bottom;
};

struct Path {
    std::vector<std::pair<double, double>> points;
    bool closed = false;
    Box bounds() const {
        Box b{1e9, 1e9, -1e9, -1e9};
        for (auto [x, y] : points) {
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x);
            b.bottom = std::max(b.bottom, y);
        }
        return b;
    }
};

struct Text {
    double x, y;
    std::string text;
};

inline bool inside(const Box& inner, const Box& outer, double slack) {
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack && inner.right <= outer.right + slack &&
           inner.bottom <= outer.bottom + slack;
}

inline std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> numbers;
    static const std::regex number(R"(-?\d+(?:\.\d+)?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod(it->str()));
    return numbers;
}

// Outlines and strokes: the paths made of move and line commands (the grid's dots and
// the selection marks' pixel patterns are left out).
inline std::vector<Path> pathsOf(const std::string& svg) {
    std::vector<Path> paths;
    static const std::regex path(R"re(<path d="(M[0-9. LZ-]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it) {
        const std::string d = (*it)[1];
        std::vector<double> n = numbersIn(d);
        Path p;
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) p.points.emplace_back(n[i], n[i + 1]);
        p.closed = !d.empty() && d.back() == 'Z';
        paths.push_back(p);
    }
    return paths;
}

inline std::vector<Text> textsOf(const std::string& svg) {
    std::vector<Text> texts;
    static const std::regex text(R"re(<text x="([0-9. ]+)" y="([0-9.]+)"[^>]*>([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back({numbersIn((*it)[1]).front(), std::stod((*it)[2]), (*it)[3]});
    return texts;
}

}  // namespace svgpicture
