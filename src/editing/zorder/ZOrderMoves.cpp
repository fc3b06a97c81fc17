/*
 * Moves the selected slots of a bottom-first list up, down or to either end and keeps each zIndex
 * in step with the new order. The selected item numbers are collected first and each is looked up
 * again before its move, because earlier moves shift positions. Item numbers therefore have to be
 * unique.
 */
#include "editing/zorder/ZOrderMoves.h"

#include <algorithm>
#include <utility>

namespace drafel {

namespace {

// The item numbers of the selected slots, bottom first or top first.
std::vector<std::size_t> selectedItems(const std::vector<ZOrderSlot>& slots, bool fromBottom) {
    std::vector<std::size_t> picked;
    for (const ZOrderSlot& slot : slots)
        if (slot.selected) picked.push_back(slot.item);
    if (!fromBottom) std::reverse(picked.begin(), picked.end());
    return picked;
}

std::size_t placeOf(const std::vector<ZOrderSlot>& slots, std::size_t item) {
    for (std::size_t at = 0; at < slots.size(); ++at)
        if (slots[at].item == item) return at;
    return slots.size();
}

// The zIndex values are swapped first and travel back with the slots, so each place keeps its
// value and only the items change: (7, z 10), (8, z 20) becomes (8, z 10), (7, z 20).
void exchange(std::vector<ZOrderSlot>& slots, std::size_t a, std::size_t b) {
    std::swap(slots[a].zIndex, slots[b].zIndex);
    std::swap(slots[a], slots[b]);
}

std::int32_t largestZIndex(const std::vector<ZOrderSlot>& slots) {
    std::int32_t largest = 0;
    // The first slot always counts, so a list of negative values such as -5 and -3 gives -3, not
    // 0.
    for (std::size_t at = 0; at < slots.size(); ++at)
        if (at == 0 || slots[at].zIndex > largest) largest = slots[at].zIndex;
    return largest;
}

}  // namespace

void applyZOrderMove(std::vector<ZOrderSlot>& slots, ZOrderMove move) {
    // The direction matters for neighbours. Moving B and C forward in A B C D starts with C: A B D
    // C, then A D B C. Starting with B would swap the two back and forth and change nothing.
    const bool fromBottom = move == ZOrderMove::backwardOne || move == ZOrderMove::toFront;
    for (std::size_t item : selectedItems(slots, fromBottom)) {
        const std::size_t at = placeOf(slots, item);
        switch (move) {
            case ZOrderMove::forwardOne:
                if (at + 1 < slots.size()) exchange(slots, at, at + 1);
                break;
            case ZOrderMove::backwardOne:
                if (at > 0) exchange(slots, at, at - 1);
                break;
            case ZOrderMove::toFront: {
                ZOrderSlot moved = slots[at];
                // Taken before the erase, so the slot's own value counts too: with 1, 4 and 6 it
                // gets 7.
                moved.zIndex = largestZIndex(slots) + 1;
                slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(at));
                slots.push_back(moved);
                break;
            }
            case ZOrderMove::toBack: {
                ZOrderSlot moved = slots[at];
                slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(at));
                slots.insert(slots.begin(), moved);
                // Shifting everything up frees 0 for the new bottom: moving the last of 0, 1, 2
                // gives 3, 1, 2 and then 0, 1, 2.
                for (ZOrderSlot& slot : slots) ++slot.zIndex;
                slots.front().zIndex = 0;
                break;
            }
        }
    }
}

}  // namespace drafel
