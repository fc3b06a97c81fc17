// The platform's searcher of multi-language texts (class
// {F0290A4D-85B7-470F-BF06-1300A0C431A6}) as the stand-in has it: it walks the
// language variants of a text in their order, and in each variant its matches from
// the left without overlaps, with the match options of tavo::find_substring.
//
// A match key reads "<language>:<n>", where n is the number of units that follow the
// match in that variant. Counting from the end keeps a key good across a replacement
// at its own match, so that the next match after a replaced one never lies inside
// the replacement.
#pragma once

#include "com/object.h"
#include "process/process.h"
#include "services/platform_objects.h"

namespace platform {

inline constexpr GUID kSearchResultsClass = com::guid("F0290A4D-85B7-470F-BF06-1300A0C431A6");

class TIKO_API SearchResults : public com::ComObjectRoot, public ISearchResults {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // Adds each match as (the variant's whole text, its key, 1).
    void collectMatches(const SearchParameters& parameters, const tavo::LocalWString& text,
                        ISearchResultSink* sink) override;
    bool findFirstMatch(const SearchParameters& parameters, const tavo::LocalWString& text,
                        orsa::BasicString& key) override;
    // Strictly forward: a match that begins at or after the end of the one named, then
    // the matches of the later variants. A key of no form of its own finds nothing.
    bool findNextMatch(const SearchParameters& parameters, const tavo::LocalWString& text,
                       const orsa::BasicString& from, orsa::BasicString& key) override;
    // Replaces the one match the key names; false when no match stands there.
    bool replaceMatch(const SearchParameters& parameters, tavo::LocalWString& text, const orsa::BasicString& key,
                      const orsa::BasicString& replacement) override;
};

}  // namespace platform
