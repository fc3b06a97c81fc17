// The platform's panning cursor (class {4423BCCA-070C-4D28-A4C5-C0D661C0CE03}): the
// stand-in keeps where its anchor mark stands and whether it is shown.
#pragma once

#include "com/object.h"
#include "process/process.h"
#include "services/platform_objects.h"
#include "tavo/geometry.h"

namespace platform {

inline constexpr GUID kPanCursorClass = com::guid("4423BCCA-070C-4D28-A4C5-C0D661C0CE03");

class TIKO_API PanCursor : public com::ComObjectRoot, public IPanCursor {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The stand-in behind `cursor`; null when it is not one.
    static PanCursor* from(IPanCursor* cursor);

    bool isShown() const { return shown_; }
    tavo::Point anchor() const { return anchor_; }
    pelta::Window* window() const { return window_; }

    void show(pelta::Window* window, const tavo::Point& anchor) override;
    void hide() override { shown_ = false; }

  private:
    bool shown_ = false;
    tavo::Point anchor_{};
    pelta::Window* window_ = nullptr;  // not owned
};

}  // namespace platform
