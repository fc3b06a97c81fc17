// Copy, move and release rules of the shared records.
#include <gtest/gtest.h>

#include "foundation/SharedRecords.h"
#include "services/command_state.h"
#include "services/ui_records.h"
#include "support/ComFakes.h"
#include "tavo/geometry.h"

using testing_support::RecordingSink;
using testing_support::refCount;

namespace {

// Checks the values that the shared records start with, the arithmetic of points, and how
// CommandState treats the object reference it holds. A RecordingSink serves as the counted object,
// and its count after each copy, move and insertion shows how many records own it. The records
// live in an inner scope, so their destructors must have given back every reference before the
// test releases its own.
const tavo::CompositeID kCommand{com::guid("B42B6639-26CD-4F96-81CD-DC4F3E115AD1"), 20};

TEST(CommandState, DefaultsOfAnItemCommand) {
    CommandState s(kCommand);
    EXPECT_EQ(s.id, kCommand);
    EXPECT_EQ(s.tag, GUID{});
    EXPECT_EQ(s.size, tavo::kEmptySize);
    EXPECT_EQ(s.order, 0.0);
    EXPECT_EQ(s.object, nullptr);
    // Only flags 0 and 3 start out true; the loop prints the index of a flag that differs.
    const bool expectedFlags[7] = {true, false, false, true, false, false, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.flags[i], expectedFlags[i]) << i;
}

TEST(CommandState, CopyingCountsTheObjectAndMovingTakesItOver) {
    auto* object = com::makeObject<RecordingSink>();
    {
        CommandState original(kCommand, 1, 3, 3, tavo::Size{80, 12}, GUID{}, 3.0);
        // Storing a raw pointer in the record counts nothing, yet the record releases it when
        // destroyed, so its reference is taken by hand.
        object->AddRef();
        original.object = static_cast<IItemPropertyEvents*>(object);  // the record owns this reference

        CommandState copy(original);
        // The test, original and copy hold one reference each.
        EXPECT_EQ(refCount(object), 3u);
        EXPECT_EQ(copy.numbers[1], 3);
        EXPECT_EQ(copy.size, (tavo::Size{80, 12}));

        CommandState moved(std::move(copy));
        // The move hands the pointer over and nulls the source, so copy's destructor has nothing
        // to release and the count stays 3.
        EXPECT_EQ(copy.object, nullptr);
        EXPECT_EQ(refCount(object), 3u);

        CommandStateVector list;
        list.push_back(std::move(moved));
        list.push_back(original);  // growing moves the first entry
        // The test, original and the two list entries make 4; moved was emptied by the first push.
        EXPECT_EQ(refCount(object), 4u);
    }
    EXPECT_EQ(object->Release(), 0u);
}

TEST(CommandState, CopyingWithoutObjectCallsNothing) {
    CommandState original(kCommand);
    // The null object must be skipped when copying, since counting it would call through a null
    // pointer.
    CommandState copy(original);
    EXPECT_EQ(copy.object, nullptr);
}

TEST(Point, OperatorsAreComponentWise) {
    EXPECT_TRUE((tavo::Point{1, 2} != tavo::Point{1, 3}));
    EXPECT_FALSE((tavo::Point{1, 2} != tavo::Point{1, 2}));
    EXPECT_EQ((tavo::Point{1, 2} + tavo::Point{10, -20}), (tavo::Point{11, -18}));
    EXPECT_EQ((tavo::Point{1, 2} - tavo::Point{10, -20}), (tavo::Point{-9, 22}));
    EXPECT_EQ(tavo::Point{}, (tavo::Point{0, 0}));
}

TEST(FileDialogParams, StartsEmptyWithItsFlags) {
    FileDialogParams p(0x10);
    EXPECT_EQ(p.structVersion, 1u);
    EXPECT_EQ(p.flags, 0x10u);
    EXPECT_TRUE(p.filters.empty() && p.chosenFiles.empty() && p.helpIds.empty() && p.extraTexts.empty());
    EXPECT_TRUE(p.title.empty() && p.initialPath.empty() && p.defaultExtension.empty());
}

TEST(PropertyDescriptor, StartsEmptyWithItsFlagSet) {
    drafel::PropertyDescriptor d;
    EXPECT_TRUE(d.englishName.empty() && d.title.empty() && d.category.empty() && d.extra.empty());
    EXPECT_TRUE(d.flag);
    EXPECT_TRUE(d.scriptName.isEmpty());
    EXPECT_TRUE(d.parameterNames.empty());
}

}  // namespace
