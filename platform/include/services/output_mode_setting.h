// The platform's default output mode: whether a schema whose control and schema both
// leave output automatic may be printed, saved and copied.
#pragma once

#include "com/object.h"
#include "process/process.h"

struct IOutputModeSetting : IUnknown {
    static constexpr GUID iid = com::guid("2EEEAE1D-D63C-4177-A68B-9EAB2F7FE6BA");
    virtual bool isOutputEnabled() = 0;  // 3
};

namespace platform {

// The stand-in's setting: output is allowed unless a test or the host says otherwise.
class TIKO_API OutputModeSetting : public com::ComObjectRoot, public IOutputModeSetting {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static OutputModeSetting* from(IUnknown* setting);

    void setOutputEnabled(bool enabled) { enabled_ = enabled; }
    bool isOutputEnabled() override { return enabled_; }

  protected:
    OutputModeSetting() = default;
    ~OutputModeSetting() override = default;

  private:
    bool enabled_ = true;
};

}  // namespace platform
