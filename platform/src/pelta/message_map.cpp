/*
 * Tries the stored message ranges in the order they were added until one handler accepts the
 * message.
 */
#include "pelta/message_map.h"

namespace pelta {

void MessageMap::addRange(UINT first, UINT last, Handler handler) {
    entries_.push_back(Entry{first, last, std::move(handler)});
}

BOOL MessageMap::process(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
    for (const Entry& entry : entries_) {
        if (message < entry.first || message > entry.last) continue;
        BOOL handled = TRUE;
        const LRESULT value = entry.handler(message, wParam, lParam, handled);
        // A handler refuses by clearing the flag; its value is then dropped and later entries are
        // tried.
        if (handled) {
            result = value;
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace pelta
