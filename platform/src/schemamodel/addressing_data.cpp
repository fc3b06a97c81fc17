/*
 * Holds addressing attributes keyed by GUID, and turns the whole record into a nested list and
 * back. at and find hand out pointers into the vector, so those go stale once rebuildFor replaces
 * it. save and load share one field order and must change together.
 */
#include "addressing_data.h"

#include "stored_values.h"

namespace schemamodel {

AddressingAttribute* AddressingData::at(std::int32_t index) {
    return index >= 0 && index < count() ? &attributes[static_cast<std::size_t>(index)] : nullptr;
}

const AddressingAttribute* AddressingData::at(std::int32_t index) const {
    return index >= 0 && index < count() ? &attributes[static_cast<std::size_t>(index)] : nullptr;
}

const AddressingAttribute* AddressingData::find(const GUID& id) const {
    for (const auto& a : attributes)
        if (a.id == id) return &a;
    return nullptr;
}

void AddressingData::rebuildFor(const std::vector<GUID>& ids) {
    std::vector<AddressingAttribute> rebuilt;
    rebuilt.reserve(ids.size());
    for (const auto& id : ids) {
        // find searches the old list, which stays whole until the move below. With A and B held
        // and ids B, C, the result is B as it was, then a blank C, and A is dropped; an id given
        // twice yields two equal entries.
        const AddressingAttribute* kept = find(id);
        rebuilt.push_back(kept ? *kept : AddressingAttribute{id, {}, {}, {}});
    }
    attributes = std::move(rebuilt);
}

void AddressingData::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(explanation);
    out.put(taskDescription);
    out.put(groupAddressing);
    out.putBeginOfList();
    for (const auto& a : attributes) {
        out.putBeginOfList();
        out.put(a.id);
        out.put(a.name);
        stored::writeGuids(out, a.pattern.types);
        stored::writeValue(out, a.value);
        out.putEndOfList();
    }
    out.putEndOfList();
    out.putEndOfList();
}

AddressingData AddressingData::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    AddressingData d;
    d.explanation = in.getString();
    d.taskDescription = in.getString();
    d.groupAddressing = in.getBool();
    in.getBeginOfList();
    // No count is stored, so the loop runs to the end of the inner list.
    while (!in.atEndOfList()) {
        in.getBeginOfList();
        AddressingAttribute a;
        a.id = in.getGuid();
        a.name = in.getString();
        a.pattern.types = stored::readGuids(in);
        a.value = stored::readValue(in);
        in.finishList();
        d.attributes.push_back(std::move(a));
    }
    in.getEndOfList();
    in.finishList();
    return d;
}

}  // namespace schemamodel
