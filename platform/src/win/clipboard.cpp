// The system's clipboard formats: the registered names and the offered formats.
#include "win/clipboard.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Windows numbers registered formats from 0xC000 up, so the first name gets 0xC000 and the second
// 0xC001.
constexpr UINT kFirstPrivateFormat = 0xC000;

// Folds only a to z, so "Html" and "HTML" become one key while letters outside ASCII keep their
// case.
std::u16string folded(LPCWSTR name) {
    std::u16string text;
    for (const WCHAR* at = name; *at; ++at)
        text += (*at >= u'a' && *at <= u'z') ? static_cast<char16_t>(*at - u'a' + u'A') : *at;
    return text;
}

// A name's position is its format number, so entries must not be removed or reordered.
std::vector<std::u16string>& registeredNames() {
    static std::vector<std::u16string> names;
    return names;
}

// Kept apart from the data, so that a format can be offered with nothing behind it.
std::set<UINT>& offeredFormats() {
    static std::set<UINT> formats;
    return formats;
}

// Bitmaps have their own slot because they are freed by DeleteObject, not GlobalFree. A
// refuseFormat of 0 adds no refusal, as format 0 is turned down anyway.
struct ClipboardState {
    bool open = false;
    bool refuseOpen = false;
    UINT refuseFormat = 0;
    std::map<UINT, HGLOBAL> data;
    HBITMAP bitmap;
};

ClipboardState& clipboard() {
    static ClipboardState state;
    return state;
}

// Frees what the clipboard owns and withdraws those formats; formats offered without data stay
// offered.
void freeData() {
    for (auto& [format, block] : clipboard().data) {
        GlobalFree(block);
        offeredFormats().erase(format);
    }
    clipboard().data.clear();
    if (clipboard().bitmap) {
        DeleteObject(clipboard().bitmap);
        offeredFormats().erase(CF_BITMAP);
        clipboard().bitmap = {};
    }
}

// The formats held, ascending.
std::vector<UINT> heldFormats() {
    std::vector<UINT> formats;
    for (const auto& entry : clipboard().data) formats.push_back(entry.first);
    if (clipboard().bitmap) formats.push_back(CF_BITMAP);
    // The map is already in order, but the bitmap format was added at the end.
    std::sort(formats.begin(), formats.end());
    return formats;
}

}  // namespace

// A second open fails until CloseClipboard is called.
BOOL OpenClipboard(HWND) {
    if (clipboard().refuseOpen || clipboard().open) return FALSE;
    clipboard().open = true;
    return TRUE;
}

// Also withdraws the formats that were offered without data.
BOOL EmptyClipboard() {
    if (!clipboard().open) return FALSE;
    freeData();
    offeredFormats().clear();
    return TRUE;
}

// On success the clipboard owns the block and frees the one it held for that format. On refusal
// the answer is empty and the block stays with the caller.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
    ClipboardState& state = clipboard();
    if (!state.open || !data || format == 0 || format == state.refuseFormat) return {};
    auto found = state.data.find(format);
    if (found != state.data.end()) GlobalFree(found->second);
    state.data[format] = data;
    offeredFormats().insert(format);
    return data;
}

// The same ownership rule for bitmaps, which are accepted under CF_BITMAP alone.
HBITMAP SetClipboardData(UINT format, HBITMAP bitmap) {
    ClipboardState& state = clipboard();
    if (!state.open || !bitmap || format != CF_BITMAP || format == state.refuseFormat) return {};
    if (state.bitmap) DeleteObject(state.bitmap);
    state.bitmap = bitmap;
    offeredFormats().insert(format);
    return bitmap;
}

// The block stays the clipboard's, so the caller must not free it. A held bitmap is reached
// through win::clipboardBitmap instead.
HGLOBAL GetClipboardData(UINT format) {
    auto found = clipboard().data.find(format);
    return found == clipboard().data.end() ? HGLOBAL{} : found->second;
}

BOOL CloseClipboard() {
    if (!clipboard().open) return FALSE;
    clipboard().open = false;
    return TRUE;
}

// Registering a name again, in whatever ASCII case, gives the same number; a null or empty name
// gives 0.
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

void setClipboardRefusals(bool refuseOpen, UINT refuseFormat) {
    clipboard().refuseOpen = refuseOpen;
    clipboard().refuseFormat = refuseFormat;
}

HBITMAP clipboardBitmap() { return clipboard().bitmap; }

std::size_t clipboardEntryCount() { return heldFormats().size(); }

// An index past the end gives 0, which is no valid format.
UINT clipboardFormatAt(std::size_t index) {
    const std::vector<UINT> formats = heldFormats();
    return index < formats.size() ? formats[index] : 0;
}

// The data has to be freed before the state is overwritten, or its handles would be lost.
// Registered names stay, so their numbers remain valid.
void resetClipboard() {
    freeData();
    offeredFormats().clear();
    clipboard() = ClipboardState{};
}

}  // namespace win
