// The item's one connection point for IItemPropertyEvents.
#include <vector>

#include "services/item_property_events.h"

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// A listener that records the property codes it hears.
class Listener : public com::ComObjectRoot, public IItemPropertyEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Listener, IItemPropertyEvents>(), com::endOfMap()};
        return map;
    }
    std::vector<std::int32_t> changed;
    void onPropertyChanged(std::int32_t code) override { changed.push_back(code); }
    void onPropertyStateChanged(std::int32_t) override {}
    void onPropertiesChanged() override {}
    void onPropertyRefresh(std::int32_t) override {}
};

class ItemSinksTest : public ItemFixture {
  protected:
    // The item pointer must be declared before the holder. Members are initialised in declaration
    // order, so in the other order its null initialiser would wipe out the value newUnboundItem
    // has just written.
    ItemSinksTest() : holder(newUnboundItem(item)) {}
    SchemaItem* item = nullptr;
    tavo::InterfacePtr<IUnknown> holder;

    tavo::InterfacePtr<IConnectionPoint> point() {
        tavo::InterfacePtr<IConnectionPoint> found;
        EXPECT_EQ(item->FindConnectionPoint(IItemPropertyEvents::iid, found.put()), S_OK);
        return found;
    }
};

TEST_F(ItemSinksTest, OnlyThePropertyEventsPointIsFound) {
    tavo::InterfacePtr<IConnectionPoint> none;
    EXPECT_EQ(item->FindConnectionPoint(IUnknown::iid, none.put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(none);
    auto found = point();
    ASSERT_TRUE(found);
    // The point handed out is the item's own one, not a copy, so advising through it reaches the
    // sinks the item fires to.
    EXPECT_EQ(found.get(), static_cast<IConnectionPoint*>(&item->connectionPoint()));
    tavo::InterfacePtr<IConnectionPointContainer> container;
    EXPECT_EQ(found->GetConnectionPointContainer(container.put()), S_OK);
    EXPECT_EQ(container.get(), static_cast<IConnectionPointContainer*>(item));
}

TEST_F(ItemSinksTest, TheEnumerationHoldsTheOnePoint) {
    tavo::InterfacePtr<IEnumConnectionPoints> points;
    ASSERT_EQ(item->EnumConnectionPoints(points.put()), S_OK);
    IConnectionPoint* got[2] = {};
    // Starts at a wrong value, so a call that fails to write the count is noticed.
    std::uint32_t fetched = 9;
    // Two are asked for and one exists, so the call reports S_FALSE and still delivers one.
    EXPECT_EQ(points->Next(2, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(got[0], static_cast<IConnectionPoint*>(&item->connectionPoint()));
    // Next hands out counted references, so each one fetched has to be released by the caller.
    got[0]->Release();
    EXPECT_EQ(points->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    tavo::InterfacePtr<IEnumConnectionPoints> copy;
    // A clone starts at the position of its source. Without the reset it would start at the end,
    // and the fetch below would give S_FALSE.
    ASSERT_EQ(points->Reset(), S_OK);
    ASSERT_EQ(points->Clone(copy.put()), S_OK);
    EXPECT_EQ(copy->Next(1, got, &fetched), S_OK);
    got[0]->Release();
}

TEST_F(ItemSinksTest, FiveListenersMoveToTheHeapAndAllHear) {
    auto found = point();
    std::vector<tavo::InterfacePtr<IUnknown>> listeners;
    std::vector<Listener*> raw;
    for (int i = 0; i < 5; ++i) {
        Listener* listener = com::makeObject<Listener>();
        listeners.push_back(tavo::InterfacePtr<IUnknown>::adopt(static_cast<IItemPropertyEvents*>(listener)));
        raw.push_back(listener);
        std::uint32_t cookie = 0;
        ASSERT_EQ(found->Advise(listeners.back().get(), &cookie), S_OK);
    }
    // Room for more than four shows that the store grew to take the fifth listener.
    EXPECT_GT(item->connectionPoint().capacity(), 4u);
    item->connectionPoint().firePropertyChanged(3);
    // Comparing the whole list also proves that each listener heard the code exactly once.
    for (Listener* listener : raw) EXPECT_EQ(listener->changed, std::vector<std::int32_t>{3});
}

TEST_F(ItemSinksTest, TheItemReleasesItsSinksWhenItGoes) {
    Listener* listener = com::makeObject<Listener>();
    tavo::InterfacePtr<IUnknown> kept = tavo::InterfacePtr<IUnknown>::adopt(static_cast<IItemPropertyEvents*>(listener));
    std::uint32_t cookie = 0;
    // The temporary point is released at the end of this statement, so it adds nothing to the
    // counts read below. The cookie is not used: the sink is left connected on purpose, for the
    // item to release.
    ASSERT_EQ(point()->Advise(kept.get(), &cookie), S_OK);
    // Release returns the remaining count, so this pair reads the count without changing it.
    kept->AddRef();
    EXPECT_EQ(kept->Release(), 2u);  // ours and the item's
    // This drops the last reference to the item, and the raw item pointer must not be used
    // afterwards.
    holder.reset();
    kept->AddRef();
    EXPECT_EQ(kept->Release(), 1u);
}

}  // namespace
}  // namespace drafel::testing
