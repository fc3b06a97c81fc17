/*
 * Registers a creator for the output mode setting under its interface id and supplies the object's
 * interface map, along with a way back from a plain IUnknown to the concrete object.
 */
#include "services/output_mode_setting.h"

#include "platform/catalog.h"
#include "tavo/interface_ptr.h"

namespace platform {
namespace {

ServiceRegistration outputModeRegistration{IOutputModeSetting::iid, []() -> IUnknown* {
                                               return static_cast<IOutputModeSetting*>(
                                                   com::makeObject<OutputModeSetting>());
                                           }};

}  // namespace

const com::InterfaceEntry* OutputModeSetting::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<OutputModeSetting, IOutputModeSetting>(), com::endOfMap()};
    return map;
}

// The result carries no reference of its own and is null for a different implementation of the
// interface.
OutputModeSetting* OutputModeSetting::from(IUnknown* setting) {
    auto s = tavo::queryInterface<IOutputModeSetting>(setting);
    return dynamic_cast<OutputModeSetting*>(s.get());
}

}  // namespace platform
