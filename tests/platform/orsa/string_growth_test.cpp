// Writing to the string: growth, copy before write, gaps, erasing, and failures that
// must leave the string as it was.
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

#include "string_test_support.h"

namespace orsa_test {
namespace {

using StringGrowth = StringTest;

// ---- append ----

TEST_F(StringGrowth, AppendGrowsToHalfAgainTheNewLength) {
    struct Case {
        std::size_t start;
        std::size_t added;
        bool heap;
        BasicString::size_type capacity;
    };
    // An append enlarges the string only when the new length exceeds the capacity, and then to
    // three halves of that length, rounded down. 20 + 30 makes 50 units, which outgrow a block of
    // 20 and get 75, while 9 + 0 stays in its exact block.
    const Case cases[] = {
        {0, 5, false, 5},  // fills the inline units exactly
        {3, 2, false, 5},
        {5, 1, true, 9},   // 6 * 3 / 2
        {2, 5, true, 10},  // 7 * 3 / 2
        {6, 1, true, 10},  // block of exactly 6 is full: 7 * 3 / 2
        {9, 0, true, 9},
        {20, 30, true, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.added);
        BasicString s = make(letters(c.start));
        const std::u16string tail(c.added, u'+');
        s.append(tail.c_str(), tail.size());
        EXPECT_EQ(text(s), letters(c.start) + tail);
        EXPECT_EQ(s.isHeap(), c.heap);
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(s.c_str()[s.length()], u'\0');
        if (!c.heap) {
            EXPECT_EQ(sixthUnit(s), 5 - s.length());
        }
    }
}

TEST_F(StringGrowth, AppendWithinCapacityWritesInPlace) {
    // Six units get a block of exactly six, so the first append has to move to 7 * 3 / 2 = 10. The
    // next three units fill that room to the last place without a move. One block at the end means
    // the first was freed.
    BasicString s = make(letters(6));
    s.append(u"x");  // capacity 10 now
    const char16_t* units = s.c_str();
    s.append(u"yzw");
    EXPECT_EQ(s.c_str(), units);
    EXPECT_EQ(s.capacity(), 10u);
    EXPECT_EQ(text(s), letters(6) + u"xyzw");
    EXPECT_EQ(blocksTaken(), 1u);
}

TEST_F(StringGrowth, AppendToSharedStringLeavesTheOtherSharer) {
    // A write into a shared block would show in the other string, so the append needs a block of
    // its own even where the room suffices: 12 + 2 units fit in 20, yet they go to a new block of
    // 20.
    const struct {
        std::size_t length;
        std::size_t reserve;
        BasicString::size_type capacity;
    } cases[] = {
        {6, 0, 12},   // grows: 8 * 3 / 2
        {12, 20, 20}, // fits: a private copy keeps the capacity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        BasicString s = make(letters(c.length));
        s.reserve(c.reserve);
        const BasicString sharer(s);
        s.append(u"++");
        EXPECT_EQ(text(sharer), letters(c.length));
        EXPECT_EQ(text(s), letters(c.length) + u"++");
        EXPECT_EQ(sharer.shareCount(), 1u);
        EXPECT_EQ(s.shareCount(), 1u);
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_NE(s.c_str(), sharer.c_str());
    }
}

// Appending a string to itself reads a text that the growth may move or free.
TEST_F(StringGrowth, AppendToItselfDoublesTheText) {
    struct Case {
        const char* name;
        std::size_t length;
        std::size_t reserve;
        bool shared;
    };
    // The rows take different routes: 2 + 2 units remain inline, 5 + 5 leave the inline units for
    // a block, 8 + 8 outgrow a block of 8 and exactly fill one of 16. A sharer adds the private
    // copy.
    const Case cases[] = {
        {"inline stays inline", 2, 0, false}, {"inline becomes heap", 5, 0, false},
        {"heap grows", 8, 0, false},          {"heap fits in place", 8, 16, false},
        {"shared grows", 8, 0, true},         {"shared fits", 8, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasicString s = make(letters(c.length));
        s.reserve(c.reserve);
        BasicString sharer;
        if (c.shared) sharer = s;
        s.append(s);
        EXPECT_EQ(text(s), letters(c.length) + letters(c.length));
        if (c.shared) {
            EXPECT_EQ(text(sharer), letters(c.length));
        }
    }
}

TEST_F(StringGrowth, AppendPartOfItself) {
    // All three lengths force a move while the argument still points into the old storage: 4 + 3
    // units leave the inline form, 6 + 3 and 9 + 3 outgrow their exact blocks. The old units must
    // therefore stay readable until they are copied.
    for (std::size_t length : {4u, 6u, 9u}) {
        SCOPED_TRACE(length);
        BasicString s = make(letters(length));
        s.append(s.c_str() + 1, 3);
        EXPECT_EQ(text(s), letters(length) + letters(4).substr(1));
        BasicString r = make(letters(length));
        r.appendRange(r.c_str() + 2, r.c_str() + length);
        EXPECT_EQ(text(r), letters(length) + letters(length).substr(2));
    }
}

TEST_F(StringGrowth, AppendNothingTouchesNothing) {
    // With a sharer present, an append that detached before looking at the count would take a
    // second block and give up the common one, though there is nothing to write.
    BasicString s = make(letters(8));
    const BasicString sharer(s);
    const Snapshot before(s);
    s.append(u"");
    s.append(sharer.c_str(), 0);
    s.appendRange(sharer.c_str(), sharer.c_str());
    EXPECT_EQ(Snapshot(s), before);
    EXPECT_EQ(blocksTaken(), 1u);
}

TEST_F(StringGrowth, AppendUninitializedReturnsTheNewUnits) {
    BasicString s(u"abc");
    // The result points into the storage after growth, so pointers taken before the call must not
    // be used. The length already counts the 3 + 4 units, which get a block of 7 * 3 / 2 = 10, and
    // the caller fills the last four.
    char16_t* added = s.appendUninitialized(4);
    EXPECT_EQ(added, s.c_str() + 3);
    EXPECT_EQ(added[4], u'\0') << "the terminator is written already";
    for (int i = 0; i < 4; ++i) added[i] = u'0' + i;
    EXPECT_EQ(text(s), u"abc0123");
    EXPECT_EQ(s.capacity(), 10u);
}

TEST_F(StringGrowth, OperatorPlusOverloads) {
    {
        BasicString right = make(letters(7));
        const BasicString result = BasicString(u"ab") + std::move(right);
        EXPECT_EQ(text(result), u"ab" + letters(7));
        EXPECT_TRUE(right.empty());  // released its block
        EXPECT_EQ(blocksTaken(), 1u);
    }
    {
        BasicString left = make(letters(6));
        // The 6 + 3 units of the sum fit into the reserved 20, so the block can be kept; an exact
        // block of 6 would have to grow and the address would change.
        left.reserve(20);
        const char16_t* storage = left.c_str();
        const BasicString right(u"xyz");
        const BasicString result = std::move(left) + right;
        EXPECT_EQ(result.c_str(), storage) << "the left operand's block is taken over";
        EXPECT_EQ(text(result), letters(6) + u"xyz");
        EXPECT_EQ(text(right), u"xyz");
    }
    {
        BasicString left(u"ab");
        const BasicString result = std::move(left) + u"cdefgh";
        EXPECT_EQ(text(result), u"abcdefgh");
    }
    {
        BasicString left(u"abcd");
        // The argument points into the operand that is being moved from. Moving left out before
        // the pointer is read would reset its inline units and lose the text to append.
        const BasicString result = std::move(left) + (left.c_str() + 1);  // from left's inline units
        EXPECT_EQ(text(result), u"abcdbcd");
    }
    {
        BasicString s = make(letters(9));
        // Both operands are the same object, so taking over the left one first would empty the
        // right one, and only nine of the eighteen units would remain.
        const BasicString result = std::move(s) + std::move(s);
        EXPECT_EQ(text(result), letters(9) + letters(9));
    }
}

TEST_F(StringGrowth, ConstPlusReservesHalfAgainTheSum) {
    struct Case {
        std::u16string_view left, right;
        bool heap;
        BasicString::size_type capacity;
    };
    // The form follows the reserved size and not the length: 2 * 3 / 2 = 3 fits inline, but 4 * 3
    // / 2 = 6 takes a block, though the four units alone would not need one.
    const Case cases[] = {
        {u"a", u"b", false, 5},       // 3 units reserved: stays inline
        {u"ab", u"cd", true, 6},      // 6 units: a short text in a block
        {u"abcdef", u"gh", true, 12},
    };
    for (const Case& c : cases) {
        const BasicString left = make(c.left);
        const std::u16string right(c.right);
        const BasicString result = left + right.c_str();
        EXPECT_EQ(text(result), std::u16string(c.left) + right);
        EXPECT_EQ(result.isHeap(), c.heap);
        EXPECT_EQ(result.capacity(), c.capacity);
        EXPECT_EQ(text(left), c.left);
    }
}

// ---- reserve ----

TEST_F(StringGrowth, ReserveMovesToABlockButNeverShrinks) {
    BasicString s(u"abc");
    s.reserve(5);
    EXPECT_FALSE(s.isHeap()) << "five units fit inline";
    // Unlike an append, reserve() gives exactly the capacity asked for, here 8 and not 12.
    s.reserve(8);
    EXPECT_TRUE(s.isHeap());
    EXPECT_EQ(s.capacity(), 8u);
    EXPECT_EQ(text(s), u"abc");
    EXPECT_EQ(s.c_str()[3], u'\0');
    s.reserve(6);
    EXPECT_EQ(s.capacity(), 8u);
    s.reserve(0);
    EXPECT_EQ(s.capacity(), 8u);
    EXPECT_EQ(blocksTaken(), 1u);
}

TEST_F(StringGrowth, ReserveOnSharedLeavesTheOther) {
    BasicString s = make(letters(7));
    const BasicString sharer(s);
    s.reserve(30);
    EXPECT_EQ(s.capacity(), 30u);
    EXPECT_EQ(sharer.shareCount(), 1u);
    EXPECT_EQ(text(s), letters(7));
    EXPECT_EQ(text(sharer), letters(7));
}

// ---- insertGap ----

TEST_F(StringGrowth, InsertGapOpensRoomAtThePosition) {
    struct Case {
        std::size_t length;
        std::size_t reserve;
        std::size_t position;
        std::size_t n;
        bool heap;
        BasicString::size_type capacity;
    };
    // Growth follows the new length as in append(): 4 + 2 units get 9 and 10 + 10 get 30. With 12
    // reserved, 6 + 4 fit, and the units behind the position shift within the room there is.
    // Position 0 and the length itself are both valid.
    const Case cases[] = {
        {2, 0, 0, 2, false, 5},   {2, 0, 1, 3, false, 5},  {3, 0, 3, 2, false, 5},
        {4, 0, 2, 2, true, 9},    {6, 0, 0, 1, true, 10},  {6, 0, 6, 1, true, 10},
        {6, 12, 3, 4, true, 12},  {10, 0, 5, 10, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.position << " + " << c.n);
        BasicString s = make(letters(c.length));
        s.reserve(c.reserve);
        char16_t* gap = s.insertGap(c.position, c.n);
        EXPECT_EQ(gap, s.c_str() + c.position);
        for (std::size_t i = 0; i < c.n; ++i) gap[i] = u'#';
        std::u16string expected = letters(c.length);
        expected.insert(c.position, c.n, u'#');
        EXPECT_EQ(text(s), expected);
        EXPECT_EQ(s.c_str()[s.length()], u'\0');
        EXPECT_EQ(s.isHeap(), c.heap);
        EXPECT_EQ(s.capacity(), c.capacity);
        if (!c.heap) {
            EXPECT_EQ(sixthUnit(s), 5 - s.length());
        }
    }
}

TEST_F(StringGrowth, InsertGapIntoSharedLeavesTheOther) {
    BasicString s = make(letters(8));
    s.reserve(16);
    const BasicString sharer(s);
    // The 8 + 3 units fit in 16, so only the sharing forces a new block, which keeps the capacity
    // of 16 instead of taking 11 * 3 / 2.
    char16_t* gap = s.insertGap(2, 3);
    gap[0] = gap[1] = gap[2] = u'-';
    EXPECT_EQ(text(s), u"ab---cdefgh");
    EXPECT_EQ(text(sharer), letters(8));
    EXPECT_EQ(s.capacity(), 16u);
}

// ---- erase ----

TEST_F(StringGrowth, EraseOfSharedTakesAFittingCopy) {
    struct Case {
        std::size_t position;
        bool heap;
        BasicString::size_type capacity;
    };
    // The copy gets position * 3 / 2 units when that exceeds five, else goes inline.
    const Case cases[] = {{0, false, 5}, {1, false, 5}, {2, false, 5},  {3, false, 5},
                          {4, true, 6},  {5, true, 7},  {20, true, 30}};
    // erase() cuts from the position to the end, so the copy holds only the front part. At 3 the
    // computed size is 4 and the text goes inline; at 5 it is 7 and takes a block. At 20 nothing
    // is removed, yet s still leaves the shared block and its capacity rises to 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        BasicString s = make(letters(20));
        const BasicString sharer(s);
        s.erase(c.position);
        EXPECT_EQ(text(s), letters(c.position));
        EXPECT_EQ(s.isHeap(), c.heap);
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(s.c_str()[c.position], u'\0');
        if (!c.heap) {
            EXPECT_EQ(sixthUnit(s), 5 - c.position);
        }
        EXPECT_EQ(text(sharer), letters(20));
        EXPECT_EQ(sharer.shareCount(), 1u);
        EXPECT_EQ(blocksTaken(), c.heap ? 2u : 1u);
    }
}

TEST_F(StringGrowth, EraseOfPrivateBlockKeepsIt) {
    BasicString s = make(letters(20));
    const char16_t* units = s.c_str();
    // A sole owner is cut in place: the length and the terminator change, while the address and
    // the capacity stay as they were.
    s.erase(2);
    EXPECT_TRUE(s.isHeap()) << "a short text may stay in its block";
    EXPECT_EQ(s.c_str(), units);
    EXPECT_EQ(s.capacity(), 20u);
    EXPECT_EQ(text(s), u"ab");
    EXPECT_FALSE(s.empty());
    s.erase(0);
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.isHeap());
    EXPECT_EQ(s.c_str()[0], u'\0');
}

TEST_F(StringGrowth, EraseInline) {
    for (std::size_t length : {3u, 5u}) {
        // The loop includes the length itself, where nothing is removed. Cutting five units to two
        // must raise the sixth unit from 0 to 3, the number of free places.
        for (std::size_t position = 0; position <= length; ++position) {
            SCOPED_TRACE(testing::Message() << length << " from " << position);
            BasicString s = make(letters(length));
            s.erase(position);
            EXPECT_EQ(text(s), letters(position));
            EXPECT_EQ(sixthUnit(s), 5 - position);
            EXPECT_EQ(s.c_str()[position], u'\0');
        }
    }
}

// ---- end, makeUnique ----

TEST_F(StringGrowth, EndAndMakeUniqueDetachFromSharers) {
    BasicString s = make(letters(9));
    const BasicString sharer(s);
    // end() hands out a writable pointer, so it must detach first, or a write through it would
    // reach the sharer. The private copy keeps the capacity of 9.
    char16_t* end = s.end();
    EXPECT_EQ(end, s.c_str() + 9);
    EXPECT_EQ(*end, u'\0');
    EXPECT_NE(s.c_str(), sharer.c_str());
    EXPECT_EQ(s.capacity(), 9u);
    EXPECT_EQ(text(s), text(sharer));

    const char16_t* units = s.c_str();
    s.makeUnique();  // already private: nothing to do
    EXPECT_EQ(s.c_str(), units);
    EXPECT_EQ(blocksTaken(), 2u);
}

// ---- index errors ----

std::string indexErrorOf(const std::function<void()>& operation) {
    // Other exception types pass through, so a bad_alloc is not mistaken for an index error. The
    // text returned for a missing exception lacks the place prefix and so fails
    // namesPlaceAndMessage().
    try {
        operation();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no exception";
}

// "[orsa/string:<line>]: <message>"
bool namesPlaceAndMessage(std::string_view what, std::string_view message) {
    constexpr std::string_view kPlace = "[orsa/string:";
    if (!what.starts_with(kPlace)) return false;
    what.remove_prefix(kPlace.size());
    // Any run of digits passes as the line number. In "42]: Bad index" the search returns 2; a
    // result of 0 means there is no number, and npos means that nothing follows the digits.
    const std::size_t digits = what.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) return false;
    what.remove_prefix(digits);
    return what.starts_with("]: ") && what.substr(3) == message;
}

TEST_F(StringGrowth, BadIndexThrowsWithItsPlaceAndLeavesTheString) {
    for (std::size_t length : {3u, 12u}) {
        SCOPED_TRACE(length);
        BasicString s = make(letters(length));
        const BasicString sharer(s);
        const Snapshot before(s);
        // The length itself is a valid index, so length + 1 is the first that must fail. Lengths 3
        // and 12 cover both forms, and a rejected call must not detach the longer string from its
        // sharer.
        const struct {
            std::function<void()> operation;
            const char* message;
        } cases[] = {
            {[&] { s.insertGap(length + 1, 1); }, "Bad index for insert()"},
            {[&] { s.erase(length + 1); }, "Bad index for erase()"},
            {[&] { (void)s.substr(length + 1); }, "Bad position for substr()"},
            {[&] { s.insertGap(BasicString::npos, 1); }, "Bad index for insert()"},
        };
        for (const auto& c : cases) {
            const std::string what = indexErrorOf(c.operation);
            EXPECT_TRUE(namesPlaceAndMessage(what, c.message)) << what;
            EXPECT_EQ(Snapshot(s), before);
        }
    }
}

TEST_F(StringGrowth, IndexAtTheLengthIsAccepted) {
    for (std::size_t length : {0u, 5u, 12u}) {
        SCOPED_TRACE(length);
        BasicString s = make(letters(length));
        EXPECT_NO_THROW(s.erase(length));
        BasicString rest;
        EXPECT_NO_THROW(rest = s.substr(length));
        EXPECT_TRUE(rest.empty());
        EXPECT_NO_THROW(s.insertGap(length, 1)[0] = u'!');
        EXPECT_EQ(text(s), letters(length) + u"!");
    }
}

// ---- allocation failures ----

// Sizes whose capacity arithmetic in 32 bits would wrap into a small block. None of
// them may really allocate: every block asked for is beyond what the allocator gives.
TEST_F(StringGrowth, HugeRequestsFailWithoutTouchingTheString) {
    constexpr std::size_t kWrapsTimesThree = 1431655766;  // L * 3 passes 2^32 from here on
    // On two units the first count makes a length of 1431655766. Times three that is 2^32 + 2,
    // which 32 bits would cut to 2 and halving would turn into a capacity of 1. The largest count
    // plus 2 would wrap to 1 even in 64 bits.
    const std::size_t hugeCounts[] = {
        kWrapsTimesThree - 2,                     // capacity of 2^31 units or more
        kWrapsTimesThree - 4,                     // with two units: capacity 2^31 - 1, a block above 2^32 bytes
        std::size_t{1} << 31,                     // the count alone reaches the form bit
        (std::size_t{1} << 32) + 1,               // would be 1 if cut to 32 bits
        std::numeric_limits<std::size_t>::max(),  // would wrap the sum
    };
    const std::size_t hugeReserves[] = {
        (std::size_t{1} << 31) - 2,  // the largest encodable capacities need more than 2^32 bytes
        std::size_t{1} << 31,
        (std::size_t{1} << 32) + 8,
        std::numeric_limits<std::size_t>::max(),
    };
    for (std::size_t length : {2u, 5u, 9u}) {
        BasicString s = make(letters(length));
        const Snapshot before(s);
        const std::size_t blocksBefore = blocksTaken();
        for (std::size_t n : hugeCounts) {
            SCOPED_TRACE(testing::Message() << length << " + " << n);
            EXPECT_THROW(s.appendUninitialized(n), std::bad_alloc);
            EXPECT_EQ(Snapshot(s), before);
            // Position 1 lies inside each of the three texts, so the index check passes and the
            // failure comes from the size.
            EXPECT_THROW(s.insertGap(1, n), std::bad_alloc);
            EXPECT_EQ(Snapshot(s), before);
        }
        for (std::size_t n : hugeReserves) {
            SCOPED_TRACE(testing::Message() << length << " reserve " << n);
            EXPECT_THROW(s.reserve(n), std::bad_alloc);
            EXPECT_EQ(Snapshot(s), before);
        }
        EXPECT_EQ(blocksTaken(), blocksBefore);
    }
    // The source holds a single unit, so the constructor has to refuse the length before it reads
    // that many.
    EXPECT_THROW(BasicString(u"x", std::size_t{1} << 31), std::bad_alloc);
}

// Every write that needs a block must make it before touching the old state.
TEST_F(StringGrowth, AllocationFailureKeepsThePreviousState) {
    // Rows marked as fitting have room, as for 3 + 1 units in 6, but sharing makes them ask for a
    // new block. Erasing from a shared string needs memory too: position 10 asks for 15 units. In
    // the last row the temporary's constructor fails, so the assignment is not reached.
    const struct {
        const char* name;
        std::size_t length;
        std::size_t reserve;
        bool shared;
        std::function<void(BasicString&)> operation;
    } cases[] = {
        {"append beyond inline", 5, 0, false, [](BasicString& s) { s.append(u"x"); }},
        {"append beyond block", 6, 0, false, [](BasicString& s) { s.append(u"x"); }},
        {"append to shared", 6, 0, true, [](BasicString& s) { s.append(u"x"); }},
        {"append to shared, fits", 3, 6, true, [](BasicString& s) { s.append(u"x"); }},
        {"insert into shared, fits", 8, 12, true, [](BasicString& s) { s.insertGap(0, 1); }},
        {"insert beyond block", 8, 0, false, [](BasicString& s) { s.insertGap(4, 10); }},
        {"erase shared", 20, 0, true, [](BasicString& s) { s.erase(10); }},
        {"erase shared at its length", 7, 0, true, [](BasicString& s) { s.erase(7); }},
        {"reserve", 3, 0, false, [](BasicString& s) { s.reserve(40); }},
        {"end of shared", 9, 0, true, [](BasicString& s) { s.end(); }},
        {"makeUnique", 9, 0, true, [](BasicString& s) { s.makeUnique(); }},
        {"appendUninitialized", 7, 0, false, [](BasicString& s) { s.appendUninitialized(100); }},
        {"copy of a long text", 0, 0, false, [](BasicString& s) { s = BasicString(u"a longer text"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BasicString s = make(letters(c.length));
        s.reserve(c.reserve);
        BasicString sharer;
        if (c.shared) sharer = s;
        const Snapshot before(s);
        const std::size_t blocksBefore = blocksTaken();
        // Set only after the string and its sharer are built, so that the failure hits the
        // operation's own request. It is taken back right after the call, as the next row must
        // allocate again.
        memra::failAllocationAfter(1);
        EXPECT_THROW(c.operation(s), std::bad_alloc);
        memra::failAllocationAfter(0);
        EXPECT_EQ(Snapshot(s), before);
        EXPECT_EQ(blocksTaken(), blocksBefore);
        if (c.shared) {
            EXPECT_EQ(text(sharer), letters(c.length));
        }
    }
}

}  // namespace
}  // namespace orsa_test
