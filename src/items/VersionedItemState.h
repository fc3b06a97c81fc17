// The stored form that lines and the action, condition and branching points share:
// an outer list holding an empty inner list and, from the points, an unsigned version
// number. All their data lives in the model, so the form carries nothing else.
#pragma once

#include <cstdint>
#include <optional>

#include "tavo/list_stream.h"

namespace drafel {

// Writes {{}} without a version, {{}, version} with one.
void saveVersionedItemState(tavo::ListOutStream& stream, std::optional<std::uint32_t> version);

// Reads either form: the outer list, the inner list with its content skipped, then
// the rest of the outer list (a version number included when there is one, and
// whatever later writers added), which is skipped too.
void loadVersionedItemState(tavo::ListInStream& stream);

}  // namespace drafel
