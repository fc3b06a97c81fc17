// The shared connection point: advising, firing in slot order, growing past the
// four inline slots, and releasing its sinks.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ConnectionPoint.h"
#include "memra/memra.h"
#include "support/ComFakes.h"

using namespace drafel;
using testing_support::CountingOuter;
using testing_support::RecordingSink;
using testing_support::refCount;

namespace {

// Drives a ConnectionPoint with recording sinks and checks it through a log the sinks share, their
// reference counts and the number of live memory blocks. Sinks creates n sinks with one reference
// each, and its destructor expects that reference to be the last one. A test that uses it
// therefore declares it before the point, so that the point is destroyed first and has given up
// its own references by then.
struct Sinks {
    std::vector<std::string> log;
    std::vector<RecordingSink*> all;
    explicit Sinks(int n) {
        for (int i = 0; i < n; ++i) {
            auto* s = com::makeObject<RecordingSink>();
            s->name = 's' + std::to_string(i);
            // One log for all sinks makes the order of calls across sinks visible, not just the
            // calls each sink got.
            s->log = &log;
            all.push_back(s);
        }
    }
    ~Sinks() {
        for (auto* s : all) EXPECT_EQ(s->Release(), 0u);
    }
};

TEST(ConnectionPoint, FiresEveryOperationToTheSinksInSlotOrder) {
    CountingOuter owner;
    Sinks sinks(3);
    {
        ConnectionPoint point(&owner, nullptr);
        std::uint32_t cookies[3];
        for (int i = 0; i < 3; ++i) ASSERT_EQ(point.Advise(sinks.all[i], &cookies[i]), S_OK);
        // Emptying the middle slot leaves a gap that every fire must pass over, so only s0 and s2
        // appear in the log below.
        EXPECT_EQ(point.Unadvise(cookies[1]), S_OK);
        point.firePropertyChanged(7);
        point.fireOwnPropertyChanged(4);
        point.fireChanged();
        EXPECT_EQ(sinks.log, (std::vector<std::string>{"s0 changed 7", "s2 changed 7", "s0 state 4", "s2 state 4",
                                                       "s0 all", "s2 all"}));
        EXPECT_EQ(refCount(sinks.all[0]), 2u) << "an advised sink is held";
        EXPECT_EQ(refCount(sinks.all[1]), 1u) << "an unadvised sink is released";
        // A freed slot is taken again by the next sink.
        std::uint32_t again = 0;
        ASSERT_EQ(point.Advise(sinks.all[1], &again), S_OK);
        // The cookie belongs to the slot, so a cookie ended by Unadvise becomes valid again for
        // whichever sink takes the slot next.
        EXPECT_EQ(again, cookies[1]);
    }
    for (auto* s : sinks.all) EXPECT_EQ(refCount(s), 1u) << "destruction releases every sink";
    EXPECT_EQ(owner.count, 1u) << "the point's own references go to the owner and are balanced";
}

TEST(ConnectionPoint, MovesToTheHeapPastFourSinksAndNeverShrinks) {
    CountingOuter owner;
    Sinks sinks(6);
    // Taken once the sinks exist, so that their own memory does not count as the point's.
    std::size_t blocks = memra::liveBlocks();
    {
        ConnectionPoint point(&owner, nullptr);
        std::vector<std::uint32_t> cookies(6);
        for (int i = 0; i < 4; ++i) point.Advise(sinks.all[i], &cookies[i]);
        EXPECT_EQ(point.capacity(), 4u);
        EXPECT_EQ(memra::liveBlocks(), blocks) << "four sinks fit inside the object";
        for (int i = 4; i < 6; ++i) point.Advise(sinks.all[i], &cookies[i]);
        // The fifth sink outgrows the four inline slots; the capacity doubles from 4 to 8, which
        // also holds the sixth.
        EXPECT_EQ(point.capacity(), 8u);
        for (auto c : cookies) point.Unadvise(c);
        EXPECT_EQ(point.capacity(), 8u);
        EXPECT_EQ(point.sinkCount(), 0u);
    }
    EXPECT_EQ(memra::liveBlocks(), blocks);
}

TEST(ConnectionPoint, RefusesBadAdvisesAndCookies) {
    CountingOuter owner;
    ConnectionPoint point(&owner, nullptr);
    // Starts at 99 so that the 0 expected below must have been written by a refused Advise.
    std::uint32_t cookie = 99;
    EXPECT_EQ(point.Advise(nullptr, &cookie), E_POINTER);
    CountingOuter notASink;  // answers only IUnknown
    EXPECT_EQ(point.Advise(&notASink, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    for (std::uint32_t bad : {0u, 1u, 5u, 1000u}) EXPECT_EQ(point.Unadvise(bad), CONNECT_E_NOCONNECTION);
    GUID iid{};
    EXPECT_EQ(point.GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IItemPropertyEvents::iid);
}

TEST(ConnectionPoint, EnumeratesASnapshotOfItsConnections) {
    CountingOuter owner;
    Sinks sinks(2);
    ConnectionPoint point(&owner, nullptr);
    std::uint32_t c0, c1;
    point.Advise(sinks.all[0], &c0);
    point.Advise(sinks.all[1], &c1);
    IEnumConnections* connections = nullptr;
    ASSERT_EQ(point.EnumConnections(&connections), S_OK);
    // The enumerator already exists, so it must still report this connection although the point
    // has dropped it.
    point.Unadvise(c0);
    CONNECTDATA data[3] = {};
    std::uint32_t fetched = 0;
    // Asking for 3 when 2 are left gives S_FALSE but still fills two entries; fetched says how
    // many are valid.
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].cookie, c0);
    EXPECT_EQ(data[1].cookie, c1);
    // Each fetched entry carries a reference that the caller must release. Without these calls
    // sink 0 would not return to the single reference held by Sinks.
    data[0].sink->Release();
    data[1].sink->Release();
    connections->Release();
    EXPECT_EQ(refCount(sinks.all[0]), 1u);
}

}  // namespace
