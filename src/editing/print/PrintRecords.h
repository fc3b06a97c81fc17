// The print settings by index, how they go into a DEVMODEW, and a lock on a global
// block of a printer record for the length of a scope.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "items/GeometryRounding.h"
#include "tavo/value.h"
#include "win/global_memory.h"
#include "win/print_records.h"

namespace drafel {

// Print setting indices.
constexpr std::int32_t kPaperSizeSetting = 0;
constexpr std::int32_t kOrientationSetting = 1;
constexpr std::int32_t kScaleSetting = 2;
constexpr std::int32_t kCollateSetting = 3;
constexpr std::int32_t kCopiesSetting = 4;
constexpr std::int32_t kTopMarginSetting = 6;
constexpr std::int32_t kLeftMarginSetting = 7;
constexpr std::int32_t kBottomMarginSetting = 8;
constexpr std::int32_t kRightMarginSetting = 9;
constexpr std::int32_t kPageDrawOptionSetting = 13;
constexpr std::int32_t kPrinterNameSetting = 14;
constexpr std::int32_t kPaperSourceSetting = 15;
constexpr std::int32_t kFitModeSetting = 16;
constexpr std::int32_t kDuplexSetting = 17;
constexpr std::int32_t kMarginMirroringSetting = 18;

// The size of a DEVMODEW without the driver's own bytes, as the system's record has it.
constexpr std::int32_t kDevModeRecordSize = 220;

// A duplex mode that follows what the printer's own record says.
constexpr std::int32_t kDuplexAsPrinter = 4;

// Which settings go into which field of a DEVMODEW, in the order they are written.
struct DevModeField {
    std::int32_t setting;
    SHORT DEVMODEW::*field;
    DWORD flag;
};
constexpr DevModeField kDevModeFields[] = {
    {kOrientationSetting, &DEVMODEW::dmOrientation, DM_ORIENTATION},
    {kPaperSizeSetting, &DEVMODEW::dmPaperSize, DM_PAPERSIZE},
    {kScaleSetting, &DEVMODEW::dmScale, DM_SCALE},
    {kCopiesSetting, &DEVMODEW::dmCopies, DM_COPIES},
    {kCollateSetting, &DEVMODEW::dmCollate, DM_COLLATE},
    {kPaperSourceSetting, &DEVMODEW::dmDefaultSource, DM_DEFAULTSOURCE},
};

// A stored setting is narrowed as the property palette narrows a number: NaN is 0,
// a value beyond the int32 range stops at its edge.
inline std::int32_t numberOr(const tavo::Value& value, std::int32_t absent) {
    return value.isNumber() ? truncateToInt32(value.getNumber()) : absent;
}

// A DEVMODE field holds 16 bits: a setting beyond them stops at their edge.
inline SHORT devModeFieldOf(const tavo::Value& value) {
    return static_cast<SHORT>(std::clamp<std::int32_t>(numberOr(value, 0), std::numeric_limits<SHORT>::min(),
                                                       std::numeric_limits<SHORT>::max()));
}

// A block locked for as long as the holder lives; `get` is null when it could not be.
template <class Record>
class LockedBlock {
  public:
    explicit LockedBlock(HGLOBAL block) : block_(block) {
        if (GlobalSize(block_) >= sizeof(Record)) bytes_ = GlobalLock(block_);
    }
    ~LockedBlock() {
        if (bytes_) GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    Record* get() const { return static_cast<Record*>(bytes_); }
    // The NUL-terminated string at an offset in 16-bit characters, cut at the block's end.
    std::u16string stringAt(WORD offset) const {
        std::u16string text;
        if (!bytes_) return text;
        const std::size_t size = GlobalSize(block_) / sizeof(char16_t);
        const auto* units = static_cast<const char16_t*>(bytes_);
        for (std::size_t at = offset; at < size && units[at] != u'\0'; ++at) text += units[at];
        return text;
    }

  private:
    HGLOBAL block_;
    void* bytes_ = nullptr;
};


}  // namespace drafel
