#include "documents/switch/BooleanSwitchService.h"

namespace drafel {

const com::InterfaceEntry* BooleanSwitchService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<BooleanSwitchService, IBooleanSwitch>(),
                                              com::entry<BooleanSwitchService, tavo::IMutexImpl>(),
                                              com::endOfMap()};
    return map;
}

namespace {

// Holds a reference on the service and its mutex for one access, so that a Release
// on another thread cannot end the object while it is locked.
class LockedAccess {
  public:
    explicit LockedAccess(BooleanSwitchService& service) : service_(service) {
        static_cast<IBooleanSwitch&>(service_).AddRef();
        static_cast<tavo::IMutexImpl&>(service_).lock();
    }
    ~LockedAccess() {
        static_cast<tavo::IMutexImpl&>(service_).unlock();
        static_cast<IBooleanSwitch&>(service_).Release();
    }
    LockedAccess(const LockedAccess&) = delete;
    LockedAccess& operator=(const LockedAccess&) = delete;

  private:
    BooleanSwitchService& service_;
};

}  // namespace

bool BooleanSwitchService::getValue() {
    const LockedAccess access(*this);
    return value_;
}

void BooleanSwitchService::setValue(bool value) {
    const LockedAccess access(*this);
    value_ = value;
}

}  // namespace drafel
