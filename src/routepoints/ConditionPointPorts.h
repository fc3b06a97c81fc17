// The exits of a condition point: a branch leaves by the left, right or bottom side,
// and the begin of a branch line moves only from the exit it uses now to one of the
// other two. Pure data over the port numbers.
#pragma once

#include <array>
#include <cstdint>

namespace drafel {

// The exits a branch begin attached at `currentPort` may move to, in the order they
// are tried; zeros fill the places of none (a begin on the top, on the whole point
// or not attached here may move nowhere).
std::array<std::int32_t, 2> conditionBranchMoves(std::int32_t currentPort);

}  // namespace drafel
