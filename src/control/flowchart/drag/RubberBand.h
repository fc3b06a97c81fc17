// The rubber band of the flowchart control: a left press on empty space starts it,
// the captured pointer's moves draw its frame (scrolling the view near the window's
// edge, the band's origin staying on the content), and the release selects the items
// that lie wholly inside. Painting draws the frame on the screen while it is shown.
// The band works on the control through its public operations; all its points and
// frames are client pixels.
#pragma once

#include "tavo/geometry.h"

#include "control/flowchart/OptionalPoint.h"

namespace drafel {

class FlowchartControl;

class RubberBand {
  public:
    // Only the control's address is taken: the control makes it while it is built.
    explicit RubberBand(FlowchartControl& control) noexcept : control_(control) {}
    RubberBand(const RubberBand&) = delete;
    RubberBand& operator=(const RubberBand&) = delete;

    // A band from the press point; nothing is drawn until the pointer spans an area.
    void beginRubberBand(const tavo::Point& clientPoint);
    // A captured move with the left button down: the frame from the band's origin to
    // the pointer, when it has an area and differs from the one shown.
    void trackRubberBand(const tavo::Point& clientPoint);
    // Shows the frame in place of the one shown.
    void showRubberBand(const tavo::Rect& frame);
    // The left release: the band and the capture go, and a frame with an area selects
    // the items inside it (true). Without a band only the capture goes (false).
    bool endRubberBand(const tavo::Point& clientPoint);
    // Ends the band without selecting; the capture goes when the control holds it.
    // Nothing without a band.
    void cancelRubberBand();

    // The band's origin; absent when no band runs.
    const OptionalPoint& rubberBandStart() const noexcept { return rubberBandStart_; }
    // The frame last drawn, and whether it is on the screen.
    const tavo::Rect& rubberBandRect() const noexcept { return rubberBandRect_; }
    bool rubberBandShown() const noexcept { return rubberBandShown_; }

  private:
    // Takes the frame off the screen and forgets the band.
    void forget();

    FlowchartControl& control_;
    OptionalPoint rubberBandStart_;
    tavo::Rect rubberBandRect_{};
    bool rubberBandShown_ = false;
};

}  // namespace drafel
