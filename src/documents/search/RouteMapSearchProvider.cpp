/*
 * Answers searches over the bound schema by walking its elements, wrapping them one at a time in a
 * short-lived SearchableItem that does the work on the fields. A match becomes a location by
 * putting the item's id and field in front of the key the item returns; readLocation takes a
 * location apart again, and withItem or matchAt lead back to the item. setContext has to come
 * before a search, since without a schema the walks end at once. A walk that stops at an item
 * leaves its index in lastIndex_, where the next lookup by id starts.
 */
#include "documents/search/RouteMapSearchProvider.h"

#include "documents/search/SearchableItem.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "interfaces/ISchemaOwner.h"

namespace drafel {
namespace {

// The platform's searcher for one operation; null when it cannot be made, and then
// the multi-language fields hold no match and their replacements change nothing.
tavo::InterfacePtr<ISearchResults> makeSearchResults() {
    tavo::InterfacePtr<ISearchResults> results;
    createSearchResults(results);
    return results;
}

struct ParsedLocation {
    SearchField field = kNoSearchField;
    std::uint32_t itemId = 0;
    orsa::BasicString rest;
};

// A text that is no location leaves the id at 0 and the rest empty. An id of 0 can also be read
// from a proper location, so callers test `field` and not the id.
ParsedLocation readLocation(const orsa::BasicString& location) {
    ParsedLocation parsed;
    std::int32_t field = 0;
    drafel::parseLocation(location, field, parsed.itemId, parsed.rest);
    parsed.field = static_cast<SearchField>(field);
    return parsed;
}

// The fields that come after `field` in the field order.
template <class Visit>
bool forFieldsAfter(SearchField field, Visit&& visit) {
    // The test stands before the assignment, so `field` itself is not visited. A field missing
    // from the order gives no visits and false.
    bool passed = false;
    for (SearchField each : kSearchFieldOrder) {
        if (passed && visit(each)) return true;
        if (each == field) passed = true;
    }
    return false;
}

// The owner hears of a replacement: its undo step before the text is stored (unless
// the session that asked makes one step of its own), its redraw after.
class OwnerNotes final : public FieldChangeObserver {
  public:
    OwnerNotes(ISchemaOwner* owner, bool undoSuppressed) : owner_(owner), undoSuppressed_(undoSuppressed) {}
    void beforeChange(const char* undoKey) override {
        // The snapshot has to hold the old text, so this runs before the store. Suppression
        // concerns the undo step alone; afterChange still redraws.
        if (owner_ && !undoSuppressed_) owner_->pushUndoSnapshot(loadModuleText(undoKey));
    }
    void afterChange(bool redraw) override {
        if (owner_ && redraw) owner_->redraw();
    }

  private:
    ISchemaOwner* owner_;
    bool undoSuppressed_;
};

}  // namespace

const com::InterfaceEntry* RouteMapSearchProvider::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<RouteMapSearchProvider, ISearchableTexts>(),
                                              com::entry<RouteMapSearchProvider, ISearchLocationCodec>(),
                                              com::endOfMap()};
    return map;
}

template <class Visit>
bool RouteMapSearchProvider::forEachItem(Visit&& visit) {
    return forEachItemFrom(0, visit);
}

template <class Visit>
bool RouteMapSearchProvider::forEachItemFrom(std::int32_t from, Visit&& visit) {
    if (!schema_ || from < 0) return false;
    // The member is a plain pointer, so the walk takes its own reference: a visit may call out to
    // the control, and the schema must outlive that call.
    const tavo::InterfacePtr<IGraphicalSchema> held(schema_);
    // The count is read once, so elements added during a visit are not reached; an index that no
    // longer yields an element is skipped.
    const std::int32_t count = held->getElementCount();
    for (std::int32_t index = from; index < count; ++index) {
        tavo::InterfacePtr<IItemModel> element;
        if (!held->getElement(element.put(), index) || !element) continue;
        // With task descriptions skipped, the item does not offer that field at all, so it drops
        // out of listing, searching and replacing alike.
        SearchableItem item(element.get(), !skipTaskDescriptions_);
        if (visit(item)) {
            // Set only when a visit answers true. Full walks such as collectResults answer false
            // throughout and leave the earlier guess in place.
            lastIndex_ = index;
            return true;
        }
    }
    return false;
}

std::int32_t RouteMapSearchProvider::indexOfItem(std::uint32_t id) {
    if (!schema_) return -1;
    const tavo::InterfacePtr<IGraphicalSchema> held(schema_);
    const std::int32_t count = held->getElementCount();
    // The range is checked first because lastIndex_ may stem from a longer schema or one bound
    // earlier. Ids are compared in the unsigned form that locations carry.
    const auto carries = [&](std::int32_t index) {
        tavo::InterfacePtr<IItemModel> element;
        return index >= 0 && index < count && held->getElement(element.put(), index) && element &&
               static_cast<std::uint32_t>(element->getId()) == id;
    };
    // A walk from match to match and a replacement name the item found last.
    if (carries(lastIndex_)) return lastIndex_;
    for (std::int32_t index = 0; index < count; ++index)
        if (carries(index)) return index;
    return -1;
}

template <class Visit>
bool RouteMapSearchProvider::withItem(std::uint32_t id, Visit&& visit) {
    // An unknown id gives index -1, which the walk refuses. For id 42 at index 7 the walk starts
    // and stops at 7 and keeps lastIndex_ at 7, so a following matchAt for the same item needs no
    // scan.
    return forEachItemFrom(indexOfItem(id), [&](SearchableItem& item) {
        if (item.id() != id) return false;
        visit(item);
        return true;
    });
}

void RouteMapSearchProvider::collectResults(const SearchParameters& parameters, ISearchResultSink* sink) {
    if (!sink) return;
    const tavo::InterfacePtr<ISearchResults> results = makeSearchResults();
    forEachItem([&](SearchableItem& item) {
        for (SearchField field : kSearchFieldOrder) item.collect(field, parameters, results.get(), sink);
        // Answering false keeps the walk going to the last item.
        return false;
    });
}

bool RouteMapSearchProvider::nextLocation(const SearchParameters& parameters, orsa::BasicString& location) {
    const tavo::InterfacePtr<ISearchResults> results = makeSearchResults();
    return forEachItem([&](SearchableItem& item) {
        for (SearchField field : kSearchFieldOrder)
            if (std::optional<orsa::BasicString> rest = item.firstMatch(field, parameters, results.get())) {
                // The caller's location is written only on a match. A title match in item 12 gives
                // "Point/12/Title/" followed by the key of the match.
                location = formatLocation(field, item.id()).append(*rest);
                return true;
            }
        return false;
    });
}

bool RouteMapSearchProvider::matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                                     orsa::BasicString& next) {
    const ParsedLocation from = readLocation(location);
    if (from.field == kNoSearchField) return false;
    const tavo::InterfacePtr<ISearchResults> results = makeSearchResults();
    // Separates the item the search resumes in, where the fields up to the current one are passed
    // over, from the later items, which are searched from their first field. From
    // "Point/12/EventsHandler/0" the order is handler 1 and up of item 12, its fields after
    // EventsHandler, then the items behind it.
    bool startReached = false;
    return forEachItemFrom(indexOfItem(from.itemId), [&](SearchableItem& item) {
        const auto found = [&](SearchField field, const orsa::BasicString& rest) {
            next = formatLocation(field, item.id()).append(rest);
            return true;
        };
        if (!startReached) {
            if (item.id() != from.itemId) return false;
            startReached = true;
            if (std::optional<orsa::BasicString> rest =
                    item.nextMatch(from.field, parameters, results.get(), from.rest))
                return found(from.field, *rest);
            // A false from here is no end of the search: it sends the walk on to the next item,
            // now with startReached set.
            return forFieldsAfter(from.field, [&](SearchField field) {
                std::optional<orsa::BasicString> rest = item.firstMatch(field, parameters, results.get());
                return rest && found(field, *rest);
            });
        }
        for (SearchField field : kSearchFieldOrder)
            if (std::optional<orsa::BasicString> rest = item.firstMatch(field, parameters, results.get()))
                return found(field, *rest);
        return false;
    });
}

void RouteMapSearchProvider::replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                                       const orsa::BasicString& replacement, std::int32_t mode) {
    const ParsedLocation at = readLocation(location);
    if (at.field == kNoSearchField) return;
    const tavo::InterfacePtr<ISearchResults> results = makeSearchResults();
    OwnerNotes notes(owner_, undoSuppressed_);
    withItem(at.itemId, [&](SearchableItem& item) {
        // The answer is false only for a code refused as a name, and then the control is not
        // called. A text left unchanged still answers true and is followed by the call.
        const bool shown = item.replace(at.field, at.rest, parameters, results.get(), replacement, mode, notes);
        if (shown && owner_) owner_->onSelectionChanged(false);
    });
}

bool RouteMapSearchProvider::replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                                             const orsa::BasicString& replacement, orsa::BasicString& next,
                                             std::int32_t mode) {
    // The search resumes from the old location, not from the new text. A plain field counts as one
    // match, so a replacement that contains the search text is not found again in the same field.
    // The search goes on even when nothing was replaced.
    replaceAt(parameters, location, replacement, mode);
    return matchAt(parameters, location, next);
}

void RouteMapSearchProvider::showLocation(const orsa::BasicString& location) {
    if (owner_) owner_->goToItemByReference(location);
}

void RouteMapSearchProvider::describeLocation(IUnknown* context, ILocalTextSink* sink) {
    if (!sink) return;
    forEachItem([&](SearchableItem& item) {
        item.describe(context, sink);
        return false;
    });
}

void RouteMapSearchProvider::setTextAt(IUnknown* context, const orsa::BasicString& location,
                                       const tavo::LocalWString& text, IUnknown* extra) {
    const ParsedLocation at = readLocation(location);
    if (at.field == kNoSearchField) return;
    // The item stores titles, tooltips and transition texts this way; for the other fields it
    // changes nothing, and its answer is dropped.
    withItem(at.itemId, [&](SearchableItem& item) { item.setText(at.field, at.rest, context, text, extra); });
}

bool RouteMapSearchProvider::getTextAt(IUnknown* context, const orsa::BasicString& location,
                                       tavo::LocalWString& text) {
    const ParsedLocation at = readLocation(location);
    if (at.field == kNoSearchField) return false;
    // Kept apart from withItem's own answer, which only says that the item exists; the item may
    // still have no such text to give.
    bool given = false;
    withItem(at.itemId, [&](SearchableItem& item) { given = item.getText(at.field, at.rest, context, text); });
    return given;
}

orsa::BasicString RouteMapSearchProvider::formatLocation(std::int32_t field, std::uint32_t itemId) {
    // The qualification is needed: the member hides the free function of the same name, and an
    // unqualified call would call itself without end.
    return drafel::formatLocation(field, itemId);
}

void RouteMapSearchProvider::parseLocation(const orsa::BasicString& location, std::int32_t& field,
                                           std::uint32_t& itemId, orsa::BasicString& rest) {
    drafel::parseLocation(location, field, itemId, rest);
}

void RouteMapSearchProvider::setContext(ISchemaOwner* owner, IGraphicalSchema* schema) {
    // The undo and skip switches survive a new binding. So does lastIndex_, which is harmless
    // because indexOfItem checks it against the id.
    owner_ = owner;
    schema_ = schema;
}

}  // namespace drafel
