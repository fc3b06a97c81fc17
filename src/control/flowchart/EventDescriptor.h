// The one routine that fills the description of a script event of the control.
#pragma once

#include "orsa/string.h"
#include "quent/event_container.h"

namespace drafel {

// The English and Russian names of an event; either may be null.
using EventNamePair = const char16_t* const*;

// Fills `info`: the category; the title up to the text's first line feed and the
// description after it (empty without one); the two names. With a name pair the
// description also ends with a line feed, "Russian, English", and the record keeps
// the pair and the names by language "en" and "ru". The flag byte becomes 1.
void buildEventDescriptor(quent::ControlEventInfo& info, const orsa::BasicString& text,
                          const orsa::BasicString& category, EventNamePair names);

}  // namespace drafel
