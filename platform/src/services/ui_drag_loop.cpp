// The modal drag loop of the user-interface service. It takes the host's next input
// events itself, as a real modal loop takes the system's messages, reports them to
// its client, and lets the virtual clock run between them so that timers fire and
// invalid windows paint while the drag goes on.
#include <string>

#include "pelta/input_state.h"
#include "platform/input.h"
#include "services/ui_script.h"
#include "win/user.h"

namespace platform {

const com::InterfaceEntry* DragSource::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<DragSource, IAnimationSource>(), com::endOfMap()};
    return map;
}

void DragSource::notify(std::int32_t request, std::int32_t argument) { requests_.emplace_back(request, argument); }

namespace {

std::string pointText(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

class DragLoop {
  public:
    DragLoop(IAnimationClient* client, const DragLoopSettings& settings) : client_(client), settings_(settings) {
        captureAtStart_ = pelta::get_capture();
        altHeld_ = pelta::isAltPressed();
        GetCursorPos(&lastScreen_);
    }

    // 1 with *releasePoint set when the button went up, 0 when the drag was cancelled.
    std::int32_t run(POINT* releasePoint, std::string& outcome) {
        InputQueue& queue = InputQueue::instance();
        InputEvent event;
        while (queue.waitNext(event)) {
            if (std::int32_t result = handle(event, releasePoint, outcome); result >= 0) return result;
            advanceVirtualClock(settings_.tickMs);
            // Painting or a timer may have taken the capture away.
            if (captureAtStart_ && pelta::get_capture() != captureAtStart_) {
                outcome = "cancelled: capture lost" + afterMoves();
                return 0;
            }
        }
        outcome = "cancelled: no input left" + afterMoves();
        return 0;
    }

  private:
    // The loop's result when the event ends it, else -1. The key state follows the
    // event while it is handled, as it would for a message the window gets.
    std::int32_t handle(const InputEvent& event, POINT* releasePoint, std::string& outcome) {
        InputEventScope scope(event);
        switch (event.kind) {
            case InputEvent::Kind::pointerMove:
                if (gainsAlt(event)) reportEvent(kAnimationEventAlt, event);
                reportTick(event);
                ++moves_;
                return -1;
            case InputEvent::Kind::keyDown:
                if (event.virtualKey == static_cast<std::uint32_t>(VK_ESCAPE)) {
                    outcome = "cancelled by Escape" + afterMoves();
                    return 0;
                }
                if (event.virtualKey == static_cast<std::uint32_t>(VK_MENU) && !altHeld_) {
                    altHeld_ = true;
                    reportEvent(kAnimationEventAlt, event);
                }
                return -1;
            case InputEvent::Kind::keyUp:
                if (event.virtualKey == static_cast<std::uint32_t>(VK_MENU)) altHeld_ = false;
                return -1;
            case InputEvent::Kind::buttonUp: {
                if (event.button != Button::left) return -1;
                POINT at = toScreen(event.x, event.y);
                if (releasePoint) *releasePoint = at;
                outcome = "released at " + pointText(at) + afterMoves();
                return 1;
            }
            case InputEvent::Kind::captureLost:
                // The loop took the event, so it makes it happen: the holder hears of it.
                if (pelta::get_capture()) ReleaseCapture();
                outcome = "cancelled: capture lost" + afterMoves();
                return 0;
            default:
                return -1;  // other input has no meaning inside the loop
        }
    }

    // A move that comes with Alt while Alt was up counts as Alt going down.
    bool gainsAlt(const InputEvent& event) {
        bool alt = (event.modifiers & kAlt) != 0;
        bool gained = alt && !altHeld_;
        altHeld_ = alt;
        return gained;
    }

    // Input events are in client coordinates of the input window; without one, the
    // window is taken to sit at the settings' screen offset.
    POINT toScreen(std::int32_t x, std::int32_t y) const {
        if (pelta::inputWindow()) {
            InputEvent at;
            at.x = x;
            at.y = y;
            ScreenPoint p = eventScreenPoint(at);
            return POINT{p.x, p.y};
        }
        return POINT{x + settings_.screenOffset.x, y + settings_.screenOffset.y};
    }

    AnimationRecord record(std::int32_t code, const InputEvent& event) {
        AnimationRecord r;
        r.sequence = ++sequence_;
        r.code = code;
        r.time = tavo::get_milliseconds();
        r.modifiers = event.modifiers;
        POINT screen = event.kind == InputEvent::Kind::pointerMove ? toScreen(event.x, event.y) : lastScreen_;
        r.screenX = screen.x;
        r.screenY = screen.y;
        return r;
    }

    void reportTick(const InputEvent& event) {
        AnimationRecord r = record(0, event);
        lastScreen_ = POINT{r.screenX, r.screenY};
        client_->onAnimationTick(r);
    }

    void reportEvent(std::int32_t code, const InputEvent& event) { client_->onAnimationEvent(record(code, event)); }

    std::string afterMoves() const {
        return " after " + std::to_string(moves_) + (moves_ == 1 ? " move" : " moves");
    }

    IAnimationClient* client_;
    const DragLoopSettings& settings_;
    pelta::BaseWindow* captureAtStart_ = nullptr;
    bool altHeld_ = false;
    std::uint32_t sequence_ = 0;
    std::uint32_t moves_ = 0;
    POINT lastScreen_{};
};

}  // namespace

std::int32_t UIService::trackDrag(std::int32_t, IAnimationClient* client, POINT* releasePoint) {
    if (!client) {
        log_.write("drag", "cancelled: no client");
        return 0;
    }
    lastDragSource_ = tavo::InterfacePtr<IAnimationSource>::adopt(com::makeObject<DragSource>());
    client->setAnimationSource(lastDragSource_.get());
    DragLoop loop(client, dragSettings_);
    std::string outcome;
    std::int32_t result = loop.run(releasePoint, outcome);
    log_.write("drag", outcome);
    return result;
}

const DragSource* UIService::lastDragSource() const {
    return dynamic_cast<const DragSource*>(lastDragSource_.get());
}

}  // namespace platform
