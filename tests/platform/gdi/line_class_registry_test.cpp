// The line class registry service: what it keeps, hands out and lets go.
#include <gtest/gtest.h>

#include "memra/memra.h"
#include "platform/catalog.h"
#include "services/line_class_registry.h"
#include "tavo/interface_ptr.h"

namespace gdi_test {
namespace {

// The two ids differ in their last digit alone, so a look-up that compared just the leading fields
// would mix them up.
constexpr GUID kFirstId = com::guid("0D7C58C1-2F6B-4E1A-9E0B-6A0C7C1E0001");
constexpr GUID kSecondId = com::guid("0D7C58C1-2F6B-4E1A-9E0B-6A0C7C1E0002");

// A line class that says when it is destroyed and can refuse to describe itself.
class ProbeLineClass : public com::ComObjectRoot, public ILineClass {
  public:
    // The flag behind destroyed must outlive the probe, since the destructor writes through it.
    ProbeLineClass(const GUID& id, bool* destroyed, HRESULT describeResult = S_OK)
        : id_(id), destroyed_(destroyed), describeResult_(describeResult) {}
    // The flag is set here and nowhere cleared, so one flag serves one probe in a test.
    ~ProbeLineClass() override { *destroyed_ = true; }

    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ProbeLineClass, ILineClass>(), com::endOfMap()};
        return map;
    }
    // The id is filled in even when the result is a failure. A registry that ignored the result
    // would therefore still have an id to file the class under, and the refusal test would notice.
    HRESULT describe(LineClassDescription& out) override {
        out.classId = id_;
        return describeResult_;
    }
    HRESULT drawSample(std::int32_t, pixan::_VDC, const tavo::Rect*, std::int32_t, std::int32_t, COLORREF,
                       std::int32_t) override {
        return S_OK;
    }

  private:
    GUID id_;
    bool* destroyed_;
    HRESULT describeResult_;
};

using ProbePtr = tavo::InterfacePtr<ILineClass>;

// The probes' flags live in the fixture, since the registry may destroy a probe as
// late as TearDown, when the process goes.
class LineClassRegistry : public ::testing::Test {
  protected:
    // The block count is taken before the process exists, so that all it allocates must be gone
    // again by TearDown. The registry pointer is borrowed from the process and is not released
    // here.
    void SetUp() override {
        blocksAtStart_ = memra::liveBlocks();
        process_ = platform::createStandardProcess(false);
        registry_ = static_cast<ILineClassRegistry*>(process_->getService(ILineClassRegistry::iid));
        ASSERT_NE(registry_, nullptr);
    }
    void TearDown() override {
        process_.reset();  // the registry goes with the process and lets its classes go
        EXPECT_EQ(memra::liveBlocks(), blocksAtStart_) << "a line class outlived the registry";
    }

    // The returned pointer takes over the new object's first reference. Used as a temporary in a
    // call, it lets go at the end of that statement. n picks the flag and must be 0 or 1.
    ProbePtr probe(int n, const GUID& id, HRESULT describeResult = S_OK) {
        return ProbePtr::adopt(com::makeObject<ProbeLineClass>(id, &destroyed[n], describeResult));
    }
    // The result code is dropped, so a failed look-up shows as an empty pointer.
    ProbePtr find(const GUID& id) {
        ProbePtr found;
        registry_->findLineClass(id, found.put());
        return found;
    }

    bool destroyed[2] = {false, false};
    std::unique_ptr<TIKO_Process> process_;
    ILineClassRegistry* registry_ = nullptr;
    std::size_t blocksAtStart_ = 0;
};

TEST_F(LineClassRegistry, StartsEmpty) {
    EXPECT_EQ(registry_->count(), 0u);
    ProbePtr stale = probe(0, kFirstId);
    // A plain copy that holds no reference: it starts non-null so that the check for null proves
    // the registry wrote to it, while stale still owns the probe.
    ILineClass* out = stale.get();
    EXPECT_EQ(registry_->findLineClass(kFirstId, &out), E_FAIL);
    EXPECT_EQ(out, nullptr) << "a failed look-up must clear the out pointer";
}

TEST_F(LineClassRegistry, KeepsItsOwnReference) {
    EXPECT_EQ(registry_->registerLineClass(probe(0, kFirstId).get()), S_OK);
    EXPECT_FALSE(destroyed[0]) << "the registry must hold the class once the caller lets go";
    ProbePtr found = find(kFirstId);
    ASSERT_TRUE(found);
    // If the look-up had passed on the registry's own reference, this release would destroy the
    // probe.
    found.reset();
    EXPECT_FALSE(destroyed[0]) << "findLineClass hands out a reference of its own";
    // The borrowed registry pointer is dead from here on. TearDown's own reset then finds nothing
    // to do.
    process_.reset();
    EXPECT_TRUE(destroyed[0]);
}

TEST_F(LineClassRegistry, FindsByTheDescribedIdAndListsInOrder) {
    // The second id goes in first, so a list sorted by id would fail the check that index 0 holds
    // kSecondId.
    registry_->registerLineClass(probe(1, kSecondId).get());
    registry_->registerLineClass(probe(0, kFirstId).get());

    LineClassDescription d;
    ProbePtr first = find(kFirstId);
    ASSERT_TRUE(first);
    first->describe(d);
    EXPECT_EQ(d.classId, kFirstId);

    ASSERT_EQ(registry_->count(), 2u);
    ProbePtr atZero, atOne, pastEnd;
    EXPECT_EQ(registry_->at(0, atZero.put()), S_OK);
    EXPECT_EQ(registry_->at(1, atOne.put()), S_OK);
    // An index equal to the count is already out of range.
    EXPECT_EQ(registry_->at(2, pastEnd.put()), E_INVALIDARG);
    EXPECT_FALSE(pastEnd);
    atZero->describe(d);
    EXPECT_EQ(d.classId, kSecondId);
    EXPECT_EQ(atOne.get(), first.get());
}

TEST_F(LineClassRegistry, SameIdAgainReplacesAndReleasesTheOldClass) {
    registry_->registerLineClass(probe(0, kFirstId).get());
    ProbePtr replacement = probe(1, kFirstId);
    EXPECT_EQ(registry_->registerLineClass(replacement.get()), S_OK);
    // The old class goes during the registration itself, not at the next revoke or at the end of
    // the process.
    EXPECT_TRUE(destroyed[0]);
    EXPECT_EQ(registry_->count(), 1u);
    EXPECT_EQ(find(kFirstId).get(), replacement.get());

    EXPECT_EQ(registry_->registerLineClass(replacement.get()), S_OK) << "the same object again";
    // Until here the test holds a reference too, which would hide one release too many by the
    // registry.
    replacement.reset();
    EXPECT_FALSE(destroyed[1]) << "registering twice must still leave the registry one reference";
    EXPECT_EQ(registry_->revokeLineClass(kFirstId), S_OK);
    EXPECT_TRUE(destroyed[1]) << "... and no more than one";
}

TEST_F(LineClassRegistry, RefusesNullAndClassesThatCannotDescribeThemselves) {
    EXPECT_EQ(registry_->registerLineClass(nullptr), E_POINTER);
    // The probe's own error code comes back unchanged.
    EXPECT_EQ(registry_->registerLineClass(probe(0, kFirstId, E_UNEXPECTED).get()), E_UNEXPECTED);
    EXPECT_TRUE(destroyed[0]) << "a refused class must not be kept";
    EXPECT_EQ(registry_->count(), 0u);
    // Nothing is registered at this point, yet the answer is E_POINTER and not E_FAIL: the out
    // pointer is checked before the look-up, and likewise before the index below.
    EXPECT_EQ(registry_->findLineClass(kFirstId, nullptr), E_POINTER);
    EXPECT_EQ(registry_->at(0, nullptr), E_POINTER);
}

TEST_F(LineClassRegistry, RevokeLetsTheClassGo) {
    registry_->registerLineClass(probe(0, kFirstId).get());
    registry_->registerLineClass(probe(1, kSecondId).get());
    EXPECT_EQ(registry_->revokeLineClass(kFirstId), S_OK);
    EXPECT_TRUE(destroyed[0]);
    EXPECT_FALSE(destroyed[1]);
    // Revoking an absent id is a success code, so a caller that tests with SUCCEEDED does not see
    // it as an error.
    EXPECT_EQ(registry_->revokeLineClass(kFirstId), S_FALSE);
    EXPECT_FALSE(find(kFirstId));
    EXPECT_EQ(registry_->count(), 1u);
}

}  // namespace
}  // namespace gdi_test
