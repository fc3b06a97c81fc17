// The transitions of a switch point: each a band of the point with a code, a title
// and a back colour, and an outgoing line. Operations stand in slot order after
// IUnknown's three.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "schemamodel/records.h"
#include "tavo/base_values.h"
#include "tavo/local_string.h"
#include "tavo/geometry.h"

namespace drafel {

struct ISwitchPointTransitions : IUnknown {
    static constexpr GUID iid = com::guid("3A82820F-32CC-4EF5-95C8-5E996CEE98C7");

    virtual std::uint32_t getTransitionCount() = 0;
    // Appends a transition with its outgoing line; the index of the last transition.
    virtual std::int32_t addTransition(const schemamodel::SwitchTransition& transition, bool keepSize) = 0;
    // Selects the transition whose band holds the model point, or none; true when the
    // selection changed.
    virtual bool selectTransitionAt(const tavo::Point& point) = 0;
    virtual orsa::BasicString getTransitionCode(std::uint32_t index) = 0;
    virtual bool setTransitionCode(std::uint32_t index, const orsa::BasicString& code) = 0;
    virtual tavo::LocalWString getTransitionTitle(std::uint32_t index) = 0;
    virtual void setTransitionTitle(std::uint32_t index, const tavo::LocalWString& title) = 0;
    virtual void getTransitionBackColor(std::uint32_t index, tavo::Color& colour) = 0;
    virtual void setTransitionBackColor(std::uint32_t index, const tavo::Color& colour) = 0;
};

}  // namespace drafel
