/*
 * Builds what the module shows in bands and hands it to the process's band manager. registerBands
 * drives everything: it registers the text descriptors of bands and commands, then the shortcuts,
 * and last creates three band objects and passes each to its layout function. The layout functions
 * fill a band through small helpers, each adding one group of entries, so the full design bands
 * and the reduced one can share pieces. The two full layouts also share a pair of platform bands,
 * which the route-map layout looks up and the graphical-scheme layout reuses, so their order
 * matters.
 */
#include "module/CommandBands.h"

#include <initializer_list>
#include <iterator>
#include <vector>

#include "interfaces/CommandIds.h"
#include "module/CommandTable.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "services/command_band.h"
#include "tavo/interface_ptr.h"

namespace drafel {

namespace {

// --- Descriptors -----------------------------------------------------------------

CommandDescriptor bandDescriptor(const tavo::CompositeID& id, const char* textKey) {
    // Sets only the id, bundle and text key; the other fields keep the defaults of
    // CommandDescriptor, unlike the rows of the command table, which also carry a tag and a
    // picture.
    CommandDescriptor d;
    d.id = id;
    d.bundleName = moduleBundle().name();
    d.textKey = textKey;
    return d;
}

// The list's array lives only for the duration of the call, so the manager is handed a pointer
// that must not be used after registerCommands returns.
void registerBandDescriptors(IBandManager* manager, std::initializer_list<CommandDescriptor> descriptors) {
    manager->registerCommands(kModuleName, descriptors.begin(), static_cast<int>(descriptors.size()));
}

// The modifiers are bits that are or-ed together: Ctrl+Shift is 0x08 | 0x04 = 0x0C. Both shortcuts
// share the key 0x47 and differ only in that mask.
void registerShortcuts(IBandManager* manager) {
    constexpr std::uint8_t kControl = 0x08;
    constexpr std::uint8_t kShift = 0x04;
    const ShortcutEntry shortcuts[] = {
        {kCmdGroupItems, 0x47, kControl},             // Ctrl+G
        {kCmdUngroupItems, 0x47, kControl | kShift},  // Ctrl+Shift+G
    };
    manager->registerShortcuts(shortcuts, static_cast<int>(std::size(shortcuts)));
}

// --- Band entries ----------------------------------------------------------------

CommandState command(const tavo::CompositeID& id, double order = 0.0) {
    // The second argument separates the entry kinds: 0 here for a command, 1 in band() for a
    // nested band. The order defaults to 0.0.
    return CommandState(id, 0, 0, 0, tavo::kEmptySize, tavo::kUUIDNull, order);
}
CommandState band(const tavo::CompositeID& id, double order = 0.0) {
    return CommandState(id, 1, 0, 0, tavo::kEmptySize, tavo::kUUIDNull, order);
}
// A command entry with a size of its own, 80 by 12, and 3 in the two places where command() and
// band() pass 0.
CommandState statusField(const tavo::CompositeID& id, double order) {
    return CommandState(id, 0, 3, 3, tavo::Size{80, 12}, tavo::kUUIDNull, order);
}

// Adds the entries to one group of the target in the order written. Only the flag varies between
// callers; the last argument is 0 for all of them.
void addList(ICommandBand* target, const tavo::CompositeID& group, std::initializer_list<CommandState> entries,
             int flag = 0) {
    target->addEntries(group, entries.begin(), static_cast<int>(entries.size()), flag, 0);
}

// --- Layout pieces shared by the design bands -------------------------------------

void addInsertTools(ICommandBand* target) {
    addList(target, kBandAddSchemeItems,
            {command(kCmdEntryPoint), command(kCmdEndPoint), command(kCmdActionPoint), command(kCmdConditionPoint),
             command(kCmdNTransition), command(kCmdBranching), command(kCmdGathering), command(kCmdProcessingPoint),
             command(kCmdSubprocess), command(kCmdDecoration), command(kCmdDecorativeLine)});
}

void addScale(ICommandBand* target) {
    addList(target, kBandScale,
            {command(kCmdScale540), command(kCmdScale541), command(kCmdScale542), command(kCmdScale543),
             command(kCmdScale544), command(kCmdScale545)});
}

// Adds a separator and the properties command; the separator has the lower order, 19 against 20.
void addSelectAll(ICommandBand* target) {
    addList(target, kStandardBand51, {command(kSeparator, 19.0), command(kCmdProperties, 20.0)});
}

void addGrouping(ICommandBand* target) {
    addList(target, kBandGroup, {command(kCmdGroupItems), command(kCmdUngroupItems)});
}

void addZOrder(ICommandBand* target) {
    addList(target, kStandardBand60,
            {command(kCmdBringForward), command(kCmdSendBackward), command(kCmdBringToFront), command(kCmdSendToBack)});
}

// Both fields and the separators on either side have the same order, 3.0, so only their place in
// the list tells them apart.
void addStatusFields(ICommandBand* target) {
    addList(target, kStandardBand3,
            {command(kSeparator, 3.0), statusField(kCmdStatusPosition, 3.0), statusField(kCmdStatusSize, 3.0),
             command(kSeparator, 3.0)});
}

// The only entries added with the flag set.
void addContextGrouping(ICommandBand* target) {
    addList(target, kStandardBand100, {command(kCmdGroupItems), command(kCmdUngroupItems)}, 1);
}

void addGraphicalSchemeDesignEntry(ICommandBand* target, const tavo::CompositeID& group) {
    addList(target, group, {band(kBandGraphicalSchemeDesign, 5.0)});
}

// The bands and commands of a design band; the route-map one also shows kDesignCommand1.
void addDesignList(ICommandBand* target, const tavo::CompositeID& group, bool withDesignCommand1) {
    // A vector, because one entry depends on the caller: the list has 12 entries with
    // kDesignCommand1 and 11 without. The optional command goes straight after the separator,
    // ahead of the tab order command.
    std::vector<CommandState> entries{band(kStandardBand68), band(kStandardBand58), band(kStandardBand59),
                                      band(kStandardBand60), band(kBandScale),      band(kBandGroup),
                                      band(kBandAddSchemeItems), command(kSeparator)};
    if (withDesignCommand1) entries.push_back(command(kDesignCommand1));
    entries.push_back(command(kCmdEditTabOrder));
    entries.push_back(command(kStdCommand704));
    entries.push_back(command(kCmdGridEnabled));
    target->addEntries(group, entries.data(), static_cast<int>(entries.size()), 0, 0);
}

// What follows the design list in both full design bands.
void addEditingPieces(ICommandBand* target) {
    // addGrouping and addContextGrouping add the same two commands to different groups, so a
    // change to the grouping commands has to be made in both.
    addInsertTools(target);
    addScale(target);
    addSelectAll(target);
    addGrouping(target);
    addZOrder(target);
    addStatusFields(target);
    addContextGrouping(target);
}

// --- The three layouts -------------------------------------------------------------

// The platform bands are found once, by the first layout that includes them.
struct PlatformBands {
    tavo::InterfacePtr<ICommandBand> leading;
    tavo::InterfacePtr<ICommandBand> middle;
};

// The leading platform band goes in before the target is registered under its layout id, and the
// middle one between the design list and the editing pieces. complete() comes last, once every
// entry has been added. The two bands found here stay in platformBands for the next layout.
void buildRouteMapDesign(IBandManager* manager, ICommandBand* target, PlatformBands& platformBands) {
    manager->findBand(platformBands.leading.put(), kPlatformLeadingLayout);
    target->addBand(platformBands.leading.get(), 0);
    manager->registerBand(kRouteMapDesignLayout, target);
    addList(target, kStandardBand1, {band(kBandRouteMapDesign, 5.0)});
    addDesignList(target, kBandRouteMapDesign, true);
    manager->findBand(platformBands.middle.put(), kPlatformMiddleLayout);
    target->addBand(platformBands.middle.get(), 0);
    addEditingPieces(target);
    target->complete();
}

// Has to run after buildRouteMapDesign, since it only reads platformBands and looks nothing up
// itself.
void buildGraphicalSchemeDesign(IBandManager* manager, ICommandBand* target, const PlatformBands& platformBands) {
    target->addBand(platformBands.leading.get(), 0);
    manager->registerBand(kGraphicalSchemeDesignLayout, target);
    // The same design band entry, with order 5.0, is offered under five groups, where the
    // route-map layout uses kStandardBand1 alone.
    for (const tavo::CompositeID& group :
         {kStandardBand1, kStdBandGroup768, kStdBandGroup772, kStandardBand26, kStandardBand27})
        addGraphicalSchemeDesignEntry(target, group);
    addDesignList(target, kBandGraphicalSchemeDesign, false);
    target->addBand(platformBands.middle.get(), 0);
    addEditingPieces(target);
    target->complete();
}

// A flowchart band without insertion, grouping or z-order.
void buildReducedFlowchart(IBandManager* manager, ICommandBand* target) {
    // Takes no PlatformBands, as this layout includes neither platform band.
    manager->registerBand(kFlowchartLayout, target);
    addList(target, kStandardBand1, {band(kBandFlowchartDesign, 5.0)});
    addList(target, kBandFlowchartDesign, {band(kBandScale), command(kStdCommand704), command(kCmdGridEnabled)});
    addScale(target);
    addSelectAll(target);
    target->complete();
}

}  // namespace

void registerBands(TIKO_Process* process) {
    IBandManager* manager = getBandManager(process);
    if (!manager) return;

    // Descriptors go in ahead of the layouts, which refer to the same ids. The command table is
    // registered between the descriptors of the design bands and those of the smaller bands.
    registerBandDescriptors(manager, {bandDescriptor(kBandGraphicalSchemeDesign, "IDS_BAND_GRAPHICALSCHEME_DESIGN")});
    registerBandDescriptors(manager, {bandDescriptor(kBandFlowchartDesign, "IDS_BAND_FLOWCHARTDESIGN")});
    registerBandDescriptors(manager, {bandDescriptor(kBandRouteMapDesign, "IDS_BAND_ROUTEMAP_DESIGN")});
    buildCommandTable(manager);
    registerBandDescriptors(manager, {bandDescriptor(kBandAddSchemeItems, "IDS_BAND_ADD_SCHEMEITEMS"),
                                      bandDescriptor(kBandScale, "IDS_BAND_SCALE"),
                                      bandDescriptor(kBandGroup, "IDS_BAND_GROUP")});
    registerShortcuts(manager);

    // Lives across all three layouts, so that what the first one finds is still held when the
    // second one adds it.
    PlatformBands platformBands;
    tavo::InterfacePtr<ICommandBand> routeMap, graphicalScheme, flowchart;
    // Each band is created and tested on its own: one that cannot be made is skipped and the next
    // is still tried.
    createCommandBand(routeMap, process);
    if (routeMap) buildRouteMapDesign(manager, routeMap.get(), platformBands);
    createCommandBand(graphicalScheme, process);
    if (graphicalScheme) buildGraphicalSchemeDesign(manager, graphicalScheme.get(), platformBands);
    createCommandBand(flowchart, process);
    if (flowchart) buildReducedFlowchart(manager, flowchart.get());
    // The smart pointers release the three band objects and the two platform bands.
}

}  // namespace drafel
