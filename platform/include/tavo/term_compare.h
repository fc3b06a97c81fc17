// The platform's comparison of script names. A script name is found by either of
// its terms (the English or the Russian one) and letter case does not count, in
// Latin and in Cyrillic letters alike, so that "findprop", "FindProp" and "FINDPROP"
// name the same member.
#pragma once

#include <string_view>

#include "tavo/text.h"

namespace tavo {

// Whether `a` and `b` are the same name, letter case aside.
TAVO_TEXT_API bool equal_term(std::u16string_view a, std::u16string_view b) noexcept;

// Whether `name` is the English or the Russian term of `term`. A null name, or a
// null or empty term, matches nothing.
TAVO_TEXT_API bool compare_term(const char16_t* name, const TermPair& term) noexcept;

}  // namespace tavo
