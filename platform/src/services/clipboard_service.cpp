#include "services/clipboard_service.h"

#include "platform/catalog.h"

namespace platform {
namespace {

ServiceRegistration clipboardRegistration{IClipboardService::iid, []() -> IUnknown* {
                                              return static_cast<IClipboardService*>(
                                                  com::makeObject<ClipboardService>());
                                          }};

}  // namespace

const com::InterfaceEntry* ClipboardService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ClipboardService, IClipboardService>(), com::endOfMap()};
    return map;
}

ClipboardService* ClipboardService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IClipboardService>(service);
    return dynamic_cast<ClipboardService*>(s.get());
}

void ClipboardService::getDataObject(IUnknown** out) {
    if (!out) return;
    *out = data_.get();
    if (*out) (*out)->AddRef();
}

}  // namespace platform
