/*
 * Collects command entries in groups keyed by composite id, with groups in order of first use and
 * entries in order of arrival. Added bands go into a separate list, and completion just sets a
 * flag.
 */
#include "services/command_band.h"

#include <algorithm>

#include "platform/catalog.h"

namespace platform {

namespace {
PlatformClassRegistration commandBandClass{kCommandBandClass, &com::createInstance<CommandBand>, {}, "CommandBand"};
}  // namespace

const com::InterfaceEntry* CommandBand::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<CommandBand, ICommandBand>(), com::endOfMap()};
    return map;
}

const CommandBand* CommandBand::from(const ICommandBand* band) { return dynamic_cast<const CommandBand*>(band); }

CommandBand::~CommandBand() = default;

// Calls with the same group id add to one group: two entries and then three leave a single group
// of five. Each entry keeps the flag of its own call.
void CommandBand::addEntries(const tavo::CompositeID& group, const CommandState* entries, int count, int flag,
                             int /*zero*/) {
    if (!entries || count <= 0) return;
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const BandGroup& g) { return g.id == group; });
    if (it == groups_.end()) it = groups_.insert(groups_.end(), BandGroup{group, {}});
    for (int i = 0; i < count; ++i) it->entries.push_back(BandEntry{entries[i], flag});
}

void CommandBand::addBand(ICommandBand* band, int /*zero*/) {
    // A band inside itself would keep itself alive for ever.
    if (!band || band == static_cast<ICommandBand*>(this)) return;
    addedBands_.emplace_back(band);
}

void CommandBand::complete() { complete_ = true; }

// Points into groups_ and not at a copy, so use it before further addEntries calls, which may grow
// the container.
const BandGroup* CommandBand::findGroup(const tavo::CompositeID& id) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const BandGroup& g) { return g.id == id; });
    return it == groups_.end() ? nullptr : &*it;
}

}  // namespace platform
