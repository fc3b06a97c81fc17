// Interfaces of the schema model module: schemas, element models and their
// companions, with the records and class ids they use.
#pragma once

#include "tavo/base_values.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/records.h"
#include "schemamodel/route_point_interfaces.h"
#include "schemamodel/schema_interfaces.h"
