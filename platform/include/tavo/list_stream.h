// Nested-list streams: the one text form in which the system stores everything
// (items, control state, undo snapshots, schemas, the clipboard, files).
//
// The form, byte for byte:
//   list      `{` fields separated by `,` `}`; lists nest. The top level of a stream
//             is likewise a sequence of values separated by `,` (usually one list).
//   integer   decimal, `-?[0-9]+`; its width is the one the field declares on both
//             sides, and reading a value outside that width is an error.
//   double    the shortest text that reads back to the same bits (std::to_chars);
//             when that text would look like an integer, `.0` is appended (`100.0`,
//             `-0.0`), so a double is never taken for an integer. Infinities and NaN
//             are `inf`, `-inf`, `nan` (a NaN's payload is not kept). An integer
//             token is accepted where a double is read.
//   boolean   `T` or `F`.
//   string    in double quotes, a quote inside doubled; UTF-8. A lone surrogate
//             of the UTF-16 text is stored as its three-byte form, so that every
//             string reads back unit for unit.
//   GUID      its 36-character text, unquoted (1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5).
//   bytes     base64 with `=` padding between `#` signs (`#SGVsbG8=#`).
// No white space is written; the reader skips spaces, tabs, CR and LF between tokens.
// Lists nest at most kListStreamMaxNesting deep, on both sides.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/exception.h"

namespace tavo {

inline constexpr int kListStreamMaxNesting = 10000;

namespace detail {
// What each byte is to the reader: white space, a delimiter (white space included)
// that ends a word, a decimal digit.
enum ListByteClass : std::uint8_t { kListSpaceByte = 1, kListDelimiterByte = 2, kListDigitByte = 4 };

inline constexpr std::array<std::uint8_t, 256> kListByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (unsigned char c : {' ', '\t', '\r', '\n'}) classes[c] = kListSpaceByte | kListDelimiterByte;
    for (unsigned char c : {'{', '}', ',', '"', '#'}) classes[c] = kListDelimiterByte;
    for (unsigned char c = '0'; c <= '9'; ++c) classes[c] = kListDigitByte;
    return classes;
}();

inline bool isListSpace(char c) { return kListByteClasses[static_cast<unsigned char>(c)] & kListSpaceByte; }
inline bool isListDelimiter(char c) { return kListByteClasses[static_cast<unsigned char>(c)] & kListDelimiterByte; }
inline bool isListDigit(char c) { return kListByteClasses[static_cast<unsigned char>(c)] & kListDigitByte; }
}  // namespace detail

// Where a writer's bytes go; memory blocks and files plug in here.
class TAVO_API ByteSink {
  public:
    virtual ~ByteSink();
    virtual void write(const void* data, std::size_t size) = 0;
};

// Appends to a std::string that the caller owns.
class TAVO_API StringSink final : public ByteSink {
  public:
    explicit StringSink(std::string& target) noexcept : target_(target) {}
    void write(const void* data, std::size_t size) override;

  private:
    std::string& target_;
};

// Writes values and lists; separators are placed by the stream. Misuse (closing a
// list that is not open, nesting too deep) throws tavo::Exception.
//
// While a list is open the stream gathers the bytes and hands them to the sink a few
// kilobytes at a time; each value completed at the top level (a whole list, or a
// value outside any list) reaches the sink at once, and so does whatever is held
// when the stream flushes or goes.
class TAVO_API ListOutStream {
  public:
    explicit ListOutStream(ByteSink& sink) noexcept : sink_(sink) {}
    ListOutStream(const ListOutStream&) = delete;
    ListOutStream& operator=(const ListOutStream&) = delete;
    // Hands what is held to the sink; a failure of the sink is not reported here.
    ~ListOutStream();

    // Hands the bytes held so far to the sink.
    void flush();

    void putBeginOfList();
    void putEndOfList();

    // Each width has its own overload; a call whose argument matches none exactly
    // (char, long long, enums, pointers that would turn into bool) does not compile,
    // so a field's stored width is always the one written in the call.
    void put(std::int8_t value);
    void put(std::uint8_t value);
    void put(std::int16_t value);
    void put(std::uint16_t value);
    void put(std::int32_t value);
    void put(std::uint32_t value);
    void put(std::int64_t value);
    void put(std::uint64_t value);
    void put(bool value);
    void put(double value);
    void put(const orsa::BasicString& value) { putString(value.view()); }
    void put(const char16_t* text) { putString(text ? std::u16string_view(text) : std::u16string_view()); }
    void put(const GUID& value);
    template <typename T>
    void put(T) = delete;
    void putString(std::u16string_view text);
    void putBytes(const void* data, std::size_t size);
    // Writes a whole list given as its text, as a stream wrote it (brackets included),
    // where a value goes: the separator it is due, then the text unchanged. The text
    // is not checked; a caller hands over only what a stream of this form wrote.
    void putListText(std::string_view text);

    void putInt8(std::int8_t value) { put(value); }
    void putUInt8(std::uint8_t value) { put(value); }
    void putInt16(std::int16_t value) { put(value); }
    void putUInt16(std::uint16_t value) { put(value); }
    void putInt32(std::int32_t value) { put(value); }
    void putUInt32(std::uint32_t value) { put(value); }
    void putInt64(std::int64_t value) { put(value); }
    void putUInt64(std::uint64_t value) { put(value); }
    void putBool(bool value) { put(value); }
    void putDouble(double value) { put(value); }
    void putGuid(const GUID& value) { put(value); }

    // Lists open now.
    int depth() const noexcept { return depth_; }

  private:
    class TokenWriter;
    static constexpr std::size_t kHeldBytes = 4096;

    template <typename T>
    void putInteger(T value);

    ByteSink& sink_;
    int depth_ = 0;
    bool separatorDue_ = false;
    std::size_t held_ = 0;
    char buffer_[kHeldBytes];
};

// What the next token of a ListInStream is.
enum class ListToken : std::uint8_t { Integer, Double, Bool, String, Guid, Bytes, BeginList, EndList, EndOfInput };

// Reads a stream from bytes that the caller keeps alive. Damaged or truncated input
// throws tavo::StreamException naming the byte offset (from 0) and what was expected;
// after that the stream is only fit to be discarded. Calls that do not fit the
// stream's own state (ending or skipping a list at the top level) throw tavo::Exception.
class TAVO_API ListInStream {
  public:
    explicit ListInStream(std::string_view bytes) noexcept : bytes_(bytes) {}
    ListInStream(const ListInStream&) = delete;
    ListInStream& operator=(const ListInStream&) = delete;

    // The short paths of the calls every stored field makes are inline here; each
    // hands anything else to its general path.
    void getBeginOfList() {
        const std::size_t at = plainValueStart();
        if (at != kNoPlainValue && bytes_[at] == '{' && depth_ < kListStreamMaxNesting) {
            pos_ = at + 1;
            ++depth_;
            expect_ = Expect::FirstValue;
            return;
        }
        getBeginOfListToken();
    }
    // Expects the end of the current list; fields left over are an error.
    void getEndOfList() {
        if (!takePlainEndOfList()) getEndOfListToken();
    }
    // Skips every remaining field of the current list, nested lists included, and
    // stops before its `}`. Skipped values are checked for their form, not decoded.
    void skipListContent() {
        if (depth_ > 0 && atPlainEndOfList()) return;  // nothing to skip, the usual case
        skipListTokens();
    }
    // Skips what is left of the current list, as skipListContent does, and takes its
    // end: the usual close of a list read by a reader that knows fewer fields than a
    // newer writer may have stored.
    void finishList() {
        if (takePlainEndOfList()) return;
        skipListTokens();
        getEndOfListToken();
    }
    // Passes over the next value, which must be a list, and gives its whole text,
    // brackets included. Its end is found by the brackets, strings and binary data
    // alone: the fields are not checked for their form, so a caller that keeps the
    // text reads it with a stream of its own (a fast way past fields whose text is
    // only compared).
    std::string_view passList();
    // Passes over the next value when it is the list `text`, the whole text of a list
    // as passList gives it, and returns true; otherwise reads nothing and returns
    // false. The input is only compared, byte for byte: a caller that knows the text
    // of a well-formed list (nesting no deeper than this stream still allows) passes
    // over it without a look at its bytes.
    bool passListIf(std::string_view text);
    // True when the current list has no more fields (a list of an older version
    // may end early); a list cut off by the end of input is an error.
    bool atEndOfList() {
        if (depth_ > 0 && atPlainEndOfList()) return true;
        return atEndOfListToken();
    }
    // True when the whole input has been read at the top level.
    bool atEnd();
    // The kind of the next token; an unrecognised one is an error.
    ListToken peekKind();
    // Offset of the next byte not yet consumed.
    std::size_t position() const noexcept { return pos_; }
    // The whole input the stream reads (position() is an offset into it).
    std::string_view text() const noexcept { return bytes_; }
    // Lists open now.
    int depth() const noexcept { return depth_; }
    // Whether the getters read plain input (values after a bare ',', no white
    // space) on their short paths, as they do by default; without them every token
    // goes through the general lexer. Values, positions and errors are the same
    // either way, which tests check by reading both ways.
    void useShortPaths(bool used) noexcept { shortPaths_ = used; }

    std::int8_t getInt8() { return getInteger<std::int8_t>("an 8-bit integer"); }
    std::uint8_t getUInt8() { return getInteger<std::uint8_t>("an unsigned 8-bit integer"); }
    std::int16_t getInt16() { return getInteger<std::int16_t>("a 16-bit integer"); }
    std::uint16_t getUInt16() { return getInteger<std::uint16_t>("an unsigned 16-bit integer"); }
    std::int32_t getInt32() { return getInteger<std::int32_t>("a 32-bit integer"); }
    std::uint32_t getUInt32() { return getInteger<std::uint32_t>("an unsigned 32-bit integer"); }
    std::int64_t getInt64() { return getInteger<std::int64_t>("a 64-bit integer"); }
    std::uint64_t getUInt64() { return getInteger<std::uint64_t>("an unsigned 64-bit integer"); }
    bool getBool() {
        const std::size_t at = plainValueStart();
        if (at != kNoPlainValue && (bytes_[at] == 'T' || bytes_[at] == 'F') &&
            (at + 1 == bytes_.size() || detail::isListDelimiter(bytes_[at + 1]))) {
            takePlain(at + 1);
            return bytes_[at] == 'T';
        }
        return getBoolToken();
    }
    double getDouble();
    orsa::BasicString getString();
    GUID getGuid();
    std::vector<std::uint8_t> getBytes();

    void get(std::int8_t& value) { value = getInt8(); }
    void get(std::uint8_t& value) { value = getUInt8(); }
    void get(std::int16_t& value) { value = getInt16(); }
    void get(std::uint16_t& value) { value = getUInt16(); }
    void get(std::int32_t& value) { value = getInt32(); }
    void get(std::uint32_t& value) { value = getUInt32(); }
    void get(std::int64_t& value) { value = getInt64(); }
    void get(std::uint64_t& value) { value = getUInt64(); }
    void get(bool& value) { value = getBool(); }
    void get(double& value) { value = getDouble(); }
    void get(orsa::BasicString& value) { value = getString(); }
    void get(GUID& value) { value = getGuid(); }
    void get(std::vector<std::uint8_t>& value) { value = getBytes(); }

  private:
    enum class Lexeme : std::uint8_t {
        Integer, Double, Bool, String, Guid, Bytes, BeginList, EndList, EndOfInput, Comma, Unrecognised
    };
    // What the grammar allows next at the current level.
    enum class Expect : std::uint8_t { FirstValue, NextValue, SeparatorOrEnd };
    struct Token {
        Lexeme lexeme;
        std::size_t begin;
        std::size_t end;
    };

    static constexpr std::size_t kNoPlainValue = static_cast<std::size_t>(-1);

    // Where the next value begins when reaching it passes nothing but the one ','
    // the grammar asks for here: no token is held, no white space intervenes and the
    // input goes on. kNoPlainValue otherwise, and the general path decides.
    std::size_t plainValueStart() const noexcept {
        if (hasHead_ || !shortPaths_) return kNoPlainValue;
        std::size_t at = pos_;
        if (expect_ == Expect::SeparatorOrEnd) {
            if (at == bytes_.size() || bytes_[at] != ',') return kNoPlainValue;
            ++at;
        }
        return at < bytes_.size() ? at : kNoPlainValue;
    }
    // Whether the stream stands right before a '}' that may end the current list
    // now, no token held: the short way to the end of a list.
    bool atPlainEndOfList() const noexcept {
        return !hasHead_ && shortPaths_ && expect_ != Expect::NextValue && pos_ < bytes_.size() && bytes_[pos_] == '}';
    }
    // Whether the byte at `at` (within the input) begins a token that the lexer takes
    // without fail and that is neither a separator nor an end: a list, a number, a
    // boolean, a GUID, a word, or a string whose closing quote follows (binary data may
    // be cut off, so it is not among these).
    bool beginsPlainValue(std::size_t at) const noexcept;
    // Takes a value that ends at `end` on the short path.
    // Takes the '}' that ends the current list when it stands there plainly.
    bool takePlainEndOfList() noexcept {
        if (depth_ == 0 || !atPlainEndOfList()) return false;
        ++pos_;
        --depth_;
        expect_ = Expect::SeparatorOrEnd;
        return true;
    }
    void takePlain(std::size_t end) noexcept {
        pos_ = end;
        expect_ = Expect::SeparatorOrEnd;
    }
    // The general paths of the inline calls above.
    void getBeginOfListToken();
    void getEndOfListToken();
    void skipListTokens();
    bool atEndOfListToken();
    bool getBoolToken();
    const Token& head();
    [[noreturn]] void rejectSeparator(std::size_t at) const;
    // Fails on a comma, or an end of list or of input, where the grammar allows none.
    void checkStructure(const Token& token) const;
    Token lexAt(std::size_t at) const;
    Token lexWord(std::size_t at) const;
    Token lexQuoted(std::size_t at) const;
    // The end of the string that begins with the quote at `at` (past its closing
    // quote), or kNoPlainValue when the input ends first.
    std::size_t stringEnd(std::size_t at) const noexcept;
    Token lexBytes(std::size_t at) const;
    std::size_t skipSpace(std::size_t at) const noexcept;
    Token takeValue(Lexeme wanted, const char* expected);
    void consumeHead() noexcept;
    void enterList(const Token& token);
    // Up to 19 decimal digits cannot overflow 64 bits.
    static constexpr std::size_t kSafeDigits = 19;
    template <typename T>
    T getInteger(const char* expected) {
        const std::size_t at = plainValueStart();
        if (at != kNoPlainValue) {
            // Digits (at most the safe number of them) up to a delimiter or the end, of
            // a value in range; a longer or other word, or one out of range, goes the
            // general way.
            const char* text = bytes_.data();
            const std::size_t size = bytes_.size();
            const bool negative = text[at] == '-';
            const std::size_t first = negative ? at + 1 : at;
            const std::size_t last = first + kSafeDigits < size ? first + kSafeDigits : size;
            std::uint64_t magnitude = 0;
            std::size_t end = first;
            for (; end < last && detail::isListDigit(text[end]); ++end)
                magnitude = magnitude * 10 + static_cast<unsigned>(text[end] - '0');
            if (end > first && (end == size || detail::isListDelimiter(text[end])) &&
                fitsWidth<T>(negative, magnitude)) {
                takePlain(end);
                return integerOf<T>(negative, magnitude);
            }
        }
        return getIntegerToken<T>(expected);
    }
    // Whether the integer of `magnitude`, negative when `negative`, fits T.
    template <typename T>
    static bool fitsWidth(bool negative, std::uint64_t magnitude) {
        using Unsigned = std::make_unsigned_t<T>;
        const std::uint64_t top = std::uint64_t{Unsigned(std::numeric_limits<T>::max())};
        return magnitude <= (negative ? (std::is_signed_v<T> ? top + 1 : 0) : top);
    }
    // The integer of `magnitude`, negative when `negative`, which fits T.
    template <typename T>
    static T integerOf(bool negative, std::uint64_t magnitude) {
        using Unsigned = std::make_unsigned_t<T>;
        // Negation in the unsigned type wraps to the two's-complement value.
        const Unsigned bits = static_cast<Unsigned>(magnitude);
        return static_cast<T>(negative ? static_cast<Unsigned>(Unsigned{0} - bits) : bits);
    }
    // The general path of getInteger.
    template <typename T>
    __attribute__((noinline)) T getIntegerToken(const char* expected);
    std::string describe(const Token& token) const;
    [[noreturn]] void fail(std::size_t at, const std::string& message) const;
    [[noreturn]] void failExpected(const Token& found, const char* expected) const;

    std::string_view bytes_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    Expect expect_ = Expect::FirstValue;
    bool hasHead_ = false;
    bool shortPaths_ = true;
    Token head_{};
};

// Runs `write` on a stream over a fresh string and returns the text.
template <typename Writer>
std::string writeListString(Writer&& write) {
    std::string text;
    StringSink sink(text);
    ListOutStream out(sink);
    write(out);
    out.flush();
    return text;
}

}  // namespace tavo
