// Conversions between the string's UTF-16 and the UTF-8 of the host and the files.
#include "string_test_support.h"

namespace orsa_test {
namespace {

using Utf8 = StringTest;
using namespace std::string_view_literals;

TEST_F(Utf8, EncodesEveryLength) {
    const struct {
        std::u16string_view units;
        std::string_view bytes;
    } cases[] = {
        {u"", ""},
        {u"plain", "plain"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // Привет
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\xD800", "\xED\xA0\x80"},          // lone high surrogate keeps its own bytes
        {u"a\xDFFF" "b", "a\xED\xBF\xBF" "b"},  // lone low surrogate
        {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},  // reversed pair is two lone ones
        {u"\xFFFF", "\xEF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(orsa::toUtf8(make(c.units)), c.bytes);
        EXPECT_EQ(orsa::toUtf8(c.units), c.bytes);
        EXPECT_EQ(text(orsa::fromUtf8(c.bytes)), c.units);
    }
}

// A broken sequence gives one U+FFFD for its longest valid start; decoding resumes
// at the byte that broke it.
TEST_F(Utf8, InvalidBytesBecomeReplacements) {
    const struct {
        const char* name;
        std::string_view bytes;
        std::u16string_view units;
    } cases[] = {
        {"stray continuation", "a\x80" "b", u"a\xFFFD" "b"},
        {"never a lead", "\xC0\xC1\xF5\xFF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"overlong slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"overlong three bytes", "\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"truncated at the end", "ab\xE2\x82", u"ab\xFFFD"},
        {"interrupted by ascii", "\xE2\x82" "x", u"\xFFFD" "x"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"lead after lead", "\xC3\xC3\xA9", u"\xFFFD\u00E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(orsa::fromUtf8(c.bytes)), c.units);
    }
}

TEST_F(Utf8, RoundTripKeepsEveryUnit) {
    const std::u16string_view texts[] = {
        u"\u0421\u0445\u0435\u043C\u0430 \u2116 1",  // Схема № 1
        u"edge \xD83D",                              // cut through a pair
        u"\xDE00 starts low",
        u"\U0001F600\xD800\U0001F601",
        u"\0inner zero"sv,                          // a zero unit inside the text
    };
    for (std::u16string_view units : texts) {
        SCOPED_TRACE(orsa::toUtf8(units));
        const BasicString original = make(units);
        EXPECT_EQ(orsa::fromUtf8(orsa::toUtf8(original)), original);
    }
}

TEST_F(Utf8, LongTextsLiveInABlockOfTheirLength) {
    const BasicString s = orsa::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80");
    EXPECT_EQ(text(s), u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440");
    EXPECT_EQ(s.capacity(), s.length());
    EXPECT_EQ(blocksTaken(), 1u);
}

}  // namespace
}  // namespace orsa_test
