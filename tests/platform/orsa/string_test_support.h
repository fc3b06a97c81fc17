// Helpers shared by the string tests: a leak-checking fixture and readable views.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "memra/memra.h"
#include "orsa/string.h"

namespace orsa {
// Lets failing expectations show the text instead of raw bytes.
inline void PrintTo(const BasicString& s, std::ostream* os) { *os << '"' << toUtf8(s) << '"'; }
}  // namespace orsa

namespace orsa_test {

using orsa::BasicString;

inline BasicString make(std::u16string_view text) { return BasicString(text.data(), text.size()); }

inline std::u16string text(const BasicString& s) { return std::u16string(s.view()); }

// "abcd..." of the given length, so that any slice of it is recognisable.
inline std::u16string letters(std::size_t n) {
    std::u16string out;
    for (std::size_t i = 0; i < n; ++i) out += static_cast<char16_t>(u'a' + i % 26);
    return out;
}

// The raw sixth unit of an inline string: 5 minus its length.
inline char16_t sixthUnit(const BasicString& s) { return s.c_str()[5]; }

// Every test must give back all blocks it took and leave the failure hook off.
class StringTest : public ::testing::Test {
  protected:
    void SetUp() override { liveAtStart_ = memra::liveBlocks(); }
    void TearDown() override {
        memra::failAllocationAfter(0);
        EXPECT_EQ(memra::liveBlocks(), liveAtStart_) << "string blocks leaked or freed twice";
    }
    std::size_t blocksTaken() const { return memra::liveBlocks() - liveAtStart_; }

  private:
    std::size_t liveAtStart_ = 0;
};

// Everything observable about a string, for "unchanged after a failure" checks.
struct Snapshot {
    std::u16string units;
    bool heap;
    BasicString::size_type capacity;
    std::uint32_t shares;
    const char16_t* storage;

    explicit Snapshot(const BasicString& s)
        : units(text(s)), heap(s.isHeap()), capacity(s.capacity()), shares(s.shareCount()), storage(s.c_str()) {}
    bool operator==(const Snapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    return os << '"' << orsa::toUtf8(s.units) << "\" heap=" << s.heap << " capacity=" << s.capacity
              << " shares=" << s.shares;
}

}  // namespace orsa_test
