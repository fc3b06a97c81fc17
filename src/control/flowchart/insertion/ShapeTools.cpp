/*
 * Builds one table of command and kind pairs on the first call and answers the lookups from it by
 * linear scan. The decoration's tool comes first, then the route-point tools in the order
 * routePointKinds gives them; the command list keeps that order.
 */
#include "control/flowchart/insertion/ShapeTools.h"

#include <algorithm>

#include "interfaces/CommandIds.h"
#include "interfaces/ItemRecords.h"
#include "routepoints/RoutePointKinds.h"

namespace drafel {

const std::vector<ShapeTool>& shapeTools() {
    // Filled once, so later calls return the same vector and references to it stay valid.
    static const std::vector<ShapeTool> tools = [] {
        std::vector<ShapeTool> made{{kCmdDecoration, kDecorationKind}};
        for (const RoutePointKind& kind : routePointKinds()) made.push_back({kind.toolCommand, kind.kind});
        return made;
    }();
    return tools;
}

std::vector<tavo::CompositeID> shapeToolCommands() {
    std::vector<tavo::CompositeID> commands;
    for (const ShapeTool& tool : shapeTools()) commands.push_back(tool.command);
    return commands;
}

std::int32_t shapeToolKind(const tavo::CompositeID& command) {
    const auto& tools = shapeTools();
    const auto tool =
        std::find_if(tools.begin(), tools.end(), [&](const ShapeTool& t) { return t.command == command; });
    return tool == tools.end() ? -1 : tool->kind;
}

bool isShapeToolKind(std::int32_t kind) {
    const auto& tools = shapeTools();
    return std::any_of(tools.begin(), tools.end(), [&](const ShapeTool& t) { return t.kind == kind; });
}

}  // namespace drafel
