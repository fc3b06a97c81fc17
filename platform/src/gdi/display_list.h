// The calls recorded on a device context, or drawn into a bitmap, kept as plain
// records over pools the whole list shares: the arguments of every call in one
// array (of 32-bit values, or of 64-bit ones for the rare call that needs them),
// their texts in one string, the drawing states and blit sources in small tables
// that calls refer to by index. Recording a call allocates nothing once the
// pools have grown, and the list is cleared or freed in one step, however many
// calls it holds. Reading a call back gives it as a GdiCall, exactly as issued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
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
                std::u16string_view text) {
        Record r;
        r.operation = operation;
        r.textLength = static_cast<std::uint32_t>(text.size());
        r.pen = pen;
        r.start = start;
        if (!text.empty()) {
            r.firstChar = offset(texts_.size());
            texts_.append(text);
        }
        r.wide = !fitsNarrow(arguments);
        r.firstArgument = offset(r.wide ? wide_.size() : narrow_.size());
        r.argumentCount = static_cast<std::uint32_t>(arguments.size());
        if (r.wide)
            wide_.insert(wide_.end(), arguments.begin(), arguments.end());
        else
            narrow_.insert(narrow_.end(), arguments.begin(), arguments.end());
        records_.push_back(r);
    }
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

    // Arguments are kept in 32 bits where every one of a call's fits (they nearly
    // always do), in 64 bits otherwise.
    struct Record {
        const char* operation = nullptr;
        std::uint32_t firstArgument = 0;  // in narrow_ or, for a wide call, in wide_
        std::uint32_t argumentCount = 0;
        std::uint32_t firstChar = 0;
        std::uint32_t textLength = 0;
        pixan::HPEN pen{};
        std::uint32_t state = kNone;   // index + 1 into states_
        std::uint32_t source = kNone;  // index + 1 into sources_
        bool wide = false;
        POINT start{};
    };

    static bool fitsNarrow(std::int64_t value) {
        return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    }
    static bool fitsNarrow(std::span<const std::int64_t> values) {
        bool fits = true;
        for (std::int64_t v : values) fits &= fitsNarrow(v);
        return fits;
    }
    // A pool position as kept in a record; a list never grows past 32 bits of them.
    static std::uint32_t offset(std::size_t position) {
        if (position > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("display list too long");
        return static_cast<std::uint32_t>(position);
    }
    // The last call's arguments move to the wide pool, at its end.
    void widenLast();
    // The index + 1 of `state` in states_, added when it is not the last one there.
    std::uint32_t stateIndex(const std::shared_ptr<const GdiDrawingState>& state);

    std::vector<Record> records_;
    std::vector<std::int32_t> narrow_;
    std::vector<std::int64_t> wide_;
    std::u16string texts_;
    std::vector<std::shared_ptr<const GdiDrawingState>> states_;
    std::vector<GdiBlitSource> sources_;
};

}  // namespace platform
