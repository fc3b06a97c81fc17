// Reading the string: search, blank test, slices and comparison.
#include <random>

#include "string_test_support.h"

namespace orsa_test {
namespace {

using StringQuery = StringTest;
constexpr std::size_t npos = BasicString::npos;

TEST_F(StringQuery, FindPattern) {
    // An empty pattern matches at 0, even in an empty text. The literals with \x8000 are split
    // before the a because a hex escape takes in all hex digits that follow, and a is one.
    const struct {
        std::u16string_view text, pattern;
        std::size_t expected;
    } cases[] = {
        {u"", u"", 0},
        {u"abc", u"", 0},
        {u"", u"a", npos},
        {u"abc", u"abcd", npos},  // pattern longer than the text
        {u"abc", u"abc", 0},
        {u"abcabc", u"cab", 2},
        {u"aaaab", u"aab", 2},
        {u"abcdefgh", u"gh", 6},  // the last window
        {u"abcdefgh", u"hi", npos},
        {u"aBc", u"bc", npos},    // case-sensitive
        {u"x\u0430\u0431\u0432y", u"\u0431\u0432", 2},
        {u"\xFFFF\x8000" "a", u"\x8000" "a", 1},  // units above the signed range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orsa::toUtf8(c.text) + " / " + orsa::toUtf8(c.pattern));
        EXPECT_EQ(make(c.text).find(make(c.pattern)), c.expected);
    }
}

// Windows longer than the 64 bits of the hash, where rotations wrap around.
TEST_F(StringQuery, FindLongPattern) {
    const std::u16string pattern = letters(100);
    // The expected place comes from the standard search and not from the 293 units in front, since
    // the pattern might already occur within them.
    const std::u16string haystack = letters(300).substr(7) + pattern + u"tail";
    EXPECT_EQ(make(haystack).find(make(pattern)), haystack.find(pattern));
    EXPECT_EQ(make(pattern).find(make(letters(64))), 0u);
    // At 65 units the first and the last one are 64 apart and share a rotation; 64 is the longest
    // pattern without such a pair.
    EXPECT_EQ(make(pattern).find(make(letters(65))), 0u);
}

// Units 64 apart get the same rotation, so swapping them keeps the hash: the units
// themselves must still be compared.
TEST_F(StringQuery, FindRejectsHashCollisions) {
    std::u16string pattern(65, u'x');
    pattern[0] = u'a';
    pattern[64] = u'b';
    std::u16string swapped = pattern;
    std::swap(swapped[0], swapped[64]);
    EXPECT_EQ(make(u"12" + swapped + u"34").find(make(pattern)), npos);
    // The window at 2 has the pattern's hash but not its units. The search must reject it and
    // still go on to the real match directly behind, at 2 + 65 = 67.
    EXPECT_EQ(make(u"12" + swapped + pattern).find(make(pattern)), 2 + swapped.size());
}

TEST_F(StringQuery, FindMatchesPlainSearch) {
    std::mt19937 random(20240917);
    std::uniform_int_distribution<int> unit(0, 2);  // few letters: many partial matches
    const auto randomText = [&](std::size_t n) {
        std::u16string out;
        for (std::size_t i = 0; i < n; ++i) out += static_cast<char16_t>(u'a' + unit(random));
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::u16string haystack = randomText(random() % 160);
        // Rounds divisible by three cut the pattern out of a non-empty haystack, so a match
        // exists, and with up to 89 units it can be longer than the hash is wide. The other
        // patterns have one to six random units and may be absent.
        const std::u16string pattern =
            round % 3 == 0 && !haystack.empty() ? haystack.substr(random() % haystack.size(), random() % 90)
                                                : randomText(1 + random() % 6);
        const std::size_t expected = haystack.find(pattern);
        ASSERT_EQ(make(haystack).find(make(pattern)), expected)
            << orsa::toUtf8(haystack) << " / " << orsa::toUtf8(pattern);
    }
}

TEST_F(StringQuery, FindUnit) {
    const BasicString s = make(u"abcabcabc");
    // The start is inclusive, so the c at 8 is found from 8. The last a is at 6, so a search from
    // 7 fails, and a start at or beyond the length gives npos and no error.
    const struct {
        char16_t unit;
        std::size_t start, expected;
    } cases[] = {
        {u'a', 0, 0}, {u'a', 1, 3}, {u'c', 8, 8}, {u'a', 7, npos},
        {u'z', 0, npos}, {u'a', 9, npos}, {u'a', npos, npos},
        {u'\0', 0, npos},  // the terminator is not part of the text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << char(c.unit) << " from " << c.start);
        EXPECT_EQ(s.find(c.unit, c.start), c.expected);
    }
    EXPECT_EQ(BasicString().find(u'a'), npos);
}

TEST_F(StringQuery, IsBlank) {
    // An empty text counts as blank, and so do spaces outside ASCII, such as the no-break space
    // U+00A0.
    const struct {
        std::u16string_view text;
        bool blank;
    } cases[] = {
        {u"", true},
        {u" ", true},
        {u" \t \t", true},
        {u"\r\n\v\f", true},
        {u"\u00A0\u3000\u2003\u202F", true},
        {u"      \t   x", false},  // long enough for a block
        {u"x", false},
        {u" .", false},
        {u"\u200B", false},  // zero width, not a space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orsa::toUtf8(c.text));
        EXPECT_EQ(make(c.text).isBlank(), c.blank);
    }
}

TEST_F(StringQuery, Substr) {
    const BasicString s = make(letters(12));
    // The count is cut to what remains: from 10, five units are asked for and two are left. A
    // position equal to the length gives an empty slice, one more throws.
    const struct {
        std::size_t position, count;
        std::u16string_view expected;
    } cases[] = {
        {0, npos, u"abcdefghijkl"}, {3, 4, u"defg"}, {10, 5, u"kl"},
        {12, npos, u""},            {0, 0, u""},     {6, npos, u"ghijkl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ", " << c.count);
        const BasicString slice = s.substr(c.position, c.count);
        EXPECT_EQ(slice.view(), c.expected);
        EXPECT_EQ(slice.isHeap(), c.expected.size() > 5);
        EXPECT_EQ(slice.c_str()[slice.length()], u'\0');
    }
    EXPECT_THROW((void)s.substr(13), std::out_of_range);
}

TEST_F(StringQuery, CompareStrings) {
    const struct {
        const char16_t *a, *b;
        int sign;
    } cases[] = {
        {u"", u"", 0},       {u"abc", u"abc", 0}, {u"abc", u"abd", -1}, {u"b", u"a", 1},
        {u"ab", u"abc", -1}, {u"abc", u"ab", 1},  {u"A", u"a", -1},     // case matters
        {u"\xFFFF", u"a", 1},  // units compare unsigned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orsa::toUtf8(c.a) + " vs " + orsa::toUtf8(c.b));
        // Only the sign of the result is tested, so its size may vary; the difference of the two
        // tests turns a 5 into 1 and a -5 into -1. Read as signed, 0xFFFF would be -1 and sort
        // before a.
        const int result = orsa::compareStrings(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

}  // namespace
}  // namespace orsa_test
