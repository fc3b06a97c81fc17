// Find and replace over the texts of an object: the control, a schema document and the
// route-map search provider answer it for the items of a schema, a switch point for
// its transitions. A location names one searchable field of one item and, inside it,
// one match (the provider's text form: "Point/<id>/<field>/<rest>").
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/local_string.h"

#include "foundation/SharedRecords.h"

// The receivers the platform hands in: of the fields with their matches, and of the
// multi-language texts with their descriptions.
struct ISearchResultSink;
struct ILocalTextSink;

namespace drafel {

struct ISearchableTexts : IUnknown {
    static constexpr GUID iid = com::guid("1F59FD76-DB30-4867-B157-55055B966E03");
    // 3: every field of the object, with its matches, to the sink.
    virtual void collectResults(const SearchParameters& parameters, ISearchResultSink* sink) = 0;
    // 4: the first matching location from the object's beginning; false when none.
    virtual bool nextLocation(const SearchParameters& parameters, orsa::BasicString& location) = 0;
    // 5: the next matching location after `location`; false when none follows within
    // the object. `location` and `next` may be one string, which then advances.
    virtual bool matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                         orsa::BasicString& next) = 0;
    // 6: replaces the search text in the field the location names; `mode` is 0 for
    // one replace, 1 for a step of replace all.
    virtual void replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                           const orsa::BasicString& replacement, std::int32_t mode) = 0;
    // 7: replaceAt (parameters, location, replacement, mode), then matchAt
    // (parameters, location, next), whose answer it gives.
    virtual bool replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                                 const orsa::BasicString& replacement, orsa::BasicString& next,
                                 std::int32_t mode) = 0;
    // 8: selects the item and the match the location names and brings it into view.
    virtual void showLocation(const orsa::BasicString& location) = 0;
    // 9: every multi-language text of the object, with a description and its location.
    virtual void describeLocation(IUnknown* context, ILocalTextSink* sink) = 0;
    // 10: stores the whole multi-language text at the location.
    virtual void setTextAt(IUnknown* context, const orsa::BasicString& location, const tavo::LocalWString& text,
                           IUnknown* extra) = 0;
    // 11: the whole multi-language text at the location; false when it names none.
    virtual bool getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) = 0;
    // 12, 13: no effect in any implementation; the second answers false.
    virtual void reservedCall(IUnknown*, IUnknown*, IUnknown*, IUnknown*) {}
    virtual bool reservedTest(IUnknown*, IUnknown*, IUnknown*) { return false; }
};

}  // namespace drafel
