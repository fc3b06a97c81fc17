// The two forms of the string, sharing of heap blocks, copy, move and assignment.
#include <thread>
#include <vector>

#include "string_test_support.h"

namespace orsa_test {
namespace {

using StringStorage = StringTest;

TEST_F(StringStorage, DefaultIsEmptyInline) {
    const BasicString s;
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(s.isHeap());
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.capacity(), 5u);
    EXPECT_EQ(s.c_str()[0], u'\0');
    // All five places are free in an empty string, so the sixth unit must read 5 and not zero.
    EXPECT_EQ(sixthUnit(s), 5);
    EXPECT_EQ(blocksTaken(), 0u);
}

// The form follows the length: five units fit inside, six need a block of exactly six.
TEST_F(StringStorage, FormAndLayoutByLength) {
    struct Case {
        std::size_t length;
        bool heap;
        BasicString::size_type capacity;
    };
    // A constructor gives no spare room: seven units get a block of seven, whereas an append that
    // reaches seven units gets ten.
    const Case cases[] = {{0, false, 5}, {1, false, 5}, {4, false, 5}, {5, false, 5},
                          {6, true, 6},  {7, true, 7},  {40, true, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::u16string source = letters(c.length);
        const BasicString s = make(source);
        EXPECT_EQ(text(s), source);
        EXPECT_EQ(s.isHeap(), c.heap);
        EXPECT_EQ(s.capacity(), c.capacity);
        EXPECT_EQ(s.empty(), c.length == 0);
        EXPECT_EQ(s.c_str()[c.length], u'\0') << "text must be followed by a zero unit";
        EXPECT_EQ(blocksTaken(), c.heap ? 1u : 0u);
        if (!c.heap) {
            // Below five the sixth unit counts the free places; at five it is the terminator.
            EXPECT_EQ(sixthUnit(s), 5 - c.length);
        } else {
            EXPECT_EQ(s.shareCount(), 1u);
        }
    }
}

TEST_F(StringStorage, ZeroTerminatedConstructorCountsTheLength) {
    const BasicString shortOne(u"abc");
    const BasicString longOne(u"hello, world");
    EXPECT_EQ(shortOne.length(), 3u);
    EXPECT_FALSE(shortOne.isHeap());
    EXPECT_EQ(longOne.length(), 12u);
    EXPECT_EQ(longOne.capacity(), 12u);
    EXPECT_EQ(text(longOne), u"hello, world");
}

TEST_F(StringStorage, ConstructorStopsAtTheGivenLength) {
    const char16_t source[] = u"abcdefghij";
    // The source goes on with an h at index 7, so the constructor must write the terminator itself
    // and cannot copy it from there.
    const BasicString s(source, 7);
    EXPECT_EQ(text(s), u"abcdefg");
    EXPECT_EQ(s.c_str()[7], u'\0');
}

TEST_F(StringStorage, CopyOfHeapSharesTheBlock) {
    const BasicString original = make(letters(12));
    const BasicString copy(original);
    EXPECT_EQ(copy.c_str(), original.c_str());
    EXPECT_EQ(original.shareCount(), 2u);
    EXPECT_EQ(copy.capacity(), 12u);
    EXPECT_EQ(copy.length(), 12u);
    EXPECT_EQ(blocksTaken(), 1u);
}

TEST_F(StringStorage, CopyOfInlineIsIndependent) {
    const BasicString original(u"abc");
    BasicString copy(original);
    EXPECT_NE(copy.c_str(), original.c_str());
    copy.append(u"d");
    EXPECT_EQ(text(original), u"abc");
    EXPECT_EQ(text(copy), u"abcd");
}

TEST_F(StringStorage, MoveTakesStorageAndEmptiesSource) {
    for (std::size_t length : {3u, 5u, 20u}) {
        SCOPED_TRACE(length);
        BasicString source = make(letters(length));
        // The address is noted before the move, as the source gives up its block then. It stays
        // null for inline texts, whose units lie inside the object and cannot keep their address.
        const char16_t* heapUnits = source.isHeap() ? source.c_str() : nullptr;
        const BasicString target(std::move(source));
        EXPECT_EQ(text(target), letters(length));
        if (heapUnits) {
            EXPECT_EQ(target.c_str(), heapUnits);
        }
        EXPECT_TRUE(source.empty());  // the moved-from state is defined: empty inline
        EXPECT_FALSE(source.isHeap());
        EXPECT_EQ(sixthUnit(source), 5);
    }
}

TEST_F(StringStorage, CopyAssignReleasesOwnBlockAndShares) {
    BasicString target = make(letters(10));
    const BasicString source = make(letters(30));
    EXPECT_EQ(blocksTaken(), 2u);
    target = source;
    EXPECT_EQ(blocksTaken(), 1u) << "the target's old block must be freed";
    EXPECT_EQ(target.c_str(), source.c_str());
    EXPECT_EQ(source.shareCount(), 2u);
    EXPECT_EQ(target.capacity(), 30u);
}

TEST_F(StringStorage, CopyAssignBetweenSharersKeepsTheBlock) {
    const BasicString source = make(letters(10));
    BasicString target(source);
    // Both sides already hold the same block, so the release of the old share and the new share
    // must cancel out. The count has to end at 2, and the block must not be freed in between.
    target = source;
    EXPECT_EQ(source.shareCount(), 2u);
    EXPECT_EQ(text(target), letters(10));
}

TEST_F(StringStorage, CopyAssignInlineOverHeap) {
    BasicString target = make(letters(10));
    const BasicString source(u"xy");
    target = source;
    EXPECT_FALSE(target.isHeap());
    EXPECT_EQ(text(target), u"xy");
    EXPECT_EQ(blocksTaken(), 0u);
}

TEST_F(StringStorage, MoveAssignReleasesOwnBlock) {
    BasicString target = make(letters(10));
    BasicString source = make(letters(8));
    const char16_t* units = source.c_str();
    // The target's block of 10 is freed and the source's block of 8 changes hands, so one of the
    // two blocks remains.
    target = std::move(source);
    EXPECT_EQ(blocksTaken(), 1u);
    EXPECT_EQ(target.c_str(), units);
    EXPECT_TRUE(source.empty());
}

TEST_F(StringStorage, SelfAssignmentChangesNothing) {
    for (std::size_t length : {0u, 4u, 5u, 9u}) {
        for (bool shared : {false, true}) {  // a sole owner would free its block
            SCOPED_TRACE(testing::Message() << length << (shared ? " shared" : ""));
            BasicString s = make(letters(length));
            BasicString sharer;
            if (shared) sharer = s;
            const Snapshot before(s);
            // A second name for s, so that both assignments have the same object on either side. A
            // move normally empties its source; here that would wipe the text, and releasing the
            // old block first would free the units still to be read.
            BasicString& alias = s;
            s = alias;
            EXPECT_EQ(Snapshot(s), before);
            s = std::move(alias);
            EXPECT_EQ(Snapshot(s), before);
        }
    }
}

TEST_F(StringStorage, AssignFromOwnText) {
    BasicString s = make(letters(12));
    // The pointer leads into the string that is being assigned to. The new text must be built
    // before the old storage is released or overwritten, both for a block and for inline units,
    // where source and target overlap.
    s = s.c_str() + 3;
    EXPECT_EQ(text(s), letters(12).substr(3));
    BasicString small(u"abcd");
    small = small.c_str() + 1;
    EXPECT_EQ(text(small), u"bcd");
}

TEST_F(StringStorage, DestructionFreesTheLastSharer) {
    {
        BasicString a = make(letters(16));
        {
            const BasicString b(a);
            // Copied from a copy, which must raise the count of the same block to 3. When the
            // inner scope ends, two owners leave and the block must survive for a.
            const BasicString c(b);
            EXPECT_EQ(a.shareCount(), 3u);
        }
        EXPECT_EQ(a.shareCount(), 1u);
        EXPECT_EQ(blocksTaken(), 1u);
    }
    EXPECT_EQ(blocksTaken(), 0u);
}

TEST_F(StringStorage, ConcurrentSharingKeepsTheCountExact) {
    const BasicString shared = make(letters(50));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                BasicString copy(shared);
                BasicString other;
                other = copy;
                // This happens in 313 of a thread's 20000 rounds. The string is one of several
                // owners at that moment, so it gives up its share and takes a block of its own,
                // which mixes detaching and freeing with the plain counting of the other threads.
                if (i % 64 == 0) other.append(u"!");  // detaches from the shared block
            }
        });
    }
    // The threads use the string by reference, so they must end before it does. The count is exact
    // only after that too, when all their copies are gone; a single lost update would leave it off
    // 1.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(shared.shareCount(), 1u);
    EXPECT_EQ(text(shared), letters(50));
    EXPECT_EQ(blocksTaken(), 1u);
}

TEST_F(StringStorage, HashAndOrderingFollowTheText) {
    const BasicString a = make(letters(8));
    const BasicString b = make(letters(8));
    // The two strings are built separately and own different blocks, so equality and hash must
    // come from the units and not from the address.
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<BasicString>{}(a), std::hash<BasicString>{}(b));
    EXPECT_LT(BasicString(u"ab"), BasicString(u"abc"));
}

}  // namespace
}  // namespace orsa_test
