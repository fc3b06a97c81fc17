/*
 * Flattens recorded search hits into plain lists of locations, one string for each hit, in the
 * order the trees hold them. Each string is the entry's full location with the hit's own key or
 * location appended.
 */
#include "services/search_recorders.h"

namespace platform {

const com::InterfaceEntry* SearchResultTree::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<SearchResultTree, ISearchResultSink>(), com::endOfMap()};
    return map;
}

std::vector<orsa::BasicString> SearchResultTree::matchLocations() const {
    std::vector<orsa::BasicString> out;
    for (const auto& entry : entries())
        for (const auto& match : entry.items) {
            // A copy is extended, so the entry's location stays unchanged for its next match. No
            // separator is put in: "A/" and "en:5" give "A/en:5".
            orsa::BasicString location = entry.fullLocation;
            location.append(match.key);
            out.push_back(std::move(location));
        }
    return out;
}

const com::InterfaceEntry* LocalTextTree::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<LocalTextTree, ILocalTextSink>(), com::endOfMap()};
    return map;
}

std::vector<orsa::BasicString> LocalTextTree::textLocations() const {
    std::vector<orsa::BasicString> out;
    for (const auto& entry : entries())
        for (const auto& text : entry.items) {
            orsa::BasicString location = entry.fullLocation;
            location.append(text.location);
            out.push_back(std::move(location));
        }
    return out;
}

}  // namespace platform
