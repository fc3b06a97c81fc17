/*
 * Keeps system bitmaps in a table under ids that count up from 1. A deleted bitmap's id isn't
 * handed to the next one, so an old handle finds nothing.
 */
#include "win/system_bitmap.h"

#include <map>
#include <utility>

namespace {

struct BitmapTable {
    std::uint32_t lastId = 0;
    std::map<std::uint32_t, win::SystemBitmap> live;
};

BitmapTable& bitmaps() {
    static BitmapTable table;
    return table;
}

}  // namespace

BOOL DeleteObject(HBITMAP bitmap) { return bitmaps().live.erase(bitmap.id) ? TRUE : FALSE; }

namespace win {

HBITMAP makeSystemBitmap(SystemBitmap content) {
    BitmapTable& table = bitmaps();
    const std::uint32_t id = ++table.lastId;
    table.live.emplace(id, std::move(content));
    return HBITMAP{id};
}

// The pointer holds until that bitmap is deleted; adding others doesn't move map entries.
const SystemBitmap* systemBitmap(HBITMAP bitmap) {
    const auto found = bitmaps().live.find(bitmap.id);
    return found == bitmaps().live.end() ? nullptr : &found->second;
}

std::size_t liveSystemBitmaps() { return bitmaps().live.size(); }

}  // namespace win
