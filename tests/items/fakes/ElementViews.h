// Elements made in a schema of the platform's model, and the item each one shows.
#pragma once

#include <gtest/gtest.h>

#include "items/SchemaItem.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"

namespace drafel::testing {

// A new element of `kind`, already part of the schema.
inline tavo::InterfacePtr<IItemModel> createSchemaElement(IGraphicalSchema& schema, std::int32_t kind) {
    tavo::InterfacePtr<IItemModel> model;
    EXPECT_TRUE(schema.createElement(model.put(), kind, 0, 0));
    return model;
}

// The item behind an element's view, through its primary interface.
inline SchemaItem* itemViewOf(IItemModel& model) {
    tavo::InterfacePtr<IUnknown> view;
    model.getView(view.put());
    auto base = tavo::queryInterface<ISchemaItemBase>(view.get());
    EXPECT_TRUE(base);
    return base ? SchemaItem::fromBase(base.get()) : nullptr;
}

}  // namespace drafel::testing
