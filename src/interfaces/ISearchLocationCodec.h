// Formats and parses the text address of a searchable field, and binds a search
// provider to the control and the schema it searches.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"

struct IGraphicalSchema;

namespace drafel {

struct ISchemaOwner;

struct ISearchLocationCodec : IUnknown {
    static constexpr GUID iid = com::guid("31FAA5DB-20A4-4486-A469-62EBE74802E0");
    // 3: a new location of a field (its code) of an item.
    virtual orsa::BasicString formatLocation(std::int32_t field, std::uint32_t itemId) = 0;
    // 4: the field code (0 for a text that is no location), the item id and the rest.
    virtual void parseLocation(const orsa::BasicString& location, std::int32_t& field, std::uint32_t& itemId,
                               orsa::BasicString& rest) = 0;
    // 5: the control that shows the schema (may be null) and the schema searched.
    virtual void setContext(ISchemaOwner* owner, IGraphicalSchema* schema) = 0;
    // 6: the control given to setContext, without a new reference.
    virtual ISchemaOwner* getOwner() = 0;
    // 7, 8: replacing makes no undo step of its own from now on; it makes them again.
    virtual void suppressUndo() = 0;
    virtual void restoreUndo() = 0;
    // 9: task descriptions take no part in any operation from now on.
    virtual void setSkipFlag() = 0;
};

}  // namespace drafel
