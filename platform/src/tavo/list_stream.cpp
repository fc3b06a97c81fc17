#include "tavo/list_stream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tavo {

namespace {

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a base64 digit, -1 for any other byte.
constexpr int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void failUsage(const char* message) {
    throw Exception(kGeneralExceptionId, orsa::fromUtf8(std::string("list stream: ") + message));
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes one UTF-8 sequence (three-byte surrogates included, see the header) from
// [s, end) into `code`; returns its length, or 0 with `code` 0 when the bytes are
// no valid sequence.
std::size_t decodeUtf8(const unsigned char* s, const unsigned char* end, char32_t& code) {
    code = 0;
    unsigned char c = s[0];
    if (c < 0x80) {
        code = c;
        return 1;
    }
    std::size_t length;
    char32_t value;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c < 0xC2) return 0;                  // a continuation byte, or an overlong form
    if (c < 0xE0) {
        length = 2;
        value = c & 0x1Fu;
    } else if (c < 0xF0) {
        length = 3;
        value = c & 0x0Fu;
        if (c == 0xE0) low = 0xA0;
    } else if (c < 0xF5) {
        length = 4;
        value = c & 0x07u;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - s) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = s[i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        value = (value << 6) | (next & 0x3Fu);
    }
    code = value;
    return length;
}

using detail::isListDelimiter;
using detail::isListDigit;
using detail::isListSpace;

bool isIntegerText(std::string_view word) {
    std::size_t i = (!word.empty() && word[0] == '-') ? 1 : 0;
    if (i == word.size()) return false;
    for (; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}


// A short printable excerpt of input for error texts.
std::string excerpt(std::string_view text) {
    constexpr std::size_t kLimit = 24;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kLimit; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (text.size() > kLimit) out += "...";
    return out;
}

}  // namespace

ByteSink::~ByteSink() = default;

void StringSink::write(const void* data, std::size_t size) { target_.append(static_cast<const char*>(data), size); }

// --- ListOutStream -------------------------------------------------------------

// Writes one token into the stream's held bytes, after the separator it is due.
// The token begins with room for kRoom bytes at once (the held bytes go to the sink
// first when fewer are left), so that short tokens are written without a check per
// byte; push() and room() make more room as a long token needs it. finish() ends the
// value and hands the bytes to the sink once the stream is back at the top level.
class ListOutStream::TokenWriter {
  public:
    static constexpr std::size_t kRoom = 64;

    explicit TokenWriter(ListOutStream& stream) : stream_(stream) {
        if (kHeldBytes - stream_.held_ <= kRoom) stream_.flush();
        at_ = stream_.buffer_ + stream_.held_;
        if (stream_.separatorDue_) *at_++ = ',';
    }
    // Where the token goes on; at least kRoom bytes are free there.
    char*& at() { return at_; }
    void push(char c) {
        room();
        *at_++ = c;
    }
    // Makes sure that kRoom bytes are free at at().
    void room() {
        if (static_cast<std::size_t>(stream_.buffer_ + kHeldBytes - at_) >= kRoom) return;
        commit();
        stream_.flush();
        at_ = stream_.buffer_;
    }
    // Keeps what the token wrote.
    void commit() { stream_.held_ = static_cast<std::size_t>(at_ - stream_.buffer_); }
    // Keeps it as a whole value.
    void finish() {
        commit();
        stream_.separatorDue_ = true;
        if (stream_.depth_ == 0) stream_.flush();
    }

  private:

    ListOutStream& stream_;
    char* at_;
};

ListOutStream::~ListOutStream() {
    try {
        flush();
    } catch (...) {
        // A destructor has no one to report the sink's failure to.
    }
}

// Out of line, so that the tokens' own paths stay short.
__attribute__((noinline)) void ListOutStream::flush() {
    if (held_ == 0) return;
    const std::size_t size = held_;
    held_ = 0;
    sink_.write(buffer_, size);
}

void ListOutStream::putBeginOfList() {
    if (depth_ >= kListStreamMaxNesting) failUsage("lists nest deeper than the stream allows");
    TokenWriter out(*this);
    *out.at()++ = '{';
    out.commit();
    ++depth_;
    separatorDue_ = false;
}

void ListOutStream::putEndOfList() {
    if (depth_ == 0) failUsage("ending a list that is not open");
    separatorDue_ = false;
    TokenWriter out(*this);
    *out.at()++ = '}';
    --depth_;
    out.finish();
}

template <typename T>
void ListOutStream::putInteger(T value) {
    TokenWriter out(*this);
    char*& at = out.at();
    // One digit, the most frequent integer of a stored form, is written at once.
    if (value >= 0 && value <= 9) *at++ = static_cast<char>('0' + value);
    else at = std::to_chars(at, at + TokenWriter::kRoom, value).ptr;
    out.finish();
}

void ListOutStream::put(std::int8_t value) { putInteger(value); }
void ListOutStream::put(std::uint8_t value) { putInteger(value); }
void ListOutStream::put(std::int16_t value) { putInteger(value); }
void ListOutStream::put(std::uint16_t value) { putInteger(value); }
void ListOutStream::put(std::int32_t value) { putInteger(value); }
void ListOutStream::put(std::uint32_t value) { putInteger(value); }
void ListOutStream::put(std::int64_t value) { putInteger(value); }
void ListOutStream::put(std::uint64_t value) { putInteger(value); }

void ListOutStream::put(bool value) {
    TokenWriter out(*this);
    *out.at()++ = value ? 'T' : 'F';
    out.finish();
}

void ListOutStream::put(double value) {
    TokenWriter out(*this);
    char*& end = out.at();
    char* const begin = end;
    end = std::to_chars(begin, begin + TokenWriter::kRoom - 2, value).ptr;
    // Shortest form of an integral value has neither point nor exponent: mark it.
    if (std::isfinite(value) && std::find_if(begin, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    out.finish();
}

void ListOutStream::putString(std::u16string_view text) {
    TokenWriter out(*this);
    char*& at = out.at();
    *at++ = '"';
    // A unit (or a surrogate pair) takes at most four bytes; more room is made
    // whenever fewer are left.
    const char* limit = buffer_ + kHeldBytes - 4;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (at > limit) out.room();
        char32_t code = text[i];
        if (code < 0x80) {
            if (code == '"') *at++ = '"';
            *at++ = static_cast<char>(code);
            continue;
        }
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        }
        if (code < 0x800) {
            *at++ = static_cast<char>(0xC0 | (code >> 6));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *at++ = static_cast<char>(0xE0 | (code >> 12));
            *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *at++ = static_cast<char>(0xF0 | (code >> 18));
            *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    out.push('"');
    out.finish();
}

void ListOutStream::put(const GUID& value) {
    TokenWriter out(*this);
    // The text of com::toString, formatted in place two digits a byte.
    static constexpr auto kByteDigits = [] {
        constexpr char hex[] = "0123456789ABCDEF";
        std::array<std::array<char, 2>, 256> digits{};
        for (int b = 0; b < 256; ++b) digits[static_cast<std::size_t>(b)] = {hex[b >> 4], hex[b & 0xF]};
        return digits;
    }();
    char*& at = out.at();
    auto hex = [&at](std::uint64_t field, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
            std::memcpy(at, kByteDigits[(field >> shift) & 0xFF].data(), 2);
            at += 2;
        }
    };
    hex(value.Data1, 4);
    *at++ = '-';
    hex(value.Data2, 2);
    *at++ = '-';
    hex(value.Data3, 2);
    *at++ = '-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) *at++ = '-';
        hex(value.Data4[i], 1);
    }
    out.finish();
}

void ListOutStream::putBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    TokenWriter out(*this);
    out.push('#');
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push(kBase64Digits[group >> 18]);
        out.push(kBase64Digits[(group >> 12) & 0x3F]);
        out.push(kBase64Digits[(group >> 6) & 0x3F]);
        out.push(kBase64Digits[group & 0x3F]);
    }
    if (i < size) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (i + 1 < size) group |= std::uint32_t{bytes[i + 1]} << 8;
        out.push(kBase64Digits[group >> 18]);
        out.push(kBase64Digits[(group >> 12) & 0x3F]);
        out.push(i + 1 < size ? kBase64Digits[(group >> 6) & 0x3F] : '=');
        out.push('=');
    }
    out.push('#');
    out.finish();
}

void ListOutStream::putListText(std::string_view text) {
    TokenWriter out(*this);
    char*& at = out.at();  // past the separator, when one is due
    if (text.size() <= static_cast<std::size_t>(buffer_ + kHeldBytes - at)) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    } else {
        // Too long to hold: what is held goes first, then the text at once.
        out.commit();
        flush();
        sink_.write(text.data(), text.size());
        at = buffer_;
    }
    out.finish();
}

// --- ListInStream: tokens ------------------------------------------------------

std::size_t ListInStream::skipSpace(std::size_t at) const noexcept {
    while (at < bytes_.size() && isListSpace(bytes_[at])) ++at;
    return at;
}

ListInStream::Token ListInStream::lexAt(std::size_t at) const {
    if (at == bytes_.size()) return {Lexeme::EndOfInput, at, at};
    switch (bytes_[at]) {
        case '{': return {Lexeme::BeginList, at, at + 1};
        case '}': return {Lexeme::EndList, at, at + 1};
        case ',': return {Lexeme::Comma, at, at + 1};
        case '"': return lexQuoted(at);
        case '#': return lexBytes(at);
        default: break;
    }
    // An integer, the most frequent token, is known by its digits running up to a
    // delimiter or the end; a boolean by its one letter.
    const std::size_t size = bytes_.size();
    std::size_t digits = bytes_[at] == '-' ? at + 1 : at;
    const std::size_t first = digits;
    while (digits < size && isListDigit(bytes_[digits])) ++digits;
    if (digits > first && (digits == size || isListDelimiter(bytes_[digits]))) return {Lexeme::Integer, at, digits};
    if ((bytes_[at] == 'T' || bytes_[at] == 'F') && (at + 1 == size || isListDelimiter(bytes_[at + 1])))
        return {Lexeme::Bool, at, at + 1};
    // A GUID is a word of 36 characters, its first dash after eight digits.
    constexpr std::size_t kGuidLength = 36;
    GUID guid;
    if (digits - at <= 8 && size - at >= kGuidLength && bytes_[at + 8] == '-' &&
        (size - at == kGuidLength || isListDelimiter(bytes_[at + kGuidLength])) &&
        com::parseGuid(bytes_.data() + at, kGuidLength, guid))
        return {Lexeme::Guid, at, at + kGuidLength};
    return lexWord(at);
}

// Anything else runs up to the next delimiter and is classified as a whole.
ListInStream::Token ListInStream::lexWord(std::size_t at) const {
    std::size_t end = at;
    while (end < bytes_.size() && !isListDelimiter(bytes_[end])) ++end;
    std::string_view word = bytes_.substr(at, end - at);
    Lexeme lexeme = Lexeme::Unrecognised;
    GUID guid;
    double number;
    if (word == "T" || word == "F") {
        lexeme = Lexeme::Bool;
    } else if (isIntegerText(word)) {
        lexeme = Lexeme::Integer;
    } else if (word.size() == 36 && com::parseGuid(word.data(), word.size(), guid)) {
        lexeme = Lexeme::Guid;
    } else {
        auto parsed = std::from_chars(word.data(), word.data() + word.size(), number);
        if (parsed.ptr == word.data() + word.size() && parsed.ec != std::errc::invalid_argument) lexeme = Lexeme::Double;
    }
    return {lexeme, at, end};
}

std::size_t ListInStream::stringEnd(std::size_t at) const noexcept {
    std::size_t next = at + 1;
    for (;;) {
        const void* quote = std::memchr(bytes_.data() + next, '"', bytes_.size() - next);
        if (quote == nullptr) return kNoPlainValue;
        next = static_cast<std::size_t>(static_cast<const char*>(quote) - bytes_.data()) + 1;
        if (next < bytes_.size() && bytes_[next] == '"') {
            ++next;  // a doubled quote inside the string
            continue;
        }
        return next;
    }
}

ListInStream::Token ListInStream::lexQuoted(std::size_t at) const {
    const std::size_t end = stringEnd(at);
    if (end == kNoPlainValue)
        fail(bytes_.size(), "expected '\"' closing the string begun at byte " + std::to_string(at) +
                                ", found the end of input");
    return {Lexeme::String, at, end};
}

ListInStream::Token ListInStream::lexBytes(std::size_t at) const {
    std::size_t next = at + 1;
    for (; next < bytes_.size() && bytes_[next] != '#'; ++next) {
        char c = bytes_[next];
        if (base64Value(static_cast<unsigned char>(c)) < 0 && c != '=')
            fail(next, "expected a base64 digit or '#' closing binary data, found '" + excerpt(bytes_.substr(next, 1)) + "'");
    }
    if (next == bytes_.size())
        fail(next, "expected '#' closing the binary data begun at byte " + std::to_string(at) + ", found the end of input");
    return {Lexeme::Bytes, at, next + 1};
}

// --- ListInStream: short paths -------------------------------------------------
// Plain input (values after a bare ',', no white space) is read here without a
// token: each short path takes only what the general path would take the same way,
// and leaves the stream as the general path leaves it (a held token aside, which the
// general path lexes again from the same position). Anything else, damaged input
// included, goes the general way, which reports it.

bool ListInStream::beginsPlainValue(std::size_t at) const noexcept {
    const char c = bytes_[at];
    if (c == '"') return stringEnd(at) != kNoPlainValue;
    return c == '{' || !isListDelimiter(c);
}

// The token at which the next value or the end of the current list must stand:
// takes the separator after a value, and rejects what the grammar never allows.
const ListInStream::Token& ListInStream::head() {
    if (hasHead_) return head_;
    const std::size_t size = bytes_.size();
    std::size_t at = pos_;
    if (at < size && isListSpace(bytes_[at])) at = skipSpace(at);
    if (expect_ == Expect::SeparatorOrEnd && at < size) {
        if (bytes_[at] == ',') {
            ++at;
            if (at < size && isListSpace(bytes_[at])) at = skipSpace(at);
            expect_ = Expect::NextValue;
        } else if (bytes_[at] != '}') {
            rejectSeparator(at);
        }
    }
    pos_ = at;
    const Token token = lexAt(at);
    // Only these can break the grammar here.
    if (token.lexeme == Lexeme::Comma || token.lexeme == Lexeme::EndList || token.lexeme == Lexeme::EndOfInput)
        checkStructure(token);
    head_ = token;
    hasHead_ = true;
    return head_;
}

void ListInStream::rejectSeparator(std::size_t at) const {
    fail(at, std::string(depth_ > 0 ? "expected ',' or '}'" : "expected ','") + ", found " + describe(lexAt(at)));
}

void ListInStream::checkStructure(const Token& token) const {
    const std::size_t at = token.begin;
    if (token.lexeme == Lexeme::Comma) fail(at, "expected a value, found ','");
    if (token.lexeme == Lexeme::EndList && depth_ == 0) fail(at, "expected a value or the end of input, found a '}' that closes no list");
    if (expect_ == Expect::NextValue && (token.lexeme == Lexeme::EndList || token.lexeme == Lexeme::EndOfInput))
        fail(at, "expected a value after ',', found " + describe(token));
}

void ListInStream::consumeHead() noexcept {
    pos_ = head_.end;
    hasHead_ = false;
}

std::string ListInStream::describe(const Token& token) const {
    switch (token.lexeme) {
        case Lexeme::Integer: return "an integer";
        case Lexeme::Double: return "a double";
        case Lexeme::Bool: return "a boolean";
        case Lexeme::String: return "a string";
        case Lexeme::Guid: return "a GUID";
        case Lexeme::Bytes: return "binary data";
        case Lexeme::BeginList: return "the beginning of a list";
        case Lexeme::EndList: return "the end of the list";
        case Lexeme::EndOfInput: return "the end of input";
        case Lexeme::Comma: return "','";
        case Lexeme::Unrecognised: break;
    }
    return "an unrecognised token '" + excerpt(bytes_.substr(token.begin, token.end - token.begin)) + "'";
}

void ListInStream::fail(std::size_t at, const std::string& message) const {
    throw StreamException(orsa::fromUtf8("list stream: at byte " + std::to_string(at) + ": " + message));
}

void ListInStream::failExpected(const Token& found, const char* expected) const {
    fail(found.begin, std::string("expected ") + expected + ", found " + describe(found));
}

ListInStream::Token ListInStream::takeValue(Lexeme wanted, const char* expected) {
    const Token& token = head();
    if (token.lexeme != wanted) failExpected(token, expected);
    consumeHead();
    expect_ = Expect::SeparatorOrEnd;
    return token;
}

// --- ListInStream: structure ---------------------------------------------------

void ListInStream::enterList(const Token& token) {
    if (depth_ >= kListStreamMaxNesting)
        fail(token.begin, "lists nest deeper than " + std::to_string(kListStreamMaxNesting) + " levels");
    consumeHead();
    ++depth_;
    expect_ = Expect::FirstValue;
}

void ListInStream::getBeginOfListToken() {
    const Token& token = head();
    if (token.lexeme != Lexeme::BeginList) failExpected(token, "the beginning of a list");
    enterList(token);
}

void ListInStream::getEndOfListToken() {
    if (depth_ == 0) failUsage("ending a list at the top level");
    const Token& token = head();
    if (token.lexeme != Lexeme::EndList) failExpected(token, "the end of the list");
    consumeHead();
    --depth_;
    expect_ = Expect::SeparatorOrEnd;
}

void ListInStream::skipListTokens() {
    if (depth_ == 0) failUsage("skipping a list at the top level");
    // Iterative, so that deep nesting costs no stack.
    const int listDepth = depth_;
    for (;;) {
        const Token& token = head();
        switch (token.lexeme) {
            case Lexeme::EndList:
                if (depth_ == listDepth) return;
                consumeHead();
                --depth_;
                expect_ = Expect::SeparatorOrEnd;
                break;
            case Lexeme::BeginList: enterList(token); break;
            case Lexeme::EndOfInput: failExpected(token, "the end of the list");
            case Lexeme::Unrecognised: failExpected(token, "a value");
            default:
                consumeHead();
                expect_ = Expect::SeparatorOrEnd;
                break;
        }
    }
}

std::string_view ListInStream::passList() {
    const Token& token = head();
    if (token.lexeme != Lexeme::BeginList) failExpected(token, "the beginning of a list");
    const std::size_t begin = token.begin;
    // Bytes that matter to the structure; everything else is passed at once.
    static constexpr auto structural = [] {
        std::array<bool, 256> marks{};
        for (unsigned char c : {'{', '}', '"', '#'}) marks[c] = true;
        return marks;
    }();
    int nested = 0;
    for (std::size_t at = begin; at < bytes_.size();) {
        if (!structural[static_cast<unsigned char>(bytes_[at])]) {
            ++at;
            continue;
        }
        switch (bytes_[at]) {
            case '{':
                if (depth_ + ++nested > kListStreamMaxNesting)
                    fail(at, "lists nest deeper than " + std::to_string(kListStreamMaxNesting) + " levels");
                ++at;
                break;
            case '}':
                ++at;
                if (--nested > 0) break;
                pos_ = at;
                hasHead_ = false;
                expect_ = Expect::SeparatorOrEnd;
                return bytes_.substr(begin, at - begin);
            case '"': at = lexQuoted(at).end; break;
            case '#': at = lexBytes(at).end; break;
            default: ++at; break;
        }
    }
    fail(bytes_.size(), "expected '}' closing the list begun at byte " + std::to_string(begin) +
                            ", found the end of input");
}

bool ListInStream::passListIf(std::string_view text) {
    const Token& token = head();
    if (text.empty() || token.lexeme != Lexeme::BeginList || bytes_.compare(token.begin, text.size(), text) != 0)
        return false;
    pos_ = token.begin + text.size();
    hasHead_ = false;
    expect_ = Expect::SeparatorOrEnd;
    return true;
}

bool ListInStream::atEndOfListToken() {
    if (depth_ == 0) failUsage("asking for the end of a list at the top level");
    if (!hasHead_ && shortPaths_ && pos_ < bytes_.size()) {
        // A value follows that the general path would lex without fail and without
        // a check of the structure: only the separator before it is taken.
        const char next = bytes_[pos_];
        if (expect_ != Expect::SeparatorOrEnd && beginsPlainValue(pos_)) return false;
        if (expect_ == Expect::SeparatorOrEnd && next == ',' && pos_ + 1 < bytes_.size() && beginsPlainValue(pos_ + 1)) {
            ++pos_;
            expect_ = Expect::NextValue;
            return false;
        }
    }
    const Token& token = head();
    if (token.lexeme == Lexeme::EndOfInput) failExpected(token, "the end of the list");
    return token.lexeme == Lexeme::EndList;
}

bool ListInStream::atEnd() {
    if (depth_ > 0) return false;
    return head().lexeme == Lexeme::EndOfInput;
}

ListToken ListInStream::peekKind() {
    const Token& token = head();
    switch (token.lexeme) {
        case Lexeme::Integer: return ListToken::Integer;
        case Lexeme::Double: return ListToken::Double;
        case Lexeme::Bool: return ListToken::Bool;
        case Lexeme::String: return ListToken::String;
        case Lexeme::Guid: return ListToken::Guid;
        case Lexeme::Bytes: return ListToken::Bytes;
        case Lexeme::BeginList: return ListToken::BeginList;
        case Lexeme::EndList: return ListToken::EndList;
        case Lexeme::EndOfInput: return ListToken::EndOfInput;
        case Lexeme::Comma:
        case Lexeme::Unrecognised: break;
    }
    failExpected(token, "a value");
}

// --- ListInStream: values ------------------------------------------------------

template <typename T>
T ListInStream::getIntegerToken(const char* expected) {
    const Token token = head();
    if (token.lexeme != Lexeme::Integer) failExpected(token, expected);
    consumeHead();
    expect_ = Expect::SeparatorOrEnd;
    std::string_view text = bytes_.substr(token.begin, token.end - token.begin);
    const bool negative = text[0] == '-';
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // Only texts longer than the safe number of digits check each digit.
    const std::size_t first = negative ? 1 : 0;
    if (text.size() - first <= kSafeDigits) {
        for (std::size_t i = first; i < text.size(); ++i) magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    } else {
        for (std::size_t i = first; i < text.size(); ++i) {
            unsigned digit = static_cast<unsigned>(text[i] - '0');
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                overflow = true;
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
    }
    if (overflow || !fitsWidth<T>(negative, magnitude))
        fail(token.begin, std::string("expected ") + expected + ", found " + excerpt(text) + ", which is out of its range");
    return integerOf<T>(negative, magnitude);
}

template std::int8_t ListInStream::getIntegerToken<std::int8_t>(const char*);
template std::uint8_t ListInStream::getIntegerToken<std::uint8_t>(const char*);
template std::int16_t ListInStream::getIntegerToken<std::int16_t>(const char*);
template std::uint16_t ListInStream::getIntegerToken<std::uint16_t>(const char*);
template std::int32_t ListInStream::getIntegerToken<std::int32_t>(const char*);
template std::uint32_t ListInStream::getIntegerToken<std::uint32_t>(const char*);
template std::int64_t ListInStream::getIntegerToken<std::int64_t>(const char*);
template std::uint64_t ListInStream::getIntegerToken<std::uint64_t>(const char*);

bool ListInStream::getBoolToken() { return bytes_[takeValue(Lexeme::Bool, "a boolean").begin] == 'T'; }

double ListInStream::getDouble() {
    const Token& token = head();
    if (token.lexeme != Lexeme::Double && token.lexeme != Lexeme::Integer) failExpected(token, "a double");
    const char* first = bytes_.data() + token.begin;
    double value = 0;
    if (std::from_chars(first, bytes_.data() + token.end, value).ec != std::errc())
        fail(token.begin, "expected a double, found " + excerpt(bytes_.substr(token.begin, token.end - token.begin)) +
                              ", which is out of its range");
    consumeHead();
    expect_ = Expect::SeparatorOrEnd;
    return value;
}

orsa::BasicString ListInStream::getString() {
    // On the short path a string whose closing quote follows is lexed where it
    // stands; one cut off by the end of input fails on the general path.
    const std::size_t at = plainValueStart();
    const std::size_t plainEnd = at != kNoPlainValue && bytes_[at] == '"' ? stringEnd(at) : kNoPlainValue;
    Token token;
    if (plainEnd != kNoPlainValue) {
        token = {Lexeme::String, at, plainEnd};
        takePlain(plainEnd);
    } else {
        token = takeValue(Lexeme::String, "a string");
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    const unsigned char* begin = data + token.begin + 1;
    const unsigned char* end = data + token.end - 1;
    // A short text, the usual case, is decoded in one pass: it has no more units
    // than bytes. A byte that is no UTF-8 stops it, and the passes below report it.
    char16_t chunk[256];
    if (static_cast<std::size_t>(end - begin) <= std::size(chunk)) {
        std::size_t length = 0;
        const unsigned char* s = begin;
        while (s < end) {
            if (*s < 0x80) {
                chunk[length++] = *s;
                s += *s == '"' ? 2 : 1;  // a doubled quote inside the string
                continue;
            }
            char32_t code;
            const std::size_t taken = decodeUtf8(s, end, code);
            if (taken == 0) break;
            s += taken;
            if (code >= 0x10000) {
                chunk[length++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                chunk[length++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                chunk[length++] = static_cast<char16_t>(code);
            }
        }
        if (s == end) return orsa::BasicString(chunk, length);
    }
    // First pass: check the UTF-8 and count the units, so that the string is
    // allocated once at its size.
    std::uint64_t units = 0;
    for (const unsigned char* s = begin; s < end;) {
        if (*s == '"') {
            s += 2;
            ++units;
            continue;
        }
        char32_t code;
        std::size_t length = decodeUtf8(s, end, code);
        if (length == 0)
            fail(static_cast<std::size_t>(s - data), "expected UTF-8 text in a string, found the byte '" +
                                                         excerpt(bytes_.substr(static_cast<std::size_t>(s - data), 1)) + "'");
        s += length;
        units += code >= 0x10000 ? 2 : 1;
    }
    if (units > std::numeric_limits<orsa::BasicString::size_type>::max() / 2)
        fail(token.begin, "expected a string, found one too long to hold");
    orsa::BasicString result;
    result.reserve(static_cast<std::size_t>(units));
    std::size_t filled = 0;
    for (const unsigned char* s = begin; s < end;) {
        if (filled + 2 > std::size(chunk)) {
            result.append(chunk, filled);
            filled = 0;
        }
        char32_t code;
        if (*s == '"') {
            code = '"';
            s += 2;
        } else {
            s += decodeUtf8(s, end, code);
        }
        if (code >= 0x10000) {
            chunk[filled++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            chunk[filled++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            chunk[filled++] = static_cast<char16_t>(code);
        }
    }
    if (filled != 0) result.append(chunk, filled);
    return result;
}

GUID ListInStream::getGuid() {
    // The lexer's test of a GUID, made once: 36 characters up to a delimiter or the
    // end, the first dash after eight digits.
    constexpr std::size_t kGuidLength = 36;
    const std::size_t at = plainValueStart();
    GUID value;
    if (at != kNoPlainValue && bytes_.size() - at >= kGuidLength && bytes_[at + 8] == '-' &&
        (bytes_.size() - at == kGuidLength || isListDelimiter(bytes_[at + kGuidLength])) &&
        com::parseGuid(bytes_.data() + at, kGuidLength, value)) {
        takePlain(at + kGuidLength);
        return value;
    }
    Token token = takeValue(Lexeme::Guid, "a GUID");
    com::parseGuid(bytes_.data() + token.begin, token.end - token.begin, value);
    return value;
}

std::vector<std::uint8_t> ListInStream::getBytes() {
    Token token = takeValue(Lexeme::Bytes, "binary data");
    const std::size_t first = token.begin + 1;
    const std::size_t count = token.end - 1 - first;
    if (count % 4 != 0)
        fail(token.begin, "expected base64 in groups of four digits, found " + std::to_string(count) + " digits");
    std::size_t padding = 0;
    while (padding < count && padding < 3 && bytes_[first + count - 1 - padding] == '=') ++padding;
    if (padding > 2) fail(first + count - padding, "expected at most two '=' closing base64");
    for (std::size_t i = first; i < first + count - padding; ++i)
        if (bytes_[i] == '=') fail(i, "expected a base64 digit, found '=' before the end");

    std::vector<std::uint8_t> result;
    result.reserve(count / 4 * 3 - padding);
    for (std::size_t i = first; i < first + count; i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int value = base64Value(static_cast<unsigned char>(bytes_[i + k]));
            group = (group << 6) | static_cast<std::uint32_t>(value < 0 ? 0 : value);
        }
        const bool last = i + 4 == first + count;
        const std::size_t kept = last ? 3 - padding : 3;
        // Bits beyond the last kept byte must be zero, so that each data has one text.
        if (last && padding != 0 && (group & ((1u << (8 * padding)) - 1)) != 0)
            fail(i, "expected base64 whose unused bits are zero");
        for (std::size_t k = 0; k < kept; ++k) result.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
    }
    return result;
}

}  // namespace tavo
