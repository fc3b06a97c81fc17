// The class ids under which the module registers its component classes, and the
// service id of the class offered as a service.
#pragma once

#include "com/guid.h"

namespace drafel {

// The class ids of the registered classes.
namespace clsid {
// These ids are lookup keys: a changed value no longer matches whoever asks for the class by the
// old one. Being inline constexpr, they can sit in a header that many sources include without
// clashing definitions.
inline constexpr GUID kSchemaEditorLink = com::guid("7E76D3E2-944F-4C60-A6C9-F9E19C3E447A");
inline constexpr GUID kActionPointItem = com::guid("B00664F8-D77D-4A9E-A123-35C3AC76764A");
inline constexpr GUID kBranchingPointItem = com::guid("C3C85533-E655-419D-A39F-423CE59DB71F");
inline constexpr GUID kConditionPointItem = com::guid("6A69FBFC-C7C4-45E1-8F12-76E9DF4D71B7");
inline constexpr GUID kLineItem = com::guid("5B7406B3-CFD0-4942-AF4F-716C05A3B6AB");
inline constexpr GUID kFlowchartControl = com::guid("42248403-7748-49DA-B782-E4438FD7BFF3");
inline constexpr GUID kGraphicalSchemaFieldType = com::guid("C3BE2DA9-8938-4990-B8F1-A59A651B53F2");
// The plain descriptor and the Ex one below have ids of their own, so asking for one does not
// yield the other.
inline constexpr GUID kRouteMapControlDescriptor = com::guid("CBD8CF42-5514-43E1-B3B1-2014955977FB");
inline constexpr GUID kRouteMapControlDescriptorEx = com::guid("08E158AC-3F89-49F4-B10E-352724F1725C");
inline constexpr GUID kDecorationItem = com::guid("219198BA-D761-4F0F-8FDE-38B9A7343FE2");
inline constexpr GUID kEndPointItem = com::guid("36F353FF-76C7-4A22-BF28-15ADA9C971D1");
inline constexpr GUID kEntryPointItem = com::guid("AA99874D-6B39-49FB-ADA6-E0AD086DC2E2");
inline constexpr GUID kGatheringPointItem = com::guid("7A855053-B093-4DBE-86BB-6ACAF46A35A8");
inline constexpr GUID kSwitchPointItem = com::guid("39FF319D-E865-4620-A5C6-746A3A22D633");
inline constexpr GUID kProcessingPointItem = com::guid("C22B7019-FB34-4179-9DC3-A8F00362B5AC");
// The class id of the switch. kBooleanSwitchServiceId, at the end of the file, is a different
// value: this one names the class, that one the service it is offered as.
inline constexpr GUID kBooleanSwitchService = com::guid("D2E99E3A-2691-4EF0-8E1C-8755BA839C03");
inline constexpr GUID kSubprocessPointItem = com::guid("184FF1D1-67AF-421F-9BF2-E0DAA04C55E7");
// registerFileType does not use this constant; it names its factory through
// classes::kDocumentFactory.
inline constexpr GUID kSchemaDocumentFactory = com::guid("492E1273-AA58-4B55-9A97-A6A6467BFAF6");
inline constexpr GUID kSchemaDocument = com::guid("EC240040-B559-47F7-BDBA-5D0D516ABC21");
inline constexpr GUID kRouteMapSearchProvider = com::guid("31FAA5DB-20A4-4486-A469-62EBE74802E1");
inline constexpr GUID kTypeImagesProvider = com::guid("DD5F70CA-C02E-4460-9521-32FE1C7EBB66");
// Names the class, not what it registers: the settings carry kRecentStyleSettingKind and text keys
// of their own.
inline constexpr GUID kFlowchartStyleProvider = com::guid("77FD6ECB-3A66-4CD8-B716-91A11CB3BBFA");
inline constexpr GUID kModuleResourceProvider = com::guid("8388664A-62F3-4AA1-9CE3-59F7B0EDE6AC");
}  // namespace clsid

// The service id under which the boolean switch class is offered.
inline constexpr GUID kBooleanSwitchServiceId = com::guid("4991AB32-FAC2-49C9-A3D1-A7A122D0D67E");

}  // namespace drafel
