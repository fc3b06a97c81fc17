// The eight handle squares around an item's frame: corners first, then the middles
// of the top, right, bottom and left sides. They lie just outside the normalised
// frame, touching it, `margin` units on a side; the middle ones are centred along
// their side with the sum halved toward zero.
#pragma once

#include <cstdint>

#include "tavo/geometry.h"

namespace drafel {

inline constexpr std::int32_t kHandleTopMiddle = 4;
inline constexpr std::int32_t kHandleRightMiddle = 5;
inline constexpr std::int32_t kHandleBottomMiddle = 6;
inline constexpr std::int32_t kHandleLeftMiddle = 7;

// The square of handle 0..7; worked out wide and kept inside the coordinate range.
// An empty rectangle for another index.
tavo::Rect handleSquare(std::int32_t handle, const tavo::Rect& frame, std::int32_t margin);

}  // namespace drafel
