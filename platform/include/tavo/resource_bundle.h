// Resource bundles: text keys ("IDS_...") resolved to texts of the user's language.
#pragma once

#include <string>
#include <string_view>

#include "orsa/string.h"

#define TIKO_BUNDLE_API __attribute__((visibility("default")))

class TIKO_BUNDLE_API TIKO_ResourceBundle {
  public:
    explicit TIKO_ResourceBundle(const char* name) noexcept : name_(name) {}
    const char* name() const noexcept { return name_; }
    // Drops what the bundle loaded (the texts stay in the process's table).
    void cleanup() noexcept {}

  private:
    const char* name_;
};

namespace tavo {

// The text of `key` in `bundle`; the key itself when the process's text table has none.
TIKO_BUNDLE_API orsa::BasicString load_wstring(const TIKO_ResourceBundle& bundle, const char* key, bool quiet);
// The text of `key` in the bundle of another module, named by the module's name.
TIKO_BUNDLE_API orsa::BasicString load_module_wstring(const char* moduleName, const char* key);

// The process-wide table that bundles read; the host fills it from text files.
class TIKO_BUNDLE_API TextTable {
  public:
    static void set(std::string_view bundle, std::string_view key, const orsa::BasicString& text);
    // Reads lines `KEY=text` (UTF-8, `#` comments, `\n` for a line break) into `bundle`.
    // Returns false when the file cannot be read.
    static bool loadFile(std::string_view bundle, const std::string& path);
    static void clear();
    static const orsa::BasicString* find(std::string_view bundle, std::string_view key);
};

}  // namespace tavo
