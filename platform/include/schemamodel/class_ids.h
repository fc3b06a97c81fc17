// Class ids of the schema model module's objects and of the views it makes.
#pragma once

#include <cstdint>

#include "com/guid.h"
#include "schemamodel/records.h"

namespace schemamodel {

// Objects made by class id through the process.
inline constexpr GUID kGraphicalSchemaClass = com::guid("10FA6B3B-2595-4580-9825-7653BC52E649");
inline constexpr GUID kGraphicalSchemaValueClass = com::guid("5194DA86-1031-4DF9-AE88-BEDF56D58390");
inline constexpr GUID kSchemaContextClass = com::guid("2E59719E-D8ED-453C-AD13-7B4DB178375B");
inline constexpr GUID kViewPropertiesClass = com::guid("0F7D1758-9069-4925-A15C-814D3C286C48");

// The class ids that element models report (IListStreamPersist::getClassId); elements
// are made by their schema, not by class id.
inline constexpr GUID kDecorationElementClass = com::guid("6D3215B8-C4CA-4167-9F73-EEB195EE9EA1");
inline constexpr GUID kLineElementClass = com::guid("4CBA971E-2B32-4AA0-A7C9-AF745C0BD319");
inline constexpr GUID kRoutePointElementClass = com::guid("543B2BC0-77E9-4A0E-8255-2B0D14295C94");

// The view class of each element kind (the editor module's item classes).
inline constexpr GUID kViewClasses[kElementKindCount] = {
    com::guid("219198BA-D761-4F0F-8FDE-38B9A7343FE2"),  // 0 decoration
    com::guid("5B7406B3-CFD0-4942-AF4F-716C05A3B6AB"),  // 1 line
    com::guid("AA99874D-6B39-49FB-ADA6-E0AD086DC2E2"),  // 2 entry point
    com::guid("36F353FF-76C7-4A22-BF28-15ADA9C971D1"),  // 3 end point
    com::guid("6A69FBFC-C7C4-45E1-8F12-76E9DF4D71B7"),  // 4 condition point
    com::guid("B00664F8-D77D-4A9E-A123-35C3AC76764A"),  // 5 action point
    com::guid("39FF319D-E865-4620-A5C6-746A3A22D633"),  // 6 switch point
    com::guid("C3C85533-E655-419D-A39F-423CE59DB71F"),  // 7 branching point
    com::guid("7A855053-B093-4DBE-86BB-6ACAF46A35A8"),  // 8 gathering point
    com::guid("C22B7019-FB34-4179-9DC3-A8F00362B5AC"),  // 9 processing point
    com::guid("184FF1D1-67AF-421F-9BF2-E0DAA04C55E7"),  // 10 sub-process point
};

// The view class of `kind`; the null GUID for a kind outside 0 to 10.
constexpr GUID viewClassOf(std::int32_t kind) { return isElementKind(kind) ? kViewClasses[kind] : GUID{}; }

}  // namespace schemamodel
