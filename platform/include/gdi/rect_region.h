// A region made of rectangles: the shape of region objects and clip regions.
//
// It is kept in one canonical form, so that equal areas compare equal: disjoint
// rectangles in bands from top to bottom, left to right within a band, with
// touching spans of a band merged and equal neighbouring bands merged. Rectangles
// are half-open: {0, 0, 2, 1} holds the pixels (0, 0) and (1, 0).
#pragma once

#include <vector>

#include "win/gdi_types.h"

#define PIXAN_REGION_API __attribute__((visibility("default")))

namespace platform {

class PIXAN_REGION_API RectRegion {
  public:
    RectRegion() = default;
    // The rectangle, normalised; nothing when it is empty.
    explicit RectRegion(const RECT& rect);

    static RectRegion combine(const RectRegion& first, const RectRegion& second, int mode);
    RectRegion intersected(const RectRegion& other) const { return combine(*this, other, RGN_AND); }

    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int type() const;
    // The bounding box; all zero when empty.
    RECT box() const;
    bool contains(int x, int y) const;
    bool overlaps(const RECT& rect) const;
    void offset(int dx, int dy);

    friend bool operator==(const RectRegion&, const RectRegion&) = default;

  private:
    std::vector<RECT> rects_;
};

}  // namespace platform
