// The shared connection point carrying the control-event interface in place of the
// property events: which sinks it takes, how it fires, and that it holds its owner.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ConnectionPoint.h"
#include "quent/form_control.h"
#include "support/ComFakes.h"

using namespace drafel;
using testing_support::CountingOuter;
using testing_support::RecordingSink;

namespace {

// Answers as told and notes the owner's count while it runs.
class EventSink : public com::ComObjectRoot, public IControlEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<EventSink, IControlEvents>(), com::endOfMap()};
        return map;
    }
    // The owner's count is sampled inside the call because the extra hold is gone once the point's
    // fireEvent has returned.
    bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>&) override {
        events.push_back(eventIndex);
        if (owner) ownerCounts.push_back(owner->count);
        return answer;
    }
    // What fireEvent returns: true means that this sink took the event.
    bool answer = false;
    std::vector<std::int32_t> events;
    std::vector<ULONG> ownerCounts;
    // Borrowed, not counted; while it is null no owner counts are noted.
    CountingOuter* owner = nullptr;
};

TEST(ControlEventPoint, TakesOnlyItsInterfaceAndFiresWhileHoldingItsOwner) {
    CountingOuter owner;
    auto* quiet = com::makeObject<EventSink>();
    auto* taker = com::makeObject<EventSink>();
    auto* property = com::makeObject<RecordingSink>();
    taker->answer = true;
    taker->owner = &owner;
    {
        ConnectionPoint point(&owner, nullptr, IControlEvents::iid);
        GUID carried{};
        point.GetConnectionInterface(&carried);
        EXPECT_EQ(carried, IControlEvents::iid);
        std::uint32_t cookie = 0;
        // The recording sink does not answer IControlEvents, so the point refuses it and the quiet
        // sink below becomes the first one advised.
        EXPECT_EQ(point.Advise(property, &cookie), CONNECT_E_CANNOTCONNECT);
        ASSERT_EQ(point.Advise(quiet, &cookie), S_OK);
        EXPECT_FALSE(point.fireEvent(1, {})) << "no sink took it";
        ASSERT_EQ(point.Advise(taker, &cookie), S_OK);
        // The quiet sink still answers false, but one sink that answers true is enough for the
        // whole call to return true.
        EXPECT_TRUE(point.fireEvent(0, {}));
        EXPECT_EQ(quiet->events, (std::vector<std::int32_t>{1, 0}));
        // The test's own reference and the one taken for the duration of the call make 2; the next
        // line sees the count back at 1.
        EXPECT_EQ(taker->ownerCounts, std::vector<ULONG>{2}) << "the owner is held while the sinks run";
        EXPECT_EQ(owner.count, 1u);

        // The advised sinks implement only the control events, so property notifications must not
        // reach them.
        point.firePropertyChanged(3);
        point.fireChanged();
        EXPECT_TRUE(property->ownLog.empty());
        // The slots hold sinks accepted for the current interface, so changing it now would make
        // the point call them through the wrong one.
        EXPECT_FALSE(point.setSinkInterface(IItemPropertyEvents::iid)) << "not while sinks are advised";
    }
    EXPECT_EQ(quiet->Release(), 0u);
    EXPECT_EQ(taker->Release(), 0u);
    EXPECT_EQ(property->Release(), 0u);
}

TEST(ControlEventPoint, APropertyPointFiresNoScriptEvents) {
    CountingOuter owner;
    auto* sink = com::makeObject<RecordingSink>();
    {
        ConnectionPoint point(&owner, nullptr);
        EXPECT_TRUE(point.setSinkInterface(IItemPropertyEvents::iid)) << "an empty point may choose";
        std::uint32_t cookie = 0;
        ASSERT_EQ(point.Advise(sink, &cookie), S_OK);
        // The reverse case: a property sink is advised, yet a control event finds no taker, leaves
        // the sink's log empty and keeps no reference to the owner.
        EXPECT_FALSE(point.fireEvent(0, {}));
        EXPECT_TRUE(sink->ownLog.empty());
        EXPECT_EQ(owner.count, 1u);
    }
    EXPECT_EQ(sink->Release(), 0u);
}

}  // namespace
