// The outgoing interface through which items and controls report property changes
// to the property palette and other listeners.
#pragma once

#include <cstdint>

#include "com/unknown.h"

struct IItemPropertyEvents : IUnknown {
    static constexpr GUID iid = com::guid("B1C6A8AA-BC9F-11D4-9437-004095E12FC7");
    // One property changed; `code` is the property's id.
    virtual void onPropertyChanged(std::int32_t code) = 0;
    // The availability of properties changed after the property `code` changed.
    virtual void onPropertyStateChanged(std::int32_t code) = 0;
    // Several or unspecified properties changed.
    virtual void onPropertiesChanged() = 0;
    // Sent before onPropertyChanged when a control notifies its listeners.
    virtual void onPropertyRefresh(std::int32_t code) = 0;
};
