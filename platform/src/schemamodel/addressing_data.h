// The addressing data of an action point and its stored form.
#pragma once

#include <cstdint>
#include <vector>

#include "com/guid.h"
#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/list_stream.h"
#include "tavo/value.h"

namespace schemamodel {

struct AddressingAttribute {
    GUID id{};
    orsa::BasicString name;
    tavo::TypeDomainPattern pattern;
    tavo::Value value;  // an object value is kept but stored as empty
};

struct AddressingData {
    orsa::BasicString explanation;
    orsa::BasicString taskDescription;
    bool groupAddressing = false;
    std::vector<AddressingAttribute> attributes;

    std::int32_t count() const { return static_cast<std::int32_t>(attributes.size()); }
    // Null for an index outside.
    AddressingAttribute* at(std::int32_t index);
    const AddressingAttribute* at(std::int32_t index) const;
    const AddressingAttribute* find(const GUID& id) const;
    // The attributes for `ids`, in their order: an id already held keeps its
    // attribute, a new one gets a fresh attribute.
    void rebuildFor(const std::vector<GUID>& ids);

    void save(tavo::ListOutStream& out) const;
    static AddressingData load(tavo::ListInStream& in);
};

}  // namespace schemamodel
