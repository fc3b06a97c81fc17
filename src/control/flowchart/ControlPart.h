// ControlPart: a sub-object of the flowchart control that implements one interface
// whose operations would otherwise share names with the control's other interfaces
// (the owner interface and the form-element interfaces both have setReadOnly, for
// instance). Its IUnknown goes to the control, so the part is one more face of the
// same object: queries answer the control's whole map and counts are the control's.
#pragma once

#include "com/unknown.h"

namespace drafel {

class FlowchartControl;

// The control's identity (its IUnknown), for the parts.
IUnknown* controlIdentity(FlowchartControl& control) noexcept;

template <class Interface>
class ControlPart : public Interface {
  public:
    explicit ControlPart(FlowchartControl& control) noexcept : control_(control) {}
    ControlPart(const ControlPart&) = delete;
    ControlPart& operator=(const ControlPart&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return controlIdentity(control_)->QueryInterface(iid, out);
    }
    ULONG AddRef() override { return controlIdentity(control_)->AddRef(); }
    ULONG Release() override { return controlIdentity(control_)->Release(); }

  protected:
    ~ControlPart() = default;
    FlowchartControl& control() const noexcept { return control_; }

  private:
    FlowchartControl& control_;
};

}  // namespace drafel
