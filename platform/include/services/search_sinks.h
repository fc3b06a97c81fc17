// The receivers a caller of find and replace hands in: one of the fields of an
// object with their matches, one of its multi-language texts. Both take nested
// entries: an entry opened inside another belongs to it, and a consumer joins the
// descriptions and the locations of the entries open around a match, outermost first.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/local_string.h"

struct ISearchResultSink : IUnknown {
    static constexpr GUID iid = com::guid("6A0C2E51-93D4-4F7B-8B1E-2C5D7A49E310");
    // 3: one found text in the open entry: a plain field's whole text with an empty
    // key and 1, a multi-language text's variant with the key of its match.
    virtual void addMatch(const orsa::BasicString& text, const orsa::BasicString& key, std::int32_t count) = 0;
    virtual void reservedSink4() {}
    // 5: opens an entry inside the open one.
    virtual void beginEntry(const orsa::BasicString& description, const orsa::BasicString& location) = 0;
    // 6: closes the innermost open entry.
    virtual void endEntry() = 0;
};

struct ILocalTextSink : IUnknown {
    static constexpr GUID iid = com::guid("6A0C2E52-93D4-4F7B-8B1E-2C5D7A49E310");
    // 3: one multi-language text in the open entry, with its location.
    virtual void addText(const orsa::BasicString& location, const tavo::LocalWString& text) = 0;
    virtual void reservedSink4() {}
    // 5: opens an entry inside the open one.
    virtual void beginEntry(const orsa::BasicString& description, const orsa::BasicString& location) = 0;
    // 6: closes the innermost open entry.
    virtual void endEntry() = 0;
};
