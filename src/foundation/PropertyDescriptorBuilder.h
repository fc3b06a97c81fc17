// The one routine that fills the property palette's record of a property, used by
// the control and by every item class.
#pragma once

#include "orsa/string.h"
#include "services/property_palette.h"
#include "tavo/text.h"

namespace drafel {

// Splits a descriptor's text at its first line break: the title before it, the
// description after it (empty without one).
void splitTitleText(const orsa::BasicString& text, orsa::BasicString& title, orsa::BasicString& description);

// Fills `record`: the category; the title up to the text's first line break and the
// description after it (empty without one); with a name pair, the pair and the
// names by language "en" and "ru"; kind 2, displayMode 3 and an empty default.
// Without a pair the script names stay as they were; the other fields are untouched.
void buildPropertyDescriptor(PaletteRecord& record, const orsa::BasicString& text, const orsa::BasicString& category,
                             const tavo::TermPair* names);

// Sets the record's kind 1, which most properties take in place of the builder's 2.
void kindOneRecord(PaletteRecord& record);

}  // namespace drafel
