// The module's process-wide switch: found as a service, off at start, read and set
// by whoever holds it, from any thread, under its own mutex.
#include <thread>
#include <vector>

#include "../control/flowchart/ControlFixture.h"
#include "services/boolean_switch.h"
#include "support/ComFakes.h"

namespace drafel::testing {
namespace {

class BooleanSwitchServiceTest : public ControlFixture {
  protected:
    // Looks the service up anew on each call, which lets a test compare the results and see
    // whether they are the same object.
    IBooleanSwitch* service() { return static_cast<IBooleanSwitch*>(process->getService(IBooleanSwitch::iid)); }
};

TEST_F(BooleanSwitchServiceTest, IsAServiceThatStartsOffAndKeepsWhatIsSet) {
    IBooleanSwitch* first = service();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->getValue());
    first->setValue(true);
    EXPECT_EQ(service(), first) << "one object for the process";
    EXPECT_TRUE(service()->getValue());
    // Switched off again, since the switch is shared across the process.
    first->setValue(false);
    EXPECT_FALSE(first->getValue());
}

TEST_F(BooleanSwitchServiceTest, OffersItsMutexAndExistsOnlyInsideAnOuterObject) {
    void* mutex = nullptr;
    ASSERT_EQ(service()->QueryInterface(tavo::IMutexImpl::iid, &mutex), S_OK);
    auto* lock = static_cast<tavo::IMutexImpl*>(mutex);
    lock->lock();
    lock->unlock();
    // The query added a reference, given back after the mutex has been unlocked.
    lock->Release();

    // Starts as a non-null value, so finding null afterwards proves that the failed creation
    // cleared it.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(findClassEntry(clsid::kBooleanSwitchService)->createInstance(nullptr, IUnknown::iid, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
}

TEST_F(BooleanSwitchServiceTest, ThreadsSetAndReadItWhileAnotherHoldsNoLock) {
    IBooleanSwitch* shared = service();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([shared, t] {
            for (int i = 0; i < 2000; ++i) {
                // For the same i, even and odd threads write opposite values, so the writes really
                // conflict.
                shared->setValue((i + t) % 2 == 0);
                (void)shared->getValue();
            }
        });
    for (auto& thread : threads) thread.join();
    // The last write of the threads depends on timing, so a known value is set after the join
    // before checking.
    shared->setValue(true);
    EXPECT_TRUE(shared->getValue());
}

}  // namespace
}  // namespace drafel::testing
