// The two descriptors through which the form tools learn of the route-map control
// kind: the control class to create (the flowchart control), the kind's display
// texts, two numbers and the script type names of its field. They keep no state.
#pragma once

#include "com/object.h"
#include "quent/control_kind_descriptor.h"

namespace drafel {

// The id of the route-map kind in the extended record.
inline constexpr GUID kRouteMapKindId = com::guid("0F29209B-5110-4930-8214-93848CC822C5");

class RouteMapControlDescriptor : public com::ComObjectRoot, public IControlKindDescriptor {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void describe(quent::ControlKindDescriptor& record) override;
};

class RouteMapControlDescriptorEx : public com::ComObjectRoot, public IControlKindDescriptorEx {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void describe(quent::ControlKindDescriptorEx& record) override;
};

}  // namespace drafel
