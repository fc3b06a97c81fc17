// The errors the model itself finds in a route map:
//  - no entry point (reported for the map, id 0xFFFFFFFF);
//  - an end point that a connection line leaves;
//  - a route point other than an end point that no connection line leaves;
//  - a connection line with a free end, or an end at an id the schema lacks.
// Decorative lines and decorations take no part.
#pragma once

#include <vector>

#include "schema_content.h"
#include "schemamodel/records.h"

namespace schemamodel {

std::vector<RouteMapError> findRouteMapErrors(const SchemaContent& content);

}  // namespace schemamodel
