// The shape tools: the insertion tools that place a new item over the rectangle a
// press and a release span. Each is a command and the element kind of the item it
// places: the decoration's, and one for every route-point kind. The line tool has a
// command of its own, since its line is made as soon as the tool is chosen.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/composite_id.h"

namespace drafel {

struct ShapeTool {
    tavo::CompositeID command;
    std::int32_t kind;
};

const std::vector<ShapeTool>& shapeTools();

// The commands of the shape tools, for the command family that chooses them.
std::vector<tavo::CompositeID> shapeToolCommands();

// The kind of item the tool of `command` places; -1 when no shape tool has it.
std::int32_t shapeToolKind(const tavo::CompositeID& command);

// Whether a shape tool places items of `kind`.
bool isShapeToolKind(std::int32_t kind);

}  // namespace drafel
