// The palette's editor of an event handler: the field in which the user types or
// picks the procedure that handles a route point's script event. The item tells it
// whose event it edits before the palette opens it. Operations stand in slot order
// after IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"

#include "foundation/SharedRecords.h"

namespace drafel {

struct ISchemaOwner;

struct IEventHandlerEditor : IUnknown {
    static constexpr GUID iid = com::guid("66310972-3FC5-4B46-93D4-F45F5896ECAE");
    // The control that shows the item; null without one.
    virtual void setOwner(ISchemaOwner* owner) = 0;
    virtual void setItemId(std::int32_t itemId) = 0;
    // The event's position among the item's events.
    virtual void setEventIndex(std::int32_t position) = 0;
    virtual void setEventDescriptor(const PropertyDescriptor& descriptor) = 0;
};

}  // namespace drafel
