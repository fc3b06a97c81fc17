// The descriptor of one script event, as the route-point kinds (and, by the same
// rules, the control) give it to the platform's event lists.
#pragma once

#include "orsa/string.h"
#include "tavo/text.h"

#include "foundation/SharedRecords.h"

namespace drafel {

// Fills `descriptor` from the event's title text (its first line the title, the
// rest the description), the category and the event's script names {English,
// Russian}. With names, the description ends with a line break and "Russian,
// English", and the script name holds both under "en" and "ru". The parameter list
// is left to the caller.
void buildItemEventDescriptor(PropertyDescriptor& descriptor, const orsa::BasicString& titleText,
                              const orsa::BasicString& category, const tavo::TermPair* names);

}  // namespace drafel
