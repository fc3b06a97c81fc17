// A flowchart control that a session drives: its object and the interfaces the host
// reaches it through, its script events advised to the log as a form would advise
// them, and its key pre-translation registered with the window service as its form
// would register it. The session's own control and a document window's control are
// both held so.
#pragma once

#include <cstdint>
#include <string>

#include "interfaces/IItemSelection.h"
#include "interfaces/ISchemaOwner.h"
#include "quent/form_control.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"

struct IConnectionPoint;
struct IMessageFilter;
struct IWindowService;
class TIKO_Process;

namespace host {

class SessionLog;
class EventLogger;

class SessionControl {
  public:
    // Reaches `object` through its interfaces; throws when it lacks the window or the
    // owner interface.
    explicit SessionControl(tavo::InterfacePtr<IUnknown> object);
    // Withdraws the event sink and the key filter; the window stays as it is.
    ~SessionControl();
    SessionControl(const SessionControl&) = delete;
    SessionControl& operator=(const SessionControl&) = delete;

    // Advises the event sink writing to `log` and registers the key filter.
    void connect(TIKO_Process& process, SessionLog& log);
    // The pointer and the keys of the session go to this control's window, which gets
    // the focus.
    void takeInput();
    // "control: <what>, client W x H".
    void logClient(SessionLog& log, const std::string& what);
    // After "cancel next" the next event that can be cancelled is; false without a sink.
    bool cancelNextEvent();

    // The schema the control shows in its mode, of those the session opened (not counted).
    IGraphicalSchema* shown() { return opened[owner->isFlowchartMode() ? 1 : 0].get(); }

    tavo::InterfacePtr<IUnknown> object;
    tavo::InterfacePtr<IControlWindow> window;
    tavo::InterfacePtr<drafel::ISchemaOwner> owner;
    tavo::InterfacePtr<drafel::IItemSelection> selection;
    // The schemas the session opened, for the route-map mode [0] and the flowchart
    // mode [1]: the control shows the one of its mode.
    tavo::InterfacePtr<IGraphicalSchema> opened[2];

  private:
    tavo::InterfacePtr<IConnectionPoint> eventPoint_;
    std::uint32_t eventCookie_ = 0;
    // The sink the event point holds (not counted here).
    EventLogger* eventSink_ = nullptr;
    // Held without a count, like the window service holds it.
    IMessageFilter* keyFilter_ = nullptr;
    IWindowService* windows_ = nullptr;
};

}  // namespace host
