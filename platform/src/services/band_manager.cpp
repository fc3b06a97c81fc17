/*
 * Keeps the commands, shortcuts and bands that modules register, and prints the band layouts as
 * text. Bands are found by id in bands_, which the constructor seeds with two platform bands.
 * Registered descriptors have their texts moved into texts_, so they do not depend on the module's
 * strings. writeBandLayouts walks the same list from outside the class, and refresh requests are
 * recorded without being acted on.
 */
#include "services/band_manager.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>

#include "platform/catalog.h"

namespace platform {

namespace {

ServiceRegistration bandManagerService{IBandManager::iid, []() -> IUnknown* {
                                           return static_cast<IBandManager*>(com::makeObject<BandManager>());
                                       }};

// Groups of the standard band layout that the platform's own bands fill.
constexpr GUID kStandardBandGroups = com::guid("B78F2E80-EC68-11D4-9DCF-0050BAE2BC79");

// Standard commands share the null group id and differ by number alone.
CommandState standardCommand(std::int32_t number) { return CommandState(tavo::CompositeID(tavo::kUUIDNull, number)); }

// A platform band with one group of standard commands, enough for a module's
// layout to include something real.
tavo::InterfacePtr<ICommandBand> makePlatformBand(std::int32_t groupNumber, std::initializer_list<std::int32_t> commands) {
    // The new band's first reference passes to the smart pointer, which hands it on to the caller.
    auto band = tavo::InterfacePtr<ICommandBand>::adopt(com::makeObject<CommandBand>());
    std::vector<CommandState> entries;
    for (std::int32_t number : commands) entries.push_back(standardCommand(number));
    band->addEntries(tavo::CompositeID(kStandardBandGroups, groupNumber), entries.data(),
                     static_cast<int>(entries.size()), 0, 0);
    // Called after the entries have been added, as the last step of building the band.
    band->complete();
    return band;
}

void writeId(std::ostream& out, const tavo::CompositeID& id) { out << com::toString(id.group) << ':' << id.number; }

// Writes the optional fields just when they differ from their neutral value, which keeps plain
// entries short: a command with number 3 and nothing else set gives the word "command", its group
// id and ":3".
void writeEntry(std::ostream& out, const BandEntry& entry) {
    const CommandState& s = entry.state;
    out << (s.numbers[0] == 1 ? "band " : "command ");
    writeId(out, s.id);
    if (s.order != 0.0) out << " order=" << s.order;
    if (!(s.size == tavo::kEmptySize)) out << " size=" << s.size.cx << 'x' << s.size.cy;
    if (s.numbers[1] != 0 || s.numbers[2] != 0) out << " fields=" << s.numbers[1] << ',' << s.numbers[2];
    if (entry.flag != 0) out << " flag=" << entry.flag;
}

}  // namespace

const com::InterfaceEntry* BandManager::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<BandManager, IBandManager>(), com::endOfMap()};
    return map;
}

// Null for another implementation of the interface, and for null.
const BandManager* BandManager::from(const IBandManager* manager) { return dynamic_cast<const BandManager*>(manager); }

BandManager::BandManager() {
    // The temporary pointer lives until the call ends; the registration holds its own reference
    // from then on.
    registerBand(kPlatformLeadingBand, makePlatformBand(1, {3, 4, 20}).get());
    registerBand(kPlatformMiddleBand, makePlatformBand(51, {46, 47}).get());
}

BandManager::~BandManager() = default;

// Equal texts share one stored copy, and null stays null. Descriptors keep the returned pointer,
// so an entry of texts_ must not be moved or removed while they exist.
const char* BandManager::keepText(const char* text) {
    if (!text) return nullptr;
    auto it = texts_.find(std::string_view(text));
    if (it == texts_.end()) it = texts_.emplace(text).first;
    return it->c_str();
}

void BandManager::registerCommands(const char* moduleName, const CommandDescriptor* first, int count) {
    if (!first || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        RegisteredCommand record{moduleName ? moduleName : "", first[i]};
        // The copied descriptor still points at the module's strings, so both pointers are
        // replaced before the record is stored.
        record.descriptor.bundleName = keepText(first[i].bundleName);
        record.descriptor.textKey = keepText(first[i].textKey);
        descriptors_.push_back(std::move(record));
    }
}

// Entries are appended in order and duplicates are kept.
void BandManager::registerShortcuts(const ShortcutEntry* first, int count) {
    if (!first || count <= 0) return;
    shortcuts_.insert(shortcuts_.end(), first, first + count);
}

// A known id has its band replaced in place, so it keeps its position in the list and in the
// printed layouts. A null band is ignored and does not unregister anything.
void BandManager::registerBand(const GUID& bandId, ICommandBand* band) {
    if (!band) return;
    auto it = std::find_if(bands_.begin(), bands_.end(), [&](const RegisteredBand& b) { return b.id == bandId; });
    if (it == bands_.end()) bands_.push_back(RegisteredBand{bandId, tavo::InterfacePtr<ICommandBand>(band)});
    else it->band.assign(band);
}

// The output is cleared before the search, so an unknown id yields null. A band that is found
// comes with a reference that the caller must release.
void BandManager::findBand(ICommandBand** out, const GUID& bandId) {
    if (!out) return;
    *out = nullptr;
    auto it = std::find_if(bands_.begin(), bands_.end(), [&](const RegisteredBand& b) { return b.id == bandId; });
    if (it == bands_.end()) return;
    *out = it->band.get();
    (*out)->AddRef();
}

// Null for an unknown id and for a band that is not a CommandBand. The pointer is borrowed and can
// dangle once the id is registered again with another band.
const CommandBand* BandManager::layout(const GUID& id) const {
    auto it = std::find_if(bands_.begin(), bands_.end(), [&](const RegisteredBand& b) { return b.id == id; });
    return it == bands_.end() ? nullptr : CommandBand::from(it->band.get());
}

// Prints bands in registration order, for each one its included bands first and then its group
// entries. A manager of another class prints nothing, and bands of another class are skipped.
void writeBandLayouts(std::ostream& out, const IBandManager* manager) {
    const BandManager* stand = BandManager::from(manager);
    if (!stand) return;
    for (const RegisteredBand& registered : stand->bands()) {
        const CommandBand* band = CommandBand::from(registered.band.get());
        if (!band) continue;
        const std::string layoutId = com::toString(registered.id);
        for (const auto& included : band->addedBands()) {
            // An included band is known just by its pointer, so its id is looked up by identity.
            // One that was never registered, or has since been replaced under its id, prints as
            // "unregistered".
            auto it = std::find_if(stand->bands().begin(), stand->bands().end(),
                                   [&](const RegisteredBand& b) { return b.band.get() == included.get(); });
            out << "layout " << layoutId << ": includes "
                << (it == stand->bands().end() ? std::string("unregistered") : com::toString(it->id)) << '\n';
        }
        for (const BandGroup& group : band->groups()) {
            for (const BandEntry& entry : group.entries) {
                out << "layout " << layoutId << ": group ";
                writeId(out, group.id);
                out << ": ";
                writeEntry(out, entry);
                out << '\n';
            }
        }
    }
}

// Each call adds one element, even for an empty list, so the number of requests and their grouping
// are preserved.
void BandManager::refreshCommandStates(const std::vector<tavo::CompositeID>& commands) {
    refreshRequests_.push_back(commands);
}

}  // namespace platform
