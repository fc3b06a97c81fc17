// The one record every find and replace operation takes, the module's and the
// platform's alike, with the bits of its flags word.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"

// Bits of SearchParameters::flags.
enum SearchFlag : std::uint32_t {
    // The two match options of the platform's text search (tavo::find_substring,
    // tavo::replace_substring_all and ISearchResults apply them): letter case must
    // match, and the text must stand as a whole word.
    kSearchMatchCase = 0x1,
    kSearchWholeWord = 0x2,
    // A find goes back through the matches already visited.
    kSearchBackward = 0x4000,
    // A find skips the further matches of the item it starts in; a replace replaces
    // every following match of the current item in one call.
    kSearchItemSteps = 0x8000,
};

// The match options, the bits of a replace form that go into the next find.
inline constexpr std::uint32_t kSearchMatchOptions = kSearchMatchCase | kSearchWholeWord;

// One find-and-replace request. The module fills only the search text and the
// flags; the replacement, the two switches and the entries are the platform's,
// carried along with the record.
struct SearchParameters {
    orsa::BasicString findText;
    // Every search the module starts leaves it empty and hands the replacement to the
    // replace operation separately.
    orsa::BasicString replacement;
    std::uint32_t flags = 0;
    bool firstSwitch = true;
    bool secondSwitch = true;
    std::vector<GUID> entries;

    // The record the module fills for a search: the text and the flags.
    static SearchParameters forText(const orsa::BasicString& text, std::uint32_t flags) {
        SearchParameters parameters;
        parameters.findText = text;
        parameters.flags = flags;
        return parameters;
    }
    bool isBackward() const noexcept { return (flags & kSearchBackward) != 0; }
    bool hasItemSteps() const noexcept { return (flags & kSearchItemSteps) != 0; }
};
