/*
 * Maps an element kind number to its name and to its number of event handlers, with a fallback for
 * other numbers.
 */
#include "element_kinds.h"

#include "schemamodel/records.h"

namespace schemamodel {

orsa::BasicString kindName(std::int32_t kind) {
    // The kind is the index, so the order must follow the kind numbers: kind 1 gives "Line".
    static const char16_t* const names[kElementKindCount] = {
        u"Decoration",     u"Line",           u"EntryPoint",      u"EndPoint",
        u"ConditionPoint", u"ActionPoint",    u"SwitchPoint",     u"BranchingPoint",
        u"GatheringPoint", u"ProcessingPoint", u"SubprocessPoint",
    };
    // The check guards the array access; kind 11 gives "Element".
    return isElementKind(kind) ? orsa::BasicString(names[kind]) : orsa::BasicString(u"Element");
}

std::int32_t eventCountOf(std::int32_t kind) {
    switch (kind) {
        case kActionPoint: return 7;
        case kSubprocessPoint: return 6;
        case kConditionPoint:
        case kEndPoint:
        case kEntryPoint:
        case kSwitchPoint:
        case kProcessingPoint: return 1;
        default: return 0;
    }
}

}  // namespace schemamodel
