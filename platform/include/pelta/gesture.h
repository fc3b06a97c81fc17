// Touch gestures: what a window lets the gesture recogniser do at a point, and the
// gesture objects the library hands to the window.
#pragma once

#include "com/unknown.h"
#include "win/window_types.h"

namespace pelta {

// The gestures a window accepts at a point, and the zoom the recogniser starts from.
struct GestureConfig {
    bool zoom = true;
    bool pan = true;
    bool rotate = false;
    bool twoFingerTap = false;
    float zoomValue = 100.0f;
};

struct IGesture : IUnknown {
    static constexpr GUID iid = com::guid("5C1A7E02-4D3B-4F61-9A8E-2B6F0C9D71A4");
    // The gesture's point in screen coordinates.
    virtual void getLocation(POINT& point) = 0;
    // True for the last report of the gesture.
    virtual bool isEnd() = 0;
};

// A pinch: the zoom it stands for now, in per cent.
struct IZoomGesture : IGesture {
    static constexpr GUID iid = com::guid("F1CBC708-9226-4922-BEB7-FD876E8471C6");
    virtual float getZoom() = 0;
};

}  // namespace pelta
