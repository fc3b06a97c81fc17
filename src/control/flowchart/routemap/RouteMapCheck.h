// The check of a whole route map: the schema model lists the errors of the schema
// shown, each goes to the platform's message list with a link to its item, and,
// unless the control's check command runs it, the user is asked whether to go on.
// Whoever saves a route map runs it first; the check command runs it for the user
// alone and says so when the map is sound.
#pragma once

#include <cstdint>

#include "orsa/string.h"
#include "services/command_handler.h"

namespace drafel {

class FlowchartControl;

class RouteMapCheck {
  public:
    // Only the control's address is taken: the control makes the check while it is built.
    explicit RouteMapCheck(FlowchartControl& control) noexcept : control_(control) {}
    RouteMapCheck(const RouteMapCheck&) = delete;
    RouteMapCheck& operator=(const RouteMapCheck&) = delete;

    // True lets the caller go on: no schema, no errors, or the user pressed Yes when
    // asked. During the check command a map with errors answers false unasked.
    bool checkSchema();
    // Adds the text to the platform's message list with a link to the item (-1 none),
    // through the configuration support; nothing when that cannot be made.
    void reportItemMessage(std::uint32_t itemId, const orsa::BasicString& text);
    // The check command: the errors, or the message that none was found.
    void checkRouteMap();
    // Disabled without a schema, while read-only or while locked.
    void updateCommandState(ICommandUIState& state);

  private:
    FlowchartControl& control_;
};

}  // namespace drafel
