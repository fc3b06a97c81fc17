// The stand-in's entry of the recent-files list and its help viewer: each keeps what
// it was given, for a test or the host to read.
#pragma once

#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "services/platform_objects.h"
#include "tavo/value_type.h"

namespace platform {

inline constexpr GUID kRecentFileEntryClass = com::guid("23E67390-6BC4-11D5-BF72-0050BAE2BC79");
inline constexpr GUID kHelpViewerClass = com::guid("6C0B7E12-4A9D-4F3B-8E55-2D91A7C4B0E3");

class TIKO_API RecentFileEntry : public com::ComObjectRoot, public IRecentFileEntry, public tavo::IValue {
  public:
    static const com::InterfaceEntry* interfaceMap();

    void setFile(const tavo::URL& file, const GUID& documentType) override;
    tavo::IType* getIType() override { return nullptr; }
    const GUID* getTypeId() override { return &documentType_; }

    const tavo::URL& file() const noexcept { return file_; }
    const GUID& documentType() const noexcept { return documentType_; }

  private:
    tavo::URL file_;
    GUID documentType_{};
};

class TIKO_API HelpViewer : public com::ComObjectRoot, public IHelpViewer {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // Every topic list any viewer of the process showed, in order.
    static std::vector<std::vector<tavo::URL>>& shownTopics();

    void show(IUnknown* parent, const std::vector<tavo::URL>& topics) override;
};

}  // namespace platform
