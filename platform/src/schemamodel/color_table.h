// Resolving an element colour to RGB: a direct colour as it is, style and system
// colours through a fixed table, anything else to the default of its colour kind.
#pragma once

#include <cstdint>

#include "tavo/base_values.h"
#include "win/gdi_types.h"

namespace schemamodel {

COLORREF resolveColor(const tavo::Color& colour, std::int32_t colourKind);

}  // namespace schemamodel
