// Records that several parts of the module pass around.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/local_string.h"

namespace drafel {

// The description of one script event of an item, handed to the platform's event lists.
struct PropertyDescriptor {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    orsa::BasicString title;        // the text before its first line break
    orsa::BasicString description;  // the text after it
    orsa::BasicString category;
    bool flag = true;
    tavo::LocalWString scriptName;  // "en" and "ru"
    std::vector<orsa::BasicString> parameterNames;
    orsa::BasicString extra;
    // The item whose event it describes; -1 for none.
    std::int32_t itemId = -1;
};

// Three strings: entries of the document settings and of the window lists, and the
// event names of an item (English name, Russian name, title).
struct StringTriple {
    orsa::BasicString first;
    orsa::BasicString second;
    orsa::BasicString third;
};

// Bits of SearchParameters::flags; the module sets no others.
enum SearchFlag : std::uint32_t {
    // The two match options of the platform's text search, set by the check boxes of
    // the find and replace forms and passed on unchanged: letter case must match, and
    // the text must stand as a whole word.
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

// One line of a difference report.
struct DifferenceLine {
    enum Kind : std::int32_t {
        kLabel = 0,       // names the property
        kNote = 1,        // follows a label when no value texts are given
        kThisValue = 2,   // the value in this object
        kOtherValue = 3,  // the value in the other object
    };
    std::int32_t kind = kLabel;
    orsa::BasicString text;
    friend bool operator==(const DifferenceLine&, const DifferenceLine&) = default;
};

}  // namespace drafel
