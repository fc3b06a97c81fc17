// Stored user settings by key, and named application properties.
#pragma once

#include <utility>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/value.h"

namespace tavo {
// Named application property: the platform's program directory.
inline const char16_t* const kPropDirBin = u"DirBin";
}  // namespace tavo

struct ISettingsStorage : IUnknown {
    static constexpr GUID iid = com::guid("57358488-BF08-4C25-AFD4-374051D5FEBD");
    // Declares a setting with its kind and default value.
    virtual void registerSetting(const orsa::BasicString& key, const GUID& kind, const tavo::Value& defaultValue) = 0;
    // The stored value of a setting, its default when none was stored, empty when unknown.
    virtual tavo::Value getSetting(const orsa::BasicString& key) = 0;
    virtual void setSetting(const orsa::BasicString& key, const tavo::Value& value) = 0;
    // A named application property ("" when the platform has none of that name).
    virtual orsa::BasicString getAppProperty(const orsa::BasicString& name) = 0;
};

namespace platform {
struct RegisteredSetting {
    orsa::BasicString key;
    GUID kind{};
    tavo::Value defaultValue;
};
__attribute__((visibility("default"))) const std::vector<RegisteredSetting>& registeredSettings(ISettingsStorage* storage);
// The values stored with setSetting, in the order of their keys.
__attribute__((visibility("default"))) std::vector<std::pair<orsa::BasicString, tavo::Value>> storedSettings(
    ISettingsStorage* storage);
// Sets a named application property (the host's configuration).
__attribute__((visibility("default"))) void setAppProperty(ISettingsStorage* storage, const orsa::BasicString& name,
                                                           const orsa::BasicString& value);
}  // namespace platform
