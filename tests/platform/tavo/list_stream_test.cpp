// The nested-list streams: the stored text form, round trips at the limits, the
// version tolerance (skipping newer fields, defaults for missing ones), and damaged
// input, which must always end in a StreamException that names its byte.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tavo/list_stream.h"

namespace tavo_test {
namespace {

using orsa::BasicString;
using tavo::ListInStream;
using tavo::ListOutStream;
using tavo::ListToken;
using Bytes = std::vector<std::uint8_t>;

// Checks ListOutStream and ListInStream against fixed texts and against each other. Most tests
// build a text with writeListString, whose lambda makes the put calls, and read it back with the
// matching get calls in the same order, because the text holds values without field names. The
// reader keeps a position and a depth, which getBeginOfList raises and getEndOfList lowers. Bad
// input must give a StreamException, and wrong calls an error that isUsageError accepts. The tests
// that cut or damage a good text share sampleText.
constexpr GUID kSampleGuid = com::guid("1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5");

// For an integer type this is the most negative value, but for double numeric_limits gives the
// smallest positive normal number, about 2.2e-308.
template <typename T>
constexpr T lowest() {
    return std::numeric_limits<T>::min();
}
template <typename T>
constexpr T highest() {
    return std::numeric_limits<T>::max();
}

// A call that would pick a surprising width (char as int32, a pointer as bool) must not compile.
template <typename T>
concept Puttable = requires(ListOutStream& out, T value) { out.put(value); };
// A requires-expression turns a call that finds no overload, or several equally good ones, into
// false instead of a compile error, so refused types can be asserted as well as accepted ones.
static_assert(Puttable<int> && Puttable<unsigned> && Puttable<long> && Puttable<std::size_t>);
static_assert(Puttable<std::int8_t> && Puttable<std::uint8_t> && Puttable<bool> && Puttable<double>);
static_assert(Puttable<const char16_t*> && Puttable<BasicString> && Puttable<GUID>);
// long long is a type of its own even where it is as wide as long, so a caller holding one has to
// convert it to a type that put accepts.
static_assert(!Puttable<char> && !Puttable<long long> && !Puttable<float>);
static_assert(!Puttable<const char*> && !Puttable<const void*> && !Puttable<std::string>);

// ---- the stored form ----

TEST(ListStreamFormat, WritesTheDocumentedText) {
    const std::string text = tavo::writeListString([](ListOutStream& out) {
        out.putBeginOfList();
        out.put(1);
        out.put(-2);
        out.put(true);
        out.put(false);
        // A quote inside a string is doubled, so these three characters are stored as five between
        // the outer quotes' places: a, two quotes, b make four, plus none for an escape sign.
        out.put(u"a\"b");
        out.putBytes("Hello", 5);
        out.put(kSampleGuid);
        out.putBeginOfList();
        out.putEndOfList();
        out.put(0.1);
        // The stored form keeps ".0", because a bare 100 would be read back as an integer token.
        out.put(100.0);
        out.put(-0.0);
        // An 8-bit value is written as its decimal digits and not as a character.
        out.put(std::uint8_t{255});
        out.put(lowest<std::int64_t>());
        out.put(u"Привет");
        out.putEndOfList();
        // The list before it is a completed value, so a comma is due at the top level too.
        out.put(7);
    });
    EXPECT_EQ(text,
              "{1,-2,T,F,\"a\"\"b\",#SGVsbG8=#,1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5,{},0.1,100.0,-0.0,255,"
              "-9223372036854775808,\"Привет\"},7");
}

TEST(ListStreamFormat, Base64OfEveryPaddingLength) {
    // Lengths 0 to 5 meet each remainder of a division by three twice: one byte over gives two
    // '=', two bytes over give one, and none over gives no padding. Empty data still has both '#'
    // marks.
    const std::pair<const char*, const char*> cases[] = {
        {"", "##"}, {"f", "#Zg==#"}, {"fo", "#Zm8=#"}, {"foo", "#Zm9v#"}, {"foob", "#Zm9vYg==#"}, {"fooba", "#Zm9vYmE=#"},
    };
    for (const auto& [data, encoded] : cases) {
        const std::string text =
            tavo::writeListString([&](ListOutStream& out) { out.putBytes(data, std::strlen(data)); });
        EXPECT_EQ(text, encoded);
        ListInStream in(text);
        const Bytes bytes = in.getBytes();
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data);
        EXPECT_TRUE(in.atEnd());
    }
}

// ---- round trips ----

TEST(ListStreamRoundTrip, EveryTypeAtItsLimitsInNestedLists) {
    // Zeros at both ends and in the middle show that the given size sets the extent of the data,
    // not a terminator. 0xFF and 0x80 would show a sign getting into the conversion.
    const Bytes binary = {0, 0, 0xFF, 0, 0x80, 0x7F, 0};
    const std::string text = tavo::writeListString([&](ListOutStream& out) {
        out.putBeginOfList();
        out.putBeginOfList();
        out.put(lowest<std::int8_t>());
        out.put(highest<std::int8_t>());
        out.put(lowest<std::uint8_t>());
        out.put(highest<std::uint8_t>());
        out.put(lowest<std::int16_t>());
        out.put(highest<std::int16_t>());
        out.put(highest<std::uint16_t>());
        out.put(lowest<std::int32_t>());
        out.put(highest<std::int32_t>());
        out.put(highest<std::uint32_t>());
        out.put(lowest<std::int64_t>());
        out.put(highest<std::int64_t>());
        out.put(highest<std::uint64_t>());
        out.putEndOfList();
        out.putBeginOfList();
        out.putBeginOfList();
        out.put(true);
        out.putEndOfList();
        out.put(false);
        // The string is made of the stream's own delimiters. Its two quotes become four in the
        // text, and the bracket, comma and '#' stay ordinary characters between the outer quotes.
        out.put(BasicString(u"{,}#\"\""));
        out.put(BasicString());
        out.putGuid(kSampleGuid);
        out.putGuid(com::kNullGuid);
        out.putBytes(binary.data(), binary.size());
        // Empty data may come with a null pointer, as long as the size is 0. It reads back as an
        // empty vector.
        out.putBytes(nullptr, 0);
        out.putEndOfList();
        out.putBeginOfList();
        out.putEndOfList();
        out.putEndOfList();
    });

    ListInStream in(text);
    in.getBeginOfList();
    in.getBeginOfList();
    EXPECT_EQ(in.getInt8(), lowest<std::int8_t>());
    EXPECT_EQ(in.getInt8(), highest<std::int8_t>());
    EXPECT_EQ(in.getUInt8(), 0);
    EXPECT_EQ(in.getUInt8(), 255);
    EXPECT_EQ(in.getInt16(), lowest<std::int16_t>());
    EXPECT_EQ(in.getInt16(), highest<std::int16_t>());
    EXPECT_EQ(in.getUInt16(), highest<std::uint16_t>());
    std::int32_t i32 = 0;
    // get chooses the reading by the type of its argument, so the variable's type has to match the
    // width that was written.
    in.get(i32);
    EXPECT_EQ(i32, lowest<std::int32_t>());
    EXPECT_EQ(in.getInt32(), highest<std::int32_t>());
    std::uint32_t u32 = 0;
    in.get(u32);
    EXPECT_EQ(u32, highest<std::uint32_t>());
    EXPECT_EQ(in.getInt64(), lowest<std::int64_t>());
    EXPECT_EQ(in.getInt64(), highest<std::int64_t>());
    EXPECT_EQ(in.getUInt64(), highest<std::uint64_t>());
    EXPECT_TRUE(in.atEndOfList());
    in.getEndOfList();
    in.getBeginOfList();
    // The first inner list is closed by now, so only the outer list and the second inner one
    // count.
    EXPECT_EQ(in.depth(), 2);
    in.getBeginOfList();
    EXPECT_TRUE(in.getBool());
    in.getEndOfList();
    // Starts as the opposite of the expected value, so a get that wrote nothing would fail the
    // check. The GUID below starts from kSampleGuid for the same reason.
    bool flag = true;
    in.get(flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(in.getString(), BasicString(u"{,}#\"\""));
    EXPECT_EQ(in.getString(), BasicString());
    EXPECT_EQ(in.getGuid(), kSampleGuid);
    GUID guid = kSampleGuid;
    in.get(guid);
    EXPECT_EQ(guid, com::kNullGuid);
    EXPECT_EQ(in.getBytes(), binary);
    EXPECT_EQ(in.getBytes(), Bytes());
    in.getEndOfList();
    in.getBeginOfList();
    EXPECT_TRUE(in.atEndOfList());
    in.getEndOfList();
    in.getEndOfList();
    EXPECT_EQ(in.depth(), 0);
    EXPECT_TRUE(in.atEnd());
    // The position counts bytes of the text, so this shows that the last bracket was taken and
    // nothing stands after it.
    EXPECT_EQ(in.position(), text.size());
}

TEST(ListStreamRoundTrip, StringsKeepEveryUnit) {
    // Doubling turns the 3000 quotes into 6000 bytes of text, and the two characters after them
    // take two and four bytes in UTF-8. A slip in the handling of a long run would shift or split
    // them.
    std::u16string manyQuotes(3000, u'"');
    manyQuotes += u"Ж😀";
    // The length 10 is given for the string with a zero inside: three units, the zero and six
    // more. The literal with the low surrogate is split before "b", because a hex escape would
    // otherwise take the b as one more digit.
    const std::u16string cases[] = {
        u"",
        u"plain",
        u"\"",
        u"say \"hi\", {then} #go#",
        u"Привет, мир",
        u"😀 and 𝄞",  // surrogate pairs: four bytes each
        std::u16string(u"nul\0inside", 10),
        std::u16string(1, char16_t(0xD800)),             // a lone high surrogate
        std::u16string(u"a\xDC00" u"b"),                  // a lone low surrogate
        std::u16string{char16_t(0xDC00), char16_t(0xD800)},  // a reversed pair is two lone units
        std::u16string(1, char16_t(0xFFFF)),
        manyQuotes,
    };
    for (const std::u16string& units : cases) {
        // Pointer and size are passed together, since a string taken up to its first zero would
        // lose "inside".
        const BasicString original(units.data(), units.size());
        const std::string text = tavo::writeListString([&](ListOutStream& out) { out.put(original); });
        ListInStream in(text);
        EXPECT_EQ(in.peekKind(), ListToken::String);
        const BasicString back = in.getString();
        // Compared unit by unit as UTF-16, so a lone surrogate that came back as a replacement
        // character would fail here.
        EXPECT_EQ(std::u16string(back.view()), units) << text;
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(ListStreamRoundTrip, DoublesKeepTheirBitsAndStayDoubles) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal is already
    // 9007199254740992 when it is written. The largest, the smallest normal and the smallest
    // denormal values need the most exact digits or exponents.
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -3.0,
                            100.0,
                            0.1,
                            1.0 / 3.0,
                            1e300,
                            -1e-300,
                            1e21,
                            9007199254740993.0,
                            highest<double>(),
                            lowest<double>(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double value : cases) {
        const std::string text = tavo::writeListString([&](ListOutStream& out) { out.put(value); });
        ListInStream in(text);
        // A whole value such as 1.0 must not be stored as a bare "1", which would peek as Integer.
        EXPECT_EQ(in.peekKind(), ListToken::Double) << text;
        // The bits are compared because 0.0 == -0.0 holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(in.getDouble()), std::bit_cast<std::uint64_t>(value)) << text;
        EXPECT_TRUE(in.atEnd());
    }
    // NaN stands apart from the table because only its being a NaN is asked for here, not that its
    // bits survive.
    const std::string nan =
        tavo::writeListString([](ListOutStream& out) { out.put(std::numeric_limits<double>::quiet_NaN()); });
    ListInStream in(nan);
    EXPECT_TRUE(std::isnan(in.getDouble()));
}

TEST(ListStreamReader, ToleratesWhiteSpaceAndReadsAnIntegerAsADouble) {
    // Spaces, tabs and line ends stand before and after brackets, commas and values, and also
    // inside an empty list and after the last value.
    ListInStream in(" {\t1 ,\r\n\"a\" , { } , 42 } ,\n T \n");
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 1);
    EXPECT_EQ(in.getString(), BasicString(u"a"));
    in.getBeginOfList();
    in.getEndOfList();
    // 42 has no point, so it is an integer token that getDouble accepts. The other way round is an
    // error, as the damaged-input case of getInt64 on 1.5 shows.
    EXPECT_EQ(in.getDouble(), 42.0);
    in.getEndOfList();
    EXPECT_TRUE(in.getBool());
    EXPECT_TRUE(in.atEnd());
}

TEST(ListStreamReader, PeekKindTellsEachTokenWithoutTakingIt) {
    ListInStream in("{7,1.5,T,\"s\",1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5,#AA==#,{}}");
    EXPECT_EQ(in.peekKind(), ListToken::BeginList);
    in.getBeginOfList();
    // The order must follow the text above, since the switch below takes each token with the call
    // that fits it.
    const ListToken kinds[] = {ListToken::Integer, ListToken::Double, ListToken::Bool,
                               ListToken::String,  ListToken::Guid,   ListToken::Bytes};
    for (ListToken kind : kinds) {
        EXPECT_EQ(in.peekKind(), kind);
        EXPECT_EQ(in.peekKind(), kind);  // peeking twice takes nothing
        switch (kind) {
            case ListToken::Integer: EXPECT_EQ(in.getInt32(), 7); break;
            case ListToken::Double: EXPECT_EQ(in.getDouble(), 1.5); break;
            case ListToken::Bool: EXPECT_TRUE(in.getBool()); break;
            case ListToken::String: EXPECT_EQ(in.getString(), BasicString(u"s")); break;
            case ListToken::Guid: EXPECT_EQ(in.getGuid(), kSampleGuid); break;
            // "AA==" holds a single byte: two digits of six zero bits give eight bits for the byte
            // and four left over.
            default: EXPECT_EQ(in.getBytes(), Bytes{0}); break;
        }
    }
    EXPECT_EQ(in.peekKind(), ListToken::BeginList);
    in.getBeginOfList();
    EXPECT_EQ(in.peekKind(), ListToken::EndList);
    in.getEndOfList();
    in.getEndOfList();
    // With all lists closed, peeking at the end answers EndOfInput and does not throw.
    EXPECT_EQ(in.peekKind(), ListToken::EndOfInput);
}

// ---- versions ----

// A newer writer appended fields and nested lists; an older reader takes the
// fields it knows, skips the rest, and the next list still reads.
TEST(ListStreamVersions, OlderReaderSkipsFieldsANewerWriterAppended) {
    const std::string text = tavo::writeListString([](ListOutStream& out) {
        // Two items are written, so a skip that stopped too early or too late in the first one
        // makes the second one fail.
        for (int item = 1; item <= 2; ++item) {
            out.putBeginOfList();
            out.put(item);
            out.put(u"name");
            out.put(u"} , { \"");  // delimiters inside an added string must not confuse skipping
            out.putBeginOfList();
            out.putBeginOfList();
            // Binary data goes out as base64, so these two brackets become "fX0=" and no bracket
            // of theirs appears in the text.
            out.putBytes("}}", 2);
            out.putEndOfList();
            out.put(2.5);
            out.putEndOfList();
            out.put(kSampleGuid);
            out.putBeginOfList();
            out.putEndOfList();
            out.putEndOfList();
        }
    });
    ListInStream in(text);
    for (int item = 1; item <= 2; ++item) {
        in.getBeginOfList();
        EXPECT_EQ(in.getInt32(), item);
        EXPECT_EQ(in.getString(), BasicString(u"name"));
        // The skip stops before the '}' of the list being read, so getEndOfList is still needed to
        // leave it.
        in.skipListContent();
        EXPECT_TRUE(in.atEndOfList());
        // The nested lists passed by the skip must not stay counted: the depth is the same as
        // before it.
        EXPECT_EQ(in.depth(), 1);
        in.getEndOfList();
    }
    EXPECT_TRUE(in.atEnd());
}

TEST(ListStreamVersions, SkippingAtTheStartOrAtTheEndOfAList) {
    ListInStream in("{{1,{2}},{}},{3}");
    in.getBeginOfList();
    in.getBeginOfList();
    in.skipListContent();  // nothing read yet
    in.getEndOfList();
    // This works only if the skip passed {2} as a whole. Had it stopped at the first '}', the list
    // just closed would have been the inner one, and no new list would begin here.
    in.getBeginOfList();
    in.skipListContent();  // an empty list
    in.skipListContent();  // and again: still before its end
    in.getEndOfList();
    in.skipListContent();  // after the last field
    in.getEndOfList();
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 3);
    in.getEndOfList();
    EXPECT_TRUE(in.atEnd());
}

// Passing a list gives its text, brackets included, whatever its strings and binary
// data hold, and the stream reads on after it.
TEST(ListStreamReader, PassingAListGivesItsTextAndReadsOnAfterIt) {
    // In the first string the doubled quote is content, so the string runs on past it and its '{'
    // and '}' do not count as brackets. "fQ==" is the single byte '}'.
    ListInStream in("{1, {\"a}\"\"{\",#fQ==#,{{}}}, {}} , 7");
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 1);
    // The text begins at the bracket itself: the comma and the space before it are separators and
    // are left out.
    EXPECT_EQ(in.passList(), "{\"a}\"\"{\",#fQ==#,{{}}}");
    EXPECT_EQ(in.passList(), "{}");
    EXPECT_TRUE(in.atEndOfList());
    in.getEndOfList();
    EXPECT_EQ(in.getInt32(), 7);
    EXPECT_TRUE(in.atEnd());

    // The first lacks its outer bracket, the second has its '}' inside a string that is not
    // closed, the third has one within base64 data, and the last is no list.
    for (const char* damaged : {"{1,{2}", "{\"}", "{#AB}#}", "2"}) {
        ListInStream cut(damaged);
        EXPECT_THROW(cut.passList(), tavo::StreamException) << damaged;
    }
}

// A list passed over only when the input holds exactly its text there: the stream then
// reads on after it; otherwise nothing is read, and the same value is there to read.
TEST(ListStreamReader, PassingAGivenListComparesItWithTheInput) {
    ListInStream in("{1 , {2,\"}\"}, {2,3},{2,3}}");
    in.getBeginOfList();
    EXPECT_FALSE(in.passListIf("{1}")) << "not a list";
    EXPECT_EQ(in.getInt32(), 1);
    EXPECT_TRUE(in.passListIf("{2,\"}\"}"));
    // The candidates differ from the list {2,3} in one digit, by an added or a missing field, by
    // being empty, and by one bracket too many. The input stays before that list after each
    // refusal, so the next call can still pass it.
    for (const char* other : {"{2,4}", "{2,3,4}", "{2}", "", "{2,3}}"})
        EXPECT_FALSE(in.passListIf(other)) << other;
    EXPECT_TRUE(in.passListIf("{2,3}"));
    EXPECT_EQ(in.passList(), "{2,3}");
    // A '}' where a value could stand gives false and no error, and getEndOfList can still take
    // it.
    EXPECT_FALSE(in.passListIf("{2,3}")) << "at the end of the list";
    in.getEndOfList();
    EXPECT_TRUE(in.atEnd());

    // The separators are checked before the comparison, as for any value.
    ListInStream joined("{{1}{1}}");
    joined.getBeginOfList();
    EXPECT_TRUE(joined.passListIf("{1}"));
    // The second {1} matches the given text, but no comma parts it from the first, and that is an
    // error and not a plain false.
    EXPECT_THROW(joined.passListIf("{1}"), tavo::StreamException);
}

// A list written as its text stands where the value goes, with the separators a
// value is due, long or short, and reaches the sink as a completed value does.
TEST(ListStreamWriter, AListTextIsWrittenAsAValue) {
    const std::string item = "{1,\"x\"}";
    // At 9002 bytes this is more than twice the 4096 that the short-path tests allow for one piece
    // handed to the sink, so it cannot go out as a single held piece.
    const std::string longList = "{" + std::string(9000, '7') + "}";
    std::string text;
    tavo::StringSink sink(text);
    ListOutStream out(sink);
    out.putListText(item);
    // Nothing was flushed: at the top level a completed list text is in the sink as soon as the
    // call returns.
    EXPECT_EQ(text, item);
    out.putBeginOfList();
    out.putListText(item);
    out.put(std::int32_t(2));
    out.putListText(longList);
    out.putListText(item);
    out.putEndOfList();
    // Compared only after the list is closed, since what is written inside an open list may still
    // be held back.
    EXPECT_EQ(text, item + ",{" + item + ",2," + longList + "," + item + "}");
}

// An older writer's list ends early: the reader takes defaults for the fields it lacks.
TEST(ListStreamVersions, ShortListOfAnOlderWriterGivesDefaults) {
    struct Item {
        std::int32_t id = 0;
        BasicString name = u"unnamed";
        bool visible = true;
    };
    // The first field is read without asking, so a list must have at least that one. Before each
    // later field atEndOfList is asked, and at the end the member keeps its initial value:
    // {6,"six"} sets the name and leaves visible true.
    auto read = [](ListInStream& in) {
        Item item;
        in.getBeginOfList();
        item.id = in.getInt32();
        if (!in.atEndOfList()) item.name = in.getString();
        if (!in.atEndOfList()) item.visible = in.getBool();
        // No skip comes first, so a list with a fourth field would fail here. A reader that is to
        // accept newer writers calls skipListContent before this.
        in.getEndOfList();
        return item;
    };
    ListInStream in("{5},{6,\"six\"},{7,\"seven\",F}");
    const Item old = read(in);
    EXPECT_EQ(old.id, 5);
    EXPECT_EQ(old.name, BasicString(u"unnamed"));
    EXPECT_TRUE(old.visible);
    const Item middle = read(in);
    EXPECT_EQ(middle.name, BasicString(u"six"));
    EXPECT_TRUE(middle.visible);
    const Item current = read(in);
    EXPECT_EQ(current.name, BasicString(u"seven"));
    EXPECT_FALSE(current.visible);
    EXPECT_TRUE(in.atEnd());
}

// ---- damaged input ----

// The byte offset that a stream error names, or npos when its text names none.
std::size_t reportedByte(const tavo::StreamException& error) {
    const std::string text = error.what();
    const std::string marker = "list stream: at byte ";
    // rfind from position 0 can match only at the very start, so this asks whether the text begins
    // with the marker.
    if (text.rfind(marker, 0) != 0) return std::string::npos;
    // stoul stops at the first character that is no digit, so the words after the offset do no
    // harm.
    return std::stoul(text.substr(marker.size()));
}

using Reading = std::function<void(ListInStream&)>;

// The lambda captures `inside` by value, because the reading it returns is called long after this
// parameter is gone.
Reading inList(std::function<void(ListInStream&)> inside) {
    return [inside](ListInStream& in) {
        in.getBeginOfList();
        inside(in);
    };
}

TEST(ListStreamErrors, DamagedInputNamesItsByteAndWhatWasExpected) {
    // Offsets count from 0. Input that ends too soon is reported at its length, as {"abc at 5. A
    // token of the wrong kind or out of range is reported at its first byte, as {256} at 1, and a
    // bad byte within base64 at that byte, as the '!' of {#SG!s#} at 4.
    struct Case {
        const char* what;
        std::string input;
        Reading read;
        std::size_t byte;
        const char* message;  // a part of the text
    };
    // Some inputs need working out. "QR==" gives the byte 0x41 and leaves the bits 0001, which
    // must be zero. The bytes C0 AF spell '/' in two bytes where one is enough, and F4 90 80 80
    // would be 0x110000, one past the last code point. The input with a zero byte is built with
    // its length, 3, so that it does not end at the zero.
    const Case cases[] = {
        {"string cut off", "{\"abc", inList([](auto& in) { in.getString(); }), 5, "expected '\"' closing the string"},
        {"string cut off after a doubled quote", "{\"a\"\"", inList([](auto& in) { in.getString(); }), 5, "found the end"},
        {"list cut off", "{1,2", inList([](auto& in) { in.getInt32(); in.getInt32(); in.getEndOfList(); }), 4,
         "expected the end of the list, found the end of input"},
        {"list cut off after a comma", "{1,", inList([](auto& in) { in.getInt32(); in.getInt32(); }), 3,
         "expected a value after ','"},
        {"list cut off, asking for its end", "{1", inList([](auto& in) { in.getInt32(); in.atEndOfList(); }), 2,
         "found the end of input"},
        {"base64 cut off", "{#SGVs", inList([](auto& in) { in.getBytes(); }), 6, "expected '#' closing"},
        {"base64 not in groups of four", "{#SGVsbG8#}", inList([](auto& in) { in.getBytes(); }), 1, "groups of four"},
        {"base64 foreign digit", "{#SG!s#}", inList([](auto& in) { in.getBytes(); }), 4, "base64 digit"},
        {"base64 padding inside", "{#S=Vs#}", inList([](auto& in) { in.getBytes(); }), 3, "'=' before the end"},
        {"base64 padding only", "{#====#}", inList([](auto& in) { in.getBytes(); }), 3, "at most two '='"},
        {"base64 stray bits", "{#QR==#}", inList([](auto& in) { in.getBytes(); }), 2, "unused bits"},
        {"string for an integer", "{\"text\"}", inList([](auto& in) { in.getInt32(); }), 1,
         "expected a 32-bit integer, found a string"},
        {"integer for a string", "{1}", inList([](auto& in) { in.getString(); }), 1, "expected a string, found an integer"},
        {"double for an integer", "{1.5}", inList([](auto& in) { in.getInt64(); }), 1, "found a double"},
        {"list for a boolean", "{{}}", inList([](auto& in) { in.getBool(); }), 1, "expected a boolean, found the beginning"},
        {"integer for a GUID", "{12345678}", inList([](auto& in) { in.getGuid(); }), 1, "expected a GUID, found an integer"},
        {"uint32 overflow", "{4294967296}", inList([](auto& in) { in.getUInt32(); }), 1,
         "expected an unsigned 32-bit integer, found 4294967296, which is out of its range"},
        {"int32 overflow", "{2147483648}", inList([](auto& in) { in.getInt32(); }), 1, "out of its range"},
        {"int32 underflow", "{-2147483649}", inList([](auto& in) { in.getInt32(); }), 1, "out of its range"},
        {"negative unsigned", "{-1}", inList([](auto& in) { in.getUInt32(); }), 1, "out of its range"},
        {"uint8 overflow", "{256}", inList([](auto& in) { in.getUInt8(); }), 1, "out of its range"},
        {"int8 underflow", "{-129}", inList([](auto& in) { in.getInt8(); }), 1, "out of its range"},
        {"uint16 overflow", "{65536}", inList([](auto& in) { in.getUInt16(); }), 1, "out of its range"},
        {"int64 overflow", "{9223372036854775808}", inList([](auto& in) { in.getInt64(); }), 1, "out of its range"},
        {"uint64 overflow", "{18446744073709551616}", inList([](auto& in) { in.getUInt64(); }), 1, "out of its range"},
        {"endless digits", "{" + std::string(400, '9') + "}", inList([](auto& in) { in.getUInt64(); }), 1, "..."},
        {"double out of range", "{1e999}", inList([](auto& in) { in.getDouble(); }), 1, "out of its range"},
        {"garbage character", "{1,@}", inList([](auto& in) { in.getInt32(); in.getInt32(); }), 3,
         "found an unrecognised token '@'"},
        {"garbage after a number", "{12x}", inList([](auto& in) { in.getInt32(); }), 1, "unrecognised token '12x'"},
        {"zero byte", std::string("{\0}", 3), inList([](auto& in) { in.peekKind(); }), 1, "'\\x00'"},
        {"lower-case boolean", "{t}", inList([](auto& in) { in.getBool(); }), 1, "expected a boolean"},
        {"unbalanced '}'", "{1}}", [](auto& in) { in.getBeginOfList(); in.getInt32(); in.getEndOfList(); in.atEnd(); }, 3,
         "closes no list"},
        {"'}' first", "}", [](auto& in) { in.getBeginOfList(); }, 0, "closes no list"},
        {"nothing at all", "", [](auto& in) { in.getBeginOfList(); }, 0,
         "expected the beginning of a list, found the end of input"},
        {"bad GUID digit", "{1E21E633-A2F9-4BB7-8AAA-CC63BC4354BZ}", inList([](auto& in) { in.getGuid(); }), 1,
         "expected a GUID, found an unrecognised token"},
        {"GUID cut short", "{1E21E633-A2F9-4BB7}", inList([](auto& in) { in.getGuid(); }), 1, "expected a GUID"},
        {"GUID run on", "{1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5A}", inList([](auto& in) { in.getGuid(); }), 1,
         "expected a GUID, found an unrecognised token"},
        {"fields remain", "{1,2}", inList([](auto& in) { in.getInt32(); in.getEndOfList(); }), 3,
         "expected the end of the list, found an integer"},
        {"missing comma", "{1 2}", inList([](auto& in) { in.getInt32(); in.getInt32(); }), 3, "expected ',' or '}'"},
        {"missing comma at the top", "{}{}", [](auto& in) { in.getBeginOfList(); in.getEndOfList(); in.atEnd(); }, 2,
         "expected ','"},
        {"trailing comma", "{1,}", inList([](auto& in) { in.getInt32(); in.getEndOfList(); }), 3,
         "expected a value after ','"},
        {"double comma", "{1,,2}", inList([](auto& in) { in.getInt32(); in.getInt32(); }), 3, "found ','"},
        {"leading comma", "{,1}", inList([](auto& in) { in.getInt32(); }), 1, "found ','"},
        {"UTF-8 cut inside a string", "{\"\xD0\"}", inList([](auto& in) { in.getString(); }), 2, "UTF-8"},
        {"overlong UTF-8", "{\"ab\xC0\xAF\"}", inList([](auto& in) { in.getString(); }), 4, "UTF-8"},
        {"stray continuation byte", "{\"\x80\"}", inList([](auto& in) { in.getString(); }), 2, "UTF-8"},
        {"beyond U+10FFFF", "{\"\xF4\x90\x80\x80\"}", inList([](auto& in) { in.getString(); }), 2, "UTF-8"},
        {"skip runs into the end", "{1,{2}", inList([](auto& in) { in.skipListContent(); }), 6, "expected the end of the list"},
        {"skip meets a cut-off string", "{1,{\"ab", inList([](auto& in) { in.skipListContent(); }), 7, "closing the string"},
        {"skip meets garbage", "{1,{%}}", inList([](auto& in) { in.skipListContent(); }), 4, "unrecognised token '%'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListInStream in(c.input);
        try {
            c.read(in);
            // Reached only when the reading ended without an exception. ADD_FAILURE records this
            // and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const tavo::StreamException& error) {
            EXPECT_EQ(error.id(), tavo::kStreamExceptionId);
            EXPECT_EQ(reportedByte(error), c.byte) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// A sample of every kind, read field by field as its owner would.
const std::string& sampleText() {
    // Built on the first call and then kept, so the tests that cut or change it work on copies.
    static const std::string text = tavo::writeListString([](ListOutStream& out) {
        out.putBeginOfList();
        out.put(-123456);
        out.put(highest<std::uint64_t>());
        out.put(0.1);
        out.put(u"quote \" Ж 😀");
        out.put(kSampleGuid);
        // The size is given because the data begins with a zero byte.
        out.putBytes("\0\1\2\3\4", 5);
        out.putBeginOfList();
        out.put(true);
        out.putBeginOfList();
        out.putEndOfList();
        out.putEndOfList();
        out.putEndOfList();
    });
    return text;
}

// The calls must follow sampleText field by field. Whoever changes one has to change the other, or
// the reading of the full text fails before any cut is tried.
void readSample(ListInStream& in) {
    in.getBeginOfList();
    in.getInt32();
    in.getUInt64();
    in.getDouble();
    in.getString();
    in.getGuid();
    in.getBytes();
    in.getBeginOfList();
    in.getBool();
    in.getBeginOfList();
    in.getEndOfList();
    in.getEndOfList();
    in.getEndOfList();
    // A logic_error is not a StreamException, so the handler in the truncation test does not take
    // it for an expected error.
    if (!in.atEnd()) throw std::logic_error("the sample has one list");
}

// Reads whatever the input holds, by what peekKind says.
void readAnything(ListInStream& in) {
    // Each token is taken by the call that fits its kind, so the loop either moves on or ends with
    // an exception.
    while (!in.atEnd()) {
        switch (in.peekKind()) {
            case ListToken::BeginList: in.getBeginOfList(); break;
            case ListToken::EndList:
            // If the input ends while a list is open, this call throws, so the loop cannot go
            // round without reading.
            case ListToken::EndOfInput: in.getEndOfList(); break;
            // getDouble saves choosing a width: 18446744073709551615 fits getUInt64 but not
            // getInt64, and damage can make the digits longer still.
            case ListToken::Integer: in.getDouble(); break;
            case ListToken::Double: in.getDouble(); break;
            case ListToken::Bool: in.getBool(); break;
            case ListToken::String: in.getString(); break;
            case ListToken::Guid: in.getGuid(); break;
            case ListToken::Bytes: in.getBytes(); break;
        }
    }
}

TEST(ListStreamErrors, EveryTruncationIsReportedWithinTheBytesPresent) {
    const std::string& full = sampleText();
    {
        // The uncut text must read without an error first. Otherwise the errors below could come
        // from readSample not fitting the sample.
        ListInStream in(full);
        readSample(in);
    }
    for (std::size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        // A copy of exactly the prefix, so that AddressSanitizer sees any read past it.
        const std::vector<char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        ListInStream in(std::string_view(prefix.data(), prefix.size()));
        try {
            readSample(in);
            ADD_FAILURE() << "a cut-off sample was read";
        } catch (const tavo::StreamException& error) {
            // The offset may equal the length, which names the end of the input. An error without
            // an offset gives npos, which is larger than any length here and so fails.
            EXPECT_LE(reportedByte(error), length) << error.what();
        }
    }
}

TEST(ListStreamErrors, AnyDamagedByteGivesAValueOrAStreamError) {
    const std::string& full = sampleText();
    // The set holds signs that open or close tokens, characters that are valid inside some of
    // them, a zero byte, and two bytes that are not UTF-8 by themselves.
    const char replacements[] = {'@', '{', '}', ',', '"', '#', '=', '0', '-', 'T', '.', ' ', '\0', '\x80', '\xFF'};
    int errors = 0;
    for (std::size_t at = 0; at < full.size(); ++at) {
        for (char replacement : replacements) {
            // A fresh copy for each try, so that at most one byte differs from the sample.
            std::vector<char> damaged(full.begin(), full.end());
            damaged[at] = replacement;
            ListInStream in(std::string_view(damaged.data(), damaged.size()));
            try {
                // Reading to the end is a good result too: a '0' in place of another digit is just
                // another number. An exception of a different type is not caught here and fails
                // the test.
                readAnything(in);
            } catch (const tavo::StreamException& error) {
                ++errors;
                EXPECT_LE(reportedByte(error), damaged.size()) << error.what();
            }
        }
    }
    // The number of errors is left open, but none at all would mean that the reader accepts
    // anything.
    EXPECT_GT(errors, 0);
}

// ---- nesting ----

TEST(ListStreamNesting, DeepOpeningFailsAtTheLimitWithoutRecursion) {
    // There are far more brackets than the nesting limit, so the limit is met before the end of
    // the text.
    const std::string deep(100000, '{');
    {
        ListInStream in(deep);
        try {
            // Only the exception ends this loop.
            for (;;) in.getBeginOfList();
        } catch (const tavo::StreamException& error) {
            // With a limit of N, the brackets at bytes 0 to N - 1 open and the one at byte N is
            // refused, so the offset equals the limit. The refused bracket is not counted in the
            // depth.
            EXPECT_EQ(reportedByte(error), std::size_t(tavo::kListStreamMaxNesting)) << error.what();
            EXPECT_EQ(in.depth(), tavo::kListStreamMaxNesting);
        }
    }
    {
        ListInStream in(deep);
        in.getBeginOfList();
        // Skipping keeps to the same limit although the caller opened only one list itself.
        EXPECT_THROW(in.skipListContent(), tavo::StreamException);
    }
}

TEST(ListStreamNesting, ListsAtTheLimitReadAndSkip) {
    const int limit = tavo::kListStreamMaxNesting;
    const std::string text = tavo::writeListString([&](ListOutStream& out) {
        for (int i = 0; i < limit; ++i) out.putBeginOfList();
        out.put(1);
        for (int i = 0; i < limit; ++i) out.putEndOfList();
        // Stands after all the lists, so reading it shows that every level was closed properly.
        out.put(2);
    });
    {
        ListInStream in(text);
        for (int i = 0; i < limit; ++i) in.getBeginOfList();
        EXPECT_EQ(in.getInt32(), 1);
        for (int i = 0; i < limit; ++i) in.getEndOfList();
        EXPECT_EQ(in.getInt32(), 2);
        EXPECT_TRUE(in.atEnd());
    }
    {
        ListInStream in(text);
        in.getBeginOfList();
        // One level is open already, so the skip has the other limit - 1 to go through and reaches
        // exactly the limit, which is still allowed.
        in.skipListContent();
        in.getEndOfList();
        EXPECT_EQ(in.getInt32(), 2);
    }
}

// ---- misuse ----

bool isUsageError(const std::function<void()>& call) {
    try {
        call();
    } catch (const tavo::StreamException&) {
        // Caught ahead of the wider handler below, so that an error about the input is not judged
        // by its id there.
        return false;  // misuse is the caller's fault, not the input's
    } catch (const tavo::Exception& error) {
        return error.id() == tavo::kGeneralExceptionId;
    }
    // Reached when the call threw nothing, which is no usage error either.
    return false;
}

// What has been written reaches the sink once the stream is back at the top level,
// on a flush, and when the stream goes, whatever is left open.
TEST(ListStreamWriter, TheSinkHasEveryValueCompletedAtTheTopLevel) {
    std::string text;
    tavo::StringSink sink(text);
    {
        ListOutStream out(sink);
        out.put(std::int32_t(1));
        // The list depth is 0, so the value is in the sink without a flush.
        EXPECT_EQ(text, "1");
        out.putBeginOfList();
        out.put(u"two");
        out.putBeginOfList();
        out.putEndOfList();
        out.putEndOfList();
        EXPECT_EQ(text, "1,{\"two\",{}}");
        out.putBeginOfList();
        out.put(true);
        out.flush();
        // A flush hands over what an open list has so far, unfinished as it is.
        EXPECT_EQ(text, "1,{\"two\",{}},{T");
        // No flush follows, so it is the destructor at the end of the block that has to hand this
        // over.
        out.put(std::int32_t(3));
    }
    // The stream writes out what it held but adds no '}' for the list left open.
    EXPECT_EQ(text, "1,{\"two\",{}},{T,3");
}

TEST(ListStreamMisuse, UnbalancedCallsAreLogicErrors) {
    std::string text;
    tavo::StringSink sink(text);
    // Declared after the text and the sink and therefore destroyed before them, which matters
    // because its destructor may still write to both.
    ListOutStream out(sink);
    EXPECT_TRUE(isUsageError([&] { out.putEndOfList(); }));
    out.putBeginOfList();
    out.putEndOfList();
    EXPECT_TRUE(isUsageError([&] { out.putEndOfList(); }));
    // The two refused calls left nothing in the text, not even a stray bracket.
    EXPECT_EQ(text, "{}");

    // Exactly the allowed number of lists opens without an error, and the next one is refused. The
    // writer has the same limit as the reader, so it cannot produce a text too deep to read back.
    for (int i = 0; i < tavo::kListStreamMaxNesting; ++i) out.putBeginOfList();
    EXPECT_TRUE(isUsageError([&] { out.putBeginOfList(); }));

    ListInStream in("{},{}");
    // The input is sound and no list has been opened, so the fault lies in the order of the calls.
    // At the top level the question to ask is atEnd.
    EXPECT_TRUE(isUsageError([&] { in.getEndOfList(); }));
    EXPECT_TRUE(isUsageError([&] { in.skipListContent(); }));
    EXPECT_TRUE(isUsageError([&] { in.atEndOfList(); }));
}

// ---- size ----

TEST(ListStreamSize, LargeStreamsRoundTrip) {
    constexpr int kCount = 200000;
    // These 1048576 quotes take twice as many characters in the text, since each is doubled.
    const std::u16string quotes(1 << 20, u'"');
    // 1048576 bytes are 349525 groups of three and one byte over, so the base64 text ends in two
    // '='.
    const std::vector<std::uint8_t> block(1 << 20, 0xA5);
    const std::string text = tavo::writeListString([&](ListOutStream& out) {
        out.putBeginOfList();
        for (int i = 0; i < kCount; ++i) out.put(i);
        out.putEndOfList();
        out.putString(quotes);
        out.putBytes(block.data(), block.size());
    });
    ListInStream in(text);
    in.getBeginOfList();
    // Passes all 200000 numbers in one call, starting before the first.
    in.skipListContent();
    in.getEndOfList();
    // The length counts units after the doubled quotes are joined again, so it equals the original
    // and not the stored size.
    EXPECT_EQ(in.getString().length(), quotes.size());
    EXPECT_EQ(in.getBytes(), block);
    EXPECT_TRUE(in.atEnd());
}

}  // namespace
}  // namespace tavo_test
