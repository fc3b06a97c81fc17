// The find-and-replace engine of one control: it walks the matches of the searchable
// texts it is given (the control's route-map search provider) forward from match to
// match with wrap-around, backward through the matches already visited, and, with
// the item-step bit, from item to item. It replaces the current match and moves on,
// one undo step per replace call (one that keeps only the item replaced in, where
// the owner offers such steps), and says when a replace-all run is done.
//
// A find or a replace-all run ends at its second wrap-around: a run that comes back
// to the first match of the route map a second time has walked every match once, so
// it stops even where the location it began at no longer matches.
#pragma once

#include <cstdint>
#include <vector>

#include "documents/search/SearchLocation.h"
#include "foundation/SharedRecords.h"
#include "interfaces/ISearchLocationCodec.h"
#include "interfaces/ISearchableTexts.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class SearchSession {
  public:
    // Takes the search text, the replacement, the flags, both switches and the entries
    // of `parameters`, and a reference to `provider` (the old one is released).
    void setParameters(const SearchParameters& parameters, ISearchableTexts* provider);
    // The current match and the visited ones are forgotten.
    void reset();
    // Moves to the next match and shows it; false when there is none.
    bool findNext();
    // Replaces at the current match and moves on: mode 0 one replace, 1 a step of
    // replace all. Without a current match it only finds the first one. `done` becomes
    // true when the run came back to where it began, or at its second wrap-around.
    bool replace(const orsa::BasicString& replacement, std::int32_t mode, bool& done);
    // A replace-all run begins at the current match.
    void beginReplaceAll();

    const SearchParameters& parameters() const noexcept { return parameters_; }
    ISearchableTexts* provider() const noexcept { return provider_.get(); }
    const SearchLocation& currentLocation() const noexcept { return currentLocation_; }
    const std::vector<SearchLocation>& history() const noexcept { return history_; }
    const SearchLocation& replaceStart() const noexcept { return replaceStart_; }

  private:
    // One step forward or backward; `wrapArounds_` counts the forward steps that went
    // back to the first match.
    bool advance();
    // findNext without starting a new count of wrap-arounds.
    bool findWithinRun();
    bool replaceStep(const orsa::BasicString& replacement, std::int32_t mode, bool& done, bool& stepBegun);
    // The undo step of one replace call, before anything changes.
    void recordReplaceStep(ISchemaOwner& owner);
    // The item id of a location; -1 for an empty text or one that is no location.
    std::int64_t itemIdOf(const SearchLocation& location);
    tavo::InterfacePtr<ISearchLocationCodec> codec();
    void showCurrent();

    SearchParameters parameters_;
    tavo::InterfacePtr<ISearchableTexts> provider_;
    SearchLocation currentLocation_;
    std::vector<SearchLocation> history_;
    SearchLocation replaceStart_;
    int wrapArounds_ = 0;
};

}  // namespace drafel
