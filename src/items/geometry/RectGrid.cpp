/*
 * Answers which rectangles meet an area without testing the whole list. The constructor fixes the
 * bucket size from the bounds of all boxes, then packs the positions of each bucket's rectangles
 * into one shared array, with the widest rectangles in a list of their own. A query turns the area
 * into a range of buckets, tests the boxes found there and the wide ones exactly, and sorts the
 * result. The grid does not follow later changes to the rectangles.
 */
#include "items/geometry/RectGrid.h"

#include <algorithm>

namespace drafel {

namespace {
// A rectangle that meets more buckets than this is tested at every query instead.
constexpr std::int64_t kWideBuckets = 64;
}  // namespace

bool closedBoxesMeet(const tavo::Rect& a, const tavo::Rect& b) {
    return std::min(a.left, a.right) <= std::max(b.left, b.right) && std::min(b.left, b.right) <= std::max(a.left, a.right) &&
           std::min(a.top, a.bottom) <= std::max(b.top, b.bottom) && std::min(b.top, b.bottom) <= std::max(a.top, a.bottom);
}

// The 64-bit coordinates keep the differences and shifts below from overflowing, even for boxes at
// opposite ends of the 32-bit range.
RectGrid::Box RectGrid::closedBox(const tavo::Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

RectGrid::RectGrid(const std::vector<tavo::Rect>& rects) {
    boxes_.reserve(rects.size());
    for (const tavo::Rect& r : rects) boxes_.push_back(closedBox(r));
    if (boxes_.empty()) return;
    Box bounds = boxes_.front();
    for (const Box& b : boxes_)
        bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                  std::max(bounds.bottom, b.bottom)};
    originX_ = bounds.left;
    originY_ = bounds.top;
    // About as many buckets as rectangles at most, so that a sparse schema stays small.
    const std::int64_t limit = std::max<std::int64_t>(1024, 4 * static_cast<std::int64_t>(boxes_.size()));
    auto count = [this](std::int64_t extent) { return (extent >> shift_) + 1; };
    while (count(bounds.right - bounds.left) * count(bounds.bottom - bounds.top) > limit) ++shift_;
    columns_ = count(bounds.right - bounds.left);
    rows_ = count(bounds.bottom - bounds.top);

    const auto forEachBucket = [this](const Box& b, auto&& visit) {
        for (std::int64_t y = (b.top - originY_) >> shift_; y <= (b.bottom - originY_) >> shift_; ++y)
            for (std::int64_t x = (b.left - originX_) >> shift_; x <= (b.right - originX_) >> shift_; ++x)
                visit(static_cast<std::size_t>(y * columns_ + x));
    };
    const auto isWide = [this](const Box& b) {
        const std::int64_t across = ((b.right - originX_) >> shift_) - ((b.left - originX_) >> shift_) + 1;
        const std::int64_t down = ((b.bottom - originY_) >> shift_) - ((b.top - originY_) >> shift_) + 1;
        return across * down > kWideBuckets;
    };
    // Counts go one slot up, so that the running sum turns them into starts: counts 2, 0, 3 become
    // 0, 2, 2, 5, and bucket k owns the entries from start k up to start k + 1.
    bucketStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (const Box& b : boxes_)
        if (!isWide(b)) forEachBucket(b, [&](std::size_t k) { ++bucketStart_[k + 1]; });
    for (std::size_t k = 1; k < bucketStart_.size(); ++k) bucketStart_[k] += bucketStart_[k - 1];
    bucketEntries_.resize(bucketStart_.back());
    // Write cursors, one per bucket, so that the starts themselves stay unchanged. This pass must
    // skip the same wide boxes as the counting pass, or a bucket would run into the next.
    std::vector<std::uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t n = 0; n < boxes_.size(); ++n) {
        const auto position = static_cast<std::uint32_t>(n);
        if (isWide(boxes_[n])) wide_.push_back(position);
        else forEachBucket(boxes_[n], [&](std::size_t k) { bucketEntries_[fill[k]++] = position; });
    }
}

bool RectGrid::bucketSpan(std::int64_t lo, std::int64_t hi, std::int64_t origin, std::int64_t count,
                          std::int64_t& first, std::int64_t& last) const {
    // Spans left of the grid end here and a low end before the origin is clamped, so no negative
    // distance is shifted. A span past the far end gives first > last.
    if (hi < origin) return false;
    first = lo < origin ? 0 : (lo - origin) >> shift_;
    last = std::min((hi - origin) >> shift_, count - 1);
    return first <= last;
}

void RectGrid::query(const tavo::Rect& area, std::vector<std::uint32_t>& positions) const {
    positions.clear();
    if (boxes_.empty()) return;
    const Box a = closedBox(area);
    const auto meets = [&a](const Box& b) {
        return b.left <= a.right && a.left <= b.right && b.top <= a.bottom && a.top <= b.bottom;
    };
    std::int64_t x0, x1, y0, y1;
    if (bucketSpan(a.left, a.right, originX_, columns_, x0, x1) && bucketSpan(a.top, a.bottom, originY_, rows_, y0, y1))
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x) {
                const std::size_t k = static_cast<std::size_t>(y * columns_ + x);
                for (std::uint32_t e = bucketStart_[k]; e < bucketStart_[k + 1]; ++e)
                    if (meets(boxes_[bucketEntries_[e]])) positions.push_back(bucketEntries_[e]);
            }
    for (const std::uint32_t w : wide_)
        if (meets(boxes_[w])) positions.push_back(w);
    // A rectangle listed in several visited buckets was added once for each; sorting brings the
    // copies together for unique and gives the ascending order.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

}  // namespace drafel
