/*
 * Finds an object's interface by walking its map, depth first, until an entry with neither an iid
 * nor a base map ends it. Entries with an iid give a pointer through their cast; the others lead
 * into a base's map.
 */
#include "com/object.h"

namespace com {

namespace {
void* firstInterface(void* owner, const InterfaceEntry* map) noexcept {
    for (const InterfaceEntry* e = map; e->iid || e->baseMap; ++e) {
        if (e->iid) return e->cast(owner);
        if (void* found = firstInterface(e->toBase(owner), e->baseMap())) return found;
    }
    return nullptr;
}
}  // namespace

void* findInterface(void* owner, const InterfaceEntry* map, const GUID& iid) noexcept {
    // COM identity needs one IUnknown pointer per object, so the first interface in the map
    // answers for it.
    if (iid == IUnknown::iid) return firstInterface(owner, map);
    for (const InterfaceEntry* e = map; e->iid || e->baseMap; ++e) {
        if (e->iid) {
            if (*e->iid == iid) return e->cast(owner);
        } else if (void* found = findInterface(e->toBase(owner), e->baseMap(), iid)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace com
