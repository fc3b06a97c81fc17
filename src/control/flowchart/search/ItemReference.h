// The text by which a found location names an item: "Point/", the item's id in
// decimal digits, then optionally a part that the item resolves itself, such as a
// switch point's "Transition/" part.
#pragma once

#include <cstdint>
#include <optional>

#include "orsa/string.h"

namespace drafel {

struct ItemReference {
    // The number at the start of the text after "Point/": its leading decimal digits
    // (0 without any, and at most the largest int32).
    std::int32_t itemId = 0;
    // Everything after "Point/".
    orsa::BasicString rest;
};

// Nothing unless the reference begins with "Point/".
std::optional<ItemReference> parseItemReference(const orsa::BasicString& reference);

// What follows the first "Transition/" of a reference's rest; nothing without one.
std::optional<orsa::BasicString> transitionPart(const orsa::BasicString& rest);

}  // namespace drafel
