// The text addresses of searchable fields, written and read back, and the search
// record the module fills.
#include <gtest/gtest.h>

#include "documents/search/SearchLocation.h"
#include "foundation/SharedRecords.h"

namespace drafel {
namespace {

// Checks the text form of a search location, Point/id/field/rest, in both directions, and the
// record that carries a search's text and flags. formatLocation writes a field and an id as text;
// parseLocation takes such a text apart into three out parameters. The read tests seed those out
// parameters with odd values first, so that a value written and a value left alone can be told
// apart. The last test needs no location: it looks at what forText fills in and how the flag bits
// read.
TEST(SearchLocation, EachFieldIsWrittenWithItsName) {
    struct Case {
        std::int32_t field;
        const char16_t* text;
    } cases[] = {
        {kTitleField, u"Point/17/Title/"},
        {kTooltipField, u"Point/17/Tooltip/"},
        {kCodeField, u"Point/17/Code/"},
        {kTransitionField, u"Point/17/Transition/"},
        {kExplanationField, u"Point/17/Explanation/"},
        {kEventsHandlerField, u"Point/17/EventsHandler/"},
        {kTaskDescriptionField, u"Point/17/TaskDescription/"},
        {kNoSearchField, u"Point/17/"},
        {8, u"Point/17/"},
        {-1, u"Point/17/"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatLocation(c.field, 17), orsa::BasicString(c.text)) << c.field;
    // Five letters of Point, two digits, five letters of Title and three slashes make 15, so the
    // length counts no terminator.
    EXPECT_EQ(formatLocation(kTitleField, 17).length(), 15u);
    EXPECT_EQ(formatLocation(kCodeField, 0), orsa::BasicString(u"Point/0/Code/"));
    // The largest 32-bit id must be written as unsigned; taken as signed it would come out as -1.
    EXPECT_EQ(formatLocation(kCodeField, 4294967295u), orsa::BasicString(u"Point/4294967295/Code/"));
}

// The slash after a field name may be missing, the one after the id may not. An unknown name, here
// a lower-case title, still yields the id and the rest, and the rest keeps its own slashes.
TEST(SearchLocation, ReadingBackGivesFieldIdAndRest) {
    struct Case {
        const char16_t* text;
        std::int32_t field;
        std::uint32_t id;
        const char16_t* rest;
    } cases[] = {
        {u"Point/17/Title/", kTitleField, 17, u""},
        {u"Point/17/", kNoSearchField, 17, u""},
        {u"Point/17/Title", kTitleField, 17, u""},
        {u"Point/17/title/x", kNoSearchField, 17, u"x"},
        {u"Point/3/EventsHandler/2", kEventsHandlerField, 3, u"2"},
        {u"Point/9/Transition/1/Title/en:0", kTransitionField, 9, u"1/Title/en:0"},
        {u"Point/4294967295/Code/", kCodeField, 4294967295u, u""},
    };
    for (const Case& c : cases) {
        // None of the seeds is an expected result, so an out parameter that is not written fails
        // the case.
        std::int32_t field = -5;
        std::uint32_t id = 99;
        orsa::BasicString rest(u"left");
        parseLocation(orsa::BasicString(c.text), field, id, rest);
        EXPECT_EQ(field, c.field) << std::u16string(c.text).size();
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(rest, orsa::BasicString(c.rest));
    }
}

TEST(SearchLocation, TextsThatAreNoLocationKeepIdAndRest) {
    for (const char16_t* text : {u"point/17/Title/", u"Point/17", u"Point", u"", u"xPoint/17/Title/",
                                 u"Poin/17/Title/"}) {
        std::int32_t field = -5;
        std::uint32_t id = 99;
        orsa::BasicString rest(u"left");
        parseLocation(orsa::BasicString(text), field, id, rest);
        // The field is reset even for a refused text. Since "Point/17/" also reads as
        // kNoSearchField, the field alone does not tell a refused text from a location without a
        // field.
        EXPECT_EQ(field, kNoSearchField);
        EXPECT_EQ(id, 99u);
        EXPECT_EQ(rest, orsa::BasicString(u"left"));
    }
}

TEST(SearchParameters, TheModuleFillsOnlyTextAndFlags) {
    // 0x4001 joins the backward bit 0x4000 with the match-case option.
    const SearchParameters backward = SearchParameters::forText(u"Approve", 0x4001);
    EXPECT_EQ(backward.findText, orsa::BasicString(u"Approve"));
    EXPECT_TRUE(backward.replacement.empty());
    EXPECT_TRUE(backward.firstSwitch);
    EXPECT_TRUE(backward.secondSwitch);
    EXPECT_TRUE(backward.entries.empty());
    EXPECT_TRUE(backward.isBackward());
    EXPECT_FALSE(backward.hasItemSteps());
    EXPECT_EQ(backward.flags & kSearchMatchOptions, kSearchMatchCase);

    const SearchParameters steps = SearchParameters::forText(u"x", 0x8000);
    EXPECT_TRUE(steps.hasItemSteps());
    EXPECT_FALSE(steps.isBackward());
    EXPECT_EQ(steps.flags & kSearchMatchOptions, 0u);
}

}  // namespace
}  // namespace drafel
