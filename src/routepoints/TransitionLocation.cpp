/*
 * Writes and reads the text form of a search location. Formatting ends with a slash so that a
 * searcher's key can be appended directly, and parsing hands that key back as the remainder.
 * Parsing checks only the form: a bad index becomes -1, and the range is left to the caller.
 */
#include "routepoints/TransitionLocation.h"

#include <limits>
#include <string_view>

#include "tavo/text.h"

namespace drafel {

namespace {

// A plain decimal number of digits only; -1 for anything else or one too large.
std::int32_t decimalIndex(std::u16string_view digits) {
    if (digits.empty()) return -1;
    std::int64_t value = 0;
    for (char16_t unit : digits) {
        if (unit < u'0' || unit > u'9') return -1;
        value = value * 10 + (unit - u'0');
        // Testing after each digit keeps the 64-bit value from overflowing on long input;
        // "2147483648" already gives -1.
        if (value > std::numeric_limits<std::int32_t>::max()) return -1;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

orsa::BasicString formatTransitionLocation(TransitionField field, std::int32_t index) {
    orsa::BasicString text = tavo::string_ito(index, 10);
    text.append(u"/");
    text.append(field == TransitionField::title ? kTransitionTitleFieldName : kTransitionCodeFieldName);
    text.append(u"/");
    return text;
}

std::optional<TransitionLocation> parseTransitionLocation(const orsa::BasicString& text) {
    const std::u16string_view all = text.view();
    const std::size_t first = all.find(u'/');
    if (first == std::u16string_view::npos) return std::nullopt;
    TransitionLocation location;
    location.index = decimalIndex(all.substr(0, first));
    const std::size_t second = all.find(u'/', first + 1);
    // In "3/Title/a/b" the slashes found are at 1 and 7, so the name is the 5 units from 2 and the
    // remainder is "a/b".
    const std::u16string_view name =
        all.substr(first + 1, second == std::u16string_view::npos ? std::u16string_view::npos : second - first - 1);
    if (second != std::u16string_view::npos) {
        const std::u16string_view rest = all.substr(second + 1);
        location.remainder = orsa::BasicString(rest.data(), rest.size());
    }
    location.field = name == kTransitionTitleFieldName ? TransitionField::title : TransitionField::code;
    return location;
}

}  // namespace drafel
