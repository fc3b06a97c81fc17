/*
 * Keeps an area as rectangles in horizontal bands and combines two areas by a logical rule.
 * Combining cuts the plane at the edges of both inputs, decides for each cell whether it belongs
 * to the result, then joins neighbouring cells and bands, so that equal areas end as the same
 * list. The type and the overlap test rest on that list, and a shift leaves its form intact. Edges
 * are half-open: left and top belong to a rectangle, right and bottom do not.
 */
#include "gdi/rect_region.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

using Span = std::pair<LONG, LONG>;  // [first, second) on x

struct Band {
    LONG top;
    LONG bottom;
    std::vector<Span> spans;
};

// A cell in neither region gives false in every mode, so the gaps between rectangles never enter a
// result.
bool applies(int mode, bool inFirst, bool inSecond) {
    switch (mode) {
        case RGN_AND: return inFirst && inSecond;
        case RGN_OR: return inFirst || inSecond;
        case RGN_XOR: return inFirst != inSecond;
        case RGN_DIFF: return inFirst && !inSecond;
        default: return inFirst;  // RGN_COPY
    }
}

// The spans of the rectangles that cover the whole band [top, bottom): in the
// canonical form a rectangle either covers a band of the combined edges or misses it.
std::vector<Span> spansIn(const std::vector<RECT>& rects, LONG top, LONG bottom) {
    std::vector<Span> spans;
    for (const RECT& r : rects)
        if (r.top <= top && r.bottom >= bottom) spans.push_back({r.left, r.right});
    return spans;
}

bool covers(const std::vector<Span>& spans, LONG x) {
    return std::any_of(spans.begin(), spans.end(), [x](const Span& s) { return s.first <= x && x < s.second; });
}

}  // namespace

// Corners may come in any order. A rectangle without width or height leaves the list empty, which
// makes it the null region.
RectRegion::RectRegion(const RECT& rect) {
    RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
           std::max(rect.top, rect.bottom)};
    if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

RectRegion RectRegion::combine(const RectRegion& first, const RectRegion& second, int mode) {
    std::vector<LONG> ys;
    for (const auto* region : {&first, &second})
        for (const RECT& r : region->rects_) {
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Band> bands;
    // For (0,0,10,10) or (5,5,15,15) the edges 0, 5, 10, 15 give three bands with the spans 0-10,
    // 0-15 and 5-15. With fewer than two edges the loop does not run and the result is empty.
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const LONG top = ys[i], bottom = ys[i + 1];
        const std::vector<Span> a = spansIn(first.rects_, top, bottom);
        const std::vector<Span> b = spansIn(second.rects_, top, bottom);
        std::vector<LONG> xs;
        for (const auto* spans : {&a, &b})
            for (const Span& s : *spans) {
                xs.push_back(s.first);
                xs.push_back(s.second);
            }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

        std::vector<Span> spans;
        for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
            if (!applies(mode, covers(a, xs[j]), covers(b, xs[j]))) continue;
            // Touching cells become one span; without this the middle band of that example would
            // stay as three rectangles.
            if (!spans.empty() && spans.back().second == xs[j])
                spans.back().second = xs[j + 1];
            else
                spans.push_back({xs[j], xs[j + 1]});
        }
        if (spans.empty()) continue;
        // Empty bands are skipped above, so the edges must be compared too: equal spans at 0-5 and
        // 8-12 are not neighbours and stay apart.
        if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans)
            bands.back().bottom = bottom;
        else
            bands.push_back(Band{top, bottom, std::move(spans)});
    }

    RectRegion out;
    for (const Band& band : bands)
        for (const Span& s : band.spans) out.rects_.push_back(RECT{s.first, band.top, s.second, band.bottom});
    return out;
}

int RectRegion::type() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT RectRegion::box() const {
    if (rects_.empty()) return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool RectRegion::contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [x, y](const RECT& r) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; });
}

bool RectRegion::overlaps(const RECT& rect) const {
    // Rectangles that merely share an edge do not overlap, since their intersection has no area.
    return !intersected(RectRegion(rect)).empty();
}

void RectRegion::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

}  // namespace platform
