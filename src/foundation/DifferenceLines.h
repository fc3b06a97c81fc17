// Value lines of a difference report that items and the control share.
#pragma once

#include <vector>

#include "orsa/string.h"
#include "tavo/local_string.h"

#include "foundation/SharedRecords.h"

namespace drafel {

// Appends {this value, first} and {other value, second}.
void appendStringDifference(const orsa::BasicString& first, const orsa::BasicString& second,
                            std::vector<DifferenceLine>& lines);

// Appends the two multi-language texts as value lines, each listing its languages
// in stored order as "key" - "text", separated by ", "; no languages give an empty
// line.
void appendLocalStringDifference(const tavo::LocalWString& first, const tavo::LocalWString& second,
                                 std::vector<DifferenceLine>& lines);

// The languages of a multi-language text as one line of a difference report.
orsa::BasicString describeLocalString(const tavo::LocalWString& text);

}  // namespace drafel
