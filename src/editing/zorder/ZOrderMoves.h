// The drawing-order moves of the selected items as pure arithmetic on a list of
// slots, bottom first: each slot is one item, whether it is selected and its z-index.
// The z-order service reads the slots from the control's items and writes the result
// back; the moves change the list order and the z-indexes together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drafel {

// The moves of the z-order commands.
enum class ZOrderMove : std::int32_t {
    forwardOne = 0,   // one place up: each selected item swaps with the one above it
    backwardOne = 1,  // one place down
    toFront = 2,      // to the top, above every item
    toBack = 3,       // to the bottom, below every item
};

struct ZOrderSlot {
    std::size_t item = 0;  // the caller's number of the item
    bool selected = false;
    std::int32_t zIndex = 0;
};

// Moves the selected slots of `slots` (bottom first) and sets their z-indexes:
// - forwardOne visits the selected slots from the top; each exchanges its place and
//   z-index with the slot above it (nothing for the top slot), so that a run of
//   neighbouring selected slots moves up as a block;
// - backwardOne the same from the bottom with the slot below;
// - toFront visits them from the bottom; each goes to the top with the largest
//   z-index of all slots plus 1;
// - toBack visits them from the top; each goes to the bottom, every slot's z-index
//   grows by 1 and its own becomes 0.
// The selected slots keep their order among themselves in toFront and toBack.
void applyZOrderMove(std::vector<ZOrderSlot>& slots, ZOrderMove move);

}  // namespace drafel
