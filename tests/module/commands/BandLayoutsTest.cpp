// The three band layouts registerBands builds: every group with its entries, the
// platform bands they include, and the references they leave behind.
#include <algorithm>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "module/CommandBands.h"

namespace drafel::test {
namespace {

using Lines = std::vector<std::string>;

// Both fields hold text in the form that shortName and describe produce, such as "own:200" for a
// group and "command own:1" for an entry. A change to that format has to be made in these tables
// as well.
struct ExpectedGroup {
    std::string group;
    Lines entries;
};

// The included bands are listed by id, apart from the groups, because a layout refers to them and
// doesn't copy their entries into its own groups.
struct ExpectedLayout {
    const char* name;
    GUID id;
    std::vector<GUID> includes;
    std::vector<ExpectedGroup> groups;
};

// Pieces that several layouts share.
const ExpectedGroup kInsertTools{"own:200",
                                 {"command own:1", "command own:2", "command own:3", "command own:4", "command own:11",
                                  "command own:14", "command own:15", "command own:17", "command own:18",
                                  "command own:6", "command own:5"}};
const ExpectedGroup kScale{"916A:1",
                           {"command Std:540", "command Std:541", "command Std:542", "command Std:543",
                            "command Std:544", "command Std:545"}};
const ExpectedGroup kSelectAll{"B78F:51", {"command sep:0 order=19", "command Std:260 order=20"}};
const ExpectedGroup kGrouping{"916A:6", {"command own:120", "command own:121"}};
const ExpectedGroup kZOrder{"B78F:60", {"command Std:169", "command Std:170", "command Std:171", "command Std:172"}};
const ExpectedGroup kStatusFields{"B78F:3",
                                  {"command sep:0 order=3", "command Std:505 order=3 size=80x12 fields=3,3",
                                   "command Std:506 order=3 size=80x12 fields=3,3", "command sep:0 order=3"}};
// The same two commands as in kGrouping, but each with flag 1; a later test checks that the flag
// appears in this group alone.
const ExpectedGroup kContextGrouping{"B78F:100", {"command own:120 flag=1", "command own:121 flag=1"}};

// Lists seven bands, a separator, the optional design command and three closing commands: 12
// entries with the command and 11 without. The command has to sit right after the separator, since
// entries are compared in order.
Lines designList(bool withDesignCommand1) {
    Lines lines{"band B78F:68", "band B78F:58", "band B78F:59", "band B78F:60", "band 916A:1",
                "band 916A:6",  "band own:200", "command sep:0"};
    if (withDesignCommand1) lines.push_back("command D719:1");
    for (const char* tail : {"command own:122", "command Std:704", "command own:119"}) lines.push_back(tail);
    return lines;
}

// The graphical layout hangs this one entry in five different groups, so its design band can be
// reached from each of them.
const Lines kGraphicalEntry{"band D719:120 order=5"};

// Built on the first call and then shared by the tests. The order of the groups is part of what is
// expected, because render keeps it. The reduced layout includes no platform bands, and of the
// shared pieces it has only the scale and select-all groups.
const std::vector<ExpectedLayout>& expectedLayouts() {
    static const std::vector<ExpectedLayout> layouts{
        {"route-map design",
         kRouteMapLayout,
         {kLeadingLayout, kMiddleLayout},
         {{"B78F:1", {"band D719:109 order=5"}},
          {"D719:109", designList(true)},
          kInsertTools,
          kScale,
          kSelectAll,
          kGrouping,
          kZOrder,
          kStatusFields,
          kContextGrouping}},
        {"graphical-schema design",
         kGraphicalLayout,
         {kLeadingLayout, kMiddleLayout},
         {{"B78F:1", kGraphicalEntry},
          {"Std:768", kGraphicalEntry},
          {"Std:772", kGraphicalEntry},
          {"B78F:26", kGraphicalEntry},
          {"B78F:27", kGraphicalEntry},
          {"D719:120", designList(false)},
          kInsertTools,
          kScale,
          kSelectAll,
          kGrouping,
          kZOrder,
          kStatusFields,
          kContextGrouping}},
        {"reduced flowchart",
         kFlowchartLayout,
         {},
         {{"B78F:1", {"band D719:118 order=5"}},
          {"D719:118", {"band 916A:1", "command Std:704", "command own:119"}},
          kScale,
          kSelectAll}},
    };
    return layouts;
}

// The layout's groups as "group" followed by its entries, so that a difference in
// either shows in one readable diff.
Lines render(const std::vector<ExpectedGroup>& groups) {
    Lines out;
    for (const ExpectedGroup& g : groups) {
        out.push_back("group " + g.group);
        for (const std::string& e : g.entries) out.push_back("  " + e);
    }
    return out;
}

// Gives the real band the same shape as the overload above gives the expected groups, so the two
// results can be compared line by line.
Lines render(const platform::CommandBand& band) {
    Lines out;
    for (const platform::BandGroup& g : band.groups()) {
        out.push_back("group " + shortName(g.id));
        for (const platform::BandEntry& e : g.entries) out.push_back("  " + describe(e));
    }
    return out;
}

// A band holds its included bands as pointers without ids, so each is looked up in the manager by
// address. One the manager doesn't know becomes "unregistered", which shows as a mismatch instead
// of being dropped.
std::vector<std::string> includedLayoutNames(const platform::BandManager& manager, const platform::CommandBand& band) {
    std::vector<std::string> names;
    for (const auto& included : band.addedBands()) {
        auto it = std::find_if(manager.bands().begin(), manager.bands().end(),
                               [&](const platform::RegisteredBand& b) { return b.band.get() == included.get(); });
        names.push_back(it == manager.bands().end() ? "unregistered" : shortName(it->id));
    }
    return names;
}

class BandLayoutsTest : public CommandRegistrationTest {
  protected:
    // The base class has to run first, because registerBands needs the process it sets up.
    void SetUp() override {
        CommandRegistrationTest::SetUp();
        registerBands(process());
    }
    // For ids that are known to be registered, since the band is returned by reference. The
    // failure message names the layout that was not found.
    const platform::CommandBand& layout(const GUID& id) const {
        const platform::CommandBand* band = standIn().layout(id);
        EXPECT_NE(band, nullptr) << shortName(id);
        return *band;
    }
    // Looks at the layout's own groups only; entries that come in through an included band are not
    // found by it.
    bool holds(const GUID& layoutId, const tavo::CompositeID& id) const {
        for (const platform::BandGroup& g : layout(layoutId).groups())
            for (const platform::BandEntry& e : g.entries)
                if (e.state.id == id) return true;
        return false;
    }
};

TEST_F(BandLayoutsTest, EachLayoutHoldsExactlyItsGroupsAndEntries) {
    for (const ExpectedLayout& expected : expectedLayouts()) {
        SCOPED_TRACE(expected.name);
        const platform::CommandBand* band = standIn().layout(expected.id);
        // Stops here for a missing layout, because everything below reads through the pointer.
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(render(*band), render(expected.groups));
        std::vector<std::string> includes;
        for (const GUID& id : expected.includes) includes.push_back(shortName(id));
        // The order of inclusion counts too: the leading band must come before the middle one.
        EXPECT_EQ(includedLayoutNames(standIn(), *band), includes);
        EXPECT_TRUE(band->isComplete());
    }
}

// The first two ids belong to the platform's bands and the last three to the module's layouts. The
// reference count test below relies on these positions when it picks bands by index.
TEST_F(BandLayoutsTest, ThreeLayoutsJoinThePlatformBandsInRegistrationOrder) {
    std::vector<std::string> ids;
    for (const platform::RegisteredBand& b : standIn().bands()) ids.push_back(shortName(b.id));
    EXPECT_EQ(ids, (std::vector<std::string>{"98D8", "CEAD", "C464", "3019", "2C74"}));
}

TEST_F(BandLayoutsTest, PlatformBandsKeepTheirOwnEntries) {
    // The module includes the platform bands; it must not write into them.
    for (const GUID& id : {kLeadingLayout, kMiddleLayout}) {
        const platform::CommandBand& band = layout(id);
        for (const platform::BandGroup& g : band.groups())
            for (const platform::BandEntry& e : g.entries)
                EXPECT_EQ(e.state.id.group, kStd) << shortName(id) << " got " << describe(e);
        EXPECT_TRUE(band.addedBands().empty());
    }
}

// Checks both sides: that the groups are absent, and that their commands haven't been placed in
// some other group. A layout could pass one check and fail the other.
TEST_F(BandLayoutsTest, ReducedFlowchartHasNoInsertionGroupingOrZOrder) {
    const platform::CommandBand& flowchart = layout(kFlowchartLayout);
    for (const char* group : {"own:200", "916A:6", "B78F:60", "B78F:100", "B78F:3"})
        for (const platform::BandGroup& g : flowchart.groups()) EXPECT_NE(shortName(g.id), group);
    // 200 is the insertion band itself, so a reference to it left in another group is found along
    // with its tools, as are the grouping commands 120 and 121.
    for (std::int32_t n : {1, 2, 3, 4, 5, 6, 11, 14, 15, 17, 18, 120, 121, 200})
        EXPECT_FALSE(holds(kFlowchartLayout, {kOwn, n})) << "own:" << n;
    for (std::int32_t n : {169, 170, 171, 172}) EXPECT_FALSE(holds(kFlowchartLayout, {kStd, n})) << "Std:" << n;
}

TEST_F(BandLayoutsTest, OnlyTheRouteMapDesignShowsDesignCommand1) {
    const tavo::CompositeID designCommand1{kD719, 1};
    EXPECT_TRUE(holds(kRouteMapLayout, designCommand1));
    EXPECT_FALSE(holds(kGraphicalLayout, designCommand1));
    EXPECT_FALSE(holds(kFlowchartLayout, designCommand1));
}

// The comparison works in both directions: entries in B78F:100 must have the flag, and all others
// must not. So command own:120 needs it there but has to be without it in 916A:6. The reduced
// flowchart has no such group, so none of its entries may carry the flag.
TEST_F(BandLayoutsTest, OnlyContextGroupingCarriesTheFlag) {
    for (const GUID& id : {kRouteMapLayout, kGraphicalLayout, kFlowchartLayout})
        for (const platform::BandGroup& g : layout(id).groups())
            for (const platform::BandEntry& e : g.entries)
                EXPECT_EQ(e.flag != 0, shortName(g.id) == "B78F:100") << shortName(id) << ' ' << describe(e);
}

TEST_F(BandLayoutsTest, ManagerHoldsTheOnlyReferencesLeft) {
    // Module layouts: only the manager. Platform bands: the manager and the two
    // design layouts that include them; a found band not released would show here.
    EXPECT_EQ(referenceCount(standIn().bands()[0].band.get()), 3u);
    EXPECT_EQ(referenceCount(standIn().bands()[1].band.get()), 3u);
    // Positions 2 to 4 are the module's layouts, which no other band includes.
    for (std::size_t i = 2; i < standIn().bands().size(); ++i)
        EXPECT_EQ(referenceCount(standIn().bands()[i].band.get()), 1u) << shortName(standIn().bands()[i].id);
}

// SetUp has already registered everything once, so this call is the second.
TEST_F(BandLayoutsTest, RegisteringTwiceReplacesTheLayoutsWithoutLeaking) {
    registerBands(process());
    EXPECT_EQ(standIn().bands().size(), 5u);
    // Bands are replaced by id and stay at five, but descriptors and shortcuts are added again: 27
    // per registration gives 54, and 2 gives 4.
    EXPECT_EQ(standIn().descriptors().size(), 54u);
    EXPECT_EQ(standIn().shortcuts().size(), 4u);
    for (const ExpectedLayout& expected : expectedLayouts())
        EXPECT_EQ(render(layout(expected.id)), render(expected.groups)) << expected.name;
    // TearDown checks that the replaced layouts were freed.
}

}  // namespace
}  // namespace drafel::test
