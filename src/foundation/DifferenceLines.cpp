/*
 * Turns a pair of values into two report lines, this value before the other. Multi-language texts
 * are first flattened to one string each and then take the same path as plain strings.
 */
#include "foundation/DifferenceLines.h"

namespace drafel {

void appendStringDifference(const orsa::BasicString& first, const orsa::BasicString& second,
                            std::vector<DifferenceLine>& lines) {
    lines.push_back({DifferenceLine::kThisValue, first});
    lines.push_back({DifferenceLine::kOtherValue, second});
}

orsa::BasicString describeLocalString(const tavo::LocalWString& text) {
    orsa::BasicString out;
    bool first = true;
    for (const auto& [language, value] : text.entries()) {
        // The separator precedes each entry but the first, so none trails: en/Red and de/Rot give
        // "en" - "Red", "de" - "Rot".
        out.append(first ? u"\"" : u", \"");
        out.append(language);
        out.append(u"\" - \"");
        out.append(value);
        out.append(u"\"");
        first = false;
    }
    return out;
}

void appendLocalStringDifference(const tavo::LocalWString& first, const tavo::LocalWString& second,
                                 std::vector<DifferenceLine>& lines) {
    appendStringDifference(describeLocalString(first), describeLocalString(second), lines);
}

}  // namespace drafel
