#include "display_list.h"

namespace platform {

void DisplayList::append(const char* operation, std::span<const std::int64_t> arguments, pixan::HPEN pen,
                         POINT start, std::u16string_view text) {
    Record r;
    r.operation = operation;
    r.firstArgument = arguments_.size();
    r.argumentCount = static_cast<std::uint32_t>(arguments.size());
    r.firstChar = texts_.size();
    r.textLength = static_cast<std::uint32_t>(text.size());
    r.pen = pen;
    r.start = start;
    arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
    texts_.append(text);
    records_.push_back(r);
}

void DisplayList::appendArguments(std::span<const std::int64_t> arguments) {
    // The last call's arguments end the pool, so that its own grow in place.
    arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
    records_.back().argumentCount += static_cast<std::uint32_t>(arguments.size());
}

std::uint32_t DisplayList::stateIndex(const std::shared_ptr<const GdiDrawingState>& state) {
    if (!state) return kNone;
    if (states_.empty() || states_.back() != state) states_.push_back(state);
    return static_cast<std::uint32_t>(states_.size());
}

void DisplayList::setDrawnWith(const std::shared_ptr<const GdiDrawingState>& state) {
    records_.back().state = stateIndex(state);
}

void DisplayList::setSource(const GdiBlitSource& source) {
    sources_.push_back(source);
    records_.back().source = static_cast<std::uint32_t>(sources_.size());
}

void DisplayList::appendCopy(const DisplayList& from, std::size_t index) {
    const Record& r = from.records_[index];
    append(r.operation,
           std::span<const std::int64_t>(from.arguments_.data() + r.firstArgument, r.argumentCount), r.pen,
           r.start, std::u16string_view(from.texts_.data() + r.firstChar, r.textLength));
    if (r.state != kNone) records_.back().state = stateIndex(from.states_[r.state - 1]);
    if (r.source != kNone) setSource(from.sources_[r.source - 1]);
}

GdiCall DisplayList::call(std::size_t index) const {
    const Record& r = records_[index];
    GdiCall out;
    out.operation = r.operation;
    out.arguments.assign(arguments_.begin() + static_cast<std::ptrdiff_t>(r.firstArgument),
                         arguments_.begin() + static_cast<std::ptrdiff_t>(r.firstArgument + r.argumentCount));
    out.pen = r.pen;
    out.text.assign(texts_, r.firstChar, r.textLength);
    if (r.state != kNone) out.drawnWith = states_[r.state - 1];
    out.start = r.start;
    if (r.source != kNone) out.source = sources_[r.source - 1];
    return out;
}

std::vector<GdiCall> DisplayList::calls(std::size_t begin, std::size_t end) const {
    std::vector<GdiCall> out;
    out.reserve(end > begin ? end - begin : 0);
    for (std::size_t i = begin; i < end; ++i) out.push_back(call(i));
    return out;
}

void DisplayList::clear() {
    records_.clear();
    arguments_.clear();
    texts_.clear();
    states_.clear();
    sources_.clear();
}

std::size_t DisplayList::capacityBytes() const {
    return records_.capacity() * sizeof(Record) + arguments_.capacity() * sizeof(std::int64_t) +
           texts_.capacity() * sizeof(char16_t) + states_.capacity() * sizeof(states_.front()) +
           sources_.capacity() * sizeof(GdiBlitSource);
}

}  // namespace platform
