/*
 * Finds and replaces text in the language variants of a localized string. A match is named by a
 * key made of its language and the number of UTF-16 units behind it, which keyOf writes and
 * parseKey reads. Searches hand out such keys, findNextMatch continues from one, and replaceMatch
 * changes the text only if the key still names a match. Because the count runs from the end,
 * replacing a match does not disturb the keys of later matches in that variant.
 */
#include "services/search_results.h"

#include <optional>

#include "com/class_factory.h"
#include "platform/catalog.h"
#include "tavo/text.h"

namespace platform {
namespace {

PlatformClassRegistration searchResultsClass{kSearchResultsClass, &com::createInstance<SearchResults>, {},
                                             "SearchResults"};

struct MatchKey {
    orsa::BasicString language;
    std::size_t unitsAfter = 0;
};

// In the "en" text "red box red" (11 units), the two matches of "red" start at 0 and 8, so their
// keys are "en:8" and "en:0".
orsa::BasicString keyOf(const orsa::BasicString& language, std::size_t unitsAfter) {
    orsa::BasicString key = language;
    key.append(u":");
    key.append(tavo::string_ito(static_cast<long long>(unitsAfter), 10));
    return key;
}

// The language runs to the last ":"; the digits behind it are the count.
std::optional<MatchKey> parseKey(const orsa::BasicString& key) {
    const std::u16string_view whole = key.view();
    const std::size_t colon = whole.rfind(u':');
    // A key without a colon or without digits behind it is refused; an empty language, as in ":5",
    // is accepted.
    if (colon == std::u16string_view::npos || colon + 1 == whole.size()) return std::nullopt;
    MatchKey parsed;
    parsed.language = orsa::BasicString(whole.data(), colon);
    for (char16_t unit : whole.substr(colon + 1)) {
        if (unit < u'0' || unit > u'9') return std::nullopt;
        parsed.unitsAfter = parsed.unitsAfter * 10 + static_cast<std::size_t>(unit - u'0');
        if (parsed.unitsAfter > 0xFFFFFFFFu) return std::nullopt;  // no text is that long
    }
    return parsed;
}

// The key of the first match at or after `from` in one variant; nothing without one.
std::optional<orsa::BasicString> matchFrom(const SearchParameters& parameters, const tavo::LocalWString::Entry& variant,
                                           std::size_t from) {
    const std::size_t at = tavo::find_substring_from(variant.second, parameters.findText, from, parameters.flags);
    if (at == orsa::BasicString::npos) return std::nullopt;
    return keyOf(variant.first, variant.second.length() - at - parameters.findText.length());
}

}  // namespace

const com::InterfaceEntry* SearchResults::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<SearchResults, ISearchResults>(), com::endOfMap()};
    return map;
}

void SearchResults::collectMatches(const SearchParameters& parameters, const tavo::LocalWString& text,
                                   ISearchResultSink* sink) {
    if (!sink) return;
    for (const auto& variant : text.entries()) {
        std::size_t at = tavo::find_substring_from(variant.second, parameters.findText, 0, parameters.flags);
        while (at != orsa::BasicString::npos) {
            const std::size_t end = at + parameters.findText.length();
            sink->addMatch(variant.second, keyOf(variant.first, variant.second.length() - end), 1);
            // The search goes on behind the match, so matches do not overlap: "aa" in "aaaa" is
            // reported at 0 and 2, not at 1.
            at = tavo::find_substring_from(variant.second, parameters.findText, end, parameters.flags);
        }
    }
}

// Variants are tried in the order of entries(). Without a match, key is left untouched.
bool SearchResults::findFirstMatch(const SearchParameters& parameters, const tavo::LocalWString& text,
                                   orsa::BasicString& key) {
    for (const auto& variant : text.entries())
        if (std::optional<orsa::BasicString> found = matchFrom(parameters, variant, 0)) {
            key = *found;
            return true;
        }
    return false;
}

bool SearchResults::findNextMatch(const SearchParameters& parameters, const tavo::LocalWString& text,
                                  const orsa::BasicString& from, orsa::BasicString& key) {
    const std::optional<MatchKey> start = parseKey(from);
    if (!start) return false;
    bool reached = false;
    for (const auto& variant : text.entries()) {
        std::size_t begin = 0;
        if (!reached) {
            // Variants ahead of the key's language were already searched. If the language is not
            // in the text at all, every variant is skipped and the result is false.
            if (variant.first != start->language) continue;
            reached = true;
            // The variant has become shorter than the key says; the search moves on to the start
            // of the next variant.
            if (start->unitsAfter > variant.second.length()) continue;
            // This is the position just behind the named match. For "en:8" in "red box red" it is
            // 11 - 8 = 3, and the next match is "en:0". After a replacement the same key points
            // behind the new text, so that text is not searched again.
            begin = variant.second.length() - start->unitsAfter;
        }
        if (std::optional<orsa::BasicString> found = matchFrom(parameters, variant, begin)) {
            key = *found;
            return true;
        }
    }
    return false;
}

bool SearchResults::replaceMatch(const SearchParameters& parameters, tavo::LocalWString& text,
                                 const orsa::BasicString& key, const orsa::BasicString& replacement) {
    const std::optional<MatchKey> named = parseKey(key);
    if (!named) return false;
    const orsa::BasicString variant = text.getString(named->language);
    const std::size_t length = parameters.findText.length();
    // Also keeps the unsigned subtraction below from wrapping when the key reaches past the start
    // of the text.
    if (length == 0 || named->unitsAfter + length > variant.length()) return false;
    const std::size_t at = variant.length() - named->unitsAfter - length;
    // The search may find a later match, so only a hit at exactly this position proves that the
    // key still fits the text.
    if (tavo::find_substring_from(variant, parameters.findText, at, parameters.flags) != at) return false;
    // Replacing "red" by "blue" at "en:8" joins an empty front, "blue" and the last 8 units into
    // "blue box red".
    orsa::BasicString changed(variant.data(), at);
    changed.append(replacement);
    changed.append(variant.data() + at + length, named->unitsAfter);
    // Replacing a match by identical text counts as no change, and the string is not written.
    if (changed == variant) return false;
    text.setString(named->language, changed);
    return true;
}

}  // namespace platform
