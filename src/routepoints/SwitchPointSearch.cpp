// SwitchPointItem: find and replace over the titles and codes of its transitions.
#include "routepoints/SwitchPointItem.h"

#include "services/platform_objects.h"
#include "services/search_sinks.h"
#include "tavo/names.h"
#include "tavo/text.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"

namespace drafel {

namespace {

// ".<transition>[<index>].<field>", which the collector appends to the point's.
orsa::BasicString describeTransitionText(std::int32_t index, const char* fieldKey) {
    // The field key picks the last part, so index 2 reads as a dot, the transition title text,
    // "[2]." and the field's text.
    orsa::BasicString text(u".");
    text.append(loadModuleText("IDS_STR_DEF_TRANSITION_TITLE"));
    text.append(u"[");
    text.append(tavo::string_ito(index, 10));
    text.append(u"].");
    text.append(loadModuleText(fieldKey));
    return text;
}

// Makes a new searcher on each call. The creation result is not looked at here, so callers test
// the pointer; without a searcher, titles are skipped while codes can still be searched.
tavo::InterfacePtr<ISearchResults> titleSearcher() {
    tavo::InterfacePtr<ISearchResults> searcher;
    createSearchResults(searcher);
    return searcher;
}

// Uses the same search text and flags that replaceAt hands to the replacement of a code, so both
// work from the same criteria.
bool codeMatches(const orsa::BasicString& code, const SearchParameters& parameters) {
    return tavo::find_substring(code, parameters.findText, parameters.flags);
}

// The location of a title's match: the title's location and the searcher's key.
orsa::BasicString titleMatchLocation(std::int32_t index, const orsa::BasicString& key) {
    // Index 3 with key "k" gives "3/Title/k". The parser returns all that follows the second slash
    // as the remainder, so the key comes back whole even if it holds slashes.
    orsa::BasicString location = formatTransitionLocation(TransitionField::title, index);
    location.append(key);
    return location;
}

}  // namespace

// The gate for locations that come from outside: parsing alone accepts index -1 for a non-numeric
// prefix, and a location may name a transition that is no longer there. Methods that go through
// here can use the index without a further range check.
std::optional<TransitionLocation> SwitchPointItem::transitionAt(const orsa::BasicString& location) {
    std::optional<TransitionLocation> parsed = parseTransitionLocation(location);
    if (!parsed || parsed->index < 0 || parsed->index >= transitionCount()) return std::nullopt;
    return parsed;
}

void SwitchPointItem::collectResults(const SearchParameters& parameters, ISearchResultSink* sink) {
    if (!sink) return;
    auto searcher = titleSearcher();
    for (std::int32_t i = 0, n = transitionCount(); i < n; ++i) {
        // Both entries are opened and closed for a transition even when nothing in it matches; the
        // sink gets an entry first and then its matches.
        sink->beginEntry(describeTransitionText(i, "IDS_STR_ITEM_TEXT"),
                         formatTransitionLocation(TransitionField::title, i));
        if (searcher) searcher->collectMatches(parameters, getTransitionTitle(static_cast<std::uint32_t>(i)), sink);
        sink->endEntry();
        sink->beginEntry(describeTransitionText(i, "IDS_STR_ITEM_CODE"),
                         formatTransitionLocation(TransitionField::code, i));
        const orsa::BasicString code = codeAt(i);
        // A code is reported at most once, however often the text occurs in it, and with an empty
        // key, since replaceAt changes all its occurrences together.
        if (codeMatches(code, parameters)) sink->addMatch(code, orsa::BasicString(), 1);
        sink->endEntry();
    }
}

// Searches from transition `first` to the last, title before code, and stops at the first match. A
// start at or beyond the count finds nothing, and `location` is written only on success.
bool SwitchPointItem::findFrom(const SearchParameters& parameters, std::int32_t first, orsa::BasicString& location) {
    auto searcher = titleSearcher();
    for (std::int32_t i = first, n = transitionCount(); i < n; ++i) {
        orsa::BasicString key;
        if (searcher && searcher->findFirstMatch(parameters, getTransitionTitle(static_cast<std::uint32_t>(i)), key)) {
            location = titleMatchLocation(i, key);
            return true;
        }
        if (codeMatches(codeAt(i), parameters)) {
            location = formatTransitionLocation(TransitionField::code, i);
            return true;
        }
    }
    return false;
}

bool SwitchPointItem::nextLocation(const SearchParameters& parameters, orsa::BasicString& location) {
    return findFrom(parameters, 0, location);
}

// After a title's match come its further matches, then the code of the same
// transition; after a code, the next transition.
bool SwitchPointItem::matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                              orsa::BasicString& next) {
    const std::optional<TransitionLocation> from = transitionAt(location);
    if (!from) return false;
    const std::int32_t index = from->index;
    // A code location skips this block, so its own title and code are not searched again. For a
    // title location, the remainder is the key from which the searcher goes on within that title.
    if (from->field == TransitionField::title) {
        orsa::BasicString key;
        auto searcher = titleSearcher();
        if (searcher &&
            searcher->findNextMatch(parameters, getTransitionTitle(static_cast<std::uint32_t>(index)), from->remainder,
                                    key)) {
            next = titleMatchLocation(index, key);
            return true;
        }
        if (codeMatches(codeAt(index), parameters)) {
            next = formatTransitionLocation(TransitionField::code, index);
            return true;
        }
    }
    // For the last transition the start equals the count, so the search ends with false instead of
    // wrapping round to the first.
    return findFrom(parameters, index + 1, next);
}

void SwitchPointItem::replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                                const orsa::BasicString& replacement, std::int32_t) {
    const std::optional<TransitionLocation> at = transitionAt(location);
    if (!at) return;
    const auto index = static_cast<std::uint32_t>(at->index);
    ItemHost* host = owner();
    if (at->field == TransitionField::title) {
        tavo::LocalWString title = getTransitionTitle(index);
        auto searcher = titleSearcher();
        // The replacement is tried on the local title first. If it fails, the return comes before
        // the snapshot, so no undo step is added for an unchanged title.
        if (!searcher || !searcher->replaceMatch(parameters, title, at->remainder, replacement)) return;
        if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_ITEM_TITLE"));
        setTransitionTitle(index, title);
    } else {
        orsa::BasicString code = codeAt(at->index);
        // A code location carries no key for a single match, so all occurrences are replaced in
        // one step.
        if (!tavo::replace_substring_all(code, parameters.findText, replacement, parameters.flags)) return;
        // The whole resulting code is tested, not just the replacement text. A result that is no
        // valid name leaves the item and the undo history as they were.
        if (!tavo::is_valid_name(code)) return;
        if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_CODE"));
        setTransitionCode(index, code);
    }
    if (host) host->updateCommandState();
}

bool SwitchPointItem::replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                                      const orsa::BasicString& replacement, orsa::BasicString& next,
                                      std::int32_t mode) {
    // `next` may be `location` itself.
    const orsa::BasicString at = location;
    replaceAt(parameters, at, replacement, mode);
    // Runs whether or not the replacement took place. After a code it moves to the next
    // transition, so replacing "a" with "aa" does not stop at the same code again.
    return matchAt(parameters, at, next);
}

void SwitchPointItem::showLocation(const orsa::BasicString& location) {
    // Title and code locations select the same transition; a location that does not resolve leaves
    // the selection alone.
    if (const std::optional<TransitionLocation> at = transitionAt(location)) selectedTransition_ = at->index;
}

void SwitchPointItem::describeLocation(IUnknown*, ILocalTextSink* sink) {
    if (!sink) return;
    // Lists titles only, in line with setTextAt and getTextAt, which refuse code locations. The
    // location passed with each text is the one those two methods parse to find the title again.
    for (std::int32_t i = 0, n = transitionCount(); i < n; ++i) {
        sink->beginEntry(describeTransitionText(i, "IDS_STR_ITEM_TEXT"), orsa::BasicString());
        sink->addText(formatTransitionLocation(TransitionField::title, i),
                      getTransitionTitle(static_cast<std::uint32_t>(i)));
        sink->endEntry();
    }
}

void SwitchPointItem::setTextAt(IUnknown*, const orsa::BasicString& location, const tavo::LocalWString& text,
                                IUnknown*) {
    const std::optional<TransitionLocation> at = transitionAt(location);
    if (!at || at->field != TransitionField::title) return;
    ItemHost* host = owner();
    // The snapshot is taken before the title changes. Without an owner the title is still set, but
    // no undo step is recorded.
    if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_ITEM_TITLE"));
    setTransitionTitle(static_cast<std::uint32_t>(at->index), text);
    if (host) host->updateCommandState();
}

bool SwitchPointItem::getTextAt(IUnknown*, const orsa::BasicString& location, tavo::LocalWString& text) {
    const std::optional<TransitionLocation> at = transitionAt(location);
    // On false `text` is left as the caller passed it.
    if (!at || at->field != TransitionField::title) return false;
    text = getTransitionTitle(static_cast<std::uint32_t>(at->index));
    return true;
}

}  // namespace drafel
