// Holds back the script events of one mouse press. While it lives, a change of the
// current item only notes Selection and OnActivate; when the press ends, by any way
// out of its handler, each noted event fires once, after all the press's changes.
#pragma once

namespace drafel {

class FlowchartControl;

class PressEventDeferral {
  public:
    explicit PressEventDeferral(FlowchartControl& control) noexcept;
    ~PressEventDeferral();
    PressEventDeferral(const PressEventDeferral&) = delete;
    PressEventDeferral& operator=(const PressEventDeferral&) = delete;

    // Ends the deferral now and fires what was noted; true when something was.
    // Afterwards the destructor does nothing more.
    bool finish();

  private:
    FlowchartControl& control_;
    bool open_ = true;
};

}  // namespace drafel
