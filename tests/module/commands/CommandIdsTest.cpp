// Command ids compare by number and group together: the same number in two groups,
// or the separator against any command, must never be taken for one another.
#include <vector>

#include "CommandTestSupport.h"
#include "module/CommandBands.h"
#include "interfaces/CommandIds.h"

namespace drafel::test {
namespace {

TEST(CommandIdsTest, SameNumberInAnotherGroupIsAnotherCommand) {
    struct Case {
        tavo::CompositeID a, b;
    };
    const Case cases[] = {
        {kCmdGotoProcedure, kCmdPrint},             // own 20, Std 20
        {kCmdGroupItems, kBandGraphicalSchemeDesign},  // own 120, D719 120
        {kBandScale, kDesignCommand1},              // 916A 1, D719 1
        {kCmdEntryPoint, standardCommand(1)},       // own 1, Std 1
        {kStandardBand60, kCmdFind},                // B78F 60, Std 60
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.number, c.b.number);
        EXPECT_FALSE(c.a == c.b) << shortName(c.a) << " vs " << shortName(c.b);
    }
}

TEST(CommandIdsTest, IdsDifferingInOneGroupByteDiffer) {
    // The comparison must look at every byte of the group, the last one included.
    tavo::CompositeID a{kOwnCommandGroup, 7};
    tavo::CompositeID b = a;
    b.group.Data4[7] ^= 1;
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);
}

TEST(CommandIdsTest, ModuleGroupsAreTheOnesThePlatformUses) {
    EXPECT_EQ(kOwnCommandGroup, kOwn);
    EXPECT_EQ(kStandardCommandGroup, kStd);
    EXPECT_EQ(kDesignCommandGroup, kD719);
    EXPECT_EQ(kToolBandGroup, k916A);
    EXPECT_EQ(kStandardBandGroup, kB78F);
    EXPECT_EQ(kContextCommandGroup, k6B72);
    EXPECT_EQ(kSeparator, tavo::CompositeID(kSep, 0));
    EXPECT_EQ(kContextCommand271, tavo::CompositeID(k6B72, 271));
}

TEST(CommandIdsTest, FormatBarRangeIsTwoHundredToTwoHundredNineteenOfTheStandardSet) {
    EXPECT_TRUE(isFormatCommand(kCmdTextColour));
    EXPECT_TRUE(isFormatCommand(kCmdFormatFirst));
    EXPECT_TRUE(isFormatCommand(kCmdFormatLast));
    EXPECT_FALSE(isFormatCommand(standardCommand(199)));
    EXPECT_FALSE(isFormatCommand(standardCommand(220)));
    EXPECT_FALSE(isFormatCommand(ownCommand(211)));
}

using SeparatorTest = CommandRegistrationTest;

TEST_F(SeparatorTest, SeparatorDiffersFromEveryRegisteredCommandAndEntry) {
    registerBands(process());
    std::vector<tavo::CompositeID> ids;
    for (const auto& r : standIn().descriptors()) ids.push_back(r.descriptor.id);
    for (const auto& registered : standIn().bands())
        for (const auto& g : platform::CommandBand::from(registered.band.get())->groups())
            for (const auto& e : g.entries)
                if (!(e.state.id.group == kSep)) ids.push_back(e.state.id);
    ASSERT_GT(ids.size(), 27u);
    // Number 0 of other groups too: only the group tells the separator apart.
    ids.push_back({kStd, 0});
    ids.push_back({kOwn, 0});
    for (const tavo::CompositeID& id : ids) EXPECT_FALSE(kSeparator == id) << shortName(id);
}

}  // namespace
}  // namespace drafel::test
