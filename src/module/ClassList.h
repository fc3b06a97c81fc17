// The module's registration list: one record per component class, linked onto the
// module object's class list by static initialisers in table order, so that the list
// (and what the platform receives) runs in the reverse of the table.
#pragma once

#include "interfaces/ClassIds.h"
#include "process/class_map.h"

namespace drafel {

inline constexpr int kRegisteredClassCount = 23;

// The registration record of a class by id; null when the module has none.
ClassMapEntry* findClassEntry(const GUID& id);
// The class's name as the table gives it ("" when unknown), for listings.
const char* registeredClassName(const GUID& id);

}  // namespace drafel
