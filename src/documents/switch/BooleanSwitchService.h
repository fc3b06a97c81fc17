// BooleanSwitchService: the process-wide on/off switch the module offers as a
// service. It is off when made; whoever holds the service reads and sets it, from
// any thread: every single read and write happens under the object's own mutex.
// The class exists only as a part of an outer object.
#pragma once

#include "com/object.h"
#include "services/boolean_switch.h"
#include "tavo/mutex.h"

namespace drafel {

class BooleanSwitchService : public com::ComObjectRoot, public IBooleanSwitch, public tavo::MutexBase {
  public:
    static const com::InterfaceEntry* interfaceMap();

    bool getValue() override;
    void setValue(bool value) override;

  private:
    bool value_ = false;
};

}  // namespace drafel
