// A flowchart control for the control's targets: made through the process, showing a
// schema with elements and a selection, and a text of everything a load of its stored
// state or its history may touch.
#pragma once

#include <string>

#include "FuzzSupport.h"
#include "control/flowchart/FlowchartControl.h"

namespace fuzz {

class FuzzControl {
  public:
    FuzzControl();
    FuzzControl(const FuzzControl&) = delete;
    FuzzControl& operator=(const FuzzControl&) = delete;
    ~FuzzControl();

    drafel::FlowchartControl& operator*() const { return *control_; }
    drafel::FlowchartControl* operator->() const { return control_; }

    // The stored state, the items, the selection, the current item, the handlers, the
    // shown flag, the window's frame colour and the flags a load sets.
    std::string state() const;
    // The stored history.
    std::string history() const;

  private:
    tavo::InterfacePtr<IUnknown> held_;
    drafel::FlowchartControl* control_ = nullptr;
};

}  // namespace fuzz
