/*
 * Writes and reads the text form of a location. Both directions share one prefix and one table of
 * field names, so a field written by formatLocation is read back by parseLocation as the same
 * code. The functions keep no state besides that constant table.
 */
#include "documents/search/SearchLocation.h"

#include <array>
#include <string_view>

namespace drafel {
namespace {

constexpr std::u16string_view kPrefix = u"Point/";

// The position in the table is the SearchField value, so the order must follow the enum. Entry 0
// is the empty name handed out for unknown codes.
const std::array<orsa::BasicString, 8>& fieldNames() {
    static const std::array<orsa::BasicString, 8> names{
        orsa::BasicString(),      orsa::BasicString(u"Title"),       orsa::BasicString(u"Tooltip"),
        orsa::BasicString(u"Code"), orsa::BasicString(u"Transition"), orsa::BasicString(u"Explanation"),
        orsa::BasicString(u"EventsHandler"), orsa::BasicString(u"TaskDescription")};
    return names;
}

void appendDecimal(orsa::BasicString& text, std::uint32_t number) {
    // Ten digits hold the largest id, 4294967295. They are produced last digit first and appended
    // in reverse; the do-while makes 0 come out as "0".
    char16_t digits[10];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (n > 0) text.append(&digits[--n], 1);
}

std::uint32_t readDecimal(std::u16string_view text) {
    std::uint32_t number = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        number = number * 10 + static_cast<std::uint32_t>(c - u'0');
    }
    return number;
}

}  // namespace

const orsa::BasicString& searchFieldName(std::int32_t field) {
    const auto& names = fieldNames();
    return field >= kTitleField && field <= kTaskDescriptionField ? names[static_cast<std::size_t>(field)] : names[0];
}

SearchLocation formatLocation(std::int32_t field, std::uint32_t itemId) {
    SearchLocation location(kPrefix.data(), kPrefix.size());
    appendDecimal(location, itemId);
    location.append(u"/");
    const orsa::BasicString& name = searchFieldName(field);
    if (!name.empty()) location.append(name).append(u"/");
    return location;
}

void parseLocation(const SearchLocation& location, std::int32_t& field, std::uint32_t& itemId,
                   orsa::BasicString& rest) {
    field = kNoSearchField;
    // `name` looks into the caller's string until the last loop, so `rest`, which is assigned
    // before that, must not be the same object as `location`.
    const std::u16string_view text = location.view();
    if (text.substr(0, kPrefix.size()) != kPrefix) return;
    const std::size_t idEnd = text.find(u'/', kPrefix.size());
    if (idEnd == std::u16string_view::npos) return;
    itemId = readDecimal(text.substr(kPrefix.size(), idEnd - kPrefix.size()));
    const std::size_t nameEnd = text.find(u'/', idEnd + 1);
    std::u16string_view name;
    if (nameEnd == std::u16string_view::npos) {
        name = text.substr(idEnd + 1);
        rest = orsa::BasicString();
    } else {
        name = text.substr(idEnd + 1, nameEnd - idEnd - 1);
        // The rest may itself contain slashes: "Point/12/Transition/a/b" gives id 12, Transition
        // and "a/b".
        const std::u16string_view after = text.substr(nameEnd + 1);
        rest = orsa::BasicString(after.data(), after.size());
    }
    for (std::int32_t code = kTitleField; code <= kTaskDescriptionField; ++code)
        if (searchFieldName(code).view() == name) field = code;
}

}  // namespace drafel
