// The switch point's part of a search location: which text of which transition, and
// what the platform's searcher of multi-language texts wrote to name a match inside
// a title. It reads "<index>/Title/<remainder>" for a title and "<index>/Code/" for
// a code, the index being the decimal transition index from 0.
#pragma once

#include <cstdint>
#include <optional>

#include "orsa/string.h"

namespace drafel {

enum class TransitionField : std::int32_t { title = 1, code = 2 };

inline constexpr const char16_t* kTransitionTitleFieldName = u"Title";
inline constexpr const char16_t* kTransitionCodeFieldName = u"Code";

struct TransitionLocation {
    TransitionField field = TransitionField::title;
    // -1 when the text before the first "/" is no decimal number.
    std::int32_t index = -1;
    orsa::BasicString remainder;
};

// "<index>/Title/" or "<index>/Code/".
orsa::BasicString formatTransitionLocation(TransitionField field, std::int32_t index);

// None for a text without "/". The name runs from the first "/" to the second (or to
// the end, the remainder then being empty); the field is the title's only for the
// name "Title" exactly, the code's for any other name.
std::optional<TransitionLocation> parseTransitionLocation(const orsa::BasicString& text);

}  // namespace drafel
