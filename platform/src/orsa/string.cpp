/*
 * Implements a UTF-16 string that keeps short text inline and longer text in a counted heap block
 * which several strings may share. Writers must own their block alone, so changes pass through
 * insertGap, erase or makeUnique, which copy or replace a shared block before anything is written.
 * Insertion and appending meet in insertGap, which opens room and leaves the filling to its
 * caller. Blocks come from allocateUnits and go back through releaseBlock with the capacity they
 * were made with. The free functions build on this for concatenation, comparison and conversion
 * from and to UTF-8.
 */
#include "orsa/string.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <source_location>
#include <stdexcept>

#include "memra/memra.h"

namespace orsa {
namespace {

using Traits = std::char_traits<char16_t>;

// The capacity word keeps the form in its top bit, so no block can hold 2^31 units.
constexpr std::uint64_t kUnitLimit = std::uint64_t{1} << 31;
constexpr char32_t kReplacement = 0xFFFD;

// The default argument is evaluated at the call, so the message carries the line of the call to
// this function, not a line in here.
[[noreturn]] void throwIndexError(const char* message,
                                  std::source_location where = std::source_location::current()) {
    throw std::out_of_range("[orsa/string:" + std::to_string(where.line()) + "]: " + message);
}

// Kept in 64 bits: a capacity near the limit must not wrap into a small block.
std::uint64_t blockBytes(std::uint64_t capacity) { return 4 + 2 * (capacity + 1); }

// Half as much room again, so that repeated appends copy each unit a bounded number of times.
std::uint64_t grownCapacity(std::uint64_t length) { return length * 3 / 2; }

// A request this large can never fit a block; refusing it early keeps the length
// arithmetic from wrapping, and the string is not touched.
void checkRequest(std::size_t n) {
    if (n >= kUnitLimit) throw std::bad_alloc();
}

// The default branch covers the run of spaces U+2000 to U+200A; the other accepted units are
// listed singly.
bool isWhiteSpace(char16_t unit) {
    switch (unit) {
        case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
        case u'\u00A0': case u'\u1680': case u'\u202F': case u'\u205F': case u'\u3000':
            return true;
        default:
            return unit >= u'\u2000' && unit <= u'\u200A';
    }
}

// Rolling hash search: each window's hash is updated in constant time, units are only
// compared where the hashes agree.
const char16_t* searchSubstring(const char16_t* text, std::size_t n, const char16_t* pattern, std::size_t m) {
    // Also keeps n - m below from wrapping. The caller must pass m > 0, since the shift is worked
    // out from m - 1.
    if (n < m) return nullptr;
    std::uint64_t patternHash = 0;
    std::uint64_t windowHash = 0;
    for (std::size_t i = 0; i < m; ++i) {
        // Each step rotates by one bit and mixes in a unit, so the order of the units counts.
        // Rotation wraps at 64 bits, which is why leavingShift is taken modulo 64: for m = 65 the
        // first unit is back at shift 0.
        patternHash = std::rotl(patternHash, 1) ^ std::uint16_t(pattern[i]);
        windowHash = std::rotl(windowHash, 1) ^ std::uint16_t(text[i]);
    }
    // The unit leaving the window was rotated once for every later unit.
    const int leavingShift = static_cast<int>((m - 1) & 63);
    for (std::size_t i = 0;; ++i) {
        // Equal hashes do not prove equal text, so the units are still compared.
        if (windowHash == patternHash && Traits::compare(text + i, pattern, m) == 0) return text + i;
        // Must come before the update, which reads text[i + m]; in the last window that lies past
        // the searched text.
        if (i == n - m) return nullptr;
        // XOR is its own inverse, so applying the leaving unit at its present rotation removes it
        // from the hash.
        windowHash ^= std::rotl(std::uint64_t{std::uint16_t(text[i])}, leavingShift);
        windowHash = std::rotl(windowHash, 1) ^ std::uint16_t(text[i + m]);
    }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes the sequence at `bytes[i]` and moves `i` past it. A broken sequence gives
// one replacement for its longest valid start, and decoding resumes at the byte that
// broke it. Encoded surrogates (ED A0..BF xx) are accepted so that lone ones survive.
char32_t decodeUtf8(std::string_view bytes, std::size_t& i) {
    // Needs i < bytes.size(). The lead is consumed in any case, so a caller's loop moves on even
    // through broken input.
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) return lead;
    int trailing = 0;
    char32_t point = 0;
    // The allowed range of the first trailing byte. Some leads narrow it below; the loop widens it
    // again for later bytes.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        point = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // shorter forms are overlong
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        // Covers stray trailing bytes, C0 and C1, which could only start overlong forms, and
        // everything above F4.
        return kReplacement;
    }
    for (int k = 0; k < trailing; ++k, low = 0x80, high = 0xBF) {
        if (i == bytes.size()) return kReplacement;
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The offending byte is not consumed: E2 82 41 gives one replacement and then 'A'.
        if (byte < low || byte > high) return kReplacement;
        // Each trailing byte adds six bits: E2 82 AC runs through 0x2 and 0x82 to 0x20AC.
        point = (point << 6) | (byte & 0x3F);
        ++i;
    }
    return point;
}

// Picks the shortest form for the point, which must not exceed U+10FFFF. Surrogates are not
// refused and take the three-byte branch: 0xD800 becomes ED A0 80.
void encodeUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

// ---- Construction, assignment, destruction ----

BasicString::BasicString(const char16_t* text) : BasicString(text, Traits::length(text)) {}

// Reads exactly `length` units, so zeros inside the text are kept. A long text gets a block of
// just its length, and the first append after that reallocates.
BasicString::BasicString(const char16_t* text, std::size_t length) {
    if (length <= kInlineCapacity) {
        resetInline();
        Traits::copy(inline_.units_, text, length);
        inline_.units_[length] = 0;
        setInlineLength(static_cast<size_type>(length));
        return;
    }
    // Throws for lengths of 2^31 and more, so the narrowing casts below lose nothing.
    Block* block = allocateUnits(length);
    Traits::copy(unitsOf(block), text, length);
    unitsOf(block)[length] = 0;
    becomeHeap(block, static_cast<size_type>(length), static_cast<size_type>(length));
}

BasicString& BasicString::operator=(const char16_t* text) {
    // Built aside first: `text` may point into this very string.
    BasicString copy(text);
    return *this = std::move(copy);
}

// ---- Queries ----

bool BasicString::isBlank() const noexcept {
    for (char16_t unit : view()) {
        if (!isWhiteSpace(unit)) return false;
    }
    // An empty string counts as blank.
    return true;
}

std::size_t BasicString::find(const BasicString& pattern) const noexcept {
    // An empty pattern is found at 0, and searchSubstring, which needs at least one unit, is never
    // called with none.
    if (pattern.empty()) return 0;
    const char16_t* text = c_str();
    const char16_t* hit = searchSubstring(text, length(), pattern.c_str(), pattern.length());
    return hit ? static_cast<std::size_t>(hit - text) : npos;
}

std::size_t BasicString::find(char16_t unit, std::size_t start) const noexcept {
    const size_type n = length();
    // Covers the empty string as well, and keeps n - start from wrapping.
    if (start >= n) return npos;
    const char16_t* text = c_str();
    const char16_t* hit = Traits::find(text + start, n - start, unit);
    return hit ? static_cast<std::size_t>(hit - text) : npos;
}

BasicString BasicString::substr(std::size_t position, std::size_t count) const {
    const size_type n = length();
    // position == n is allowed and gives an empty string. A count that reaches too far, npos
    // included, is cut to what is left.
    if (position > n) throwIndexError("Bad position for substr()");
    return BasicString(c_str() + position, std::min<std::size_t>(count, n - position));
}

std::uint32_t BasicString::shareCount() const noexcept {
    return isHeap() ? heap_.block_->count.load(std::memory_order_acquire) : 1;
}

// ---- Modification ----

void BasicString::reserve(std::size_t n) {
    // Never shrinks, and does not separate a shared block that is already large enough.
    if (n <= kInlineCapacity || n <= capacity()) return;
    const size_type n0 = length();
    Block* block = allocateUnits(n);
    // The copy comes before the release, because the old units may live in the block being let go,
    // or inline under the fields becomeHeap writes. n0 + 1 takes the terminator along.
    Traits::copy(unitsOf(block), c_str(), n0 + 1);
    if (isHeap()) releaseBlock(heap_.block_, capacity());
    becomeHeap(block, n0, static_cast<size_type>(n));
}

// The new units hold no defined text until the caller fills them, though the length already counts
// them and the terminator is in place.
char16_t* BasicString::appendUninitialized(std::size_t n) { return insertGap(length(), n); }

BasicString& BasicString::append(const char16_t* text, std::size_t n) {
    if (n == 0) return *this;
    // `text` may lie in this string, whose units can move or be freed when it grows. So its offset
    // is noted first and the pointer is rebuilt from it afterwards.
    const std::size_t ownOffset = offsetOfOwn(text);
    char16_t* target = appendUninitialized(n);
    const char16_t* source = ownOffset == npos ? text : c_str() + ownOffset;
    Traits::move(target, source, n);
    return *this;
}

BasicString& BasicString::append(const char16_t* text) { return append(text, Traits::length(text)); }

BasicString& BasicString::appendRange(const char16_t* first, const char16_t* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n == 0) return *this;
    const std::size_t ownOffset = offsetOfOwn(first);
    char16_t* target = insertGap(length(), n);
    const char16_t* source = ownOffset == npos ? first : c_str() + ownOffset;
    Traits::move(target, source, n);
    return *this;
}

char16_t* BasicString::insertGap(std::size_t position, std::size_t n) {
    const size_type oldLength = length();
    // Checked before n, so a bad position throws even when nothing is to be inserted.
    if (position > oldLength) throwIndexError("Bad index for insert()");
    // Nothing to write: no copy of a shared block is made for it.
    if (n == 0) return mutableUnits() + position;
    checkRequest(n);
    const std::uint64_t newLength = std::uint64_t{oldLength} + n;
    // With 5 units, position 2 and n = 3 this is 4: three units and the terminator.
    const std::size_t tail = oldLength - position + 1;  // the units behind the gap, terminator included
    if (newLength <= capacity()) {
        makeUnique();
        char16_t* units = mutableUnits();
        // Source and target overlap when the gap is shorter than the tail, so this must be a move,
        // not a copy.
        Traits::move(units + position + n, units + position, tail);
        // Growing inline from 3 to 5 units, setInlineLength writes nothing; the zero it relies on
        // in the sixth unit is the terminator just moved there.
        setLength(static_cast<size_type>(newLength));
        return units + position;
    }
    const std::uint64_t newCapacity = grownCapacity(newLength);
    // Allocated before anything is changed, so a failed allocation leaves the string as it was. A
    // new length of 12 asks for 18 units.
    Block* block = allocateUnits(newCapacity);
    char16_t* units = unitsOf(block);
    Traits::copy(units, c_str(), position);
    Traits::copy(units + position + n, c_str() + position, tail);
    if (isHeap()) releaseBlock(heap_.block_, capacity());
    // Only overwrites the fields, so the old block had to be released first.
    becomeHeap(block, static_cast<size_type>(newLength), static_cast<size_type>(newCapacity));
    return units + position;
}

// Cuts the string off at `position`; everything from there on goes. position == length() keeps the
// whole text.
void BasicString::erase(std::size_t position) {
    if (position > length()) throwIndexError("Bad index for erase()");
    const auto newLength = static_cast<size_type>(position);
    if (isHeap() && capacity() > kInlineCapacity && shareCount() > 1) {
        // The other sharers keep the whole text; this one takes a fitting copy of the rest.
        Block* const shared = heap_.block_;
        const size_type sharedCapacity = capacity();
        const std::uint64_t newCapacity = grownCapacity(newLength);
        // A shared text cut to 4 units asks for 6 and gets a block; cut to 3 it asks for 4 and
        // goes inline.
        if (newCapacity > kInlineCapacity) {
            Block* block = allocateUnits(newCapacity);
            Traits::copy(unitsOf(block), unitsOf(shared), newLength);
            unitsOf(block)[newLength] = 0;
            becomeHeap(block, newLength, static_cast<size_type>(newCapacity));
        } else {
            // The inline units overlay the block pointer, which is saved above.
            Traits::copy(inline_.units_, unitsOf(shared), newLength);
            inline_.units_[newLength] = 0;
            setInlineLength(newLength);
        }
        // Released last, since the copies above still read from it. It needs the old capacity,
        // saved before the fields were overwritten.
        releaseBlock(shared, sharedCapacity);
        return;
    }
    makeUnique();
    setLength(newLength);
    mutableUnits()[newLength] = 0;
}

char16_t* BasicString::end() {
    // The caller can write through the returned pointer, so the block must not be shared.
    makeUnique();
    return mutableUnits() + length();
}

void BasicString::makeUnique() {
    if (!isHeap() || heap_.block_->count.load(std::memory_order_acquire) <= 1) return;
    const size_type blockCapacity = capacity();
    Block* block = allocateUnits(blockCapacity);
    // The length and capacity fields stay untouched, because the copy has the same capacity; only
    // the block pointer changes.
    Traits::copy(unitsOf(block), unitsOf(heap_.block_), heap_.length_ + 1);
    releaseBlock(heap_.block_, blockCapacity);
    heap_.block_ = block;
}

// ---- Storage ----

BasicString::Block* BasicString::allocateUnits(std::uint64_t capacity) {
    static_assert(offsetof(Block, units) == 4, "a block is its count followed by the units");
    if (capacity == 0) return nullptr;
    // Any capacity that passes leaves the top bit free for the flag becomeHeap sets.
    if (capacity >= kUnitLimit) throw std::bad_alloc();
    auto* block = ::new (memra_new(blockBytes(capacity))) Block;
    // The new block counts its creator as the one owner.
    block->count.store(1, std::memory_order_relaxed);
    return block;
}

void BasicString::releaseBlock(Block* block, std::uint32_t capacity) noexcept {
    // The last owner must see every write the others made before they let go.
    if (block->count.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    block->~Block();
    // memra_delete_size aborts when the size differs from the one requested, so `capacity` must be
    // the value the block was allocated with, not the length.
    memra_delete_size(block, blockBytes(capacity));
}

void BasicString::setInlineLength(size_type n) noexcept {
    // At five units the sixth unit is the terminator and already zero.
    if (n < kInlineCapacity) inline_.units_[5] = static_cast<char16_t>(kInlineCapacity - n);
}

// Writes no terminator; callers put it in place themselves.
void BasicString::setLength(size_type n) noexcept {
    if (isHeap()) {
        heap_.length_ = n;
    } else {
        setInlineLength(n);
    }
}

// Does not release a block held before, and overwrites inline units if the text was there. Callers
// must copy or release first.
void BasicString::becomeHeap(Block* block, size_type length, size_type capacity) noexcept {
    heap_.block_ = block;
    heap_.length_ = length;
    heap_.capacityWord_ = capacity | kHeapFlag;
}

// Does not unshare: call makeUnique before writing through the result.
char16_t* BasicString::mutableUnits() noexcept { return isHeap() ? unitsOf(heap_.block_) : inline_.units_; }

std::size_t BasicString::offsetOfOwn(const char16_t* text) const noexcept {
    // std::less orders unrelated pointers reliably, which the built-in < does not promise. The
    // terminator's position does not count as own text.
    const std::less<const char16_t*> before;
    const char16_t* own = c_str();
    if (before(text, own) || !before(text, own + length())) return npos;
    return static_cast<std::size_t>(text - own);
}

// ---- Concatenation ----

BasicString operator+(BasicString&& left, BasicString&& right) {
    // With the same object on both sides, moving from left would empty right as well, so a copy is
    // extended instead.
    if (&left == &right) return BasicString(left).append(right);
    BasicString result(std::move(left));
    result.append(right);
    // `right` is left empty, just as if it had been moved from.
    right = BasicString();
    return result;
}

BasicString operator+(BasicString&& left, const BasicString& right) {
    if (&left == &right) return BasicString(left).append(right);
    BasicString result(std::move(left));
    result.append(right);
    return result;
}

BasicString operator+(BasicString&& left, const char16_t* right) {
    const std::size_t rightLength = Traits::length(right);
    // `right` may point into left's inline units, which do not move along with it.
    const char16_t* own = left.c_str();
    const std::less<const char16_t*> before;
    const bool fromLeft = !before(right, own) && before(right, own + left.length());
    const std::size_t offset = fromLeft ? static_cast<std::size_t>(right - own) : 0;
    BasicString result(std::move(left));
    // The offset holds in either form: a moved block keeps its units, and inline units are found
    // again in `result`. append then copes with the overlap.
    result.append(fromLeft ? result.c_str() + offset : right, rightLength);
    return result;
}

BasicString operator+(const BasicString& left, const char16_t* right) {
    const std::size_t rightLength = Traits::length(right);
    BasicString result;
    // Makes the room once with half as much to spare, so the two appends do not each allocate.
    result.reserve((std::uint64_t{left.length()} + rightLength) * 3 / 2);
    result.append(left);
    result.append(right, rightLength);
    return result;
}

int compareStrings(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        // Compares code units, not code points, so a surrogate pair sorts before U+E000 and above.
        if (*a != *b) return *a < *b ? -1 : 1;
        if (*a == 0) return 0;
    }
}

// ---- Conversions ----

BasicString fromUtf8(std::string_view text) {
    std::u16string units;
    // Enough for any input, because no byte yields more than one unit; four bytes give at most
    // two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = decodeUtf8(text, i);
        if (point < 0x10000) {
            units += static_cast<char16_t>(point);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into 0x3D and 0x200,
            // giving D83D DE00.
            units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return BasicString(units.data(), units.size());
}

std::string toUtf8(const BasicString& text) { return toUtf8(text.view()); }

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // The bounds test comes first, so a high surrogate at the very end counts as a lone one.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            encodeUtf8(0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00), out);
            ++i;
        } else {
            // A lone surrogate is written as its own three bytes, so that it survives.
            encodeUtf8(unit, out);
        }
    }
    return out;
}

}  // namespace orsa
