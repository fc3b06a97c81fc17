// Loading and unloading the module: the modes of the entry and what each load step
// leaves with the platform.
#include <gtest/gtest.h>

#include <algorithm>

#include "module/ClassList.h"
#include "foundation/Module.h"
#include "module/ModuleMain.h"
#include "foundation/ServiceGetters.h"
#include "platform/catalog.h"
#include "services/band_manager.h"
#include "services/boolean_switch.h"
#include "services/document_manager.h"
#include "services/line_class.h"
#include "services/recent_style_list.h"
#include "services/settings_storage.h"

using namespace drafel;

namespace {

// Attaches the module to a fresh standard process but doesn't load it, so each test chooses when
// to call moduleMain and can look at the state before that.
class ModuleMainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The drawing interface is a global that outlives a single test. It is put aside and
        // cleared so that a load here has to fetch it anew, and TearDown puts the old value back.
        savedGdi_ = moduleVirtualGdi;
        moduleVirtualGdi = nullptr;
        process_ = platform::createStandardProcess();
        processAttach();
    }
    void TearDown() override {
        // Unloading comes first because it still needs the process. It also runs after tests that
        // never loaded the module or have already unloaded it, so an unload with nothing
        // registered must be harmless.
        moduleMain(process_.get(), &registrar_, kUnloadModule);
        process_.reset();
        tavo::set_current_process(nullptr);
        processDetach();
        moduleVirtualGdi = savedGdi_;
    }

    // Filters by module name, so that registrations belonging to others in the process don't enter
    // the count.
    std::size_t moduleClassCount() const {
        auto all = process_->registrations();
        return std::count_if(all.begin(), all.end(), [](auto& r) { return r.moduleName == "drafel"; });
    }

    std::unique_ptr<TIKO_Process> process_;
    TIKO_ClassRegistrar registrar_;
    IVirtualGdi* savedGdi_ = nullptr;
};

TEST_F(ModuleMainTest, AnotherModeDoesNothing) {
    for (int mode : {2, -1, 7}) moduleMain(process_.get(), &registrar_, mode);
    EXPECT_EQ(moduleClassCount(), 0u);
    EXPECT_EQ(moduleVirtualGdi, nullptr);
}

// Ties the registration order to the order of the list, which ClassListTest pins to the reverse of
// the table. The size check keeps two empty vectors from passing as equal.
TEST_F(ModuleMainTest, LoadRegistersTheClassesInListOrder) {
    moduleMain(process_.get(), &registrar_, kLoadModule);
    std::vector<GUID> listed;
    for (ClassMapEntry* e = moduleObject().classList(); e; e = e->next) listed.push_back(*e->clsid);
    std::vector<GUID> registered;
    for (auto& r : process_->registrations())
        if (r.moduleName == "drafel") registered.push_back(r.clsid);
    EXPECT_EQ(registered, listed);
    EXPECT_EQ(registered.size(), static_cast<std::size_t>(kRegisteredClassCount));
}

// Goes through the process instead of calling creators directly, so it covers what registration
// makes possible: creation by class id, lookup of a service by its id, and search by category.
TEST_F(ModuleMainTest, TheProcessCreatesTheModulesClasses) {
    moduleMain(process_.get(), &registrar_, kLoadModule);
    void* object = nullptr;
    EXPECT_TRUE(process_->createObject(clsid::kModuleResourceProvider, IUnknown::iid, &object));
    static_cast<IUnknown*>(object)->Release();
    ASSERT_TRUE(process_->createObject(clsid::kSchemaEditorLink, IUnknown::iid, &object));
    static_cast<IUnknown*>(object)->Release();
    auto* booleanSwitch = static_cast<IBooleanSwitch*>(process_->getService(kBooleanSwitchServiceId));
    ASSERT_NE(booleanSwitch, nullptr) << "the module's boolean switch is a service of the process";
    EXPECT_FALSE(booleanSwitch->getValue());

    std::vector<GUID> found;
    process_->findClasses(found, com::guid("364F0971-70A0-47DD-AF6D-B094A7F63AFB"));
    // Exact equality also requires that no other class in the process is found under this
    // category.
    EXPECT_EQ(found, std::vector<GUID>{clsid::kModuleResourceProvider});
}

TEST_F(ModuleMainTest, TheDrawingInterfaceIsTakenOnceAndKeptOverUnload) {
    moduleMain(process_.get(), &registrar_, kLoadModule);
    IVirtualGdi* first = moduleVirtualGdi;
    ASSERT_NE(first, nullptr);

    // A second load must not ask the platform again: a marker in the global survives.
    auto* marker = reinterpret_cast<IVirtualGdi*>(&registrar_);
    // The marker is only compared, never called through. If the second load fetched the interface
    // again, it would overwrite the marker and the comparison below would fail.
    moduleVirtualGdi = marker;
    moduleMain(process_.get(), &registrar_, kLoadModule);
    EXPECT_EQ(moduleVirtualGdi, marker);
    // The real pointer goes back before the unload, so that the unload doesn't run with the marker
    // in the global.
    moduleVirtualGdi = first;

    moduleMain(process_.get(), &registrar_, kUnloadModule);
    EXPECT_EQ(moduleVirtualGdi, first);
    EXPECT_EQ(moduleClassCount(), 0u);
}

// Unloading takes back the class registrations, as the test above shows, but not the settings, the
// document type, the bands, the shortcuts or the line class. These are read here after the unload,
// so the platform must still be able to use them.
TEST_F(ModuleMainTest, UnloadLeavesTheOtherRegistrationsWithThePlatform) {
    moduleMain(process_.get(), &registrar_, kLoadModule);
    moduleMain(process_.get(), &registrar_, kUnloadModule);

    EXPECT_EQ(platform::registeredSettings(getSettingsStorage(process_.get())).size(), 2u);
    EXPECT_EQ(platform::registeredDocumentTypes(getDocumentManager(process_.get())).size(), 1u);
    auto* bands = platform::BandManager::from(getBandManager(process_.get()));
    // The descriptors and shortcuts are read from the concrete manager behind the interface, so
    // the conversion must succeed before the checks below can run.
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(bands->descriptors().size(), 27u);
    EXPECT_EQ(bands->shortcuts().size(), 2u);
    tavo::InterfacePtr<ILineClass> lineClass;
    getLineClassRegistry(process_.get())->findLineClass(com::guid("E45C0CD8-A878-4BCB-8E1A-AF934481E1CC"),
                                                         lineClass.put());
    EXPECT_TRUE(lineClass);
}

TEST_F(ModuleMainTest, BothStyleSettingsShareOneEmptyListInTheirOwnValues) {
    moduleMain(process_.get(), &registrar_, kLoadModule);
    const auto& settings = platform::registeredSettings(getSettingsStorage(process_.get()));
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].key, orsa::BasicString(u"Flowchart/DrawingsLines"));
    EXPECT_EQ(settings[1].key, orsa::BasicString(u"Flowchart/DrawingsBorders"));
    constexpr GUID kRecentStyleKind = com::guid("FF97CB9C-5906-4FA2-A237-D5B95E5A6436");
    EXPECT_EQ(settings[0].kind, kRecentStyleKind);
    EXPECT_EQ(settings[1].kind, kRecentStyleKind);
    IUnknown* list = settings[0].defaultValue.getObject();
    ASSERT_NE(list, nullptr);
    // Compares object identity: both defaults point to the same list, so a style added through one
    // would be seen through the other.
    EXPECT_EQ(settings[1].defaultValue.getObject(), list);
    auto styles = tavo::queryInterface<IRecentStyleList>(list);
    ASSERT_TRUE(styles);
    EXPECT_EQ(styles->count(), 0);
}

TEST_F(ModuleMainTest, TheStoredSchemaFileType) {
    // The text must be in place before the load, which reads it while registering the type.
    // Clearing the table right afterwards shows that the description holds its own text and
    // doesn't look it up again when read.
    tavo::TextTable::set("drafel", "IDS_DOCTEXT", u"Graphical schema");
    moduleMain(process_.get(), &registrar_, kLoadModule);
    tavo::TextTable::clear();
    const auto& types = platform::registeredDocumentTypes(getDocumentManager(process_.get()));
    ASSERT_EQ(types.size(), 1u);
    const FileTypeDescription& d = types[0].description;
    EXPECT_EQ(d.typeId, com::guid("AA00F031-2C20-4B38-8D9C-80F811F0DA74"));
    EXPECT_EQ(d.description, orsa::BasicString(u"Graphical schema"));
    EXPECT_EQ(d.filter, orsa::BasicString(u"*.qsh"));
    EXPECT_EQ(d.extensions, std::vector<orsa::BasicString>{u"qsh"});
    // The four flags are gathered into vectors so that a mismatch prints all of them at once.
    EXPECT_EQ((std::vector<int>{d.flags[0], d.flags[1], d.flags[2], d.flags[3]}), (std::vector<int>{1, 1, 0, 0}));
    // Set by the module: a fresh FileTypeDescription starts at 100, as the last test in this file
    // shows.
    EXPECT_EQ(d.number, 70.0);
    EXPECT_EQ(d.secondId, GUID{});
    EXPECT_EQ(d.picture.url().text(), orsa::BasicString(u"tqres://kelda/_fileTypeQSH.zip"));
    EXPECT_TRUE(types[0].hasFactory) << "the document manager is given the module's document factory";
    EXPECT_EQ(types[0].options, 0);
}

TEST(FileTypeDescriptionRecord, StartsEmptyWithTheNumber100) {
    FileTypeDescription d;
    EXPECT_EQ(d.typeId, GUID{});
    EXPECT_TRUE(d.description.empty() && d.filter.empty() && d.extensions.empty());
    EXPECT_EQ(d.number, 100.0);
    EXPECT_TRUE(d.picture.isEmpty());
}

}  // namespace
