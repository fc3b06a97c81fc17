/*
 * Opens the help content of a module: a factory registered under a class id checks that the
 * location is an existing directory, then returns an object holding the module's name, its
 * location and the selected section. Bad input ends in a HelpException.
 */
#include "siro/help.h"

#include <filesystem>

#include "com/object.h"
#include "platform/catalog.h"

namespace siro {

HelpException::HelpException(orsa::BasicString text) : tavo::Exception(kHelpExceptionId, std::move(text)) {}
HelpException::~HelpException() = default;

namespace {

class ModuleContent : public com::ComObjectRoot, public IModuleContent {
  public:
    ModuleContent(orsa::BasicString name, tavo::URL location) : name_(std::move(name)), location_(std::move(location)) {}
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ModuleContent, IModuleContent>(), com::endOfMap()};
        return map;
    }
    orsa::BasicString moduleName() override { return name_; }
    tavo::URL location() override { return location_; }
    std::int32_t section() override { return section_; }
    // A negative section throws before the assignment, so the previous selection stays in force.
    void selectSection(std::int32_t section) override {
        if (section < 0) throw HelpException(u"help: no such section");
        section_ = section;
    }

  private:
    orsa::BasicString name_;
    tavo::URL location_;
    std::int32_t section_ = 0;
};

class ModuleContentFactory : public com::ComObjectRoot, public IModuleContentFactory {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ModuleContentFactory, IModuleContentFactory>(),
                                                  com::endOfMap()};
        return map;
    }
    // The result is cleared before the checks, so a caller that catches the exception finds null
    // there, not an old pointer. A null out returns at once, without an exception.
    void openModuleContent(IModuleContent** out, const tavo::URL& location, const char* moduleName) override {
        if (!out) return;
        *out = nullptr;
        // With an error code, is_directory returns false instead of throwing its own filesystem
        // error, so an unreadable path also ends in the HelpException below.
        std::error_code error;
        std::string directory = orsa::toUtf8(location.path());
        // The protocol is tested first, so the disk is not touched for a location that is no file
        // URL.
        if (!(location.protocol() == orsa::BasicString(u"file")) || directory.empty() ||
            !std::filesystem::is_directory(directory, error))
            throw HelpException(u"help: the program directory holds no help content");
        *out = com::makeObject<ModuleContent>(orsa::fromUtf8(moduleName ? moduleName : ""), location);
    }
};

platform::PlatformClassRegistration registration{com::guid("C384BBBA-8854-4D8D-9853-096001824DF2"),
                                                 &com::createInstance<ModuleContentFactory>, {},
                                                 "ModuleContentFactory"};

}  // namespace
}  // namespace siro
