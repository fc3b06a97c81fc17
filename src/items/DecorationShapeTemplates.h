// The constant templates behind the decoration outlines, one per shape code 1 to 13.
#pragma once

#include <cstdint>
#include <span>

#include "items/DecorationOutlines.h"

namespace drafel {

struct ShapeTemplate {
    std::span<const tavo::Point> designPoints;
    // In the order they are applied; the extent and handle tables are among them.
    std::span<const AnchorTable> anchorTables;
    std::span<const OutlinePath> paths;
    const AnchorTable* handles;  // the last anchor table, or null
    const AnchorTable* extent;   // alone sets the design box, or null
};

// The template of a shape code; null for a code outside 1 to 13.
const ShapeTemplate* findShapeTemplate(std::int32_t shape);

}  // namespace drafel
