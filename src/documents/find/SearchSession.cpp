/*
 * Walks the matches a provider reports, forward or backward, and replaces text at them. An empty
 * current location means that the walk begins at the first match; the history holds matches passed
 * on the way, from which backward steps are taken. Finding goes through findWithinRun to advance,
 * and replacing repeats replaceStep, which itself finds a match when none is current. The wrap
 * count and the start of the replace run decide when a run is over.
 */
#include "documents/find/SearchSession.h"

#include "foundation/Module.h"
#include "interfaces/IItemUndoSnapshot.h"
#include "interfaces/ISchemaOwner.h"

namespace drafel {
namespace {

// The run stops when the walk returns to the first match this often.
constexpr int kWrapAroundsPerRun = 2;

}  // namespace

void SearchSession::setParameters(const SearchParameters& parameters, ISearchableTexts* provider) {
    // The check skips copying the session's own parameters onto themselves.
    if (&parameters != &parameters_) parameters_ = parameters;
    provider_.assign(provider);
}

void SearchSession::reset() {
    // The wrap count and the replace start are left alone, because advance calls this in the
    // middle of a run.
    currentLocation_ = SearchLocation();
    history_.clear();
}

tavo::InterfacePtr<ISearchLocationCodec> SearchSession::codec() {
    return tavo::queryInterface<ISearchLocationCodec>(provider_.get());
}

std::int64_t SearchSession::itemIdOf(const SearchLocation& location) {
    const auto locations = codec();
    if (!locations || location.empty()) return -1;
    std::int32_t field = 0;
    std::uint32_t itemId = 0;
    orsa::BasicString rest;
    locations->parseLocation(location, field, itemId, rest);
    // The wide signed type keeps -1 apart from every 32-bit id: 4294967295 stays a positive
    // number.
    return field == 0 ? -1 : static_cast<std::int64_t>(itemId);
}

// Callers must have checked that there is a provider.
void SearchSession::showCurrent() { provider_->showLocation(currentLocation_); }

bool SearchSession::advance() {
    if (!provider_) return false;
    if (parameters_.isBackward()) {
        // Matches are gathered front to back and taken from the end. With A, B and C the first
        // step gives C and leaves A and B; after A the history is empty, so the next step gathers
        // again and gives C.
        if (history_.empty()) {
            currentLocation_ = SearchLocation();
            bool found = provider_->nextLocation(parameters_, currentLocation_);
            while (found) {
                history_.push_back(currentLocation_);
                found = provider_->matchAt(parameters_, currentLocation_, currentLocation_);
            }
        }
        if (history_.empty()) return false;
        currentLocation_ = history_.back();
        history_.pop_back();
        showCurrent();
        return true;
    }
    if (!currentLocation_.empty()) {
        const SearchLocation old = currentLocation_;
        if (provider_->matchAt(parameters_, old, currentLocation_)) {
            // A passed match is kept for a later backward step: after walking from A through B to
            // C, going back gives B.
            history_.push_back(old);
            showCurrent();
            return true;
        }
        // Past the last match the location is emptied and the wrap counted, and the code below
        // starts again at the first match.
        reset();
        ++wrapArounds_;
    }
    if (!provider_->nextLocation(parameters_, currentLocation_)) {
        currentLocation_ = SearchLocation();
        return false;
    }
    showCurrent();
    return true;
}

bool SearchSession::findNext() {
    // The count is cleared here and not in findWithinRun, since replaceStep calls that one in the
    // middle of a counted run.
    wrapArounds_ = 0;
    return findWithinRun();
}

bool SearchSession::findWithinRun() {
    const SearchLocation start = currentLocation_;
    const std::int64_t startItem = itemIdOf(start);
    if (!parameters_.hasItemSteps() || !codec()) return advance();
    bool found = advance();
    while (found && wrapArounds_ < kWrapAroundsPerRun) {
        // The walk skips further matches of the starting item. If item 7 has two matches and is
        // the only item, it goes from the first to the second and back to the first, where the
        // second test stops it.
        if (itemIdOf(currentLocation_) != startItem || currentLocation_ == start) break;
        found = advance();
    }
    return found;
}

void SearchSession::beginReplaceAll() {
    replaceStart_ = currentLocation_;
    wrapArounds_ = 0;
}

bool SearchSession::replace(const orsa::BasicString& replacement, std::int32_t mode, bool& done) {
    done = false;
    if (mode == 0) wrapArounds_ = 0;
    const SearchLocation start = currentLocation_;
    const std::int64_t startItem = itemIdOf(start);
    const auto locations = codec();
    if (locations) locations->suppressUndo();
    // The steps of one call share this flag, so a call records at most one undo step however many
    // matches it replaces.
    bool stepBegun = false;
    bool answer = replaceStep(replacement, mode, done, stepBegun);
    if (parameters_.hasItemSteps() && locations) {
        while (answer && !done) {
            // With item steps, one call goes on through the matches of the starting item. If no
            // match was current, the starting item is -1, so a first match in a real item ends the
            // call before its text is replaced.
            if (itemIdOf(currentLocation_) != startItem || currentLocation_ == start) break;
            answer = replaceStep(replacement, mode, done, stepBegun);
        }
    }
    if (locations) locations->restoreUndo();
    return answer;
}

// A replacement changes the item of its location alone, so its step keeps that item
// where the owner can keep one item; else the step is a snapshot of the whole state.
void SearchSession::recordReplaceStep(ISchemaOwner& owner) {
    const orsa::BasicString name = loadModuleText("IDS_UNDO_CHANGE_REPLACE");
    const std::int64_t item = itemIdOf(currentLocation_);
    const auto itemSteps = tavo::queryInterface<IItemUndoSnapshot>(&owner);
    // Id 0 is a valid item here; -1, for a location without one, takes the whole-state snapshot.
    if (itemSteps && item >= 0)
        itemSteps->pushItemUndoSnapshot(name, static_cast<std::uint32_t>(item));
    else
        owner.pushUndoSnapshot(name);
}

bool SearchSession::replaceStep(const orsa::BasicString& replacement, std::int32_t mode, bool& done,
                                bool& stepBegun) {
    if (!provider_) return false;
    if (currentLocation_.empty()) {
        // The walk starts from the first match: at the start of a run, or after it
        // passed the last match.
        if (++wrapArounds_ >= kWrapAroundsPerRun) {
            // A run that begins without a match counts 1 here and goes on; after the last match it
            // arrives again, counts 2 and ends.
            done = true;
            return false;
        }
        const std::uint32_t flags = parameters_.flags;
        // With the item-step bit cleared, the find below is one plain advance; the bit is put back
        // because replace tests it after this step.
        parameters_.flags &= ~static_cast<std::uint32_t>(kSearchItemSteps);
        findWithinRun();
        parameters_.flags = flags;
        if (replaceStart_.empty()) replaceStart_ = currentLocation_;
        else if (currentLocation_ == replaceStart_) done = true;
        // True means that a match is now current; its text is replaced by a following step.
        return !currentLocation_.empty();
    }
    if (replaceStart_.empty()) replaceStart_ = currentLocation_;
    if (!stepBegun) {
        // The undo step is recorded before replaceAt, so it holds the state from before the
        // change.
        stepBegun = true;
        if (const auto locations = codec())
            if (ISchemaOwner* owner = locations->getOwner()) recordReplaceStep(*owner);
    }
    provider_->replaceAt(parameters_, currentLocation_, replacement, mode);
    const SearchLocation old = currentLocation_;
    if (provider_->matchAt(parameters_, old, currentLocation_)) {
        history_.push_back(old);
        showCurrent();
    } else {
        currentLocation_ = SearchLocation();
    }
    // A run that began in the middle has come round to its starting match.
    if (currentLocation_ == replaceStart_) done = true;
    return true;
}

}  // namespace drafel
