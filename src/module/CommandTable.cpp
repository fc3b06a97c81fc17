/*
 * Turns a constant table of commands into descriptors and registers them with the band manager in
 * a single call. Each row gives a command's id, text key, optional picture, tag and number;
 * describe() copies one row and adds the bundle name, which is the same for all. The table's order
 * is the registration order, and its length is tied to kCommandTableSize at compile time.
 */
#include "module/CommandTable.h"

#include <iterator>
#include <vector>

#include "interfaces/CommandIds.h"
#include "foundation/Module.h"
#include "tavo/resource_bundle.h"

namespace drafel {

namespace {

// Tags that tell the platform which kind of command a descriptor is.
constexpr GUID kEditingToolTag = com::guid("CFBD3558-CE1E-44FA-9D75-819A5C59968E");  // insertion and grouping
constexpr GUID kGridTag = com::guid("44AB3B5E-0DE6-4193-BC5D-A2ACFDCE95BD");
// Not an id of its own: it reuses kDesignCommandGroup, so a change there changes the tag of the
// tab order command too.
constexpr GUID kTabOrderTag = kDesignCommandGroup;

// Each address names an archive of several pictures; a row's pictureIndex picks one. The index is
// independent of the row order: the end point comes second in the table but uses picture 2, the
// action point third with picture 1.
constexpr const char16_t* kRoutePointPictures = u"tqres://kelda/routePoints.zip";
constexpr const char16_t* kAlignPictures = u"tqres://tavo/align.zip";
constexpr const char16_t* kGroupingPictures = u"tqres://ostra/Images.zip";

// Rows without a picture pair a null address with index -1. The number is 1 unless a row gives its
// own, as kCmdGotoProcedure does with 5.
struct CommandRow {
    tavo::CompositeID id;
    const char* textKey;
    const char16_t* picture;  // null: no picture
    std::int32_t pictureIndex;
    GUID tag;
    std::int32_t number = 1;
};

// In registration order.
const CommandRow kCommandRows[] = {
    {kCmdEntryPoint, "IDS_CMD_ENTRY_POINT", kRoutePointPictures, 0, kEditingToolTag},
    {kCmdEndPoint, "IDS_CMD_END_POINT", kRoutePointPictures, 2, kEditingToolTag},
    {kCmdActionPoint, "IDS_CMD_ACTION_POINT", kRoutePointPictures, 1, kEditingToolTag},
    {kCmdConditionPoint, "IDS_CMD_CONDITION_POINT", kRoutePointPictures, 3, kEditingToolTag},
    {kCmdDecorativeLine, "IDS_CMD_DECORATIVE_LINE", kRoutePointPictures, 4, kEditingToolTag},
    {kCmdDecoration, "IDS_CMD_DECORATION", kRoutePointPictures, 5, kEditingToolTag},
    {kCmdNTransition, "IDS_CMD_NTRANSITION", kRoutePointPictures, 6, kEditingToolTag},
    {kCmdBranching, "IDS_CMD_BRANCHING", kRoutePointPictures, 7, kEditingToolTag},
    {kCmdGathering, "IDS_CMD_GATHERING", kRoutePointPictures, 8, kEditingToolTag},
    {kCmdProcessingPoint, "IDS_CMD_PROCESSING_POINT", kRoutePointPictures, 9, kEditingToolTag},
    {kCmdSubprocess, "IDS_CMD_SUBPROCESS", kRoutePointPictures, 10, kEditingToolTag},
    {kCmdAddTransition, "IDS_CMD_ADD_TRANSITION", nullptr, -1, tavo::kUUIDNull},
    {kCmdRemoveTransition, "IDS_CMD_REMOVE_TRANSITION", nullptr, -1, tavo::kUUIDNull},
    {kCmdAddOutgoingConnector, "IDS_CMD_ADD_OUTGOING_CONNECTOR", nullptr, -1, tavo::kUUIDNull},
    {kCmdShowSchemeForSubProcess, "IDS_CMD_SHOW_SCHEME_FOR_SUB_PROCESS", nullptr, -1, tavo::kUUIDNull},
    {kCmdRerouteLine, "IDS_CMD_REROUTE_LINE", nullptr, -1, tavo::kUUIDNull},
    {kCmdGotoProcedure, "IDS_CMD_GOTO_PROCEDURE", nullptr, -1, tavo::kUUIDNull, 5},
    {kCmdGridEnabled, "IDS_CMD_GRIDENABLED", nullptr, -1, kGridTag},
    {kCmdEditTabOrder, "IDS_CMD_EDITTABORDER", kAlignPictures, 1, kTabOrderTag},
    {kCmdGroupItems, "IDS_CMD_GROUPITEMS", kGroupingPictures, 25, kEditingToolTag},
    {kCmdUngroupItems, "IDS_CMD_UNGROUPITEMS", kGroupingPictures, 26, kEditingToolTag},
};
// Adding or removing a row without changing kCommandTableSize in the header stops the build here.
static_assert(std::size(kCommandRows) == kCommandTableSize);

CommandDescriptor describe(const CommandRow& row, const char* bundleName) {
    CommandDescriptor d;
    d.id = row.id;
    d.tag = row.tag;
    d.bundleName = bundleName;
    d.textKey = row.textKey;
    d.firstFlag = false;
    // A null picture leaves the descriptor's address at its default; the index is still copied, so
    // such a command carries -1.
    if (row.picture) d.pictureUrl = orsa::BasicString(row.picture);
    d.pictureIndex = row.pictureIndex;
    d.number = row.number;
    d.lastFlag = true;
    return d;
}

}  // namespace

void buildCommandTable(IBandManager* manager) {
    if (!manager) return;
    // Fetched once, since every descriptor points to the same name.
    const char* bundleName = moduleBundle().name();
    std::vector<CommandDescriptor> table;
    // Room for all rows is taken at once, so the descriptors already made are not moved while the
    // table grows.
    table.reserve(std::size(kCommandRows));
    for (const CommandRow& row : kCommandRows) table.push_back(describe(row, bundleName));
    manager->registerCommands(kModuleName, table.data(), static_cast<int>(table.size()));
}

}  // namespace drafel
