/*
 * Keeps settings and application properties in memory behind the settings service. A setting is
 * looked up first among stored values, then as the built-in recent-files list, then among
 * registered defaults, and is otherwise empty. The free functions at the end cast to the concrete
 * class to reach its data directly; given null or another implementation, they return nothing or
 * do nothing.
 */
#include "services/settings_storage.h"

#include <map>

#include "com/object.h"
#include "platform/catalog.h"
#include "services/recent_style_list.h"

namespace platform {
namespace {

class SettingsStorage : public com::ComObjectRoot, public ISettingsStorage {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SettingsStorage, ISettingsStorage>(), com::endOfMap()};
        return map;
    }

    // Each key is registered once: a repeat replaces kind and default in place and keeps its
    // position. A value already stored under the key is not affected and still wins in getSetting.
    void registerSetting(const orsa::BasicString& key, const GUID& kind, const tavo::Value& defaultValue) override {
        for (auto& s : registered_)
            if (s.key == key) {
                s = {key, kind, defaultValue};
                return;
            }
        registered_.push_back({key, kind, defaultValue});
    }
    tavo::Value getSetting(const orsa::BasicString& key) override {
        auto it = stored_.find(key);
        if (it != stored_.end()) return it->second;
        // Stands behind the stored values, so a list that was set replaces the built-in one, and
        // ahead of the defaults, so a default registered for this key is not used.
        if (key == u"App/MRUFileList") return recentFiles();
        for (auto& s : registered_)
            if (s.key == key) return s.defaultValue;
        return {};
    }
    void setSetting(const orsa::BasicString& key, const tavo::Value& value) override { stored_[key] = value; }
    orsa::BasicString getAppProperty(const orsa::BasicString& name) override {
        auto it = properties_.find(name);
        return it == properties_.end() ? orsa::BasicString() : it->second;
    }
    // Accepts an optional minus and decimal digits, with no plus sign or spaces. On failure value
    // is left unchanged.
    bool getIntProperty(const orsa::BasicString& name, std::int32_t& value) override {
        const orsa::BasicString property = getAppProperty(name);
        const std::u16string_view text = property.view();
        std::size_t at = text.substr(0, 1) == u"-" ? 1 : 0;
        // Refuses both an empty text and a lone "-", which also makes reading text[0] below valid.
        if (at == text.size()) return false;
        std::int64_t number = 0;
        for (; at < text.size(); ++at) {
            if (text[at] < u'0' || text[at] > u'9') return false;
            number = number * 10 + (text[at] - u'0');
            // The bound is one above the largest positive value so that "-2147483648" passes; a
            // positive 2147483648 is refused once the sign is known. Stopping here also keeps
            // number far from overflow.
            if (number > 2147483648LL) return false;
        }
        if (text[0] == u'-') number = -number;
        if (number > 2147483647LL) return false;
        value = static_cast<std::int32_t>(number);
        return true;
    }

    // The platform's own recent-files list, made when first asked for.
    tavo::Value recentFiles() {
        if (recentFiles_.isEmpty()) {
            auto* list = makeRecentFileList();
            recentFiles_ = tavo::Value(static_cast<IUnknown*>(list));
            // Drops the creation reference; recentFiles_ keeps the list, and later calls return
            // the same object.
            list->Release();
        }
        return recentFiles_;
    }

    std::vector<RegisteredSetting> registered_;
    tavo::Value recentFiles_;
    std::map<orsa::BasicString, tavo::Value> stored_;
    std::map<orsa::BasicString, orsa::BasicString> properties_;
};

ServiceRegistration registration{ISettingsStorage::iid,
                                 []() -> IUnknown* { return static_cast<ISettingsStorage*>(com::makeObject<SettingsStorage>()); }};

}  // namespace

// Returns a reference into the storage, valid only while it lives. The empty list is static so
// that the fallback can be returned by reference too.
const std::vector<RegisteredSetting>& registeredSettings(ISettingsStorage* storage) {
    static const std::vector<RegisteredSetting> none;
    auto* stand = dynamic_cast<SettingsStorage*>(storage);
    return stand ? stand->registered_ : none;
}

// Returns copies, ordered by key as in the map.
std::vector<std::pair<orsa::BasicString, tavo::Value>> storedSettings(ISettingsStorage* storage) {
    std::vector<std::pair<orsa::BasicString, tavo::Value>> stored;
    if (auto* stand = dynamic_cast<SettingsStorage*>(storage))
        for (const auto& [key, value] : stand->stored_) stored.emplace_back(key, value);
    return stored;
}

void setAppProperty(ISettingsStorage* storage, const orsa::BasicString& name, const orsa::BasicString& value) {
    if (auto* stand = dynamic_cast<SettingsStorage*>(storage)) stand->properties_[name] = value;
}

}  // namespace platform
