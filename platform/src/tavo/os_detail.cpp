/*
 * Looks up message texts for error codes in one process-wide map, filled with its initial entries
 * on first use and changed through set_os_detail.
 */
#include "tavo/os_detail.h"

#include <map>

namespace tavo {
namespace {

std::map<std::uint32_t, orsa::BasicString>& systemTexts() {
    static std::map<std::uint32_t, orsa::BasicString> texts = {
        {2, orsa::BasicString(u"The system cannot find the file specified.")},
        {5, orsa::BasicString(u"Access is denied.")},
        {122, orsa::BasicString(u"The data area passed to a system call is too small.")},
        {1801, orsa::BasicString(u"The printer name is invalid.")},
    };
    return texts;
}

}  // namespace

orsa::BasicString os_detail(std::uint32_t code, int type) {
    // A non-zero type gives the same empty string as an unknown code.
    if (type != 0) return {};
    auto found = systemTexts().find(code);
    return found == systemTexts().end() ? orsa::BasicString() : found->second;
}

void set_os_detail(std::uint32_t code, const orsa::BasicString& text) {
    // Empty text removes the entry, initial ones included, so later lookups return empty.
    if (text.empty()) systemTexts().erase(code);
    else systemTexts()[code] = text;
}

}  // namespace tavo
