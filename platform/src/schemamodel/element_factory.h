// Makes element models by kind.
#pragma once

#include <cstdint>

#include "element_model.h"
#include "tavo/interface_ptr.h"

namespace schemamodel {

// A new element of `kind` (0-10) with `id`, without a view; empty for another kind.
// `element`, when given, gets the element behind the interface (null with none).
tavo::InterfacePtr<IItemModel> makeElement(std::int32_t kind, std::int32_t id, ElementModel** element = nullptr);
// A blank element of `kind` with id 0, to read a stored element into at once: the
// defaults that the read replaces are not made. Empty for another kind.
tavo::InterfacePtr<IItemModel> makeElementToRead(std::int32_t kind, ElementModel** element = nullptr);

}  // namespace schemamodel
