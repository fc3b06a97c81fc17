// The platform's comparison of picture values, which a configuration comparison
// hands to the objects it compares together with its other comparison services.
// Operations sit at fixed slots after the three of IUnknown.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/url.h"

struct IPictureComparer : IUnknown {
    static constexpr GUID iid = com::guid("BA1E3813-489E-4175-9B4C-C0E6E4B86E0B");
    virtual bool areEqual(const tavo::TqPicture& a, const tavo::TqPicture& b) = 0;  // 3
    // Fills a title text (which callers may ignore) and the texts of the two
    // pictures; `context` is the comparison's text context, handed through.
    virtual void describeDifference(std::int32_t first, std::int32_t second, const tavo::TqPicture& a,
                                    const tavo::TqPicture& b, orsa::BasicString& title, orsa::BasicString& textA,
                                    orsa::BasicString& textB, IUnknown* context) = 0;  // 4
};
