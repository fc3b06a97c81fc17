// The text address of one searchable field of one item of a route map, and inside
// it of one match: "Point/<item id>/<field name>/<rest>". The rest is the match key of
// a multi-language text, the index of an event handler, a switch point's own
// location of a transition, or nothing.
#pragma once

#include <cstdint>

#include "orsa/string.h"

namespace drafel {

using SearchLocation = orsa::BasicString;

// The searchable fields of an item; 0 is no field.
enum SearchField : std::int32_t {
    kNoSearchField = 0,
    kTitleField = 1,
    kTooltipField = 2,
    kCodeField = 3,
    kTransitionField = 4,
    kExplanationField = 5,
    kEventsHandlerField = 6,
    kTaskDescriptionField = 7,
};

// The name of a field as a location writes it ("Title", ...); empty for a code
// outside 1 to 7.
const orsa::BasicString& searchFieldName(std::int32_t field);

// "Point/<id>/<field name>/" for a field from 1 to 7, "Point/<id>/" for any other code.
SearchLocation formatLocation(std::int32_t field, std::uint32_t itemId);

// Reads a location. `field` becomes 0 first. A text that does not begin with
// "Point/", or has no "/" behind the id, stops there, leaving `itemId` and `rest` as
// the caller set them. Otherwise `itemId` is the number before that "/" (an id part
// that is not a decimal number reads as 0, a larger one keeps its low 32 bits), the
// field name runs to the next "/" (or to the end, with an empty rest), `rest` is what
// follows, and `field` is the code of that name, letter case included (0 for any
// other name).
void parseLocation(const SearchLocation& location, std::int32_t& field, std::uint32_t& itemId,
                   orsa::BasicString& rest);

}  // namespace drafel
