// The control's find and replace: its ISearchableTexts hands every call to the
// control's search provider, which the control makes on first use and binds to the
// schema it shows; showing a location is the control's own navigation.
#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/services/SearchResetTarget.h"
#include "interfaces/ISearchLocationCodec.h"
#include "interfaces/InterfaceQueries.h"

namespace drafel {

// Brings the provider and its schema binding up to date, and does nothing when both already are.
// If creation yields nothing the method returns with no provider stored, so the next call tries
// again.
void FlowchartControl::ensureSearchProvider() {
    if (!searchProvider) {
        tavo::InterfacePtr<ISearchLocationCodec> made;
        createSearchLocationCodec(made);
        if (!made) return;
        searchProvider.assign(made.get());
        // A new provider has been given no context yet. Forgetting the bound schema makes the
        // comparison below fail, so setContext runs even when the schema on screen has not
        // changed.
        searchSchema.reset();
    }
    IGraphicalSchema* current = getCurrentSchema();
    // Equal pointers count as bound only when they are not null. With no schema shown both are
    // null, and the context is set again on each call.
    if (searchSchema.get() == current && searchSchema) return;
    const auto codec = tavo::queryInterface<ISearchLocationCodec>(searchProvider.get());
    if (!codec) return;
    codec->setContext(&ownerPart, current);
    // Recorded only after setContext, so an early return above leaves the binding to be tried
    // again.
    searchSchema.assign(current);
}

// Contributors that do not implement SearchResetTarget fail the cast and are skipped.
void FlowchartControl::resetSearch() {
    for (const auto& service : editingServices.contributors())
        if (auto* target = dynamic_cast<SearchResetTarget*>(service.get())) target->resetSearch();
}

// Checking the binding on every call lets a change of schema take effect at the next search
// operation. The result can be null, so each caller tests it before forwarding.
tavo::InterfacePtr<ISearchableTexts> SearchablePart::provider() {
    FlowchartControl& c = control();
    c.ensureSearchProvider();
    return tavo::queryInterface<ISearchableTexts>(c.searchProvider.get());
}

void SearchablePart::collectResults(const SearchParameters& parameters, ISearchResultSink* sink) {
    if (const auto texts = provider()) texts->collectResults(parameters, sink);
}

bool SearchablePart::nextLocation(const SearchParameters& parameters, orsa::BasicString& location) {
    // Without a provider the answer is false and `location` is left as the caller passed it.
    const auto texts = provider();
    return texts && texts->nextLocation(parameters, location);
}

bool SearchablePart::matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                             orsa::BasicString& next) {
    const auto texts = provider();
    return texts && texts->matchAt(parameters, location, next);
}

void SearchablePart::replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                               const orsa::BasicString& replacement, std::int32_t mode) {
    if (const auto texts = provider()) texts->replaceAt(parameters, location, replacement, mode);
}

// Both steps go through the control's own operations, each making sure of the provider.
bool SearchablePart::replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                                     const orsa::BasicString& replacement, orsa::BasicString& next,
                                     std::int32_t mode) {
    // The replacement reports no result, so the match runs whether or not anything was replaced.
    // It starts from the same location, now holding the new text if the replacement took place.
    control().ensureSearchProvider();
    replaceAt(parameters, location, replacement, mode);
    return matchAt(parameters, location, next);
}

// Bypasses the provider, so showing a location neither creates nor rebinds one.
void SearchablePart::showLocation(const orsa::BasicString& location) { control().ownerPart.goToItemByReference(location); }

void SearchablePart::describeLocation(IUnknown* context, ILocalTextSink* sink) {
    if (const auto texts = provider()) texts->describeLocation(context, sink);
}

void SearchablePart::setTextAt(IUnknown* context, const orsa::BasicString& location, const tavo::LocalWString& text,
                               IUnknown* extra) {
    if (const auto texts = provider()) texts->setTextAt(context, location, text, extra);
}

bool SearchablePart::getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) {
    const auto texts = provider();
    return texts && texts->getTextAt(context, location, text);
}

}  // namespace drafel
