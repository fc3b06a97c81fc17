// Which interfaces an item answers, and with which pointers.
#include <gtest/gtest.h>

#include "com/connection_point.h"
#include "tavo/interface_ptr.h"

#include "../fakes/TestItem.h"

namespace drafel::testing {
namespace {

// Checks the COM identity of a test item made on its own, without process or model. SetUp creates
// it and holds one reference, and query asks for an id and returns the bare pointer for
// comparison, or null when the id is refused.
class ItemIdentityTest : public ::testing::Test {
  protected:
    tavo::InterfacePtr<IUnknown> item;

    void SetUp() override { ASSERT_EQ(com::createInstance<TestItem>(nullptr, IUnknown::iid, item.putVoid()), S_OK); }

    void* query(const GUID& iid) {
        void* out = nullptr;
        if (FAILED(item->QueryInterface(iid, &out))) return nullptr;
        // The reference is given back at once, so callers get an uncounted pointer. It stays valid
        // because the fixture still holds the item.
        static_cast<IUnknown*>(out)->Release();
        return out;
    }
};

TEST_F(ItemIdentityTest, BothIdsOfTheMainInterfaceGiveTheSamePointer) {
    void* full = query(ISchemaItem::iid);
    // Without this check two refused ids would compare equal as null.
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(query(ISchemaItem::coreIid), full);
}

TEST_F(ItemIdentityTest, ThePrimaryInterfaceIsTheObjectItself) {
    auto* base = static_cast<ISchemaItemBase*>(query(ISchemaItemBase::iid));
    ASSERT_NE(base, nullptr);
    SchemaItem* object = SchemaItem::fromBase(base);
    EXPECT_EQ(static_cast<ISchemaItem*>(object), query(ISchemaItem::iid));
    // The primary base must lie at offset zero, so that its address and the object's are the same.
    EXPECT_EQ(static_cast<void*>(static_cast<ISchemaItemBase*>(object)), static_cast<void*>(object));
}

TEST_F(ItemIdentityTest, EveryInterfaceOfTheBaseIsAnswered) {
    const GUID ids[] = {IListStreamPersist::iid, IPropertyProvider::iid, IItemContentLayout::iid,
                        IFormatTransfer::iid,    IComparable::iid,       IDifferenceLister::iid,
                        IStandardTextList::iid,  IConnectionPointContainer::iid, IItemModelBinding::iid,
                        IItemEventHandlers::iid, IItemRedraw::iid,       kTestItemCategory};
    // Only a non-null answer is checked here, not which pointer comes back.
    for (const GUID& id : ids) EXPECT_NE(query(id), nullptr);
}

}  // namespace
}  // namespace drafel::testing
