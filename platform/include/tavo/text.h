// Small text helpers of the base library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "orsa/string.h"

#define TAVO_TEXT_API __attribute__((visibility("default")))

namespace tavo {

// A text in the two script languages: index 0 English, 1 Russian.
struct TermPair {
    const char16_t* english;
    const char16_t* russian;
};

// The term of `pair` in language `index` (0 English, 1 Russian); empty for another index.
TAVO_TEXT_API orsa::BasicString term_string(const TermPair& pair, int index);
// Widens an ASCII text to UTF-16.
TAVO_TEXT_API orsa::BasicString widen(const char* ascii);
// White space of the base library: the ASCII blanks, no-break space and the Unicode spaces.
TAVO_TEXT_API bool is_space(char16_t unit) noexcept;
// Case-sensitive comparison of two texts of given lengths: 0 when equal.
TAVO_TEXT_API int compare(const char16_t* a, std::size_t lengthA, const char16_t* b, std::size_t lengthB) noexcept;
// The digits of `value` in `radix` (2 to 36, lower-case letters above 9), with a
// leading '-' for a negative value; empty for another radix.
TAVO_TEXT_API orsa::BasicString string_ito(long long value, int radix);
// `text` with every occurrence of `pattern`, from the left and without overlaps,
// replaced by `replacement`; an empty pattern changes nothing.
TAVO_TEXT_API orsa::BasicString replace_all(const orsa::BasicString& text, const orsa::BasicString& pattern,
                                            const orsa::BasicString& replacement);
// The text search of find and replace. `flags` carries the match options of
// SearchParameters: 0x1 letter case must match (without it, Latin and Cyrillic letters
// match either case), 0x2 the text must stand as a whole word (no letter, digit or
// "_" right before or after it); other bits are ignored. An empty search text never
// matches.
// The position of the first match at or after `from`; npos when there is none.
TAVO_TEXT_API std::size_t find_substring_from(const orsa::BasicString& text, const orsa::BasicString& search,
                                              std::size_t from, std::uint32_t flags);
// Whether the search text occurs in the text.
TAVO_TEXT_API bool find_substring(const orsa::BasicString& text, const orsa::BasicString& search,
                                  std::uint32_t flags);
// Replaces every match, from the left and without overlaps; true when something was
// replaced (the text then holds the result).
TAVO_TEXT_API bool replace_substring_all(orsa::BasicString& text, const orsa::BasicString& search,
                                         const orsa::BasicString& replacement, std::uint32_t flags);
// `format` with its first "%s" replaced by `argument` ("%%" stands for one "%"); a
// format without "%s" comes back unchanged but for its "%%".
TAVO_TEXT_API orsa::BasicString string_printf(const orsa::BasicString& format, const orsa::BasicString& argument);

// A text with optional formatting arguments, as exception reports carry it.
struct FormattedString {
    orsa::BasicString text;
};

}  // namespace tavo
