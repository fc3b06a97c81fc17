#include "SessionControl.h"

#include <stdexcept>

#include "SessionLog.h"
#include "com/connection_point.h"
#include "com/object.h"
#include "pelta/input_state.h"
#include "process/process.h"
#include "services/window_service.h"
#include "tavo/value_objects.h"
#include "win/user.h"

namespace host {
namespace {

const char* const kEventNames[] = {"Selection", "OnActivate"};

template <class I>
tavo::InterfacePtr<I> require(IUnknown* object, const char* what) {
    auto face = tavo::queryInterface<I>(object);
    if (!face) throw std::runtime_error(std::string("the control does not answer ") + what);
    return face;
}

}  // namespace

// The form's side of the control's script events: each event becomes a log line
// with the item current at that moment. After "cancel next" the next event that
// carries a cancel flag (its second value) is cancelled, and the line says so.
class EventLogger : public com::ComObjectRoot, public IControlEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<EventLogger, IControlEvents>(), com::endOfMap()};
        return map;
    }
    bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& values) override {
        std::string name = eventIndex >= 0 && eventIndex < 2 ? kEventNames[eventIndex]
                                                             : "event " + std::to_string(eventIndex);
        if (selection) name += ' ' + std::to_string(selection->getCurrentItemId());
        if (cancelNext && values.size() > 1) {
            values[1] = tavo::Value(true);
            cancelNext = false;
            name += " (cancelled)";
        }
        if (log) log->write("event", name);
        return true;
    }
    SessionLog* log = nullptr;
    bool cancelNext = false;
    drafel::IItemSelection* selection = nullptr;  // not counted: the control outlives the sink's use
};

SessionControl::SessionControl(tavo::InterfacePtr<IUnknown> made) : object(std::move(made)) {
    window = require<IControlWindow>(object.get(), "its window interface");
    owner = require<drafel::ISchemaOwner>(object.get(), "its owner interface");
    selection = tavo::queryInterface<drafel::IItemSelection>(object.get());
}

SessionControl::~SessionControl() {
    // What the teardown does is not part of the session's log, and an operation of the
    // control that fails here has nothing left to stop.
    try {
        if (keyFilter_ && windows_) windows_->removeMessageFilter(keyFilter_);
        if (eventPoint_) eventPoint_->Unadvise(eventCookie_);
    } catch (...) {
    }
}

void SessionControl::connect(TIKO_Process& process, SessionLog& log) {
    auto events = tavo::queryInterface<IConnectionPointContainer>(object.get());
    if (events && SUCCEEDED(events->FindConnectionPoint(IControlEvents::iid, eventPoint_.put())) && eventPoint_) {
        auto* sink = com::makeObject<EventLogger>();
        sink->log = &log;
        sink->selection = selection.get();
        if (FAILED(eventPoint_->Advise(static_cast<IControlEvents*>(sink), &eventCookie_))) eventPoint_ = nullptr;
        else eventSink_ = sink;
        sink->Release();
    }
    windows_ = static_cast<IWindowService*>(process.getService(IWindowService::iid));
    if (auto filter = tavo::queryInterface<IMessageFilter>(object.get()); filter && windows_) {
        keyFilter_ = filter.get();  // the control object holds it as long as this
        windows_->addMessageFilter(keyFilter_);
    }
}

void SessionControl::takeInput() {
    pelta::setInputWindow(window->getWindow()->hwnd());
    window->getWindow()->SetFocus();
}

void SessionControl::logClient(SessionLog& log, const std::string& what) {
    RECT client{};
    window->getWindow()->GetClientRect(&client);
    log.write("control", what + ", client " + std::to_string(client.right - client.left) + " x " +
                             std::to_string(client.bottom - client.top));
}

bool SessionControl::cancelNextEvent() {
    if (!eventSink_) return false;
    eventSink_->cancelNext = true;
    return true;
}

}  // namespace host
