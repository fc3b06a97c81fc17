/*
 * Formats, compares, searches and replaces UTF-16 text, with positions and lengths counted in
 * 16-bit units. There are two ways to search: replace_all matches units exactly, while the
 * find_substring functions and replace_substring_all go through matchesAt, where flags choose case
 * and whole-word handling. replace_substring_all changes its text argument in place; the other
 * functions leave their inputs alone.
 */
#include "tavo/text.h"

#include <utility>

namespace tavo {

orsa::BasicString term_string(const TermPair& pair, int index) {
    // An index other than 0 or 1 ends up as an empty string, just as a null text does.
    const char16_t* text = index == 0 ? pair.english : index == 1 ? pair.russian : nullptr;
    return text ? orsa::BasicString(text) : orsa::BasicString();
}

orsa::BasicString widen(const char* ascii) {
    orsa::BasicString out;
    if (!ascii) return out;
    std::size_t n = 0;
    while (ascii[n]) ++n;
    char16_t* units = out.appendUninitialized(n);
    // Each byte becomes one unit of the same value. Without the unsigned cast, a platform with
    // signed char would turn 0xE9 into 0xFFE9 instead of 0x00E9.
    for (std::size_t i = 0; i < n; ++i) units[i] = static_cast<unsigned char>(ascii[i]);
    return out;
}

bool is_space(char16_t u) noexcept {
    if (u == u' ' || (u >= u'\t' && u <= u'\r')) return true;
    if (u == 0x00A0 || u == 0x1680 || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000)
        return true;
    return u >= 0x2000 && u <= 0x200A;
}

// Orders by unit value, not by language rules, so "Z" comes before "a". When one text is a prefix
// of the other, the shorter comes first.
int compare(const char16_t* a, std::size_t lengthA, const char16_t* b, std::size_t lengthB) noexcept {
    std::size_t n = lengthA < lengthB ? lengthA : lengthB;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (lengthA == lengthB) return 0;
    return lengthA < lengthB ? -1 : 1;
}

orsa::BasicString string_ito(long long value, int radix) {
    // Digits run from 0 to 9 and then a to z, which limits the radix to 36.
    if (radix < 2 || radix > 36) return {};
    // Worked on the magnitude as unsigned, so the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // Radix 2 is the longest case: 64 digits and a sign fit.
    char16_t digits[66];
    std::size_t n = 0;
    // The body runs at least once, so zero gives "0" and not an empty string.
    do {
        const unsigned digit = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
        // Digits come out lowest first and are reversed below: -26 in radix 16 collects "a", "1",
        // "-" and returns "-1a".
        digits[n++] = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + (digit - 10));
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    if (value < 0) digits[n++] = u'-';
    orsa::BasicString out;
    char16_t* units = out.appendUninitialized(n);
    for (std::size_t i = 0; i < n; ++i) units[i] = digits[n - 1 - i];
    return out;
}

// Replaces the first %s and turns %% into %. Later %s and other sequences are copied unchanged,
// and the argument is not scanned for markers: "%s: 5%% of %s" with "x" gives "x: 5% of %s".
orsa::BasicString string_printf(const orsa::BasicString& format, const orsa::BasicString& argument) {
    const std::u16string_view whole = format.view();
    orsa::BasicString out;
    bool used = false;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        if (whole[at] == u'%' && at + 1 < whole.size()) {
            if (whole[at + 1] == u'%') {
                out.append(u"%", 1);
                ++at;
                continue;
            }
            if (whole[at + 1] == u's' && !used) {
                out.append(argument);
                used = true;
                ++at;
                continue;
            }
        }
        out.append(whole.data() + at, 1);
    }
    return out;
}

orsa::BasicString replace_all(const orsa::BasicString& text, const orsa::BasicString& pattern,
                              const orsa::BasicString& replacement) {
    const std::u16string_view whole = text.view();
    const std::u16string_view what = pattern.view();
    // An empty pattern would be found at every position without moving from forward, and the loop
    // would not end.
    if (what.empty()) return text;
    orsa::BasicString out;
    std::size_t from = 0;
    for (std::size_t at = whole.find(what); at != std::u16string_view::npos; at = whole.find(what, from)) {
        out.append(whole.data() + from, at - from);
        out.append(replacement);
        // The search resumes after the match in the source text, so matches do not overlap and
        // replacements are not searched: replacing "aa" with "b" in "aaa" gives "ba".
        from = at + what.size();
    }
    out.append(whole.data() + from, whole.size() - from);
    return out;
}

}  // namespace tavo

namespace tavo {

namespace {

constexpr std::uint32_t kMatchCase = 0x1;
constexpr std::uint32_t kWholeWord = 0x2;

// Upper-case Latin and Cyrillic letters become lower case; every other unit stays.
char16_t foldCase(char16_t u) noexcept {
    if (u >= u'A' && u <= u'Z') return static_cast<char16_t>(u + 0x20);
    if (u >= 0x0410 && u <= 0x042F) return static_cast<char16_t>(u + 0x20);
    if (u >= 0x0400 && u <= 0x040F) return static_cast<char16_t>(u + 0x50);
    return u;
}

bool isWordUnit(char16_t u) noexcept {
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_') return true;
    // From U+00C0 up, units count as part of a word unless they are spaces or lie in
    // U+2000..U+206F.
    return u >= 0x00C0 && !is_space(u) && !(u >= 0x2000 && u <= 0x206F);
}

// The caller must ensure that at + search.size() does not exceed text.size(), since the units are
// read without a bounds check.
bool matchesAt(std::u16string_view text, std::u16string_view search, std::size_t at, std::uint32_t flags) noexcept {
    const bool exactCase = (flags & kMatchCase) != 0;
    for (std::size_t i = 0; i < search.size(); ++i) {
        const char16_t a = text[at + i];
        const char16_t b = search[i];
        if (exactCase ? a != b : foldCase(a) != foldCase(b)) return false;
    }
    if ((flags & kWholeWord) == 0) return true;
    // A whole word has no word unit on either side, and the text's ends count as boundaries.
    // Searching "concat cat" for "cat" rejects position 3 because of the "n" before it and accepts
    // position 7.
    if (at > 0 && isWordUnit(text[at - 1])) return false;
    const std::size_t end = at + search.size();
    return end >= text.size() || !isWordUnit(text[end]);
}

}  // namespace

std::size_t find_substring_from(const orsa::BasicString& text, const orsa::BasicString& search, std::size_t from,
                                std::uint32_t flags) {
    const std::u16string_view whole = text.view();
    const std::u16string_view what = search.view();
    // An empty search text is never found, which also keeps replace_substring_all from looping
    // without progress.
    if (what.empty() || what.size() > whole.size()) return orsa::BasicString::npos;
    for (std::size_t at = from; at + what.size() <= whole.size(); ++at)
        if (matchesAt(whole, what, at, flags)) return at;
    return orsa::BasicString::npos;
}

bool find_substring(const orsa::BasicString& text, const orsa::BasicString& search, std::uint32_t flags) {
    return find_substring_from(text, search, 0, flags) != orsa::BasicString::npos;
}

// Returns false and leaves the text untouched when nothing matches.
bool replace_substring_all(orsa::BasicString& text, const orsa::BasicString& search,
                           const orsa::BasicString& replacement, std::uint32_t flags) {
    std::size_t at = find_substring_from(text, search, 0, flags);
    if (at == orsa::BasicString::npos) return false;
    // This view points into text, so text must stay unchanged until the tail has been copied.
    // Whole-word checks therefore also see the original neighbours, not the replacements.
    const std::u16string_view whole = text.view();
    orsa::BasicString result;
    std::size_t copied = 0;
    while (at != orsa::BasicString::npos) {
        result.append(whole.data() + copied, at - copied);
        result.append(replacement);
        // Case folding maps one unit to one unit, so a match is always as long as the search text.
        copied = at + search.length();
        at = find_substring_from(text, search, copied, flags);
    }
    result.append(whole.data() + copied, whole.size() - copied);
    text = std::move(result);
    return true;
}

}  // namespace tavo
