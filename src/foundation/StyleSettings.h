// The load-time registrations that the platform keeps for the module: the settings
// of the recently used line and border styles, and the stored-schema file type.
#pragma once

#include "com/object.h"
#include "process/process.h"
#include "services/settings_registration.h"

namespace drafel {

inline constexpr GUID kRecentStyleSettingKind = com::guid("FF97CB9C-5906-4FA2-A237-D5B95E5A6436");
inline constexpr GUID kStoredSchemaDocumentType = com::guid("AA00F031-2C20-4B38-8D9C-80F811F0DA74");
inline constexpr const char16_t* kLineStylesSettingKey = u"Flowchart/DrawingsLines";
inline constexpr const char16_t* kBorderStylesSettingKey = u"Flowchart/DrawingsBorders";

// Registers the two recent-style settings, each with an empty list as its default.
class FlowchartStyleProvider : public com::ComObjectRoot, public ISettingsRegistration {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void registerSettings(TIKO_Process* process) override;
};

// Registers the file type "*.qsh" of stored schemas with the document manager.
void registerFileType(TIKO_Process* process);

}  // namespace drafel
