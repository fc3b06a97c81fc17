/*
 * Forwards find and replace calls on an object to the search provider its holder names at that
 * moment. Each method asks the holder again and keeps the provider only in a local pointer for the
 * length of the call, so the relay has no search state of its own. Without a provider the void
 * calls do nothing and the bool calls return false.
 */
#include "documents/search/SearchableTextsRelay.h"

namespace drafel {

void SearchableTextsRelay::collectResults(const SearchParameters& parameters, ISearchResultSink* sink) {
    if (const auto texts = holder_.searchProvider()) texts->collectResults(parameters, sink);
}

// False means either that there is no provider or that the provider found no further place; in the
// first case `location` stays as the caller passed it.
bool SearchableTextsRelay::nextLocation(const SearchParameters& parameters, orsa::BasicString& location) {
    const auto texts = holder_.searchProvider();
    return texts && texts->nextLocation(parameters, location);
}

bool SearchableTextsRelay::matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                                   orsa::BasicString& next) {
    const auto texts = holder_.searchProvider();
    return texts && texts->matchAt(parameters, location, next);
}

// Without a provider the replacement is dropped silently, since there is no result to tell by;
// `replaceAndMatch` at least answers false.
void SearchableTextsRelay::replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                                     const orsa::BasicString& replacement, std::int32_t mode) {
    if (const auto texts = holder_.searchProvider()) texts->replaceAt(parameters, location, replacement, mode);
}

bool SearchableTextsRelay::replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                                           const orsa::BasicString& replacement, orsa::BasicString& next,
                                           std::int32_t mode) {
    const auto texts = holder_.searchProvider();
    return texts && texts->replaceAndMatch(parameters, location, replacement, next, mode);
}

void SearchableTextsRelay::showLocation(const orsa::BasicString& location) {
    if (const auto texts = holder_.searchProvider()) texts->showLocation(location);
}

void SearchableTextsRelay::describeLocation(IUnknown* context, ILocalTextSink* sink) {
    if (const auto texts = holder_.searchProvider()) texts->describeLocation(context, sink);
}

void SearchableTextsRelay::setTextAt(IUnknown* context, const orsa::BasicString& location,
                                     const tavo::LocalWString& text, IUnknown* extra) {
    if (const auto texts = holder_.searchProvider()) texts->setTextAt(context, location, text, extra);
}

// The provider is tested first, so without one `text` keeps the caller's value and must not be
// read as an answer.
bool SearchableTextsRelay::getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) {
    const auto texts = holder_.searchProvider();
    return texts && texts->getTextAt(context, location, text);
}

}  // namespace drafel
