// The help library: the content of a module's help, opened from a directory.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "tavo/exception.h"
#include "tavo/url.h"

namespace siro {

inline constexpr GUID kHelpExceptionId = com::guid("1EB9E229-82BB-4E95-907A-6DDC03791061");

// A failure of the help library.
class TAVO_API HelpException : public tavo::Exception {
  public:
    explicit HelpException(orsa::BasicString text);
    ~HelpException() override;
};

}  // namespace siro

// The help content of one module.
struct IModuleContent : IUnknown {
    static constexpr GUID iid = com::guid("1EB9E229-82BB-4E95-907A-6DDC03791060");
    virtual orsa::BasicString moduleName() = 0;
    virtual tavo::URL location() = 0;
    virtual std::int32_t section() = 0;
    // Chooses the section of the content to show first; throws siro::HelpException
    // for a negative section.
    virtual void selectSection(std::int32_t section) = 0;
};

struct IModuleContentFactory : IUnknown {
    static constexpr GUID iid = com::guid("A5CCACC7-6040-4D59-828B-4E4DE7F36A29");
    // Opens the content of `moduleName` under the directory `location` (a "file" URL);
    // throws siro::HelpException when the directory does not exist.
    virtual void openModuleContent(IModuleContent** out, const tavo::URL& location, const char* moduleName) = 0;
};
