// The target of a session: the module's flowchart control, made by its class id
// through the process as a form would make it, in a window of the script's size.
// Input goes to the control's window; the control's own lines (mode, readonly, open,
// select, command, state, settings, current, show-location, dump, render, save) go
// through its interfaces, and its script events come back
// to the log through the event sink a form would advise. A document the session opens
// shows in its own window, whose control the lines drive until that window closes.
#pragma once

#include <filesystem>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentActions.h"
#include "SessionControl.h"
#include "SessionTarget.h"
#include "services/command_handler.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"

class TIKO_Process;
struct IUnknown;

namespace host {

class ControlTarget : public SessionTarget {
  public:
    // Stored schemas named by relative paths are found in `inputFolder` (the session
    // file's folder); outputs go to the working directory.
    ControlTarget(SessionLog& log, TIKO_Process& process, std::filesystem::path inputFolder);
    ~ControlTarget() override;
    ControlTarget(const ControlTarget&) = delete;
    ControlTarget& operator=(const ControlTarget&) = delete;

    void createWindow(const WindowRequest& request) override;
    pelta::BaseWindow* window() override;
    bool perform(const SessionAction& action, SessionLog& log, std::string& reason) override;
    void beforePress() override;
    // The context menu the control offers now, one log line an entry.
    void afterRightClick() override;

  private:
    // The control the session drives: the shown document window's, else its own.
    SessionControl* control();
    bool performOnControl(const SessionAction& action, SessionLog& log, std::string& reason);
    // A command and its state through the shown document window, else the control.
    bool execute(const CommandInvocation& invocation);
    bool updateState(ICommandUIState* state);
    void open(const SessionAction& action);
    void select(const SessionAction& action);
    void dump(SessionLog& log);
    bool render(const SessionAction& action, std::string& reason);
    bool save(const SessionAction& action, std::string& reason);
    // Prints (or, with "preview", previews) through the control's own command, with the
    // pages written as SVG into the folder; a default printer is installed when the
    // system has none.
    bool print(const SessionAction& action, std::string& reason);
    // Logs what the clipboard holds: its entries by format and its texts.
    bool clipboard(const SessionAction& action, std::string& reason);
    // The stored form `object` writes of itself; false when it or the process has no writer.
    bool storedForm(IUnknown* object, std::string& stored);
    bool command(const SessionAction& action, std::string& reason);
    bool state(const SessionAction& action, std::string& reason);
    // The script property CurrentItem, set as a script sets it: an item id or none.
    bool current(const SessionAction& action, std::string& reason);
    tavo::InterfacePtr<IItemModel> shownModel(std::int32_t id);
    tavo::InterfacePtr<IItemModel> foreignModel(std::int32_t id);
    // The settings storage's stored values, one line each.
    void settings(SessionLog& log);

    SessionLog& log_;
    TIKO_Process& process_;
    std::filesystem::path inputFolder_;
    // The control the session's window line made.
    std::unique_ptr<SessionControl> own_;
    DocumentActions documents_;
    // The schemas of the elements that stand for items of another schema.
    std::vector<tavo::InterfacePtr<IGraphicalSchema>> foreignSchemas_;
};

}  // namespace host
