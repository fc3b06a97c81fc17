// The owner interface's one implementation, and the texts and exceptions of failed
// printer operations.
#include <gtest/gtest.h>

#include <memory>

#include "../../support/ComFakes.h"
#include "foundation/ErrorTexts.h"
#include "foundation/OwnedObject.h"
#include "platform/catalog.h"
#include "quent/form_exceptions.h"
#include "services/standard_texts.h"
#include "tavo/os_detail.h"

namespace drafel::testing {
namespace {

using testing_support::refCount;

// Fills in the IUnknown methods so that OwnedObject can be instantiated. Its count is fixed at 1
// because the test keeps the object on the stack, where Release must not delete it.
class Owned final : public OwnedObject {
  public:
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
};

TEST(OwnedObjectTest, SettingTheOwnerItHasKeepsItAliveAndGettingItCountsNothing) {
    testing_support::CountingOuter owner;
    {
        // The inner scope ends this object's life before the last count is read.
        Owned owned;
        owned.setOwner(&owner);
        // The count starts at 1 for the test's own hold, and setOwner adds one.
        EXPECT_EQ(owner.count.load(), 2u);
        // The count goes 2, 3, 2. With the release first, an owner that nobody else held would be
        // gone before it was taken again.
        owned.setOwner(owned.getOwner());
        EXPECT_EQ(owner.count.load(), 2u) << "taken before the old one is let go";
        EXPECT_EQ(owned.getOwner(), &owner);
        EXPECT_EQ(owned.getOwner(), &owner);
        EXPECT_EQ(owner.count.load(), 2u);
        owned.setOwner(nullptr);
        EXPECT_EQ(owner.count.load(), 1u);
        EXPECT_EQ(owned.getOwner(), nullptr);
        // Gives the destructor a reference to release: 1 becomes 2 here and falls back to 1 at the
        // closing brace.
        owned.setOwner(&owner);
    }
    EXPECT_EQ(owner.count.load(), 1u) << "the owner goes with the object";
}

TEST(ErrorTextsTest, APrintExceptionForCode5CarriesTheSystemsTextItsKindAndCategory3) {
    const quent::PrintException error(osErrorText(5));
    EXPECT_EQ(orsa::toUtf8(error.text()), orsa::toUtf8(tavo::os_detail(5, 0)));
    // Two empty texts would also pass the comparison above.
    EXPECT_FALSE(error.text().empty());
    EXPECT_EQ(error.id(), com::guid("9CE92D0D-665D-4445-A334-2C74DB811A35"));
    EXPECT_EQ(error.secondId(), com::guid("DC462B67-5A44-43EA-BCC7-06664710AC71"));
    EXPECT_EQ(error.categories(), tavo::Exception::categoryOf(3));
    EXPECT_EQ(error.inner(), nullptr);
    EXPECT_TRUE(osErrorText(987654).empty()) << "a code without a system text";
}

TEST(ErrorTextsTest, ThePrintErrorTextIsTheStandardTextNumber51) {
    auto process = platform::createStandardProcess();
    // Empty before setText, so the text read later can only come from entry 51.
    EXPECT_TRUE(printErrorText().empty());
    platform::StandardTexts::of(*process)->setText(51, orsa::BasicString(u"Printer error"));
    EXPECT_EQ(orsa::toUtf8(printErrorText()), "Printer error");
    process.reset();
    // With no current process there is no text table to ask, and the answer must be an empty text,
    // not a failure.
    tavo::set_current_process(nullptr);
    EXPECT_TRUE(printErrorText().empty()) << "no process, no texts";
}

}  // namespace
}  // namespace drafel::testing
