// The platform's text search: the two match options, and replacing every match.
#include <gtest/gtest.h>

#include <string>

#include "tavo/text.h"

namespace {

// One row of the table below: the text to look in, the text to look for, the option bits and the
// expected answer.
struct FindCase {
    const char16_t* text;
    const char16_t* search;
    std::uint32_t flags;
    bool found;
};

// The options are independent bits: 0x1 makes letter case count and 0x2 accepts a match only where
// no word character touches either end. The rows mostly come in groups that change one thing at a
// time, so a failing row points to the rule that broke.
TEST(TextSearch, MatchOptionsDecideWhatIsFound) {
    const FindCase cases[] = {
        {u"Approve order", u"approve", 0, true},                 // either case without 0x1
        {u"Approve order", u"approve", 0x1, false},              // letter case must match
        {u"Approve order", u"Approve", 0x1, true},
        {u"Согласовать", u"СОГЛАС", 0, true},                    // Cyrillic folds too
        {u"Ёлка", u"ёлка", 0, true},
        {u"Ёлка", u"ёлка", 0x1, false},
        {u"reorder", u"order", 0, true},
        {u"reorder", u"order", 0x2, false},                      // whole word only
        {u"re order", u"order", 0x2, true},
        {u"order_1", u"order", 0x2, false},                      // "_" and digits are word units
        {u"(order).", u"order", 0x2, true},
        {u"order", u"", 0, false},                               // an empty text never matches
        {u"ord", u"order", 0, false},
        {u"Approve", u"approve", 0x4000 | 0x8000, true},         // other bits are ignored
    };
    // EXPECT lets the loop go on after a failure, and the message names the row by its texts and
    // flags.
    for (const FindCase& c : cases)
        EXPECT_EQ(tavo::find_substring(c.text, c.search, c.flags), c.found)
            << orsa::toUtf8(c.text) << " / " << orsa::toUtf8(c.search) << " / " << c.flags;
}

TEST(TextSearch, ReplaceAllReplacesEveryMatchFromTheLeftWithoutOverlaps) {
    orsa::BasicString text = u"aaa Order order";
    // The match at the start of "aaa" becomes "b" and the scan goes on behind it, where a single
    // "a" is left. That is too short for another match, so the result is "ba".
    EXPECT_TRUE(tavo::replace_substring_all(text, u"aa", u"b", 0));
    EXPECT_EQ(orsa::toUtf8(text), "ba Order order");
    // The replacement contains the search text. It must not be searched again, or the call would
    // never end. The capitalised word stays because 0x1 is set.
    EXPECT_TRUE(tavo::replace_substring_all(text, u"order", u"order order", 0x1));
    EXPECT_EQ(orsa::toUtf8(text), "ba Order order order");
    // Without 0x1 all three remaining words match, whatever their case.
    EXPECT_TRUE(tavo::replace_substring_all(text, u"ORDER", u"x", 0));
    EXPECT_EQ(orsa::toUtf8(text), "ba x x x");
}

TEST(TextSearch, ReplaceAllWithoutAMatchLeavesTheText) {
    orsa::BasicString text = u"reorder";
    // False tells the caller that nothing was replaced, here because "order" is only the tail of a
    // longer word.
    EXPECT_FALSE(tavo::replace_substring_all(text, u"order", u"x", 0x2));
    // An empty search text counts as no match. Otherwise it would fit at every position.
    EXPECT_FALSE(tavo::replace_substring_all(text, u"", u"x", 0));
    EXPECT_EQ(orsa::toUtf8(text), "reorder");
    // The third argument is where the search starts, while the result counts from the start of the
    // whole text. From 1 the next "ab" begins at 2; from 3 only "b" is left, which gives npos.
    EXPECT_EQ(tavo::find_substring_from(u"abab", u"ab", 1, 0), 2u);
    EXPECT_EQ(tavo::find_substring_from(u"abab", u"ab", 3, 0), orsa::BasicString::npos);
}

}  // namespace
