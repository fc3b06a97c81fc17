// The provider as the platform reaches it: by class id and by its categories once the
// module is loaded, plain or aggregated.
#include <gtest/gtest.h>

#include "module/ClassList.h"
#include "foundation/Module.h"
#include "module/ModuleMain.h"
#include "items/TypeImagesProvider.h"
#include "platform/catalog.h"
#include "support/ComFakes.h"
#include "tavo/script_context.h"
#include "tavo/value_objects.h"

using namespace drafel;

namespace {

// Loads the module into a fresh standard process for each test and then reaches the provider
// through that process alone: by category search, by plain creation and by aggregation. Set-up and
// tear-down mirror each other, with the attach and the load message on one side and the unload
// message and the detach on the other. The global moduleVirtualGdi is saved, set to null for the
// test and put back at the end, so one test's value does not reach the next.
class RegisteredClassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedGdi_ = moduleVirtualGdi;
        moduleVirtualGdi = nullptr;
        process_ = platform::createStandardProcess();
        processAttach();
        moduleMain(process_.get(), &registrar_, kLoadModule);
    }
    void TearDown() override {
        // The unload message needs the process and the registrar, so it goes out before process_
        // is reset; the other order would pass null.
        moduleMain(process_.get(), &registrar_, kUnloadModule);
        process_.reset();
        tavo::set_current_process(nullptr);
        processDetach();
        moduleVirtualGdi = savedGdi_;
    }

    std::unique_ptr<TIKO_Process> process_;
    TIKO_ClassRegistrar registrar_;
    IVirtualGdi* savedGdi_ = nullptr;
};

std::int32_t cellIndexOf(IUnknown* picture) {
    auto cell = tavo::queryInterface<IStripCell>(picture);
    // An object that is no cell gives -2, which matches neither expected index, so it cannot pass
    // for cell 0.
    return cell ? cell->getCellIndex() : -2;
}

TEST_F(RegisteredClassTest, IsFoundUnderBothCategories) {
    for (const GUID& category : {ITypePictureStrip::iid, kTypePicturesIid}) {
        std::vector<GUID> found;
        process_->findClasses(found, category);
        EXPECT_EQ(found, std::vector<GUID>{clsid::kTypeImagesProvider});
    }
}

TEST_F(RegisteredClassTest, TheProcessMakesAProviderThatGivesPictures) {
    for (const GUID& iid : {ITypePictureStrip::iid, kTypePicturesIid}) {
        tavo::InterfacePtr<ITypePictureStrip> provider;
        ASSERT_TRUE(process_->createObject(clsid::kTypeImagesProvider, iid, provider.putVoid()));
        tavo::InterfacePtr<IUnknown> picture;
        ASSERT_TRUE(provider->getTypePicture(tavo::kSchemaValueTypeId, 0, picture.put()));
        EXPECT_EQ(cellIndexOf(picture.get()), 0);
    }
}

TEST_F(RegisteredClassTest, AnAggregatedProviderCountsOnItsOuterObject) {
    testing_support::CountingOuter outer;
    IUnknown* inner = nullptr;
    ASSERT_TRUE(process_->createAggregated(clsid::kTypeImagesProvider, &outer, &inner));
    outer.inner = inner;
    {
        tavo::InterfacePtr<ITypePictureStrip> strip;
        ASSERT_EQ(inner->QueryInterface(kTypePicturesIid, strip.putVoid()), S_OK);
        // The strip reference is counted on the outer object: 1 before the query, 2 while strip
        // lives, 1 again after the scope.
        EXPECT_EQ(outer.count, 2u);
        tavo::InterfacePtr<IUnknown> picture;
        ASSERT_TRUE(strip->getTypePicture(com::guid("C3BE2DA9-8938-4990-B8F1-A59A651B53F2"), 0, picture.put()));
        EXPECT_EQ(cellIndexOf(picture.get()), 1);
    }
    EXPECT_EQ(outer.count, 1u);
    inner->Release();
}

}  // namespace
