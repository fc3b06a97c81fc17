// The module's names and the location of its help content.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/ModuleResourceProvider.h"
#include "foundation/ServiceGetters.h"
#include "platform/catalog.h"
#include "siro/help.h"

using namespace drafel;

namespace {

// Runs a ModuleResourceProvider inside a standard process and checks the module name and the help
// content it hands out. The provider finds the content through the program directory in the
// settings storage, so a test sets that directory before asking for a location. TearDown releases
// the provider while the process still exists, then destroys the process and clears the current
// one, so that no later test meets it.
class ModuleResourceProviderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        process_ = platform::createStandardProcess();
        provider_ = com::makeObject<ModuleResourceProvider>();
    }
    void TearDown() override {
        provider_->Release();
        process_.reset();
        tavo::set_current_process(nullptr);
    }
    void setProgramDirectory(const std::string& directory) {
        platform::setAppProperty(getSettingsStorage(), tavo::kPropDirBin, orsa::fromUtf8(directory));
    }

    std::unique_ptr<TIKO_Process> process_;
    ModuleResourceProvider* provider_ = nullptr;
};

TEST_F(ModuleResourceProviderTest, ListsExactlyTheModuleName) {
    // The two names already in the list show that the call replaces its contents and does not
    // append.
    std::vector<orsa::BasicString> names{u"other", u"names"};
    provider_->listModuleNames(names);
    EXPECT_EQ(names, std::vector<orsa::BasicString>{u"drafel"});
}

TEST_F(ModuleResourceProviderTest, OpensTheContentUnderTheProgramDirectory) {
    std::string directory = std::filesystem::temp_directory_path().string();
    setProgramDirectory(directory);
    IUnknown* content = nullptr;
    provider_->moduleResourceLocation(&content, 3);
    ASSERT_NE(content, nullptr);
    // The query gives opened a reference of its own, so the one received through content can be
    // released at once.
    auto opened = tavo::queryInterface<IModuleContent>(content);
    content->Release();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->moduleName(), orsa::BasicString(u"drafel"));
    EXPECT_EQ(opened->location().text(), orsa::fromUtf8("file://" + directory));
    EXPECT_EQ(opened->section(), 3);
}

TEST_F(ModuleResourceProviderTest, AHelpFailureGivesNoContent) {
    // A bogus non-null value, never to be dereferenced, proves that a failing call writes null and
    // does not just leave the pointer alone.
    IUnknown* content = reinterpret_cast<IUnknown*>(0x1);
    setProgramDirectory("/no/such/directory");
    provider_->moduleResourceLocation(&content, 0);
    EXPECT_EQ(content, nullptr) << "a missing directory";

    setProgramDirectory(std::filesystem::temp_directory_path().string());
    content = reinterpret_cast<IUnknown*>(0x1);
    // The directory is valid this time, so the failure can only come from section -1.
    provider_->moduleResourceLocation(&content, -1);
    EXPECT_EQ(content, nullptr) << "a section the content refuses; the opened content is released";
}

}  // namespace
