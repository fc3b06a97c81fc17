// The switch point's part of a search location, written and read.
#include <gtest/gtest.h>

#include <string>

#include "routepoints/TransitionLocation.h"

namespace drafel {
namespace {

// The text ends in a slash, so a remainder can be appended directly: "1/Title/" plus "en:7" is the
// first text of the reading test.
TEST(TransitionLocation, WritesTheIndexAndTheFieldName) {
    EXPECT_EQ(formatTransitionLocation(TransitionField::title, 12), orsa::BasicString(u"12/Title/"));
    EXPECT_EQ(formatTransitionLocation(TransitionField::code, 0), orsa::BasicString(u"0/Code/"));
}

TEST(TransitionLocation, ReadsIndexFieldAndRemainder) {
    struct Case {
        const char16_t* text;
        TransitionField field;
        std::int32_t index;
        const char16_t* remainder;
    };
    // Only the first two slashes split the text, so a remainder keeps its own, as in "en:7/more".
    // The slash after the field may be absent. An index too large for 32 bits gives -1 instead of
    // a wrapped number.
    const Case cases[] = {
        {u"1/Title/en:7", TransitionField::title, 1, u"en:7"},
        {u"1/Title/en:7/more", TransitionField::title, 1, u"en:7/more"},
        {u"2/Code/", TransitionField::code, 2, u""},
        {u"4/Title", TransitionField::title, 4, u""},
        // Only "Title" exactly names the title; every other name is the code.
        {u"3/title/", TransitionField::code, 3, u""},
        {u"3/Titles/x", TransitionField::code, 3, u"x"},
        {u"3//", TransitionField::code, 3, u""},
        // An index of anything but digits addresses nothing.
        {u"x/Title/", TransitionField::title, -1, u""},
        {u"/Title/", TransitionField::title, -1, u""},
        {u"-1/Title/", TransitionField::title, -1, u""},
        {u"99999999999/Title/", TransitionField::title, -1, u""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseTransitionLocation(c.text);
        // Stops the test here, because the checks below dereference the result.
        ASSERT_TRUE(parsed) << orsa::toUtf8(c.text);
        EXPECT_EQ(parsed->field, c.field) << orsa::toUtf8(c.text);
        EXPECT_EQ(parsed->index, c.index) << orsa::toUtf8(c.text);
        EXPECT_EQ(parsed->remainder, orsa::BasicString(c.remainder)) << orsa::toUtf8(c.text);
    }
    // Without a slash there is no field to read and the result itself is empty, unlike "x/Title/",
    // which yields a result whose index is -1.
    EXPECT_FALSE(parseTransitionLocation(u"7"));
    EXPECT_FALSE(parseTransitionLocation(u""));
}

}  // namespace
}  // namespace drafel
