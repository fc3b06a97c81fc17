// The stand-in's language classes: none unless asked for, each answering its code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/catalog.h"
#include "services/language_info.h"
#include "tavo/interface_ptr.h"

namespace {

// The two ids differ in the last digit alone, so a lookup that compared only part of an id would
// mix the classes up.
constexpr GUID kEnglish = com::guid("6C1A52E0-3D7B-4E21-9F04-8A5B2C6D7E11");
constexpr GUID kGerman = com::guid("6C1A52E0-3D7B-4E21-9F04-8A5B2C6D7E12");

class LanguageClassTest : public ::testing::Test {
  protected:
    // Clears the current process before the member that owns it is destroyed.
    ~LanguageClassTest() override { tavo::set_current_process(nullptr); }
    // Asks by interface and not by class id, which is how code finds languages it does not know
    // beforehand.
    std::vector<GUID> listed() {
        std::vector<GUID> classes;
        process->findClasses(classes, ILanguageInfo::iid);
        return classes;
    }
    std::string codeOf(const GUID& clsid) {
        tavo::InterfacePtr<ILanguageInfo> info;
        if (!process->createObject(clsid, ILanguageInfo::iid, info.putVoid()) || !info) return "<none>";
        orsa::BasicString code;
        info->getLanguageCode(code);
        return orsa::toUtf8(code);
    }
    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
};

TEST_F(LanguageClassTest, TheStandardProcessListsNoLanguageClass) { EXPECT_TRUE(listed().empty()); }

TEST_F(LanguageClassTest, EachRegisteredClassIsListedAndAnswersItsOwnCode) {
    // The returned number stands for this one registration and is needed later to revoke it.
    std::uint32_t english = platform::registerLanguageClass(*process, kEnglish, u"en");
    std::uint32_t german = platform::registerLanguageClass(*process, kGerman, u"de");
    // The list follows the order of registration.
    EXPECT_EQ(listed(), (std::vector<GUID>{kEnglish, kGerman}));
    EXPECT_EQ(codeOf(kEnglish), "en");
    EXPECT_EQ(codeOf(kGerman), "de");

    // Revoking takes away both the listing and the ability to create the class. German stays
    // listed, so the number must affect its own registration alone.
    process->revokeClass(english);
    EXPECT_EQ(listed(), std::vector<GUID>{kGerman});
    EXPECT_EQ(codeOf(kEnglish), "<none>");
    process->revokeClass(german);
    EXPECT_TRUE(listed().empty());
}

}  // namespace
