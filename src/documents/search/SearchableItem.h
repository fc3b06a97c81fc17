// One element of a route map as find and replace sees it: the fields it has, in the
// field order Title, Code, Tooltip, Transition, Explanation, EventsHandler,
// TaskDescription, and what each of them finds, lists, replaces and gives out. The
// rest of a location is the part behind the field name: a match key of the
// platform's searcher for a multi-language text, the handler index, a switch point's
// own location of a transition, or nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISchemaItemBase.h"
#include "interfaces/ISearchableTexts.h"
#include "documents/search/SearchLocation.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/route_point_interfaces.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// Every field in the order every operation visits them.
inline constexpr std::array<SearchField, 7> kSearchFieldOrder{kTitleField,      kCodeField,          kTooltipField,
                                                             kTransitionField, kExplanationField,   kEventsHandlerField,
                                                             kTaskDescriptionField};

// What a replacement tells the one who asked for it, each before or after the new text
// is stored: the undo step it makes (by the key of its module text) and the redraw.
class FieldChangeObserver {
  public:
    virtual void beforeChange(const char* undoKey) = 0;
    virtual void afterChange(bool redraw) = 0;

  protected:
    ~FieldChangeObserver() = default;
};

class SearchableItem {
  public:
    // `withTaskDescription` false leaves that field out whatever the view answers.
    SearchableItem(IItemModel* element, bool withTaskDescription);

    std::uint32_t id() const { return id_; }
    bool has(SearchField field) const;

    // The rest of the first match of the field, from its beginning. `results` is the
    // platform's searcher; without it a multi-language field has no match.
    std::optional<orsa::BasicString> firstMatch(SearchField field, const SearchParameters& parameters,
                                                ISearchResults* results);
    // The rest of the next match inside the field after the one `rest` names.
    std::optional<orsa::BasicString> nextMatch(SearchField field, const SearchParameters& parameters,
                                               ISearchResults* results, const orsa::BasicString& rest);
    // One entry per field (per handler for EventsHandler) with its matches.
    void collect(SearchField field, const SearchParameters& parameters, ISearchResults* results,
                 ISearchResultSink* sink);
    // Replaces in the field the location names; the observer hears of a change. False
    // when the replacement is refused (a code that is no identifier): nothing changes
    // and nothing is to be shown.
    bool replace(SearchField field, const orsa::BasicString& rest, const SearchParameters& parameters,
                 ISearchResults* results, const orsa::BasicString& replacement, std::int32_t mode,
                 FieldChangeObserver& observer);
    // The title, the tooltip and the transitions' texts, each in an entry of its own.
    void describe(IUnknown* context, ILocalTextSink* sink);
    // The whole multi-language text of a Title, Tooltip or Transition location.
    bool getText(SearchField field, const orsa::BasicString& rest, IUnknown* context, tavo::LocalWString& text);
    bool setText(SearchField field, const orsa::BasicString& rest, IUnknown* context, const tavo::LocalWString& text,
                 IUnknown* extra);

  private:
    // The text of a plain field (Code, Explanation, TaskDescription, handler `index`).
    orsa::BasicString plainText(SearchField field, std::int32_t index = 0);
    void storePlainText(SearchField field, const orsa::BasicString& text, std::int32_t index = 0);
    std::optional<orsa::BasicString> firstHandlerFrom(std::int32_t index, const SearchParameters& parameters);
    std::int32_t handlerCount();
    tavo::LocalWString multiLanguageText(SearchField field);
    void storeMultiLanguageText(SearchField field, const tavo::LocalWString& text);

    IItemModel* element_;  // held by the caller for the operation
    std::uint32_t id_ = 0;
    tavo::InterfacePtr<ISchemaItemBase> tooltips_;
    tavo::InterfacePtr<ISearchableTexts> transitions_;
    tavo::InterfacePtr<IAddressingModel> addressing_;
    tavo::InterfacePtr<IEventHandlersModel> handlers_;
    tavo::InterfacePtr<IRoutePointItem> routePoint_;
};

}  // namespace drafel
