/*
 * Stores drawing calls compactly: each record holds offsets into shared pools of arguments, text,
 * states and blit sources. Arguments lie in a 32-bit pool unless one of a call's values does not
 * fit; then the whole call lies in the 64-bit pool. Building works only on the last record, and
 * reading unpacks a record into a GdiCall again.
 */
#include "display_list.h"

namespace platform {

// Needs a record to append to. A call that has turned wide stays wide, even if later arguments
// would fit.
void DisplayList::appendArguments(std::span<const std::int64_t> arguments) {
    // The last call's arguments end their pool, so that they grow in place.
    Record& r = records_.back();
    if (!r.wide && !fitsNarrow(arguments)) widenLast();
    if (r.wide)
        wide_.insert(wide_.end(), arguments.begin(), arguments.end());
    else
        narrow_.insert(narrow_.end(), arguments.begin(), arguments.end());
    r.argumentCount += static_cast<std::uint32_t>(arguments.size());
}

void DisplayList::widenLast() {
    Record& r = records_.back();
    // Everything from here to the end of the pool belongs to the last record, so it can be moved
    // without shifting another record's offsets.
    const auto first = narrow_.begin() + static_cast<std::ptrdiff_t>(r.firstArgument);
    // Taken before the insertion, while the size is still the start of the moved arguments. With
    // narrow {1,2,3,4}, a last record starting at 2 and an empty wide pool, wide becomes {3,4} and
    // the record starts at 0.
    const std::uint32_t at = offset(wide_.size());
    wide_.insert(wide_.end(), first, narrow_.end());
    narrow_.erase(first, narrow_.end());
    r.firstArgument = at;
    r.wide = true;
}

std::uint32_t DisplayList::stateIndex(const std::shared_ptr<const GdiDrawingState>& state) {
    if (!state) return kNone;
    // Only the latest state is compared, so runs share an entry but a returning state gets a new
    // one: A, A, B, A give 1, 1, 2, 3.
    if (states_.empty() || states_.back() != state) states_.push_back(state);
    // The size after adding is a number counted from one; readers subtract 1.
    return static_cast<std::uint32_t>(states_.size());
}

void DisplayList::setDrawnWith(const std::shared_ptr<const GdiDrawingState>& state) {
    records_.back().state = stateIndex(state);
}

void DisplayList::setSource(const GdiBlitSource& source) {
    sources_.push_back(source);
    records_.back().source = static_cast<std::uint32_t>(sources_.size());
}

// `from` must be another list: the pools cannot insert ranges of themselves, and `r` must outlive
// the push_back. The copy becomes the last record, its arguments at the end of their pool, so more
// can be appended to it.
void DisplayList::appendCopy(const DisplayList& from, std::size_t index) {
    const Record& r = from.records_[index];
    Record copy = r;
    if (r.textLength != 0) {
        copy.firstChar = offset(texts_.size());
        texts_.append(from.texts_, r.firstChar, r.textLength);
    }
    if (r.wide) {
        copy.firstArgument = offset(wide_.size());
        const auto first = from.wide_.begin() + static_cast<std::ptrdiff_t>(r.firstArgument);
        wide_.insert(wide_.end(), first, first + static_cast<std::ptrdiff_t>(r.argumentCount));
    } else {
        copy.firstArgument = offset(narrow_.size());
        const auto first = from.narrow_.begin() + static_cast<std::ptrdiff_t>(r.firstArgument);
        narrow_.insert(narrow_.end(), first, first + static_cast<std::ptrdiff_t>(r.argumentCount));
    }
    // The old numbers point into the other list's pools, so they are dropped and assigned anew
    // below.
    copy.state = kNone;
    copy.source = kNone;
    records_.push_back(copy);
    if (r.state != kNone) records_.back().state = stateIndex(from.states_[r.state - 1]);
    if (r.source != kNone) setSource(from.sources_[r.source - 1]);
}

GdiCall DisplayList::call(std::size_t index) const {
    const Record& r = records_[index];
    GdiCall out;
    out.operation = r.operation;
    const auto fill = [&](const auto& pool) {
        const auto first = pool.begin() + static_cast<std::ptrdiff_t>(r.firstArgument);
        out.arguments.assign(first, first + static_cast<std::ptrdiff_t>(r.argumentCount));
    };
    if (r.wide)
        fill(wide_);
    else
        fill(narrow_);
    out.pen = r.pen;
    if (r.textLength != 0) out.text.assign(texts_, r.firstChar, r.textLength);
    if (r.state != kNone) out.drawnWith = states_[r.state - 1];
    out.start = r.start;
    if (r.source != kNone) out.source = sources_[r.source - 1];
    return out;
}

std::vector<GdiCall> DisplayList::calls(std::size_t begin, std::size_t end) const {
    std::vector<GdiCall> out;
    // A reversed range gives an empty result; the test keeps the unsigned subtraction from
    // wrapping.
    out.reserve(end > begin ? end - begin : 0);
    for (std::size_t i = begin; i < end; ++i) out.push_back(call(i));
    return out;
}

// Drops the list's hold on its states, but the vectors keep their capacity for the next recording.
void DisplayList::clear() {
    records_.clear();
    narrow_.clear();
    wide_.clear();
    texts_.clear();
    states_.clear();
    sources_.clear();
}

// Counts reserved room, not used room, and leaves out the states behind the pointers. sizeof does
// not evaluate front(), so an empty pool is no problem.
std::size_t DisplayList::capacityBytes() const {
    return records_.capacity() * sizeof(Record) + narrow_.capacity() * sizeof(std::int32_t) +
           wide_.capacity() * sizeof(std::int64_t) +
           texts_.capacity() * sizeof(char16_t) + states_.capacity() * sizeof(states_.front()) +
           sources_.capacity() * sizeof(GdiBlitSource);
}

}  // namespace platform
