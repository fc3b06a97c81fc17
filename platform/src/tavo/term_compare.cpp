#include "tavo/term_compare.h"

namespace tavo {
namespace {

// The lower-case letter of an upper-case Latin, Latin-1 or Cyrillic letter; any
// other unit as it is.
char16_t foldCase(char16_t unit) noexcept {
    if (unit >= u'A' && unit <= u'Z') return unit + 0x20;
    if (unit >= 0x00C0 && unit <= 0x00DE && unit != 0x00D7) return unit + 0x20;
    if (unit >= 0x0410 && unit <= 0x042F) return unit + 0x20;  // А..Я
    if (unit >= 0x0400 && unit <= 0x040F) return unit + 0x50;  // Ѐ..Џ, Ё among them
    return unit;
}

bool matches(std::u16string_view name, const char16_t* term) noexcept {
    if (!term || !*term) return false;
    return equal_term(name, term);
}

}  // namespace

bool equal_term(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

bool compare_term(const char16_t* name, const TermPair& term) noexcept {
    if (!name) return false;
    std::u16string_view text(name);
    return matches(text, term.english) || matches(text, term.russian);
}

}  // namespace tavo
