/*
 * Keeps texts in one process-wide table addressed by bundle and key. Entries arrive through set,
 * directly or from loadFile, and both load functions read them through find. When no entry exists
 * they return the key itself as the text.
 */
#include "tavo/resource_bundle.h"

#include <fstream>
#include <map>
#include <string>

namespace tavo {
namespace {
std::map<std::string, orsa::BasicString, std::less<>>& table() {
    static std::map<std::string, orsa::BasicString, std::less<>> texts;
    return texts;
}
std::string tableKey(std::string_view bundle, std::string_view key) {
    std::string k(bundle);
    // The separator keeps the pairs "ab", "c" and "a", "bc" from joining into the same key.
    k += '\x1f';
    k += key;
    return k;
}
orsa::BasicString keyText(const char* key) { return orsa::fromUtf8(key ? key : ""); }
}  // namespace

void TextTable::set(std::string_view bundle, std::string_view key, const orsa::BasicString& text) {
    table()[tableKey(bundle, key)] = text;
}

// Adds to the table without clearing it; a repeated key takes the last text. False means the file
// could not be opened, while lines without '=' are skipped silently.
bool TextTable::loadFile(std::string_view bundle, const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The first '=' splits the line, so "a=b=c" stores "b=c" under "a". Spaces around it are
        // kept.
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string text;
        for (std::size_t i = eq + 1; i < line.size(); ++i) {
            // Backslash followed by n is the one escape; any other backslash is copied as it
            // stands.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                text += '\n';
                ++i;
            } else {
                text += line[i];
            }
        }
        set(bundle, std::string_view(line).substr(0, eq), orsa::fromUtf8(text));
    }
    return true;
}

void TextTable::clear() { table().clear(); }

// The pointer refers into the table: clear() invalidates it, and set() on the same pair changes
// the text behind it.
const orsa::BasicString* TextTable::find(std::string_view bundle, std::string_view key) {
    auto it = table().find(tableKey(bundle, key));
    return it == table().end() ? nullptr : &it->second;
}

orsa::BasicString load_wstring(const TIKO_ResourceBundle& bundle, const char* key, bool) {
    if (const orsa::BasicString* text = TextTable::find(bundle.name(), key ? key : "")) return *text;
    return keyText(key);
}

orsa::BasicString load_module_wstring(const char* moduleName, const char* key) {
    if (const orsa::BasicString* text = TextTable::find(moduleName ? moduleName : "", key ? key : "")) return *text;
    return keyText(key);
}

}  // namespace tavo
