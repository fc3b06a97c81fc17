// The system's clipboard formats: the registered names and the offered formats.
#include "win/clipboard.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirstPrivateFormat = 0xC000;

std::u16string folded(LPCWSTR name) {
    std::u16string text;
    for (const WCHAR* at = name; *at; ++at)
        text += (*at >= u'a' && *at <= u'z') ? static_cast<char16_t>(*at - u'a' + u'A') : *at;
    return text;
}

std::vector<std::u16string>& registeredNames() {
    static std::vector<std::u16string> names;
    return names;
}

std::set<UINT>& offeredFormats() {
    static std::set<UINT> formats;
    return formats;
}

}  // namespace

UINT RegisterClipboardFormatW(LPCWSTR name) {
    if (!name || !*name) return 0;
    const std::u16string key = folded(name);
    std::vector<std::u16string>& names = registeredNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return kFirstPrivateFormat + static_cast<UINT>(i);
    names.push_back(key);
    return kFirstPrivateFormat + static_cast<UINT>(names.size() - 1);
}

BOOL IsClipboardFormatAvailable(UINT format) { return offeredFormats().count(format) ? TRUE : FALSE; }

namespace win {

void offerClipboardFormat(UINT format, bool offered) {
    if (offered)
        offeredFormats().insert(format);
    else
        offeredFormats().erase(format);
}

void clearClipboardFormats() { offeredFormats().clear(); }

}  // namespace win
