// The order of registerBands' calls, seen through a band manager and a band class
// that only write down what they are told: bands are registered before they are
// filled, the platform bands are found once, and nothing stays alive afterwards.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "module/CommandBands.h"

namespace drafel::test {
namespace {

using Journal = std::vector<std::string>;
// Records the calls made by registerBands as lines of text and compares them with the expected
// sequence. The fixture registers a recording manager as the process's service and RecordingBand
// as its band class, so the module's calls end up in this one journal. Platform bands are planted
// in the manager before each test, and the journal is cleared after that. Lifetimes are followed
// separately, through the count of living bands and the reference counts of the planted ones.
Journal journal;
// Supplies the number in each band's name. SetUp sets it back to 0, so the first band the module
// makes is "band1" in each test.
int bandsMade = 0;
// Raised in the constructor and lowered in the destructor, and not reset by SetUp: a band left
// over from one test would upset the counts in the next.
int bandsAlive = 0;

// A band that keeps nothing, so that only the module's own references hold it.
class RecordingBand : public com::ComObjectRoot, public ICommandBand {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingBand, ICommandBand>(), com::endOfMap()};
        return map;
    }
    // The cast is unchecked, so it holds only for bands of this class. Null is accepted because a
    // failed lookup is passed on to addBand.
    static std::string nameOf(ICommandBand* band) {
        return band ? static_cast<RecordingBand*>(band)->name : std::string("null");
    }

    // The entries themselves are not looked at, only their number. flag and zero are written when
    // they are not 0, so an unexpected value changes the line and fails the comparison, as in
    // "band1 entries B78F:100 x2 flag=1".
    void addEntries(const tavo::CompositeID& group, const CommandState*, int count, int flag, int zero) override {
        std::string line = name + " entries " + shortName(group) + " x" + std::to_string(count);
        if (flag != 0) line += " flag=" + std::to_string(flag);
        if (zero != 0) line += " zero=" + std::to_string(zero);
        journal.push_back(line);
    }
    // Takes no reference to the included band; the reference counts checked later depend on that.
    void addBand(ICommandBand* band, int zero) override {
        journal.push_back(name + " includes " + nameOf(band) + (zero != 0 ? " zero=" + std::to_string(zero) : ""));
    }
    void complete() override { journal.push_back(name + " complete"); }

    std::string name;

  protected:
    // The counter is raised before it is read, so numbering starts at 1. The journal line fixes
    // the moment of creation relative to the manager's calls.
    RecordingBand() : name("band" + std::to_string(++bandsMade)) {
        ++bandsAlive;
        journal.push_back("made " + name);
    }
    // Destruction changes the count but writes no line, so the expected journal says nothing about
    // when a band is released.
    ~RecordingBand() override { --bandsAlive; }
};

class RecordingBandManager : public com::ComObjectRoot, public IBandManager {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingBandManager, IBandManager>(), com::endOfMap()};
        return map;
    }

    // Reads the first descriptor without a check, so count must be at least 1. One line stands for
    // the whole batch, such as "commands drafel x3 from own:200".
    void registerCommands(const char* moduleName, const CommandDescriptor* first, int count) override {
        journal.push_back(std::string("commands ") + moduleName + " x" + std::to_string(count) + " from " +
                          shortName(first->id));
    }
    void registerShortcuts(const ShortcutEntry*, int count) override {
        journal.push_back("shortcuts x" + std::to_string(count));
    }
    // Only notes the band and takes no reference, so registering it here does not keep it alive.
    void registerBand(const GUID& bandId, ICommandBand* band) override {
        journal.push_back("register " + shortName(bandId) + " " + RecordingBand::nameOf(band));
    }
    // A band that is found goes out with a reference of its own, which the caller must release; a
    // miss writes null to *out. EveryReferenceTakenIsGivenBack fails if the caller keeps that
    // reference.
    void findBand(ICommandBand** out, const GUID& bandId) override {
        auto it = platformBands.find(shortName(bandId));
        *out = it == platformBands.end() ? nullptr : it->second.get();
        if (*out) (*out)->AddRef();
        journal.push_back("find " + shortName(bandId) + " -> " + RecordingBand::nameOf(*out));
    }

    // Keyed by short name, "98D8" or "CEAD". The pointer here is the one reference expected to
    // remain after registerBands.
    std::map<std::string, tavo::InterfacePtr<ICommandBand>> platformBands;
};

tavo::InterfacePtr<ICommandBand> makeRecordingBand() {
    tavo::InterfacePtr<ICommandBand> band;
    com::createInstance<RecordingBand>(nullptr, ICommandBand::iid, band.putVoid());
    return band;
}

class RegistrationOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager_ = tavo::InterfacePtr<RecordingBandManager>::adopt(com::makeObject<RecordingBandManager>());
        for (const char* name : {"98D8", "CEAD"}) {
            auto band = makeRecordingBand();
            // The constructor has already named it by number; the key replaces that, so journal
            // lines tell planted bands from the module's own.
            static_cast<RecordingBand*>(band.get())->name = name;
            manager_->platformBands[name] = band;
        }
        // Must follow the planting above: those two bands wrote "made" lines and used up numbers 1
        // and 2, and without the reset the module's first band would be "band3".
        journal.clear();
        bandsMade = 0;
        process_.registerService(IBandManager::iid, static_cast<IBandManager*>(manager_.get()));
        IClassFactory* factory = nullptr;
        // Wraps RecordingBand's create function in a class factory. Registered under
        // kCommandBandClass below, it makes the module's own request for a band produce a
        // recording one.
        com::getClassObject(&com::createInstance<RecordingBand>, IClassFactory::iid, reinterpret_cast<void**>(&factory));
        ClassRegistration record;
        record.clsid = kCommandBandClass;
        process_.registerClass(record, factory);
        // Gives back the local reference that getClassObject returned.
        factory->Release();
    }

    TIKO_Process process_;
    tavo::InterfacePtr<RecordingBandManager> manager_;
};

TEST_F(RegistrationOrderTest, CallsFollowTheRegistrationSteps) {
    registerBands(&process_);
    // Each band is registered before its first entries line, and complete comes last. Both "find"
    // lines lie in the band1 part; band2 includes the same two bands with no new lookup, and band3
    // includes none.
    const Journal expected{
        "commands drafel x1 from D719:120",
        "commands drafel x1 from D719:118",
        "commands drafel x1 from D719:109",
        "commands drafel x21 from own:1",
        "commands drafel x3 from own:200",
        "shortcuts x2",
        // Route-map design.
        "made band1",
        "find 98D8 -> 98D8",
        "band1 includes 98D8",
        "register C464 band1",
        "band1 entries B78F:1 x1",
        "band1 entries D719:109 x12",
        "find CEAD -> CEAD",
        "band1 includes CEAD",
        "band1 entries own:200 x11",
        "band1 entries 916A:1 x6",
        "band1 entries B78F:51 x2",
        "band1 entries 916A:6 x2",
        "band1 entries B78F:60 x4",
        "band1 entries B78F:3 x4",
        "band1 entries B78F:100 x2 flag=1",
        "band1 complete",
        // Graphical-schema design: the platform bands found above are reused.
        "made band2",
        "band2 includes 98D8",
        "register 3019 band2",
        "band2 entries B78F:1 x1",
        "band2 entries Std:768 x1",
        "band2 entries Std:772 x1",
        "band2 entries B78F:26 x1",
        "band2 entries B78F:27 x1",
        "band2 entries D719:120 x11",
        "band2 includes CEAD",
        "band2 entries own:200 x11",
        "band2 entries 916A:1 x6",
        "band2 entries B78F:51 x2",
        "band2 entries 916A:6 x2",
        "band2 entries B78F:60 x4",
        "band2 entries B78F:3 x4",
        "band2 entries B78F:100 x2 flag=1",
        "band2 complete",
        // Reduced flowchart: no platform band.
        "made band3",
        "register 2C74 band3",
        "band3 entries B78F:1 x1",
        "band3 entries D719:118 x3",
        "band3 entries 916A:1 x6",
        "band3 entries B78F:51 x2",
        "band3 complete",
    };
    // Compares the whole journal, so an extra or repeated call fails as surely as a missing one.
    EXPECT_EQ(journal, expected);
}

// Three bands are made during the call and two were planted before it. A count of 2 afterwards
// therefore means that band1, band2 and band3 have all been destroyed.
TEST_F(RegistrationOrderTest, EveryReferenceTakenIsGivenBack) {
    registerBands(&process_);
    // The recording manager keeps no band, so the module's bands die with its call...
    EXPECT_EQ(bandsAlive, 2);
    // ...and the platform bands are back to the manager's own reference.
    for (auto& [name, band] : manager_->platformBands) EXPECT_EQ(referenceCount(band.get()), 1u) << name;
}

TEST_F(RegistrationOrderTest, MissingPlatformBandsDoNotStopTheLayouts) {
    // Lookups are not checked: what the manager answers is passed on as it is.
    manager_->platformBands.clear();
    registerBands(&process_);
    struct Expected {
        const char* line;
        long count;
    };
    // Each layout includes two platform bands, hence two null lines for band1 and two for band2. A
    // count of 1 for the lookups shows that a null answer is not asked for again by the second
    // layout.
    for (const Expected& e : {Expected{"find 98D8 -> null", 1}, Expected{"find CEAD -> null", 1},
                              Expected{"band1 includes null", 2}, Expected{"band2 includes null", 2},
                              Expected{"band1 complete", 1}, Expected{"band2 complete", 1}, Expected{"band3 complete", 1}})
        EXPECT_EQ(std::count(journal.begin(), journal.end(), e.line), e.count) << e.line;
    // Here it is 0 and not 2, since clearing the map gave up the planted bands as well.
    EXPECT_EQ(bandsAlive, 0);
}

}  // namespace
}  // namespace drafel::test
