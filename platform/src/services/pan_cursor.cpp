/*
 * Makes the pan cursor creatable by class id and keeps the window and anchor of the latest show
 * call; showing it only records this state and draws nothing.
 */
#include "services/pan_cursor.h"

#include "com/class_factory.h"
#include "platform/catalog.h"

namespace platform {
namespace {
PlatformClassRegistration panCursorClass{kPanCursorClass, &com::createInstance<PanCursor>, {}, "PanCursor"};
}  // namespace

const com::InterfaceEntry* PanCursor::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<PanCursor, IPanCursor>(), com::endOfMap()};
    return map;
}

// Adds no reference; null for a null cursor or another implementation.
PanCursor* PanCursor::from(IPanCursor* cursor) { return dynamic_cast<PanCursor*>(cursor); }

void PanCursor::show(pelta::Window* window, const tavo::Point& anchor) {
    window_ = window;
    anchor_ = anchor;
    shown_ = true;
}

}  // namespace platform
