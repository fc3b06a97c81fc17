// Loading a stored schema over the one a schema holds, keeping what did not change:
// an element whose stored form is the same in both stays the same object with its
// view, so that the views of unchanged elements need not be made again.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"

struct IListInStreamHolder;

namespace schemamodel {

// What an incremental load changed in the schema's list of elements.
struct SchemaLoadChanges {
    // The indices, in the loaded schema and ascending, of the elements read anew.
    std::vector<std::int32_t> madeIndices;
    // The ids of the elements that left the schema, replaced or gone, in the order
    // the schema held them.
    std::vector<std::int32_t> droppedIds;
};

}  // namespace schemamodel

struct ISchemaIncrementalLoad : IUnknown {
    static constexpr GUID iid = com::guid("6F0B2C1E-5A7D-4E93-9C41-3B8D2E7A15C6");
    // 3: loads the stored schema `reader` holds, to the same content, settings and
    // view properties as IListStreamPersist::load, and fails alike (damaged input
    // throws tavo::Exception and leaves the schema as it was). An element whose
    // stored form in `reader` is byte for byte the present one of the same id stays
    // the object it is, with its view; every other element is read and made anew, and
    // elements absent from `reader` leave the schema. The present forms are those of
    // `present`, the schema's own stored form written by its save with no change
    // since (when it does not list the schema's elements in order, nothing is kept),
    // or, when `present` is null, each element's own stored form as it stands, which
    // the element keeps from its last save until it changes.
    virtual void loadIncrementally(IListInStreamHolder* reader, IListInStreamHolder* present,
                                   schemamodel::SchemaLoadChanges& changes) = 0;
};
