// The calls recorded on a device context, or drawn into a bitmap, kept as plain
// records over pools the whole list shares: the arguments of every call in one
// array, their texts in one string, the drawing states and blit sources in small
// tables that calls refer to by index. Recording a call allocates nothing once the
// pools have grown, and the list is cleared or freed in one step, however many
// calls it holds. Reading a call back gives it as a GdiCall, exactly as issued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/recording_gdi.h"

namespace platform {

class DisplayList {
  public:
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    // A new last call. `operation` names it and must outlive the list (the
    // interface passes its string literals); `pen` is null for calls that do not draw.
    void append(const char* operation, std::span<const std::int64_t> arguments, pixan::HPEN pen, POINT start,
                std::u16string_view text);
    void append(const char* operation, std::initializer_list<std::int64_t> arguments, pixan::HPEN pen, POINT start,
                std::u16string_view text) {
        append(operation, std::span<const std::int64_t>(arguments.begin(), arguments.size()), pen, start, text);
    }
    // More arguments for the last call, after those it has.
    void appendArguments(std::span<const std::int64_t> arguments);
    void appendArgument(std::int64_t argument) { appendArguments(std::span<const std::int64_t>(&argument, 1)); }

    // The last call drew, with `state`; calls drawn with one state share it.
    void setDrawnWith(const std::shared_ptr<const GdiDrawingState>& state);
    // The last call copied from a memory context's bitmap.
    void setSource(const GdiBlitSource& source);

    // Appends a copy of another list's call `index`.
    void appendCopy(const DisplayList& from, std::size_t index);

    GdiCall call(std::size_t index) const;
    // Calls [begin, end), in order.
    std::vector<GdiCall> calls(std::size_t begin, std::size_t end) const;
    std::vector<GdiCall> calls() const { return calls(0, size()); }

    // Empties the list and keeps its pools' room for the next calls.
    void clear();
    // The room the pools hold, in bytes.
    std::size_t capacityBytes() const;

  private:
    static constexpr std::uint32_t kNone = 0;

    struct Record {
        const char* operation = nullptr;
        std::size_t firstArgument = 0;
        std::size_t firstChar = 0;
        std::uint32_t argumentCount = 0;
        std::uint32_t textLength = 0;
        pixan::HPEN pen{};
        std::uint32_t state = kNone;   // index + 1 into states_
        std::uint32_t source = kNone;  // index + 1 into sources_
        POINT start{};
    };

    // The index + 1 of `state` in states_, added when it is not the last one there.
    std::uint32_t stateIndex(const std::shared_ptr<const GdiDrawingState>& state);

    std::vector<Record> records_;
    std::vector<std::int64_t> arguments_;
    std::u16string texts_;
    std::vector<std::shared_ptr<const GdiDrawingState>> states_;
    std::vector<GdiBlitSource> sources_;
};

}  // namespace platform
