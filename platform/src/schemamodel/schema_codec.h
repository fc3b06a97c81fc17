// The stored form of a whole schema:
//   { version, {output mode, tag, editor key, last id}, {has view, [view settings]},
//     {element, element, ...} }
// Each element is its own stored form ({kind, id, {common}, {kind data}}), in schema
// order. An empty input and an empty list both stand for an empty schema. Every
// list reader skips fields that a newer writer appended.
#pragma once

#include "schema_content.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/list_stream.h"

namespace schemamodel {

inline constexpr std::uint32_t kSchemaFormatVersion = 1;

void writeSchema(tavo::ListOutStream& out, const SchemaContent& content, IViewProperties* view);
// A new content, each element with its view; throws tavo::StreamException on
// damaged or truncated input and on elements whose kind, id or name is not allowed
// (the views made so far go with their elements).
SchemaContent readSchema(tavo::ListInStream& in);

}  // namespace schemamodel
