// Comparison of two items and the difference report: the common parts.
//
// Placeholder bodies: items compare unequal and report nothing, until comparison is
// built in this file.
#include "items/SchemaItem.h"

namespace drafel {

bool SchemaItem::isEqualTo(IUnknown*, IUnknown*, const tavo::LocaleKeySet&) { return false; }

void SchemaItem::listDifferences(IUnknown*, IUnknown*, IUnknown*, const tavo::LocaleKeySet&,
                                 std::vector<DifferenceLine>&) {}

}  // namespace drafel
