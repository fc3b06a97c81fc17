// Records that several parts of the module pass around.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "services/search_parameters.h"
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

// The find-and-replace record and its flag bits are the platform's own, shared with
// its searcher of multi-language texts.
using ::SearchParameters;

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
