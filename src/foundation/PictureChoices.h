// Choices with a picture in the lists of the property palette's editors.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/value.h"

struct IValueList;

namespace drafel {

// Appends the choice {value, text, picture} to the choice list of `editor` (an
// IChoiceEditor); nothing without a picture, or when the editor has no list.
void addPictureChoice(IUnknown* editor, const tavo::Value& value, const orsa::BasicString& text, IUnknown* picture);

// Appends the choice {value, text} without a picture to `list`; nothing when the
// choice cannot be made.
void addTextChoice(IValueList* list, std::int32_t value, const orsa::BasicString& text);

}  // namespace drafel
