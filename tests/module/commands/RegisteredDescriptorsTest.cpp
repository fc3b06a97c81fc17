// What registerBands describes to the band manager: the band and command
// descriptors, in the order the platform received them, and the shortcuts.
#include <span>
#include <string>

#include "CommandTestSupport.h"
#include "module/CommandBands.h"
#include "module/CommandTable.h"
#include "orsa/string.h"

namespace drafel::test {
namespace {

// Checks what the module hands to the band manager by comparing it with tables written out by hand
// in the expected order. A test calls registerBands or buildCommandTable, then reads the recorded
// descriptors or shortcuts back through standIn(). expectDescriptor compares one record with one
// table row, so a row's place in its table matters as much as its fields. The tables are joined as
// design bands, commands and tool bands, which is the order registerBands must keep.
struct ExpectedDescriptor {
    GUID group;
    std::int32_t number;
    const char* textKey;
    const char* picture;  // "" for none
    std::int32_t pictureIndex;
    GUID tag;
    // Rows that leave this out expect 1; the row for own:20 is the one that gives another value,
    // 5.
    std::int32_t descriptorNumber = 1;
};

constexpr GUID kTools = com::guid("CFBD3558-CE1E-44FA-9D75-819A5C59968E");
constexpr GUID kGrid = com::guid("44AB3B5E-0DE6-4193-BC5D-A2ACFDCE95BD");
constexpr const char* kPoints = "tqres://kelda/routePoints.zip";

// Their order is part of the expectation: 120, 118, 109, not sorted by number.
const ExpectedDescriptor kDesignBands[] = {
    {kD719, 120, "IDS_BAND_GRAPHICALSCHEME_DESIGN", "", -1, kStd},
    {kD719, 118, "IDS_BAND_FLOWCHARTDESIGN", "", -1, kStd},
    {kD719, 109, "IDS_BAND_ROUTEMAP_DESIGN", "", -1, kStd},
};

// The numbers are out of sequence on purpose of the comparison: row i is checked against
// descriptor i, so sorting this table would fail the tests.
const ExpectedDescriptor kCommands[] = {
    {kOwn, 1, "IDS_CMD_ENTRY_POINT", kPoints, 0, kTools},
    {kOwn, 2, "IDS_CMD_END_POINT", kPoints, 2, kTools},
    {kOwn, 3, "IDS_CMD_ACTION_POINT", kPoints, 1, kTools},
    {kOwn, 4, "IDS_CMD_CONDITION_POINT", kPoints, 3, kTools},
    {kOwn, 5, "IDS_CMD_DECORATIVE_LINE", kPoints, 4, kTools},
    {kOwn, 6, "IDS_CMD_DECORATION", kPoints, 5, kTools},
    {kOwn, 11, "IDS_CMD_NTRANSITION", kPoints, 6, kTools},
    {kOwn, 14, "IDS_CMD_BRANCHING", kPoints, 7, kTools},
    {kOwn, 15, "IDS_CMD_GATHERING", kPoints, 8, kTools},
    {kOwn, 17, "IDS_CMD_PROCESSING_POINT", kPoints, 9, kTools},
    {kOwn, 18, "IDS_CMD_SUBPROCESS", kPoints, 10, kTools},
    {kOwn, 12, "IDS_CMD_ADD_TRANSITION", "", -1, kStd},
    {kOwn, 13, "IDS_CMD_REMOVE_TRANSITION", "", -1, kStd},
    {kOwn, 16, "IDS_CMD_ADD_OUTGOING_CONNECTOR", "", -1, kStd},
    {kOwn, 19, "IDS_CMD_SHOW_SCHEME_FOR_SUB_PROCESS", "", -1, kStd},
    {kOwn, 21, "IDS_CMD_REROUTE_LINE", "", -1, kStd},
    {kOwn, 20, "IDS_CMD_GOTO_PROCEDURE", "", -1, kStd, 5},
    {kOwn, 119, "IDS_CMD_GRIDENABLED", "", -1, kGrid},
    {kOwn, 122, "IDS_CMD_EDITTABORDER", "tqres://tavo/align.zip", 1, kD719},
    {kOwn, 120, "IDS_CMD_GROUPITEMS", "tqres://ostra/Images.zip", 25, kTools},
    {kOwn, 121, "IDS_CMD_UNGROUPITEMS", "tqres://ostra/Images.zip", 26, kTools},
};

const ExpectedDescriptor kToolBands[] = {
    {kOwn, 200, "IDS_BAND_ADD_SCHEMEITEMS", "", -1, kStd},
    {k916A, 1, "IDS_BAND_SCALE", "", -1, kStd},
    {k916A, 6, "IDS_BAND_GROUP", "", -1, kStd},
};

// Ids and tags are compared through shortName, so a mismatch prints as "own:12" and not as raw
// GUID bytes. A failed ASSERT leaves only this function; the calling test goes on with its next
// row.
void expectDescriptor(const platform::RegisteredCommand& actual, const ExpectedDescriptor& expected) {
    const CommandDescriptor& d = actual.descriptor;
    SCOPED_TRACE(expected.textKey);
    EXPECT_EQ(actual.moduleName, "drafel");
    EXPECT_EQ(shortName(d.id), shortName(tavo::CompositeID(expected.group, expected.number)));
    EXPECT_EQ(shortName(d.tag), shortName(expected.tag));
    ASSERT_NE(d.bundleName, nullptr);
    EXPECT_STREQ(d.bundleName, "drafel");
    ASSERT_NE(d.textKey, nullptr);
    EXPECT_STREQ(d.textKey, expected.textKey);
    EXPECT_FALSE(d.firstFlag);
    EXPECT_EQ(orsa::toUtf8(d.pictureUrl), expected.picture);
    EXPECT_EQ(d.pictureIndex, expected.pictureIndex);
    EXPECT_EQ(d.number, expected.descriptorNumber);
    EXPECT_TRUE(d.lastFlag);
}

using RegisteredDescriptorsTest = CommandRegistrationTest;

TEST_F(RegisteredDescriptorsTest, DesignBandsThenCommandTableThenToolBands) {
    registerBands(process());
    const auto& registered = standIn().descriptors();
    // 3 + 21 + 3 gives 27 descriptors. This has to be an ASSERT, because the loop below indexes
    // registered by the tables' lengths and would run past a shorter list.
    ASSERT_EQ(registered.size(), std::size(kDesignBands) + std::size(kCommands) + std::size(kToolBands));
    // Runs on across all three tables and is not reset between them.
    std::size_t i = 0;
    for (std::span<const ExpectedDescriptor> table : {std::span<const ExpectedDescriptor>(kDesignBands), std::span<const ExpectedDescriptor>(kCommands), std::span<const ExpectedDescriptor>(kToolBands)})
        for (const ExpectedDescriptor& expected : table) expectDescriptor(registered[i++], expected);
}

// Calls the table builder directly, so the bands' own descriptors must be absent and the first
// command sits at index 0.
TEST_F(RegisteredDescriptorsTest, CommandTableAloneIsTheTwentyOneCommands) {
    buildCommandTable(bandManager());
    const auto& registered = standIn().descriptors();
    ASSERT_EQ(registered.size(), std::size(kCommands));
    for (std::size_t i = 0; i < registered.size(); ++i) expectDescriptor(registered[i], kCommands[i]);
}

TEST_F(RegisteredDescriptorsTest, GroupingShortcutsAreCtrlGAndCtrlShiftG) {
    registerBands(process());
    const auto& shortcuts = standIn().shortcuts();
    ASSERT_EQ(shortcuts.size(), 2u);
    EXPECT_EQ(shortName(shortcuts[0].command), "own:120");
    EXPECT_EQ(shortcuts[0].key, 0x47);
    // Both shortcuts share key 0x47, the letter G, and differ in the modifiers: 0x08 here, and
    // 0x08 + 0x04 = 0x0C for the one with Shift.
    EXPECT_EQ(shortcuts[0].modifiers, 0x08);
    EXPECT_EQ(shortName(shortcuts[1].command), "own:121");
    EXPECT_EQ(shortcuts[1].key, 0x47);
    EXPECT_EQ(shortcuts[1].modifiers, 0x0C);
}

// Compares each pair once, 27 * 26 / 2 = 351 of them. The whole id counts, so D719:120 and own:120
// are different commands although their numbers agree.
TEST_F(RegisteredDescriptorsTest, NoCommandIsDescribedTwice) {
    registerBands(process());
    const auto& registered = standIn().descriptors();
    for (std::size_t i = 0; i < registered.size(); ++i)
        for (std::size_t j = i + 1; j < registered.size(); ++j)
            EXPECT_FALSE(registered[i].descriptor.id == registered[j].descriptor.id)
                << shortName(registered[i].descriptor.id);
}

// There is nothing to read back here: the test passes if the three calls return. The last one
// covers the builder being reached with no manager, apart from the check on the process.
TEST(RegisterBandsWithoutServicesTest, ProcessWithoutBandManagerIsLeftAlone) {
    TIKO_Process bare;
    registerBands(&bare);
    registerBands(nullptr);
    buildCommandTable(nullptr);
}

}  // namespace
}  // namespace drafel::test
