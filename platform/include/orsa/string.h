// orsa::BasicString: the platform's string of UTF-16 code units.
//
// Up to five units live inside the object; longer texts live in a heap block that
// copies share through an atomic count and that a write first makes private.
// Which form a string has is told by its sixth unit: below 128 inline, 128 or more
// heap (the top bit of the capacity word). The layout and the allocator are shared
// with the platform's libraries, which create and release strings for the module.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#define ORSA_API __attribute__((visibility("default")))

namespace orsa {

class ORSA_API BasicString {
  public:
    using size_type = std::uint32_t;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr size_type kInlineCapacity = 5;

    // The calls every stored text makes are inline; a heap block's release is not.
    BasicString() noexcept { resetInline(); }
    BasicString(const char16_t* text);
    BasicString(const char16_t* text, std::size_t length);
    BasicString(const BasicString& other) noexcept {
        if (other.isHeap()) other.heap_.block_->count.fetch_add(1, std::memory_order_relaxed);
        copyWords(other);
    }
    BasicString(BasicString&& other) noexcept {
        copyWords(other);
        other.resetInline();
    }
    ~BasicString() {
        if (isHeap()) releaseBlock(heap_.block_, capacity());
    }

    BasicString& operator=(const BasicString& other) noexcept {
        if (this == &other) return *this;
        if (isHeap()) releaseBlock(heap_.block_, capacity());
        if (other.isHeap()) other.heap_.block_->count.fetch_add(1, std::memory_order_relaxed);
        copyWords(other);
        return *this;
    }
    BasicString& operator=(BasicString&& other) noexcept {
        if (this == &other) return *this;
        if (isHeap()) releaseBlock(heap_.block_, capacity());
        copyWords(other);
        other.resetInline();
        return *this;
    }
    BasicString& operator=(const char16_t* text);

    // Queries, inline because every stored text and every comparison asks them.
    bool empty() const noexcept { return isHeap() ? heap_.length_ == 0 : sixthUnit() == kInlineCapacity; }
    bool isHeap() const noexcept { return sixthUnit() >= kFirstHeapMark; }
    size_type length() const noexcept { return isHeap() ? heap_.length_ : kInlineCapacity - sixthUnit(); }
    size_type size() const noexcept { return length(); }
    size_type capacity() const noexcept { return isHeap() ? heap_.capacityWord_ & ~kHeapFlag : kInlineCapacity; }
    const char16_t* c_str() const noexcept { return isHeap() ? unitsOf(heap_.block_) : inline_.units_; }
    const char16_t* data() const noexcept { return c_str(); }
    char16_t operator[](std::size_t i) const noexcept { return c_str()[i]; }
    std::u16string_view view() const noexcept { return {c_str(), length()}; }
    bool isBlank() const noexcept;
    std::size_t find(const BasicString& pattern) const noexcept;
    std::size_t find(char16_t unit, std::size_t start = 0) const noexcept;
    BasicString substr(std::size_t position, std::size_t count = npos) const;
    // Number of strings sharing the heap block (1 for an inline string); for tests.
    std::uint32_t shareCount() const noexcept;

    // Modification.
    void reserve(std::size_t n);
    char16_t* appendUninitialized(std::size_t n);
    BasicString& append(const char16_t* text, std::size_t n);
    BasicString& append(const BasicString& other) { return append(other.c_str(), other.length()); }
    BasicString& append(const char16_t* text);
    BasicString& appendRange(const char16_t* first, const char16_t* last);
    char16_t* insertGap(std::size_t position, std::size_t n);
    void erase(std::size_t position);
    char16_t* end();
    void makeUnique();

    friend bool operator==(const BasicString& a, const BasicString& b) noexcept { return a.view() == b.view(); }
    friend bool operator<(const BasicString& a, const BasicString& b) noexcept { return a.view() < b.view(); }

  private:
    struct Block {
        std::atomic<std::uint32_t> count;
        char16_t units[1];
    };
    static constexpr std::uint32_t kHeapFlag = 0x80000000u;
    // Sixth units from here on tell the heap form.
    static constexpr char16_t kFirstHeapMark = 128;

    static Block* allocateUnits(std::uint64_t capacity);
    static void releaseBlock(Block* block, std::uint32_t capacity) noexcept;
    static char16_t* unitsOf(Block* block) noexcept { return block->units; }
    char16_t sixthUnit() const noexcept { return inline_.units_[5]; }
    void setInlineLength(size_type n) noexcept;
    void setLength(size_type n) noexcept;
    void becomeHeap(Block* block, size_type length, size_type capacity) noexcept;
    void resetInline() noexcept {
        heap_.block_ = nullptr;
        heap_.length_ = 0;
        heap_.capacityWord_ = 0;
        inline_.units_[5] = kInlineCapacity;
    }
    void copyWords(const BasicString& other) noexcept {
        heap_.block_ = other.heap_.block_;
        heap_.length_ = other.heap_.length_;
        heap_.capacityWord_ = other.heap_.capacityWord_;
    }
    char16_t* mutableUnits() noexcept;
    // Offset of `text` inside this string's own units, or npos when it lies elsewhere;
    // an append from its own text must re-read it after the storage moved.
    std::size_t offsetOfOwn(const char16_t* text) const noexcept;

    // 64-bit layout of the three words: the block pointer, the length, the capacity
    // with its top bit set. Inline, the six units overlay the last twelve bytes, so
    // that the sixth unit is the high half of the capacity word in both forms.
    union {
        struct {
            Block* block_;
            size_type length_;
            size_type capacityWord_;
        } heap_;
        struct {
            char16_t pad_[2];
            char16_t units_[6];
        } inline_;
    };
};

static_assert(sizeof(BasicString) == 16, "the string is three words of a 64-bit build");

// Concatenation.
ORSA_API BasicString operator+(BasicString&& left, BasicString&& right);
ORSA_API BasicString operator+(BasicString&& left, const BasicString& right);
ORSA_API BasicString operator+(BasicString&& left, const char16_t* right);
ORSA_API BasicString operator+(const BasicString& left, const char16_t* right);

// Case-sensitive comparison of two zero-terminated texts: 0 when equal.
ORSA_API int compareStrings(const char16_t* a, const char16_t* b);

// Conversions at the edges (the host, file names, logs).
ORSA_API BasicString fromUtf8(std::string_view text);
ORSA_API std::string toUtf8(const BasicString& text);
ORSA_API std::string toUtf8(std::u16string_view text);
// For zero-terminated texts, which would otherwise match both overloads above.
inline std::string toUtf8(const char16_t* text) { return toUtf8(std::u16string_view(text)); }

}  // namespace orsa

template <>
struct std::hash<orsa::BasicString> {
    std::size_t operator()(const orsa::BasicString& s) const noexcept { return std::hash<std::u16string_view>{}(s.view()); }
};
