// The list stream itself: any input either fails with the reader's tavo::Exception or
// is read value by value; what it holds, written again, reads back to the same text,
// and a top-level list that reads also skips.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "tavo/list_stream.h"

namespace {

// Whether the integer token at the stream's position is negative.
bool negativeAt(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    return at < text.size() && text[at] == '-';
}

// Copies every value of `text`, decoded, into a fresh text; throws what the reader throws.
std::string copied(std::string_view text) {
    tavo::ListInStream in(text);
    return tavo::writeListString([&](tavo::ListOutStream& out) {
        for (;;) {
            if (in.depth() == 0 ? in.atEnd() : in.atEndOfList()) {
                if (in.depth() == 0) break;
                in.getEndOfList();
                out.putEndOfList();
                continue;
            }
            switch (in.peekKind()) {
                case tavo::ListToken::Integer:
                    if (negativeAt(text, in.position())) out.put(in.getInt64());
                    else out.put(in.getUInt64());
                    break;
                case tavo::ListToken::Double: out.put(in.getDouble()); break;
                case tavo::ListToken::Bool: out.put(in.getBool()); break;
                case tavo::ListToken::String: out.put(in.getString()); break;
                case tavo::ListToken::Guid: out.put(in.getGuid()); break;
                case tavo::ListToken::Bytes: {
                    const std::vector<std::uint8_t> bytes = in.getBytes();
                    out.putBytes(bytes.data(), bytes.size());
                    break;
                }
                case tavo::ListToken::BeginList:
                    in.getBeginOfList();
                    out.putBeginOfList();
                    break;
                case tavo::ListToken::EndList:
                case tavo::ListToken::EndOfInput: fuzz::require(false, "the ends were asked for before the kind");
            }
        }
    });
}

bool skipsAsOneList(std::string_view text) {
    try {
        tavo::ListInStream in(text);
        in.getBeginOfList();
        in.skipListContent();
        in.getEndOfList();
        return in.atEnd();
    } catch (const tavo::Exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::textOf(data, size);
    std::string first;
    try {
        first = copied(input);
    } catch (const tavo::Exception&) {
        return 0;
    }
    std::string second;
    try {
        second = copied(first);
    } catch (const tavo::Exception&) {
        fuzz::require(false, "what the writer wrote reads back");
    }
    fuzz::requireSame(first, second, "a text written from what was read reads back to the same text");
    if (!first.empty() && first.front() == '{' && first.back() == '}' && skipsAsOneList(first))
        fuzz::require(skipsAsOneList(input), "a list that reads value by value also skips");
    return 0;
}
