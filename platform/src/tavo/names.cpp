/*
 * Checks identifiers and converts them to spaced display text and back. The classifiers at the top
 * know Latin and Cyrillic letters, and both conversions change case through helpers built on the
 * same ranges. The conversions are not exact inverses, because underscores and lowered capitals
 * are not recorded: Item_Name becomes "Item Name", which comes back as ItemName.
 */
#include "tavo/names.h"

#include <string>
#include <string_view>

namespace tavo {
namespace {

bool isLatinUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isLatinLower(char16_t c) { return c >= u'a' && c <= u'z'; }
// Cyrillic capitals: U+0400..U+042F; small letters U+0430..U+045F.
bool isCyrillicUpper(char16_t c) { return c >= 0x0400 && c <= 0x042F; }
bool isCyrillicLower(char16_t c) { return c >= 0x0430 && c <= 0x045F; }

bool isUpper(char16_t c) { return isLatinUpper(c) || isCyrillicUpper(c); }
bool isLower(char16_t c) { return isLatinLower(c) || isCyrillicLower(c); }
bool isLetter(char16_t c) { return isUpper(c) || isLower(c); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t toLower(char16_t c) {
    if (isLatinUpper(c)) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    // This block lies 0x50 below its small letters, not 0x20: U+0401 maps to U+0451.
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    return c;
}

char16_t toUpper(char16_t c) {
    if (isLatinLower(c)) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    return c;
}

}  // namespace

bool is_valid_name(const orsa::BasicString& name) {
    if (name.empty()) return false;
    // A digit is accepted later in the name but not as its first unit.
    if (!isLetter(name[0]) && name[0] != u'_') return false;
    for (char16_t c : name.view())
        if (!isLetter(c) && !isDigit(c) && c != u'_') return false;
    return true;
}

orsa::BasicString name_to_synonym(const orsa::BasicString& identifier) {
    const std::u16string_view name = identifier.view();
    std::u16string synonym;
    const std::size_t n = name.size();
    for (std::size_t i = 0; i < n; ++i) {
        char16_t c = name[i];
        if (c == u'_') {
            // Leading underscores add nothing and a run of them gives one space; a trailing space
            // is trimmed after the loop.
            if (!synonym.empty() && synonym.back() != u' ') synonym.push_back(u' ');
            continue;
        }
        bool afterWord = i > 0 && (isLower(name[i - 1]) || isDigit(name[i - 1]));
        if (isUpper(c) && afterWord) {
            // back() needs a non-empty string: afterWord means the previous unit was a letter or
            // digit and has already been pushed.
            if (synonym.back() != u' ') synonym.push_back(u' ');
            // A capital followed by another capital keeps its case, so FileXML gives "File XML"
            // while ItemName gives "Item name".
            bool abbreviation = i + 1 < n && isUpper(name[i + 1]);
            synonym.push_back(abbreviation ? c : toLower(c));
            continue;
        }
        synonym.push_back(c);
    }
    while (!synonym.empty() && synonym.back() == u' ') synonym.pop_back();
    if (!synonym.empty()) synonym[0] = toUpper(synonym[0]);
    return orsa::BasicString(synonym.data(), synonym.size());
}

orsa::BasicString synonym_to_name(const orsa::BasicString& synonym) {
    std::u16string name;
    bool wordStart = true;
    for (const char16_t c : synonym.view()) {
        if (c == u' ') {
            wordStart = true;
            continue;
        }
        // Only the first unit after a space is raised. Other units pass unchanged, punctuation
        // included, so the result need not satisfy is_valid_name.
        name.push_back(wordStart ? toUpper(c) : c);
        wordStart = false;
    }
    return orsa::BasicString(name.data(), name.size());
}

}  // namespace tavo
