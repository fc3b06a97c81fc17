// The spatial grid gives exactly the keys whose rectangles meet a query, each once,
// whatever the rectangles' size, sign or moves, compared with a scan of them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "control/flowchart/itemindex/SpatialGrid.h"

namespace drafel::testing {
namespace {

// Checks the grid against a plain model: a std::map holds the same keys and rectangles, and a
// linear scan of it gives the expected answer to each random query. Random supplies rectangles,
// keys and choices from a fixed seed, so a failing step number points to the same state on the
// next run. Edges count as part of a rectangle, so {0, 0, 10, 10} and {10, 10, 20, 20} meet at
// their shared corner.
bool meet(const tavo::Rect& a, const tavo::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

class Random {
  public:
    std::int32_t below(std::int32_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The shift drops the low bits, which repeat quickly in a generator modulo a power of two,
        // and leaves 31, so the result fits an int32. The bound must be above zero.
        return static_cast<std::int32_t>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }
    // Mostly item-sized, some long (past the bucket limit), some across zero.
    tavo::Rect rect() {
        // Corners run from -1500 to 4499. Each draw advances the shared state, so reordering these
        // lines changes the whole sequence.
        const std::int32_t x = below(6000) - 1500, y = below(6000) - 1500;
        const bool longOne = below(10) == 0;
        const std::int32_t w = longOne ? below(5000) : below(300), h = longOne ? below(40) : below(200);
        return {x, y, x + w, y + h};
    }

  private:
    std::uint64_t state_ = 12345;
};

std::vector<std::uint32_t> scan(const std::map<std::uint32_t, tavo::Rect>& placed, const tavo::Rect& query) {
    std::vector<std::uint32_t> keys;
    // The map iterates in ascending key order, so the result is already sorted.
    for (const auto& [key, rect] : placed)
        if (meet(rect, query)) keys.push_back(key);
    return keys;
}

TEST(SpatialGridTest, AQueryGivesExactlyTheRectanglesItMeetsAfterPlacesMovesAndRemovals) {
    Random random;
    SpatialGrid grid;
    std::map<std::uint32_t, tavo::Rect> placed;
    for (std::uint32_t key = 0; key < 600; ++key) {
        const tavo::Rect rect = random.rect();
        grid.place(key, rect);
        placed[key] = rect;
    }
    std::vector<std::uint32_t> found;
    for (int step = 0; step < 3000; ++step) {
        const auto key = static_cast<std::uint32_t>(random.below(600));
        // Cases 2 and 3 both query, about half the steps. A removal may hit a key that is already
        // gone, and a place may move a key or bring it back.
        switch (random.below(4)) {
            case 0:
                grid.remove(key);
                placed.erase(key);
                break;
            case 1: {
                const tavo::Rect rect = random.rect();
                grid.place(key, rect);
                placed[key] = rect;
                break;
            }
            default: {
                // Queries of every size: a point, an item, a view, the whole plane.
                const tavo::Rect base = random.rect();
                // Growth 0 queries a single point; 20000 reaches past every generated rectangle,
                // whose far edges stay below 9500.
                const std::int32_t grow = std::vector<std::int32_t>{0, 30, 900, 20000}[random.below(4)];
                const tavo::Rect query{base.left - grow, base.top - grow, base.left + grow, base.top + grow};
                grid.query(query, found);
                // Sorting makes the grid's order irrelevant but keeps duplicates, so a key
                // reported twice fails the comparison.
                std::sort(found.begin(), found.end());
                ASSERT_EQ(found, scan(placed, query)) << "step " << step;
            }
        }
    }
}

TEST(SpatialGridTest, EdgesAndCornersMeetAndAnEmptyRectangleIsLeftOut) {
    SpatialGrid grid;
    grid.place(1, {0, 0, 10, 10});
    grid.place(2, {-300, -300, -256, -256});  // across a bucket edge below zero
    grid.place(3, {20, 0, 10, 10});           // empty: left out
    std::vector<std::uint32_t> found;
    grid.query({10, 10, 20, 20}, found);
    EXPECT_EQ(found, std::vector<std::uint32_t>{1}) << "a shared corner meets";
    // The vector still holds key 1 here, so a query has to replace the old contents.
    grid.query({-256, -256, -256, -256}, found);
    EXPECT_EQ(found, std::vector<std::uint32_t>{2});
    // Starts one unit past key 1's right edge and spans x = 20, where key 3 was placed.
    grid.query({11, 0, 30, 10}, found);
    EXPECT_TRUE(found.empty());
    grid.place(1, {500, 500, 510, 510});
    grid.query({0, 0, 10, 10}, found);
    EXPECT_TRUE(found.empty()) << "a moved rectangle leaves its old buckets";
}

}  // namespace
}  // namespace drafel::testing
