/*
 * Takes a reference text apart in two stages: the fixed prefix and leading number give the item
 * id, and a later search in the remainder finds the transition part. Views do the scanning, and
 * the pieces returned are built as new strings.
 */
#include "control/flowchart/search/ItemReference.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace drafel {

namespace {

constexpr std::u16string_view kPointPrefix = u"Point/";
constexpr std::u16string_view kTransitionPrefix = u"Transition/";

orsa::BasicString textOf(std::u16string_view view) {
    orsa::BasicString text;
    text.append(view.data(), view.size());
    return text;
}

}  // namespace

std::optional<ItemReference> parseItemReference(const orsa::BasicString& reference) {
    const std::u16string_view whole = reference.view();
    if (whole.substr(0, kPointPrefix.size()) != kPointPrefix) return std::nullopt;
    const std::u16string_view rest = whole.substr(kPointPrefix.size());
    ItemReference parsed;
    parsed.rest = textOf(rest);
    std::int64_t id = 0;
    for (char16_t unit : rest) {
        if (unit < u'0' || unit > u'9') break;
        // Clamping after every digit keeps the 64-bit product from overflowing however long the
        // digit run is, since 2147483647 * 10 + 9 still fits. "12/Transition/3" stops at the slash
        // with 12.
        id = std::min<std::int64_t>(id * 10 + (unit - u'0'), std::numeric_limits<std::int32_t>::max());
    }
    parsed.itemId = static_cast<std::int32_t>(id);
    return parsed;
}

std::optional<orsa::BasicString> transitionPart(const orsa::BasicString& rest) {
    const std::u16string_view whole = rest.view();
    const std::size_t at = whole.find(kTransitionPrefix);
    if (at == std::u16string_view::npos) return std::nullopt;
    return textOf(whole.substr(at + kTransitionPrefix.size()));
}

}  // namespace drafel
