// Raster operations as SVG blend passes (see gdi/svg_writer.h for the idea).
//
// A raster operation of a paint P and the destination D is a truth table of four
// bits: bit (2P + D) is the result for those two bits. ROP2 codes are that table
// plus one; the ternary codes of the block transfers hold it in their index byte.
#pragma once

#include <optional>
#include <vector>

#include "win/gdi_types.h"

namespace platform::svg {

enum class Blend { normal, difference, multiply, screen };
// What a pass paints with: the paint, its inverse, or white or black in its shape.
enum class Tint { same, inverse, white, black };

struct Pass {
    Blend blend;
    Tint tint;
    friend bool operator==(const Pass&, const Pass&) = default;
};

// The passes that give `table`. With `canInvert` the paint may be inverted itself
// (a colour); without it (a copied bitmap) inversions are passes of white.
std::vector<Pass> passesFor(int table, bool canInvert);

inline int tableOfRop2(int rop2) { return rop2 - 1; }
// The table of a ternary code that leaves the source out, with the brush as the
// paint; nothing for one that uses the source.
std::optional<int> tableOfBrushRop(DWORD rop);
// The table of a ternary code with the source as the paint; a code that also
// uses the brush gives the source's own table.
int tableOfSourceRop(DWORD rop);
// Whether the result depends on the paint at all.
inline bool usesPaint(int table) { return ((table >> 2) & 3) != (table & 3); }

COLORREF tinted(COLORREF colour, Tint tint);
const char* blendName(Blend blend);

}  // namespace platform::svg
