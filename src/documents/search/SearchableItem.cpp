/*
 * Gives one element of the route map a uniform face: every searchable field is reached by its
 * code, whichever interface holds the text. Titles and tooltips are multi-language and go through
 * ISearchResults, transitions are passed to the view's own ISearchableTexts, and the remaining
 * fields are plain strings compared here. The constructor finds out which interfaces exist, and
 * has() turns that into the test the public operations on a field make before they touch a
 * pointer. The rest of a location is produced by firstMatch and nextMatch and read again by
 * nextMatch, replace, getText and setText.
 */
#include "documents/search/SearchableItem.h"

#include <algorithm>
#include <limits>

#include "foundation/Module.h"
#include "interfaces/ISchemaItem.h"
#include "tavo/names.h"
#include "tavo/text.h"

namespace drafel {
namespace {

orsa::BasicString decimal(std::int64_t number) { return tavo::string_ito(number, 10); }

// A handler index as a rest writes it; nothing for a text that is not one.
std::optional<std::int32_t> readIndex(const orsa::BasicString& rest) {
    if (rest.empty()) return std::nullopt;
    std::int64_t index = 0;
    for (char16_t unit : rest.view()) {
        if (unit < u'0' || unit > u'9') return std::nullopt;
        // Capping at each step keeps the 64-bit product from overflowing however long the text is.
        // "4294967296" reads as 2147483647, an index no handler can have, instead of wrapping to a
        // small valid one.
        index = std::min<std::int64_t>(index * 10 + (unit - u'0'), std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::int32_t>(index);
}

// Transitions have no key, because replace hands them on before an undo step would be noted here.
const char* undoKeyOf(SearchField field) {
    switch (field) {
        case kTitleField: return "IDS_UNDO_CHANGE_ITEM_TITLE";
        case kTooltipField: return "IDS_UNDO_CHANGE_TOOLTIP";
        case kCodeField: return "IDS_UNDO_CHANGE_CODE";
        case kExplanationField: return "IDS_UNDO_CHANGE_EXPLANATION";
        case kEventsHandlerField: return "IDS_UNDO_CHANGE_EVENT_HANDLER";
        case kTaskDescriptionField: return "IDS_UNDO_CHANGE_TASKDESCRIPTION";
        default: return "";
    }
}

// Whether the control shows the change at once.
bool redrawsAfter(SearchField field) {
    return field == kTitleField || field == kExplanationField || field == kTaskDescriptionField;
}

// The null for transitions makes describeField stop behind the element's id.
const char* descriptionKeyOf(SearchField field) {
    switch (field) {
        case kTitleField: return "IDS_STR_ITEM_TEXT";
        case kCodeField: return "IDS_STR_ITEM_CODE";
        case kTooltipField: return "IDS_STR_ITEM_TIP";
        case kExplanationField: return "IDS_STR_EXPLANATION";
        case kEventsHandlerField: return "IDS_STR_ITEM_EVENT_HANDLER";
        case kTaskDescriptionField: return "IDS_REPORT_TASKDESCRIPTION";
        default: return nullptr;
    }
}

// ".<element>[<id>].<field>" ("[<index>]" behind a handler); ".<element>[<id>]" for
// the transitions, whose own descriptions follow.
orsa::BasicString describeField(std::uint32_t id, SearchField field, std::int32_t index = 0) {
    orsa::BasicString text(u".");
    text.append(loadModuleText("IDS_STR_MAP_ELEMENT")).append(u"[").append(decimal(id)).append(u"]");
    if (const char* key = descriptionKeyOf(field)) {
        text.append(u".").append(loadModuleText(key));
        if (field == kEventsHandlerField) text.append(u"[").append(decimal(index)).append(u"]");
    }
    return text;
}

bool isMultiLanguage(SearchField field) { return field == kTitleField || field == kTooltipField; }

}  // namespace

// The element must not be null; it is used at once. Interfaces that it or its view does not offer
// stay empty, and has() then reports their fields as missing.
SearchableItem::SearchableItem(IItemModel* element, bool withTaskDescription) : element_(element) {
    id_ = static_cast<std::uint32_t>(element->getId());
    addressing_ = tavo::queryInterface<IAddressingModel>(element);
    handlers_ = tavo::queryInterface<IEventHandlersModel>(element);
    tavo::InterfacePtr<IUnknown> view;
    element->getView(view.put());
    // Without a view there are no tooltips, transitions or task description; title, code,
    // explanation and handlers come from the element itself and remain.
    if (!view) return;
    // The tooltip is taken only from a view that is also an ISchemaItem; offering ISchemaItemBase
    // alone is not enough.
    if (tavo::queryInterface<ISchemaItem>(view.get())) tooltips_ = tavo::queryInterface<ISchemaItemBase>(view.get());
    transitions_ = tavo::queryInterface<ISearchableTexts>(view.get());
    if (withTaskDescription) routePoint_ = tavo::queryInterface<IRoutePointItem>(view.get());
}

// Guards the pointers that plainText, storePlainText and the transition calls use without a test
// of their own. A new field needs its case here, or it is treated as missing.
bool SearchableItem::has(SearchField field) const {
    switch (field) {
        case kTitleField:
        case kCodeField: return true;
        case kTooltipField: return static_cast<bool>(tooltips_);
        case kTransitionField: return static_cast<bool>(transitions_);
        case kExplanationField: return static_cast<bool>(addressing_);
        case kEventsHandlerField: return static_cast<bool>(handlers_);
        case kTaskDescriptionField: return static_cast<bool>(routePoint_);
        default: return false;
    }
}

std::optional<orsa::BasicString> SearchableItem::firstMatch(SearchField field, const SearchParameters& parameters,
                                                            ISearchResults* results) {
    if (!has(field)) return std::nullopt;
    orsa::BasicString rest;
    if (isMultiLanguage(field)) {
        if (results && results->findFirstMatch(parameters, multiLanguageText(field), rest)) return rest;
        return std::nullopt;
    }
    if (field == kTransitionField) {
        if (transitions_->nextLocation(parameters, rest)) return rest;
        return std::nullopt;
    }
    if (field == kEventsHandlerField) return firstHandlerFrom(0, parameters);
    // The empty rest is a match, which is why the result is optional: the location of a code match
    // ends as "Point/12/Code/" with nothing behind it.
    if (tavo::find_substring(plainText(field), parameters.findText, parameters.flags)) return rest;
    return std::nullopt;
}

std::optional<orsa::BasicString> SearchableItem::nextMatch(SearchField field, const SearchParameters& parameters,
                                                           ISearchResults* results, const orsa::BasicString& rest) {
    if (!has(field)) return std::nullopt;
    orsa::BasicString next;
    if (isMultiLanguage(field)) {
        if (results && results->findNextMatch(parameters, multiLanguageText(field), rest, next)) return next;
        return std::nullopt;
    }
    if (field == kTransitionField) {
        if (transitions_->matchAt(parameters, rest, next)) return next;
        return std::nullopt;
    }
    if (field == kEventsHandlerField) {
        // Rest "2" resumes at handler 3. A rest that is no index becomes -1 and so starts over at
        // handler 0. The largest value is passed on unchanged, since adding 1 would overflow, and
        // it lies beyond any handler count, so the search finds nothing.
        const std::int32_t index = readIndex(rest).value_or(-1);
        return firstHandlerFrom(index < std::numeric_limits<std::int32_t>::max() ? std::max(index + 1, 0) : index,
                                parameters);
    }
    return std::nullopt;  // a plain field holds one match only
}

void SearchableItem::collect(SearchField field, const SearchParameters& parameters, ISearchResults* results,
                             ISearchResultSink* sink) {
    if (!has(field) || !sink) return;
    const orsa::BasicString location = formatLocation(field, id_);
    // Handlers get one entry apiece, with the index at the end of the location, as in
    // "Point/12/EventsHandler/3". The other fields share the single entry below.
    if (field == kEventsHandlerField) {
        const std::int32_t count = handlerCount();
        for (std::int32_t index = 0; index < count; ++index) {
            const orsa::BasicString name = plainText(field, index);
            // Handlers without a name are left out here as in firstHandlerFrom, so that the list
            // and the walk from match to match agree.
            if (name.empty()) continue;
            orsa::BasicString handlerLocation = location;
            handlerLocation.append(decimal(index));
            sink->beginEntry(describeField(id_, field, index), handlerLocation);
            if (tavo::find_substring(name, parameters.findText, parameters.flags)) sink->addMatch(name, {}, 1);
            sink->endEntry();
        }
        return;
    }
    // The entry is opened and closed even when the field holds no match. What the transitions
    // report falls between the two calls and so belongs to this entry.
    sink->beginEntry(describeField(id_, field), location);
    if (isMultiLanguage(field)) {
        if (results) results->collectMatches(parameters, multiLanguageText(field), sink);
    } else if (field == kTransitionField) {
        transitions_->collectResults(parameters, sink);
    } else {
        const orsa::BasicString text = plainText(field);
        // A plain text is reported once however often it contains the search text, in step with
        // nextMatch, which knows no second match in it.
        if (tavo::find_substring(text, parameters.findText, parameters.flags)) sink->addMatch(text, {}, 1);
    }
    sink->endEntry();
}

// Works on a copy of the text: change the copy, announce the change, store it, announce that it is
// done. Where the copy does not change, the method leaves before the first announcement, so no
// empty undo step arises. False is kept for a refused code; a missing field or a match that is
// gone answers true.
bool SearchableItem::replace(SearchField field, const orsa::BasicString& rest, const SearchParameters& parameters,
                             ISearchResults* results, const orsa::BasicString& replacement, std::int32_t mode,
                             FieldChangeObserver& observer) {
    if (!has(field)) return true;
    if (isMultiLanguage(field)) {
        tavo::LocalWString text = multiLanguageText(field);
        // A null searcher counts as no replacement, so the stored text stays as it is.
        if (!results || !results->replaceMatch(parameters, text, rest, replacement)) return true;
        observer.beforeChange(undoKeyOf(field));
        storeMultiLanguageText(field, text);
        observer.afterChange(redrawsAfter(field));
        return true;
    }
    if (field == kTransitionField) {
        // The transitions make the replacement themselves; the observer is not told of it here.
        transitions_->replaceAt(parameters, rest, replacement, mode);
        return true;
    }
    std::int32_t index = 0;
    if (field == kEventsHandlerField) {
        const std::optional<std::int32_t> read = readIndex(rest);
        // The location may be older than the handler list, so the index is checked against the
        // present count before a name is read.
        if (!read || *read >= handlerCount()) return true;
        index = *read;
    }
    orsa::BasicString text = plainText(field, index);
    // All occurrences go in one call, because a plain field counts as a single match; replacing
    // "a" by "b" in "a1a" gives "b1b" in one step.
    if (!tavo::replace_substring_all(text, parameters.findText, replacement, parameters.flags)) return true;
    // A code that is no identifier is refused before anything is recorded.
    if (field == kCodeField && !tavo::is_valid_name(text)) return false;
    // From here on the change goes through: the undo step needs the old text still stored, and the
    // redraw needs the new one.
    observer.beforeChange(undoKeyOf(field));
    storePlainText(field, text, index);
    observer.afterChange(redrawsAfter(field));
    return true;
}

void SearchableItem::describe(IUnknown* context, ILocalTextSink* sink) {
    if (!sink) return;
    // Lists the texts that getText and setText can reach: title, tooltip and transitions. For the
    // first two the location goes with the text and the entry has none; for transitions the entry
    // carries it and their own provider adds the texts.
    sink->beginEntry(describeField(id_, kTitleField), {});
    sink->addText(formatLocation(kTitleField, id_), multiLanguageText(kTitleField));
    sink->endEntry();
    if (tooltips_) {
        sink->beginEntry(describeField(id_, kTooltipField), {});
        sink->addText(formatLocation(kTooltipField, id_), multiLanguageText(kTooltipField));
        sink->endEntry();
    }
    if (transitions_) {
        sink->beginEntry(describeField(id_, kTransitionField), formatLocation(kTransitionField, id_));
        transitions_->describeLocation(context, sink);
        sink->endEntry();
    }
}

bool SearchableItem::getText(SearchField field, const orsa::BasicString& rest, IUnknown* context,
                             tavo::LocalWString& text) {
    if (!has(field)) return false;
    if (isMultiLanguage(field)) {
        text = multiLanguageText(field);
        return true;
    }
    // Plain fields answer false and leave `text` untouched. For transitions the rest is the
    // location inside the item, resolved by their own provider.
    return field == kTransitionField && transitions_->getTextAt(context, rest, text);
}

bool SearchableItem::setText(SearchField field, const orsa::BasicString& rest, IUnknown* context,
                             const tavo::LocalWString& text, IUnknown* extra) {
    if (!has(field)) return false;
    if (isMultiLanguage(field)) {
        storeMultiLanguageText(field, text);
        return true;
    }
    if (field != kTransitionField) return false;
    transitions_->setTextAt(context, rest, text, extra);
    // setTextAt returns nothing, so true means that the text was handed on, not that a transition
    // took it.
    return true;
}

// The caller must have made sure of has(field). The index matters to handlers alone; a
// multi-language field or the transitions give an empty string.
orsa::BasicString SearchableItem::plainText(SearchField field, std::int32_t index) {
    orsa::BasicString text;
    switch (field) {
        case kCodeField: element_->getName(text); break;
        case kExplanationField: addressing_->getExplanation(text); break;
        case kEventsHandlerField: handlers_->getEventHandler(text, index); break;
        case kTaskDescriptionField: routePoint_->getTaskDescription(text); break;
        default: break;
    }
    return text;
}

// The counterpart of plainText, with the same condition on has(field). It records and redraws
// nothing; replace does that around the call.
void SearchableItem::storePlainText(SearchField field, const orsa::BasicString& text, std::int32_t index) {
    switch (field) {
        case kCodeField: element_->setName(text); break;  // a code another element has stays refused
        case kExplanationField: addressing_->setExplanation(text); break;
        case kEventsHandlerField: handlers_->setEventHandler(index, text); break;
        case kTaskDescriptionField: routePoint_->setTaskDescription(text); break;
        default: break;
    }
}

std::optional<orsa::BasicString> SearchableItem::firstHandlerFrom(std::int32_t index,
                                                                  const SearchParameters& parameters) {
    const std::int32_t count = handlerCount();
    // A negative start gives no match. The index found is returned as decimal text, the form that
    // readIndex takes back as a rest.
    for (; index >= 0 && index < count; ++index) {
        const orsa::BasicString name = plainText(kEventsHandlerField, index);
        if (!name.empty() && tavo::find_substring(name, parameters.findText, parameters.flags)) return decimal(index);
    }
    return std::nullopt;
}

// Zero without a handler interface, so index checks against this count also keep handlers_ from
// being used while empty.
std::int32_t SearchableItem::handlerCount() { return handlers_ ? handlers_->getEventCount() : 0; }

// Returns the text in all its languages as an object of the caller's, which replace alters and
// gives to storeMultiLanguageText. A missing tooltip gives an empty text.
tavo::LocalWString SearchableItem::multiLanguageText(SearchField field) {
    tavo::LocalWString text;
    if (field == kTitleField) element_->getTitleText(text);
    else if (field == kTooltipField && tooltips_) tooltips_->getToolTip(text);
    return text;
}

// A tooltip for an item without one is dropped silently, as is any field other than these two.
void SearchableItem::storeMultiLanguageText(SearchField field, const tavo::LocalWString& text) {
    if (field == kTitleField) element_->setTitleText(text);
    else if (field == kTooltipField && tooltips_) tooltips_->setToolTip(text);
}

}  // namespace drafel
