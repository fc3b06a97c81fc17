/*
 * Carries out parsed session actions in order, turning pointer and key lines into queued platform
 * events and passing what it does not handle itself to the target. The cursor next_ is shared by
 * the loop in run and by feedModalLoop, the input queue's supplier, so a line is performed once
 * whichever of the two reaches it. While feeding_ is set, actions only queue their events and the
 * modal loop already running takes them. An error gets its line number in perform; one raised
 * inside a modal loop waits in failure_ until run can rethrow it.
 */
#include "SessionRunner.h"

#include <algorithm>
#include <map>
#include <utility>

#include "SessionPage.h"
#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "platform/input.h"
#include "services/configuration_support.h"
#include "services/ui_script.h"
#include "gdi/recording_gdi.h"

namespace host {
namespace {

using platform::Button;
using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// The script's modifier bits and the platform's are separate sets, so each bit is tested and
// mapped on its own.
std::uint32_t toInputModifiers(std::uint32_t m) {
    return (m & kModShift ? platform::kShift : 0u) | (m & kModCtrl ? platform::kCtrl : 0u) |
           (m & kModAlt ? platform::kAlt : 0u);
}

// The events one action word expands to, in order, and the button they share.
struct PointerShape {
    std::vector<Kind> kinds;
    Button button;
};

// Also the test for what counts as a pointer action: performChecked looks the name up here first,
// which is why at() in pointer finds its entry. A double click is four events, with doubleClick
// standing in for the second buttonDown.
const std::map<std::string, PointerShape>& pointerActions() {
    static const std::map<std::string, PointerShape> table = {
        {"press", {{Kind::buttonDown}, Button::left}},
        {"move", {{Kind::pointerMove}, Button::left}},
        {"release", {{Kind::buttonUp}, Button::left}},
        {"click", {{Kind::buttonDown, Kind::buttonUp}, Button::left}},
        {"dblclick", {{Kind::buttonDown, Kind::buttonUp, Kind::doubleClick, Kind::buttonUp}, Button::left}},
        {"rpress", {{Kind::buttonDown}, Button::right}},
        {"rrelease", {{Kind::buttonUp}, Button::right}},
        {"rclick", {{Kind::buttonDown, Kind::buttonUp}, Button::right}},
        {"mpress", {{Kind::buttonDown}, Button::middle}},
        {"mmove", {{Kind::pointerMove}, Button::middle}},
        {"mrelease", {{Kind::buttonUp}, Button::middle}},
        {"wheel", {{Kind::wheel}, Button::left}},
    };
    return table;
}

}  // namespace

void SessionRunner::run(const std::vector<SessionAction>& actions) {
    // The list is pointed to, not copied, so it must stay unchanged until run returns.
    actions_ = &actions;
    next_ = 0;
    platform::InputQueue::instance().setSupplier([this] { return feedModalLoop(); });
    // The texts the module adds to the platform's message list, each with its item's id
    // (-1 for none).
    auto& configuration = platform::ConfigurationSupportRecorder::instance();
    configuration.onItemMessage = [this](std::int32_t itemId, const std::u16string& text) {
        log_.write("item-message", std::to_string(itemId) + " " + orsa::toUtf8(orsa::BasicString(text.c_str())));
    };
    try {
        while (next_ < actions.size()) {
            // next_ moves on before the action runs, so a modal loop started by it continues with
            // the following line. With a press at index 0 and two moves after it, perform returns
            // with next_ at 3 if the loop took both.
            perform(actions[next_++]);
            // A line that failed inside a modal loop surfaces here, after the loop has returned.
            // The exchange empties failure_ before the throw, because feedModalLoop feeds nothing
            // while it is set.
            if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        }
    } catch (...) {
        // Both callbacks capture this, so they are taken back on the failing path as well as the
        // normal one; otherwise the shared queue and recorder could call into a runner that is
        // gone.
        platform::InputQueue::instance().setSupplier({});
        configuration.onItemMessage = {};
        throw;
    }
    platform::InputQueue::instance().setSupplier({});
    configuration.onItemMessage = {};
}

// True means one more line was performed, not that it queued input: a wait line counts too. False
// means the script is used up or a line has failed.
bool SessionRunner::feedModalLoop() {
    if (failure_ || !actions_ || next_ >= actions_->size()) return false;
    // Set for the length of one line. The catch below takes every exception, so the reset after it
    // is reached either way.
    feeding_ = true;
    try {
        perform((*actions_)[next_++]);
    } catch (...) {
        // The loop belongs to the platform: it ends as if the input ran out, and the run
        // stops with this line's error once the loop has returned.
        failure_ = std::current_exception();
    }
    feeding_ = false;
    return !failure_;
}

void SessionRunner::deliverUnlessFeeding() {
    if (!feeding_) platform::deliverQueuedInput();
}

void SessionRunner::requireWindow(const SessionAction& action) const {
    if (!target_.window()) throw SessionError(action.line, "\"" + action.name + "\" needs a window first (window W H)");
}

void SessionRunner::perform(const SessionAction& action) {
    // What the target throws (an operation the module does not offer, a
    // damaged stored schema) ends the run at this line like any other failure.
    try {
        performChecked(action);
    } catch (const SessionError&) {
        // Its message already begins with the line number; wrapping it again would give the prefix
        // twice.
        throw;
    } catch (const std::exception& e) {
        throw SessionError(action.line, e.what());
    } catch (...) {
        throw SessionError(action.line, "the action failed with an unknown exception");
    }
}

// The indexing into numbers relies on parseSession having checked the arguments. An action built
// by hand must hold as many numbers as its pattern asks for.
void SessionRunner::performChecked(const SessionAction& action) {
    const std::string& name = action.name;
    if (name == "window") {
        if (target_.window()) throw SessionError(action.line, "the session has a window already");
        WindowRequest request;
        request.width = static_cast<int>(action.numbers[0]);
        request.height = static_cast<int>(action.numbers[1]);
        // There are four numbers only when the line had "at X Y"; otherwise the request keeps its
        // default offset of 100, 50.
        if (action.numbers.size() > 3) {
            request.screenX = static_cast<int>(action.numbers[2]);
            request.screenY = static_cast<int>(action.numbers[3]);
        }
        request.plain = std::find(action.words.begin(), action.words.end(), "plain") != action.words.end();
        if (request.width <= 0 || request.height <= 0)
            throw SessionError(action.line, "a window needs a positive width and height");
        // Set before the window is made, so that its creation already sees the value; without a
        // dpi line it is 96.
        pelta::setContextDPI(dpi_);
        target_.createWindow(request);
        return;
    }
    if (name == "dpi") {
        if (target_.window()) throw SessionError(action.line, "\"dpi\" must come before \"window\"");
        if (action.numbers[0] < 24 || action.numbers[0] > 1200)
            throw SessionError(action.line, "a DPI from 24 to 1200 is needed");
        dpi_ = static_cast<int>(action.numbers[0]);
        return;
    }
    if (pointerActions().count(name)) return pointer(action);
    if (name == "keydown" || name == "keyup" || name == "key" || name == "type") return keys(action);
    if (name == "capture-lost" || name == "focus-lost" || name == "focus") {
        requireWindow(action);
        InputEvent event;
        event.kind = name == "capture-lost" ? Kind::captureLost : name == "focus-lost" ? Kind::focusLost : Kind::focusGained;
        platform::InputQueue::instance().push(event);
        deliverUnlessFeeding();
        return;
    }
    if (name == "answer") {
        std::string words;
        for (const auto& w : action.words) words += (words.empty() ? "" : " ") + w;
        std::string error;
        auto answer = platform::UIAnswer::parse(words, &error);
        if (!answer) throw SessionError(action.line, error.empty() ? "not an answer: \"" + words + "\"" : error);
        platform::UIService* ui = platform::UIService::current();
        if (!ui) throw SessionError(action.line, "the process has no user-interface service");
        ui->script().push(*answer);
        return;
    }
    if (name == "tick") {
        if (action.numbers[0] <= 0) throw SessionError(action.line, "a tick needs a positive number of milliseconds");
        if (platform::UIService* ui = platform::UIService::current())
            ui->dragSettings().tickMs = static_cast<std::uint32_t>(action.numbers[0]);
        return;
    }
    if (name == "page") {
        std::string error;
        if (!writeSessionPage(action.text, log_.record(), error)) throw SessionError(action.line, error);
        // Logged after the page is written, so the page does not contain this line.
        log_.write("page", action.text);
        return;
    }
    if (name == "wait") {
        if (action.numbers[0] < 0) throw SessionError(action.line, "the clock cannot go back");
        platform::advanceVirtualClock(static_cast<std::uint32_t>(action.numbers[0]));
        return;
    }
    std::string reason;
    if (!target_.perform(action, log_, reason)) throw SessionError(action.line, reason);
}

void SessionRunner::pointer(const SessionAction& action) {
    requireWindow(action);
    const PointerShape& shape = pointerActions().at(action.name);
    bool wheel = action.name == "wheel";
    InputEvent event;
    event.button = shape.button;
    // A wheel line has its delta first, which moves the coordinates one place on: "wheel 120 30
    // 40" is delta 120 at 30, 40, while "click 30 40" reads from index 0.
    event.delta = wheel ? static_cast<std::int32_t>(action.numbers[0]) : 0;
    event.x = static_cast<std::int32_t>(action.numbers[wheel ? 1 : 0]);
    event.y = static_cast<std::int32_t>(action.numbers[wheel ? 2 : 1]);
    event.modifiers = toInputModifiers(action.modifiers);
    // The first event decides, so click, dblclick and the right and middle presses count as
    // presses too.
    if (!feeding_ && shape.kinds.front() == Kind::buttonDown) target_.beforePress();
    // All events of one action go into the queue first, so that a modal loop started by
    // the press takes the rest as a real loop would.
    for (Kind kind : shape.kinds) {
        event.kind = kind;
        platform::InputQueue::instance().push(event);
    }
    deliverUnlessFeeding();
    // Only the rclick action leads here; an rpress followed by an rrelease does not.
    if (!feeding_ && action.name == "rclick") target_.afterRightClick();
}

void SessionRunner::keys(const SessionAction& action) {
    requireWindow(action);
    InputEvent event;
    event.modifiers = toInputModifiers(action.modifiers);
    event.virtualKey = action.virtualKey;
    if (action.name == "type") {
        event.kind = Kind::character;
        std::u16string units = std::u16string(orsa::fromUtf8(action.text).view());
        // One event for each UTF-16 unit, so a character beyond U+FFFF goes out as two. No
        // key-down or key-up events go with them.
        for (char16_t unit : units) {
            event.character = unit;
            platform::InputQueue::instance().push(event);
        }
    } else if (action.name == "keyup") {
        event.kind = Kind::keyUp;
        platform::InputQueue::instance().push(event);
    } else {
        // Both keydown and key start here, and only key adds the release. The same event object is
        // used again, hence the cleared repeat count.
        event.kind = Kind::keyDown;
        event.repeat = action.repeat;
        platform::InputQueue::instance().push(event);
        if (action.name == "key") {
            event.kind = Kind::keyUp;
            event.repeat = 0;
            platform::InputQueue::instance().push(event);
        }
    }
    deliverUnlessFeeding();
}

}  // namespace host
