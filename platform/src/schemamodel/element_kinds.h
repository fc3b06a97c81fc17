// What differs between the element kinds: names and event counts.
#pragma once

#include <cstdint>

#include "orsa/string.h"

namespace schemamodel {

// The English word for a kind ("ActionPoint"), the stem of new elements' names.
orsa::BasicString kindName(std::int32_t kind);
// The number of event handlers a kind has (0 for kinds without events).
std::int32_t eventCountOf(std::int32_t kind);

}  // namespace schemamodel
