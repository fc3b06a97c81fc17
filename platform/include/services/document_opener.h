// The stand-in's document opener: it keeps the files it is told were saved and the
// editors it is asked to open, in order, for a test or the host to read. It opens no
// editor of its own unless a test tells it to take the requests over.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "services/platform_objects.h"

namespace platform {

inline constexpr GUID kDocumentOpenerClass = com::guid("61451096-16EC-4A8C-A5F9-7645236C212E");

class TIKO_API DocumentOpener : public com::ComObjectRoot, public IDocumentOpener {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // Every file noted by any opener of the process, with its kind.
    static std::vector<std::pair<tavo::URL, std::int32_t>>& notedFiles();
    // The titles of the editors asked for, in order.
    static std::vector<orsa::BasicString>& openRequests();
    // What tryOpen answers (false at first).
    static bool& takesOpenRequests();

    bool tryOpen(std::int32_t documentKind, const GUID& editorKey, const orsa::BasicString& title,
                 const orsa::BasicString& fileName, std::int32_t reserved) override;
    void noteSavedFile(const tavo::URL& file, std::int32_t kind) override;
};

}  // namespace platform
