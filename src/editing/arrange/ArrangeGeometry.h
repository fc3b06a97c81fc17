// The arithmetic of lining up, sizing alike and spacing out rectangles in model
// units, as pure functions. Divisions truncate toward zero; a rectangle's centre is
// tavo::Rect::center.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

// Align flags: the low two bits choose the horizontal mode, the next two the vertical
// one; the vertical bits count only while the horizontal ones are 0. The two high
// flags centre in the schema.
namespace align {
inline constexpr std::int32_t kLeft = 1;
inline constexpr std::int32_t kRight = 2;
inline constexpr std::int32_t kCentreX = 3;
inline constexpr std::int32_t kTop = 4;
inline constexpr std::int32_t kBottom = 8;
inline constexpr std::int32_t kCentreY = 12;
inline constexpr std::int32_t kSchemaCentreX = 16;
inline constexpr std::int32_t kSchemaCentreY = 32;
inline constexpr std::int32_t kHorizontalMask = 3;
inline constexpr std::int32_t kVerticalMask = 12;
inline constexpr std::int32_t kSchemaMask = 48;
}  // namespace align

// Same-size flags: 1 the width, 2 the height, 3 both.
namespace samesize {
inline constexpr std::int32_t kWidth = 1;
inline constexpr std::int32_t kHeight = 2;
inline constexpr std::int32_t kBoth = 3;
// A reference smaller than this along an axis is raised to it.
inline constexpr std::int32_t kMinimumReference = 20;
}  // namespace samesize

// Moves `rect` to the reference by `flags`, keeping its own width and height: left,
// right or centre x (left = centre − width / 2), else top, bottom or centre y. False,
// with `rect` untouched, when the flags choose no mode.
bool alignRectToReference(const tavo::Rect& reference, tavo::Rect& rect, std::int32_t flags);

// Gives `rect` the width, the height or both of `reference` by moving its right and
// bottom edges; left and top stay. `dx` and `dy` are the edges' moves.
void resizeToReferenceSize(const tavo::Size& reference, tavo::Rect& rect, std::int32_t flags, std::int32_t& dx,
                           std::int32_t& dy);

// The reference size of same size: the reference rectangle's size, each side at
// least kMinimumReference.
tavo::Size sameSizeReference(const tavo::Rect& reference);

// The move that centres `bounds` in a schema of `extent` by `flags` (16 along x, 32
// along y; the other axis's move is 0): half the extent less the bounds' centre.
tavo::Point schemaCentreOffset(const tavo::Rect& bounds, const tavo::Size& extent, std::int32_t flags);

// The even gap of distributing rectangles ordered by their left edges (`horizontal`)
// or their top edges: the sum of the gaps between neighbours (negative where they
// overlap) divided by their number. 0 for fewer than two rectangles.
std::int32_t distributionGap(const std::vector<tavo::Rect>& ordered, bool horizontal);

// `rect` moved along one axis so that it starts `gap` after the end of `previous`.
tavo::Rect placeAfterPrevious(const tavo::Rect& previous, const tavo::Rect& rect, std::int32_t gap, bool horizontal);

// A rectangle that may be written: its left and top are not below the schema origin.
constexpr bool isInsideSchema(const tavo::Rect& rect) { return rect.left >= 0 && rect.top >= 0; }

}  // namespace drafel
