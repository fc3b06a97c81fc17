// The arrange commands and the flags of the work each one asks for.
#pragma once

#include <cstdint>

#include "interfaces/CommandIds.h"
#include "tavo/composite_id.h"

#include "editing/arrange/ArrangeGeometry.h"

namespace drafel {

struct ArrangeCommandFlags {
    tavo::CompositeID command;
    std::int32_t flags;
};

inline constexpr ArrangeCommandFlags kAlignCommands[] = {
    {kCmdAlignLeft, align::kLeft},
    {kCmdAlignRight, align::kRight},
    {kCmdAlignCentreHorizontal, align::kCentreX},
    {kCmdAlignTop, align::kTop},
    {kCmdAlignBottom, align::kBottom},
    {kCmdAlignCentreVertical, align::kCentreY},
    {kCmdCentreInSchemaHorizontal, align::kSchemaCentreX},
    {kCmdCentreInSchemaVertical, align::kSchemaCentreY},
};

inline constexpr ArrangeCommandFlags kSameSizeCommands[] = {
    {kCmdSameWidth, samesize::kWidth},
    {kCmdSameHeight, samesize::kHeight},
    {kCmdSameSize, samesize::kBoth},
};

// Distribute flags: 2 horizontally, 1 vertically.
inline constexpr std::int32_t kDistributeHorizontally = 2;
inline constexpr std::int32_t kDistributeVertically = 1;
inline constexpr ArrangeCommandFlags kDistributeCommands[] = {
    {kCmdDistributeHorizontal, kDistributeHorizontally},
    {kCmdDistributeVertical, kDistributeVertically},
};

// The flags of `command` in `table`; 0 when the table does not hold it.
template <std::size_t N>
constexpr std::int32_t flagsOf(const ArrangeCommandFlags (&table)[N], const tavo::CompositeID& command) {
    for (const ArrangeCommandFlags& entry : table)
        if (entry.command == command) return entry.flags;
    return 0;
}

// The align commands of the state table: all but centring in the schema.
constexpr bool isAlignCommand(const tavo::CompositeID& command) {
    const std::int32_t flags = flagsOf(kAlignCommands, command);
    return flags != 0 && (flags & align::kSchemaMask) == 0;
}

constexpr bool isSameSizeCommand(const tavo::CompositeID& command) { return flagsOf(kSameSizeCommands, command) != 0; }

}  // namespace drafel
