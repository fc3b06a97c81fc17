// The list reader's short paths over plain input against its general path: every
// reading, of sound, odd and damaged input alike, gives the same values, positions,
// depths and errors both ways. And the writer's held bytes: tokens that meet the
// end of the held bytes reach the sink whole and in order.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tavo/list_stream.h"

namespace tavo_test {
namespace {

using tavo::ListInStream;
using tavo::ListOutStream;

// Values of every kind at their limits, in nested lists, as the writer writes them.
const std::string& plainSample() {
    static const std::string text = tavo::writeListString([](ListOutStream& out) {
        out.putBeginOfList();
        out.put(std::numeric_limits<std::int8_t>::min());
        out.put(std::numeric_limits<std::uint8_t>::max());
        out.put(std::numeric_limits<std::int16_t>::min());
        out.put(std::numeric_limits<std::uint16_t>::max());
        out.put(std::numeric_limits<std::int32_t>::min());
        out.put(std::numeric_limits<std::uint32_t>::max());
        out.put(std::numeric_limits<std::int64_t>::min());
        out.put(std::numeric_limits<std::uint64_t>::max());
        out.put(std::int32_t(0));
        out.put(std::int32_t(-1));
        out.put(1234567890123456789.0);
        out.put(false);
        out.put(true);
        out.put(u"");
        out.put(u"plain");
        out.put(u"quote \" Ж 😀");
        out.put(std::u16string(300, u'x').c_str());
        out.put(com::guid("12345678-1234-1234-1234-123456789ABC"));
        out.put(GUID{});
        out.putBytes("\0\1\2", 3);
        out.putBeginOfList();
        out.putBeginOfList();
        out.putEndOfList();
        out.put(std::int32_t(7));
        out.putEndOfList();
        out.putEndOfList();
        out.put(std::int32_t(2));
    });
    return text;
}

// Odd but sound input, input at the edges of each short path, and damaged input.
const char* const kEdgeInputs[] = {
    "{127,128,-128,-129,255,256,-1,32767,32768,-32768,-32769,65535,65536}",
    "{2147483647,2147483648,-2147483648,-2147483649,4294967295,4294967296}",
    "{9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809}",
    "{18446744073709551615,18446744073709551616,99999999999999999999}",
    "{1234567890123456789,-1234567890123456789,0000000000000000000001,-0,007}",
    "{-,--1,1-,-x,1x,1.5,1e5,.5,inf,-inf,nan}",
    "{T,F,TF,T1,Tx,F-}",
    "{12345678-1234-1234-1234-123456789ABC,1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5}",
    "{12345678-1234-1234-1234-123456789AB,1}",
    "{12345678-1234-1234-1234-123456789ABCD,1}",
    "{12345678-1234-1234-1234-123456789ABC.5}",
    "{123456789-1234-1234-1234-123456789ABC,1}",
    "{1E21E633+A2F9-4BB7-8AAA-CC63BC4354B5,1}",
    "1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5",
    "1E21E633-A2F9-4BB7-8AAA-CC63BC4354B",
    "{ 1 , 2 ,\t3\n}",
    "{1 ,2}",
    "{1, 2}",
    "{ }",
    "{1,}",
    "{,1}",
    "{1,,2}",
    "{1 2}",
    "}",
    "{1}}",
    "1,2",
    "1 2",
    "{}{}",
    "{},{}",
    "{{},{{}},{1,{}}}",
    "{\"a\"\"b\",\"\",\"\xD0\x96\",\"\xFF\"}",
    "{\"cut",
    "{1,\"cut",
    "{1,#SGVs",
    "{1,#SGVsbG8=#}",
    "{1",
    "{1,",
    "-5",
    "7",
    "",
};

// Where a script looks to pick its next call: after white space and one ',', as the
// reader itself would look.
std::size_t nextToken(std::string_view text, std::size_t at) {
    auto skip = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    };
    skip();
    if (at < text.size() && text[at] == ',') {
        ++at;
        skip();
    }
    return at;
}

std::string guidText(const GUID& id) {
    char text[64];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X", id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[7]);
    return text;
}

// Reads `text` with a script that a seeded generator makes up as it goes, mostly the
// call that fits what the text shows next, now and then any call (never with seed
// 0, which reads sound input whole); logs each answer with the position and depth
// after it, and the error that ends the reading.
std::string transcript(std::string_view text, bool shortPaths, std::uint32_t seed) {
    ListInStream in(text);
    in.useShortPaths(shortPaths);
    std::mt19937 random(seed);
    std::string log;
    auto note = [&](const std::string& answer) {
        log += answer + " @" + std::to_string(in.position()) + "/" + std::to_string(in.depth()) + "\n";
    };
    auto anInteger = [&](int which) {
        switch (which) {
            case 0: return std::to_string(in.getInt8());
            case 1: return std::to_string(in.getUInt8());
            case 2: return std::to_string(in.getInt16());
            case 3: return std::to_string(in.getUInt16());
            case 4: return std::to_string(in.getInt32());
            case 5: return std::to_string(in.getUInt32());
            case 6: return std::to_string(in.getInt64());
            default: return std::to_string(in.getUInt64());
        }
    };
    enum Call { kBegin, kEnd, kAtEndOfList, kSkip, kFinish, kPass, kAtEnd, kPeek, kInteger, kDouble, kBool, kString, kGuid, kBytes, kCalls };
    try {
        for (std::size_t step = 0; step < 4 * text.size() + 8; ++step) {
            int call;
            const std::size_t at = nextToken(text, in.position());
            const char next = at < text.size() ? text[at] : '\0';
            const bool guidLike = at + 8 < text.size() && text[at + 8] == '-';
            const bool wild = seed != 0;
            if (wild && random() % 8 == 0) call = static_cast<int>(random() % kCalls);
            else if (in.depth() > 0 && random() % 3 == 0) call = kAtEndOfList;  // as readers of lists do
            else if (next == '{') call = random() % 4 == 0 ? kPass : kBegin;
            else if (next == '}') call = random() % 3 == 0 ? kSkip : random() % 2 == 0 ? kFinish : kEnd;
            else if (guidLike) call = kGuid;
            else if (next == '-' || (next >= '0' && next <= '9')) call = wild && random() % 6 == 0 ? kDouble : kInteger;
            else if (next == 'T' || next == 'F') call = kBool;
            else if (next == '"') call = kString;
            else if (next == '#') call = kBytes;
            else if (next == '\0') call = kAtEnd;
            else call = wild && random() % 2 == 0 ? kDouble : kGuid;
            switch (call) {
                case kBegin: in.getBeginOfList(); note("begin"); break;
                case kEnd: in.getEndOfList(); note("end"); break;
                case kAtEndOfList: note(in.atEndOfList() ? "at end of list" : "not at end of list"); break;
                case kSkip: in.skipListContent(); note("skip"); break;
                case kFinish: in.finishList(); note("finish"); break;
                case kPass: note("pass " + std::string(in.passList())); break;
                case kAtEnd: {
                    const bool end = in.atEnd();
                    note(end ? "at end" : "not at end");
                    if (end) return log;
                    break;
                }
                case kPeek: note("kind " + std::to_string(static_cast<int>(in.peekKind()))); break;
                case kInteger:
                    note("integer " + anInteger(wild ? static_cast<int>(random() % 8) : next == '-' ? 6 : 7));
                    break;
                case kDouble: note("double " + std::to_string(std::bit_cast<std::uint64_t>(in.getDouble()))); break;
                case kBool: note(in.getBool() ? "T" : "F"); break;
                case kString: note("string " + orsa::toUtf8(in.getString())); break;
                case kGuid: note("guid " + guidText(in.getGuid())); break;
                case kBytes: note("bytes " + std::to_string(in.getBytes().size())); break;
            }
        }
    } catch (const tavo::Exception& error) {
        note(std::string("error ") + error.what());
    }
    return log;
}

void expectSameBothWays(std::string_view text, std::uint32_t seed) {
    // A copy of exactly the text, so that AddressSanitizer sees any read past it.
    const std::vector<char> bytes(text.begin(), text.end());
    const std::string_view exact(bytes.data(), bytes.size());
    const std::string shortWay = transcript(exact, true, seed);
    const std::string generalWay = transcript(exact, false, seed);
    if (shortWay == generalWay) return;
    // The first answer that differs, after the last that agrees.
    std::size_t line = 0;
    for (std::size_t at = 0; at < shortWay.size() && at < generalWay.size() && shortWay[at] == generalWay[at]; ++at)
        if (shortWay[at] == '\n') line = at + 1;
    ADD_FAILURE() << "input " << std::string(text.substr(0, 120)) << ", seed " << seed << "\nshort paths:  "
                  << shortWay.substr(line, shortWay.find('\n', line) - line) << "\ngeneral path: "
                  << generalWay.substr(line, generalWay.find('\n', line) - line);
}

TEST(ListStreamShortPaths, ReadLikeTheGeneralPathAtEveryEdge) {
    for (const char* input : kEdgeInputs)
        for (std::uint32_t seed = 1; seed <= 6; ++seed) expectSameBothWays(input, seed);
    // The sample read whole, then every seed's reading of it.
    const std::string& sample = plainSample();
    const std::string whole = transcript(sample, true, 0);
    EXPECT_EQ(whole.substr(whole.rfind("integer")), "integer 2 @" + std::to_string(sample.size()) + "/0\nat end @" +
                                                         std::to_string(sample.size()) + "/0\n");
    for (std::uint32_t seed = 0; seed <= 40; ++seed) expectSameBothWays(sample, seed);
}

TEST(ListStreamShortPaths, ReadLikeTheGeneralPathWhereverTheInputIsCutOrDamaged) {
    const std::string& sample = plainSample();
    for (std::size_t length = 0; length < sample.size(); ++length)
        expectSameBothWays(std::string_view(sample).substr(0, length), static_cast<std::uint32_t>(length));
    const char replacements[] = {'@', '{', '}', ',', '"', '#', '0', '-', 'T', ' ', '\x80'};
    for (std::size_t at = 0; at < sample.size(); ++at) {
        for (char replacement : replacements) {
            std::string damaged = sample;
            damaged[at] = replacement;
            expectSameBothWays(damaged, static_cast<std::uint32_t>(at * 16 + static_cast<unsigned char>(replacement)));
        }
    }
}

// Holds each piece the stream hands over.
class PieceSink final : public tavo::ByteSink {
  public:
    void write(const void* data, std::size_t size) override {
        pieces.emplace_back(static_cast<const char*>(data), size);
    }
    std::vector<std::string> pieces;
};

// A filler string of every length before a run of tokens of each kind, so that every
// token meets the end of the held bytes at each of its bytes: the text is the one
// expected, and it reads back both ways.
TEST(ListStreamWriter, TokensAcrossTheEndOfTheHeldBytesStayWhole) {
    const GUID id = com::guid("1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5");
    const std::string tokens =
        "-1234567,1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5,\"a\"\"\xD0\x96\xF0\x9F\x98\x80\",0.5,100.0,T,#AAE=#,{},5";
    for (std::size_t filler = 4000; filler < 4100; ++filler) {
        SCOPED_TRACE(filler);
        PieceSink sink;
        {
            ListOutStream out(sink);
            out.putBeginOfList();
            out.put(std::u16string(filler, u'f').c_str());
            for (int i = 0; i < 3; ++i) {
                out.put(std::int32_t(-1234567));
                out.put(id);
                out.put(u"a\"Ж😀");
                out.put(0.5);
                out.put(100.0);
                out.put(true);
                out.putBytes("\0\1", 2);
                out.putBeginOfList();
                out.putEndOfList();
                out.put(std::uint8_t(5));
            }
            out.putEndOfList();
            EXPECT_EQ(out.depth(), 0);
        }
        std::string text;
        for (const std::string& piece : sink.pieces) {
            EXPECT_LE(piece.size(), 4096u);
            text += piece;
        }
        const std::string expected = "{\"" + std::string(filler, 'f') + "\"," + tokens + "," + tokens + "," + tokens + "}";
        EXPECT_EQ(text.substr(filler), expected.substr(filler));
        EXPECT_EQ(text.size(), expected.size());
        for (bool shortPaths : {true, false}) {
            ListInStream in(text);
            in.useShortPaths(shortPaths);
            in.getBeginOfList();
            EXPECT_EQ(in.getString().length(), filler);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(in.getInt32(), -1234567);
                EXPECT_EQ(in.getGuid(), id);
                EXPECT_EQ(in.getString(), orsa::BasicString(u"a\"Ж😀"));
                EXPECT_EQ(in.getDouble(), 0.5);
                EXPECT_EQ(in.getDouble(), 100.0);
                EXPECT_TRUE(in.getBool());
                EXPECT_EQ(in.getBytes(), (std::vector<std::uint8_t>{0, 1}));
                in.getBeginOfList();
                EXPECT_TRUE(in.atEndOfList());
                in.getEndOfList();
                EXPECT_EQ(in.getUInt8(), 5);
            }
            EXPECT_TRUE(in.atEndOfList());
            in.getEndOfList();
            EXPECT_TRUE(in.atEnd());
        }
    }
}

}  // namespace
}  // namespace tavo_test
