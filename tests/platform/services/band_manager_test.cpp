// The stand-in's band manager and band objects keep exactly what they are given,
// hold the references they should, and list their layouts the same way every time.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "memra/memra.h"
#include "platform/catalog.h"
#include "services/band_manager.h"
#include "services/command_band.h"

namespace {

using platform::BandManager;
using platform::CommandBand;
using tavo::CompositeID;
using tavo::InterfacePtr;

// The tests use this id for groups and commands, and once as a layout id that was never
// registered.
constexpr GUID kGroupA = com::guid("11111111-2222-3333-4444-555555555555");
constexpr GUID kLayoutX = com::guid("AAAAAAAA-0000-0000-0000-000000000001");

// Release returns the count that remains, so adding one reference and dropping it again reads the
// count without changing it. The result includes the caller's own reference, so an object held
// only by the test gives 1.
ULONG referenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

// A bare object whose references can be watched, for entries that carry one.
class Token : public com::ComObjectRoot, public IUnknown {
  public:
    // The map offers IUnknown alone, which is enough for an object that is just stored and
    // counted.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entryAs<Token, IUnknown, IUnknown::iid>(), com::endOfMap()};
        return map;
    }
};

class BandStandInTest : public ::testing::Test {
  protected:
    // The blocks are counted before the manager is made, so what the manager allocates, its
    // platform bands included, must be gone again at the end.
    void SetUp() override {
        blocksAtStart_ = memra::liveBlocks();
        manager_ = InterfacePtr<IBandManager>::adopt(com::makeObject<BandManager>());
    }
    // Smart pointers local to a test body are already released here. Once the manager goes too, a
    // higher block count means that some reference was not given back.
    void TearDown() override {
        manager_.reset();
        EXPECT_EQ(memra::liveBlocks(), blocksAtStart_) << "objects left behind";
    }

    // makeObject returns an object that already carries one reference. adopt takes that one over;
    // adding another would keep the band alive for good.
    static InterfacePtr<ICommandBand> newBand() {
        return InterfacePtr<ICommandBand>::adopt(com::makeObject<CommandBand>());
    }
    // Gives access to the stored lists, which the interface does not offer. The result is
    // dereferenced unchecked, so manager_ must hold a BandManager.
    const BandManager& standIn() const { return *BandManager::from(manager_.get()); }
    std::string listing() const {
        std::ostringstream out;
        platform::writeBandLayouts(out, manager_.get());
        return out.str();
    }

    InterfacePtr<IBandManager> manager_;

  private:
    std::size_t blocksAtStart_ = 0;
};

TEST_F(BandStandInTest, PlatformBandsAreThereFromTheStart) {
    for (const GUID& id : {platform::kPlatformLeadingBand, platform::kPlatformMiddleBand}) {
        InterfacePtr<ICommandBand> found;
        manager_->findBand(found.put(), id);
        ASSERT_TRUE(found) << com::toString(id);
        const CommandBand* band = CommandBand::from(found.get());
        ASSERT_NE(band, nullptr);
        EXPECT_FALSE(band->groups().empty());
        EXPECT_TRUE(band->isComplete());
    }
    // Other tests build on this number: the first layout they register lands at index 2.
    EXPECT_EQ(standIn().bands().size(), 2u);
}

TEST_F(BandStandInTest, FindBandGivesANewReferenceOrNull) {
    InterfacePtr<ICommandBand> band = newBand();
    manager_->registerBand(kLayoutX, band.get());
    // One reference is the test's, the other the manager's.
    EXPECT_EQ(referenceCount(band.get()), 2u);
    {
        InterfacePtr<ICommandBand> found;
        manager_->findBand(found.put(), kLayoutX);
        EXPECT_EQ(found.get(), band.get());
        // The third reference belongs to the found pointer, which gives it back at the end of the
        // block.
        EXPECT_EQ(referenceCount(band.get()), 3u);
    }
    EXPECT_EQ(referenceCount(band.get()), 2u);

    // The variable starts with a non-null value that is never dereferenced. Starting from null
    // would not show whether findBand writes its result when the id is unknown.
    ICommandBand* missing = reinterpret_cast<ICommandBand*>(&missing);  // must be overwritten
    manager_->findBand(&missing, kGroupA);
    EXPECT_EQ(missing, nullptr);
    // Without a place for the result the call must do nothing, and in particular take no reference
    // that nobody could release.
    manager_->findBand(nullptr, kLayoutX);
    EXPECT_EQ(referenceCount(band.get()), 2u);
}

TEST_F(BandStandInTest, RegisteringAnIdAgainReplacesTheBandInPlace) {
    InterfacePtr<ICommandBand> first = newBand(), second = newBand();
    manager_->registerBand(kLayoutX, first.get());
    manager_->registerBand(kLayoutX, second.get());
    manager_->registerBand(kLayoutX, nullptr);  // ignored
    // Two platform bands and one slot for kLayoutX: the second registration reuses the slot
    // instead of adding a fourth.
    ASSERT_EQ(standIn().bands().size(), 3u);
    EXPECT_EQ(standIn().bands()[2].band.get(), second.get());
    // The manager has dropped its reference to the replaced band, so just the test's own is left.
    EXPECT_EQ(referenceCount(first.get()), 1u);
    EXPECT_EQ(referenceCount(second.get()), 2u);
    // The same band again keeps one reference, not two.
    manager_->registerBand(kLayoutX, second.get());
    EXPECT_EQ(referenceCount(second.get()), 2u);
}

TEST_F(BandStandInTest, DescriptorsAreCopiedTextsIncluded) {
    // Writable arrays rather than literals, because the test overwrites them after the
    // registration.
    char key[] = "IDS_ONE";
    char bundle[] = "mod";
    CommandDescriptor d[2];
    d[0].id = {kGroupA, 1};
    d[0].bundleName = bundle;
    d[0].textKey = key;
    d[0].pictureUrl = orsa::fromUtf8("tqres://some/long/picture.zip");
    d[0].pictureIndex = 4;
    d[1].id = {kGroupA, 2};  // no texts at all
    manager_->registerCommands("mod", d, 2);
    // The new texts are as long as the old ones and fit the arrays. Had the manager kept the
    // pointers, its descriptors would now read "IDS_TWO" and "xyz".
    std::strcpy(key, "IDS_TWO");
    std::strcpy(bundle, "xyz");
    d[0].pictureUrl = orsa::fromUtf8("other");

    const auto& kept = standIn().descriptors();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].moduleName, "mod");
    EXPECT_STREQ(kept[0].descriptor.textKey, "IDS_ONE");
    EXPECT_STREQ(kept[0].descriptor.bundleName, "mod");
    EXPECT_EQ(orsa::toUtf8(kept[0].descriptor.pictureUrl), "tqres://some/long/picture.zip");
    EXPECT_EQ(kept[0].descriptor.pictureIndex, 4);
    // A missing text stays null and does not turn into an empty string, so readers of the
    // descriptors can tell the two apart.
    EXPECT_EQ(kept[1].descriptor.textKey, nullptr);
    EXPECT_EQ(kept[1].descriptor.bundleName, nullptr);
    EXPECT_TRUE(kept[1].descriptor.id == CompositeID(kGroupA, 2));
}

TEST_F(BandStandInTest, DescriptorTextsSurviveManyLaterRegistrations) {
    CommandDescriptor d;
    d.textKey = "IDS_FIRST";
    manager_->registerCommands("m", &d, 1);
    // The address is remembered as well as the text. Callers may hold this pointer, so the storage
    // behind it must not move as more descriptors arrive.
    const char* kept = standIn().descriptors()[0].descriptor.textKey;
    for (int i = 0; i < 200; ++i) {
        // This string dies at the end of each pass, so a descriptor that merely pointed to it
        // would be left dangling.
        std::string key = "IDS_" + std::to_string(i);
        d.textKey = key.c_str();
        manager_->registerCommands("m", &d, 1);
    }
    EXPECT_EQ(standIn().descriptors()[0].descriptor.textKey, kept);
    EXPECT_STREQ(standIn().descriptors()[0].descriptor.textKey, "IDS_FIRST");
    // Index 0 is the first registration, so the 200 from the loop fill 1 to 200 and the last of
    // them is IDS_199.
    EXPECT_STREQ(standIn().descriptors()[200].descriptor.textKey, "IDS_199");
}

TEST_F(BandStandInTest, ShortcutsAccumulateInOrderAndEmptyCallsAddNothing) {
    const ShortcutEntry a[] = {{{kGroupA, 1}, 0x41, 0x08}, {{kGroupA, 2}, 0x42, 0x0C}};
    const ShortcutEntry b[] = {{{kGroupA, 3}, 0x43, 0x10}};
    manager_->registerShortcuts(a, 2);
    manager_->registerShortcuts(b, 0);
    // A null array is ignored even though the count claims five entries.
    manager_->registerShortcuts(nullptr, 5);
    manager_->registerShortcuts(b, 1);
    const auto& kept = standIn().shortcuts();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].key, 0x41);
    EXPECT_EQ(kept[1].modifiers, 0x0C);
    EXPECT_TRUE(kept[2].command == CompositeID(kGroupA, 3));
}

TEST_F(BandStandInTest, BandKeepsGroupsInFirstSeenOrderAndEntriesWithTheirFlag) {
    InterfacePtr<ICommandBand> band = newBand();
    const CommandState one[] = {CommandState({kGroupA, 1})};
    const CommandState two[] = {CommandState({kGroupA, 2}), CommandState({kGroupA, 3})};
    // The arguments after the group id are the entries, their count and the flag stored with each
    // of them.
    band->addEntries({kGroupA, 10}, one, 1, 0, 0);
    band->addEntries({kGroupA, 20}, two, 2, 1, 0);
    // The count of 1 takes just command 2 from the array. It joins group 10 behind command 1 with
    // flag 1, while command 1 keeps flag 0: the flag belongs to the entry, not to the group.
    band->addEntries({kGroupA, 10}, two, 1, 1, 0);  // the same group again: appended to it
    band->addEntries({kGroupA, 30}, two, 0, 0, 0);  // nothing to add: no group either
    const CommandBand& kept = *CommandBand::from(band.get());
    ASSERT_EQ(kept.groups().size(), 2u);
    EXPECT_EQ(kept.groups()[0].id.number, 10);
    EXPECT_EQ(kept.groups()[1].id.number, 20);
    const auto& first = kept.groups()[0].entries;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].state.id.number, 1);
    EXPECT_EQ(first[0].flag, 0);
    EXPECT_EQ(first[1].state.id.number, 2);
    EXPECT_EQ(first[1].flag, 1);
    EXPECT_EQ(kept.findGroup({kGroupA, 30}), nullptr);
    EXPECT_EQ(kept.findGroup({kGroupA, 20})->entries.size(), 2u);
    // Adding entries does not complete a band; that takes the explicit call.
    EXPECT_FALSE(kept.isComplete());
    band->complete();
    EXPECT_TRUE(kept.isComplete());
}

TEST_F(BandStandInTest, BandHoldsTheObjectsOfItsEntriesAndTheBandsItIncludes) {
    IUnknown* token = com::makeObject<Token>();
    InterfacePtr<ICommandBand> inner = newBand();
    {
        InterfacePtr<ICommandBand> outer = newBand();
        CommandState entry({kGroupA, 1});
        // The assignment does not count a reference, so the AddRef after it supplies the one that
        // the entry gives back when it is destroyed.
        entry.object = token;
        token->AddRef();
        outer->addEntries({kGroupA, 1}, &entry, 1, 0, 0);
        EXPECT_EQ(referenceCount(token), 3u);  // ours, the entry's, the band's copy
        outer->addBand(inner.get(), 0);
        outer->addBand(outer.get(), 0);  // a band inside itself would never be freed
        outer->addBand(nullptr, 0);
        EXPECT_EQ(referenceCount(inner.get()), 2u);
        // Of the three calls only the one with the inner band counts; the band itself and null are
        // left out.
        EXPECT_EQ(CommandBand::from(outer.get())->addedBands().size(), 1u);
    }
    // The end of the block destroyed the entry and the outer band. Both references to the token
    // and the one to the inner band must be gone with them, so the last Release returns 0.
    EXPECT_EQ(referenceCount(inner.get()), 1u);
    EXPECT_EQ(token->Release(), 0u);
}

TEST_F(BandStandInTest, ListingShowsEveryLayoutLineByLine) {
    InterfacePtr<ICommandBand> band = newBand();
    InterfacePtr<ICommandBand> unregistered = newBand();
    InterfacePtr<ICommandBand> leading;
    manager_->findBand(leading.put(), platform::kPlatformLeadingBand);
    band->addBand(leading.get(), 0);
    // This band was never given to the manager, so the listing has no id for it and prints a word
    // instead.
    band->addBand(unregistered.get(), 0);
    manager_->registerBand(kLayoutX, band.get());
    // The entries differ so that both forms of a line appear. The first is listed as a band,
    // without size and fields because these are empty. The second is listed as a command with
    // size=80x12 and fields=3,3. They keep the order they were added in, although their order
    // values are 5 and 3.
    const CommandState entries[] = {
        CommandState({kGroupA, 7}, 1, 0, 0, tavo::kEmptySize, GUID{}, 5.0),
        CommandState({GUID{}, 505}, 0, 3, 3, tavo::Size{80, 12}, GUID{}, 3.0),
    };
    band->addEntries({kGroupA, 2}, entries, 2, 1, 0);

    const std::string text = listing();
    const std::string x = "layout AAAAAAAA-0000-0000-0000-000000000001: ";
    EXPECT_NE(text.find(x + "includes 98D87A84-F80B-4C5D-939C-BB3C4690B7B2\n" + x + "includes unregistered\n" + x +
                        "group 11111111-2222-3333-4444-555555555555:2: band 11111111-2222-3333-4444-555555555555:7 "
                        "order=5 flag=1\n" +
                        x +
                        "group 11111111-2222-3333-4444-555555555555:2: command "
                        "00000000-0000-0000-0000-000000000000:505 order=3 size=80x12 fields=3,3 flag=1\n"),
              std::string::npos)
        << text;
    // The platform bands come first, as they were registered first.
    EXPECT_EQ(text.rfind("layout 98D87A84-F80B-4C5D-939C-BB3C4690B7B2: group B78F2E80-EC68-11D4-9DCF-0050BAE2BC79:1: "
                         "command 00000000-0000-0000-0000-000000000000:",
                         0),
              0u)
        << text;
    // A second listing must be identical, so that listings can be compared as text.
    EXPECT_EQ(listing(), text);
    std::ostringstream none;
    // A null manager is accepted and writes nothing.
    platform::writeBandLayouts(none, nullptr);
    EXPECT_EQ(none.str(), "");
}

TEST_F(BandStandInTest, StandardProcessOffersTheManagerAndMakesBandsByClass) {
    auto process = platform::createStandardProcess(false);
    // This manager belongs to the process and is not the fixture's manager_. The plain pointer
    // holds no reference of its own and must not be used after the process is reset.
    auto* manager = static_cast<IBandManager*>(process->getService(IBandManager::iid));
    ASSERT_NE(BandManager::from(manager), nullptr);
    InterfacePtr<ICommandBand> band;
    ASSERT_TRUE(process->createObject(platform::kCommandBandClass, ICommandBand::iid, band.putVoid()));
    EXPECT_NE(CommandBand::from(band.get()), nullptr);
    manager->registerBand(kLayoutX, band.get());
    // Destroying the process frees the manager, which frees the layouts it holds.
    process.reset();
    // The test's reference is the last one, and the band outlives the process that made it.
    EXPECT_EQ(referenceCount(band.get()), 1u);
}

}  // namespace
