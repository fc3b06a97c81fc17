// The runner of property rows: an index outside the list is answered alike by every
// operation, a row without one of its parts answers as the palette expects, and each
// part of a row is run with the row's own data.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/PropertyRow.h"

namespace drafel {
namespace {

// The object whose properties the rows are: it logs what the rows do to it.
struct Owner {
    std::vector<std::string> log;
    // A test can change this to see that the row asks the owner at the time of the call.
    std::int32_t access = kPropertyShown;
};

constexpr GUID kFirstType = com::guid("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
// Belongs to no row, so an output left alone can be told from one that was zeroed or filled.
constexpr GUID kUntouched = com::guid("11111111-2222-3333-4444-555555555555");

// Writes one field only, so the others still show what the shared builder put there.
void firstRecord(PaletteRecord& record) { record.percent = 7; }
std::int32_t ownerAccess(Owner& owner) { return owner.access; }
void getFirst(Owner& owner, tavo::GenericValue& value) {
    owner.log.push_back("get");
    value.assign(std::int32_t{42});
}
// The undo key is logged to show that the runner passes on the row's own. The number is written
// with six decimals, so 42 appears as 42.000000.
bool setFirst(Owner& owner, const tavo::GenericValue& value, const char* undoKey) {
    owner.log.push_back(std::string("set ") + undoKey + " " + std::to_string(value.getNumeric()));
    return true;
}
// Answers false, the opposite of what a row without this function gives, so the two cases can be
// told apart.
bool prepareFirst(Owner& owner, IUnknown*) {
    owner.log.push_back("prepare");
    return false;
}
void platformRecord(PaletteRecord& record) { record.title = u"from the platform"; }

// Parts left out of a row are null. The title key carries title and description, parted at the
// line break. The rows need static storage because a palette record keeps a pointer to a row's
// name pair.
constexpr PropertyRow<Owner> kRows[] = {
    {.id = 0,
     .names = {u"First", u"Первое"},
     .titleKey = "IDS_FIRST\nwith a description",
     .categoryKey = "IDS_CATEGORY",
     .describe = firstRecord,
     .type = typeIs<kFirstType>,
     .access = ownerAccess,
     .get = getFirst,
     .set = setFirst,
     .undoKey = "IDS_UNDO_FIRST",
     .prepareEditor = prepareFirst},
    // Described by the platform; no type, access, value, setter or editor of its own.
    {.id = 1, .describe = platformRecord},
};
// Each id must equal its row's position, since a row is found by index. The second assertion shows
// that the check can also refuse.
static_assert(isInIndexOrder<Owner>(kRows));
static_assert(!isInIndexOrder<Owner>(kRows, 1));

class PropertyListTest : public ::testing::Test {
  protected:
    // The list works on the shared constant rows, while each test gets a new owner with an empty
    // log.
    PropertyList<Owner> list{kRows};
    Owner owner;
};

TEST_F(PropertyListTest, AnIndexOutsideTheListIsAnsweredAlikeByEveryOperation) {
    EXPECT_EQ(list.count(), 2);
    // 2 is the first index past the end, -1 the nearest below the start, and the two extremes
    // would expose a range check that overflows.
    for (const std::int32_t index : {2, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.check(index), -1);
        PaletteRecord record;
        // Preset values reveal a write that a merely empty result would hide.
        record.title = u"untouched";
        list.describe(index, record);
        EXPECT_EQ(record.title, orsa::BasicString(u"untouched"));
        GUID type = kUntouched;
        list.getType(index, type);
        EXPECT_EQ(type, kUntouched);
        EXPECT_FALSE(list.prepareEditor(owner, index, nullptr)) << "no lock either";
        EXPECT_EQ(list.access(owner, index), kPropertyHidden);
        tavo::GenericValue value;
        list.getValue(owner, index, value);
        EXPECT_TRUE(value.isEmpty());
        EXPECT_FALSE(list.setValue(owner, index, value));
    }
    // Across all four indexes no row function reached the owner.
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(PropertyListTest, EachPartOfARowRunsWithTheRowsData) {
    EXPECT_EQ(list.check(0), 0);
    PaletteRecord record;
    list.describe(0, record);
    EXPECT_EQ(record.title, orsa::BasicString(u"IDS_FIRST"));
    EXPECT_EQ(record.description, orsa::BasicString(u"with a description"));
    EXPECT_EQ(record.category, orsa::BasicString(u"IDS_CATEGORY"));
    EXPECT_EQ(record.scriptNamePair, &kRows[0].names) << "the palette keeps the row's own pair";
    // The builder runs first and the row's describe function second, so a row can override what
    // the builder filled in.
    EXPECT_EQ(record.kind, 2) << "the shared builder's";
    EXPECT_EQ(record.percent, 7) << "then the row's own codes";

    GUID type{};
    list.getType(0, type);
    EXPECT_EQ(type, kFirstType);
    // Changed after the list was built, so the answer cannot be a stored one.
    owner.access = kPropertyEditable;
    EXPECT_EQ(list.access(owner, 0), kPropertyEditable);
    EXPECT_FALSE(list.prepareEditor(owner, 0, nullptr)) << "the row's editor set-up decides the lock";

    tavo::GenericValue value;
    list.getValue(owner, 0, value);
    EXPECT_EQ(value.getNumeric(), 42);
    EXPECT_TRUE(list.setValue(owner, 0, value));
    // Describing, asking the type and reading the access leave no entry; the three logged calls
    // appear in the order made above.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"prepare", "get", "set IDS_UNDO_FIRST 42.000000"}));
}

TEST_F(PropertyListTest, ARowWithoutAPartAnswersWhatThePaletteExpects) {
    PaletteRecord record;
    // Preset so that a run of the shared builder, which writes the category, would be noticed.
    record.category = u"kept";
    list.describe(1, record);
    EXPECT_EQ(record.title, orsa::BasicString(u"from the platform"));
    EXPECT_EQ(record.category, orsa::BasicString(u"kept")) << "no title key: the builder is not run";
    // The builder would have made this 2, as it does for row 0.
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.scriptNamePair, nullptr);

    GUID type = kUntouched;
    list.getType(1, type);
    EXPECT_EQ(type, kUntouched);
    // Differs from an index outside the list, which gives false: this row exists but has no editor
    // set-up to decide otherwise.
    EXPECT_TRUE(list.prepareEditor(owner, 1, nullptr)) << "nothing of its own, then locked";
    EXPECT_EQ(list.access(owner, 1), kPropertyHidden);
    tavo::GenericValue value;
    list.getValue(owner, 1, value);
    EXPECT_TRUE(value.isEmpty());
    // A real number is passed, so the refusal comes from the missing setter and not from an empty
    // value.
    value.assign(1.0);
    EXPECT_FALSE(list.setValue(owner, 1, value));
}

}  // namespace
}  // namespace drafel
